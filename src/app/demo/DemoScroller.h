#pragma once
// Scrolls the main texture of its own renderer's material, as a conveyor belt does: the demo's
// check that a renderer's material is its own at run time.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::demo {

class DemoScroller : public Behaviour {
public:
  Vector2 speed{0, 0.6f};  // texture lengths per second

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speed", &DemoScroller::speed);
  }
};

}  // namespace bh::demo
