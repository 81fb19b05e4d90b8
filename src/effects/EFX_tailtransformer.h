#pragma once
// The wandering head of a tail: every `redirectRate` seconds it picks a world point in the box
// between `DirectionRandomMin` and `DirectionRandomMax`, turns smoothly towards it and flies
// forward at `Speed`.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::effects {

class EFX_tailtransformer final : public Behaviour {
public:
  Vector3 target{0, 0, 0};
  Vector3 DirectionRandomMax{0, 0, 0};
  Vector3 DirectionRandomMin{0, 0, 0};
  float Speed = 1;
  float timetemp = 0;
  float redirectRate = 0.5f;

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("target", &EFX_tailtransformer::target)
        .field("DirectionRandomMax", &EFX_tailtransformer::DirectionRandomMax)
        .field("DirectionRandomMin", &EFX_tailtransformer::DirectionRandomMin)
        .field("Speed", &EFX_tailtransformer::Speed)
        .field("timetemp", &EFX_tailtransformer::timetemp)
        .field("redirectRate", &EFX_tailtransformer::redirectRate);
  }
};

}  // namespace bh::effects
