#pragma once
// Something the canvas draws: an image or a text. Enabled graphics on active objects are what the
// event system hits; a transparent graphic still catches the pointer (a modal blocker panel).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::ui {

class Graphic : public Behaviour {
public:
  Color color{1, 1, 1, 1};
  // False lets the pointer pass through to what lies below.
  bool raycastTarget = true;

  template <class T>
  static void describeGraphic(TypeBuilder<T>& type) {
    type.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace bh::ui
