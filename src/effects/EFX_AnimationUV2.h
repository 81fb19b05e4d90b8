#pragma once
// An endless sideways scroll of its renderer's main texture, `speed` texture widths a second,
// wrapping the offset back into [0, 1].
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::effects {

class EFX_AnimationUV2 final : public Behaviour {
public:
  float speed = 0.5f;

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speed", &EFX_AnimationUV2::speed);
  }
};

}  // namespace bh::effects
