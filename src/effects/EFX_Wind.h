#pragma once
// A steady push on its body: `speed` (varied once at the start by up to `speedRedirect` on each
// axis) added to the velocity every second.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::effects {

class EFX_Wind final : public Behaviour {
public:
  Vector3 speed{0, 0, 0};
  Vector3 speedRedirect{0, 0, 0};

  void Start() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speed", &EFX_Wind::speed).field("speedRedirect", &EFX_Wind::speedRedirect);
  }
};

}  // namespace bh::effects
