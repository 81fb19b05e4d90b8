#pragma once
// A spinning coin pickup. Once picked (by a tap on it, or a control calling startPickupAnimation)
// it flies up and to the right of the camera, out of the picture, and is removed.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::combat {

class Bonus final : public Behaviour {
public:
  // Coins it is worth to the tap that picks it.
  std::int32_t amount = 5;
  // In units of 60 degrees per second.
  float rotationSpeed = 2;
  // Start at a random heading.
  bool randomRotation = true;
  // Picked, and flying away.
  bool pickupAnimation = false;

  void Start() override;
  void Update() override;

  void startPickupAnimation() { pickupAnimation = true; }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("amount", &Bonus::amount)
        .field("rotationSpeed", &Bonus::rotationSpeed)
        .field("randomRotation", &Bonus::randomRotation)
        .field("pickupAnimation", &Bonus::pickupAnimation)
        .method("startPickupAnimation", &Bonus::startPickupAnimation);
  }

private:
  void flyAway();
};

}  // namespace bh::combat
