#pragma once
// The root of a UI tree, covering the whole screen. Layouts are authored in canvas units against a
// 1080 x 1920 reference; one canvas unit is `scaleFactor()` screen pixels, chosen so that a layout
// fits other aspect ratios:
//   scale = 2 ^ lerp(log2(width / 1080), log2(height / 1920), matchWidthOrHeight)
// 0 follows the width, 1 the height; the default 0.5 splits the difference logarithmically, so a
// screen twice as wide but equally tall scales by sqrt(2).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::ui {

class Canvas : public Behaviour {
public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  // Canvases with a higher order are drawn over, and hit before, lower ones.
  int sortingOrder = 0;

  float scaleFactor(float screenWidth, float screenHeight) const;
  // For the current screen.
  float scaleFactor() const;

  // Enabled canvases on active objects join their scene's list, so finding the canvases to paint
  // and hit never walks the whole object tree.
  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
  }
};

}  // namespace bh::ui
