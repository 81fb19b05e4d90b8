#pragma once
// Moves its object back and forth along one of its own axes, turning every `duration` seconds,
// until the level ends. The first frame already turns, so the object first travels towards the
// negative side of its axis and swings between its start and `speed` × `duration` from it.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::presentation {

class Swing final : public Behaviour {
public:
  float speed = 1;             // units per second
  std::int32_t direction = 1;  // the sign of travel, flipped at every turn
  std::string axis = "x";      // the object's own right, up or forward
  float duration = 1;          // seconds between turns
  float swingTime = 0;         // the game time of the next turn

  void Start() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speed", &Swing::speed)
        .field("direction", &Swing::direction)
        .field("axis", &Swing::axis)
        .field("duration", &Swing::duration)
        .field("swingTime", &Swing::swingTime);
  }
};

}  // namespace bh::presentation
