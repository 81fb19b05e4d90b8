#pragma once
// Turns its object to a uniformly random rotation before its first frame.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::effects {

class EFX_Randomrotation final : public Behaviour {
public:
  void Start() override;

  template <class T>
  static void describe(TypeBuilder<T>&) {}
};

}  // namespace bh::effects
