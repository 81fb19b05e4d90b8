#pragma once
// Turns its object steadily about one of its own axes until the level ends.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::presentation {

class Rotate final : public Behaviour {
public:
  float speed = 1;  // in sixties of a degree per second: 1 turns 60 degrees a second
  std::int32_t direction = 1;
  std::string axis = "y";

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speed", &Rotate::speed).field("direction", &Rotate::direction).field("axis", &Rotate::axis);
  }
};

}  // namespace bh::presentation
