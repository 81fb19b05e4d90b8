#pragma once
// A tutorial's hint (a hand): sweeps 4 units to its left in 2 s, jumps back and sweeps again.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::play {

class HandMove final : public Behaviour {
public:
  // World position before the first frame.
  Vector3 startPosition{0, 0, 0};

  void Start() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("startPosition", &HandMove::startPosition);
  }
};

}  // namespace bh::play
