#pragma once
// Where a UI element sits inside its parent's rectangle. The anchors are fractions of the parent
// (equal anchors pin a point, different ones stretch); the pivot is the fraction of the element
// that sits at the anchored position. Lengths are canvas units (reference pixels, see Canvas).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::ui {

class RectTransform : public Component {
public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
  }
};

}  // namespace bh::ui
