#pragma once
// A slash that grows in width and height each frame; a falling height stops at zero, so a slash
// that shrinks lies flat and stays there.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::effects {

class EFX_Slash final : public Behaviour {
public:
  Vector3 speed{1, 1, 1};  // local scale per second in x and y; z is not used

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speed", &EFX_Slash::speed);
  }
};

}  // namespace bh::effects
