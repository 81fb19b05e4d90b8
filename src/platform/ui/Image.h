#pragma once
// A coloured rectangle of the UI tree, optionally with rounded corners and a picture; `fillAmount`
// shows part of it (bars, radial timers) according to `fillMethod`.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace bh::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
public:
  // The picture drawn over the rectangle, multiplied by `color`; null draws the plain colour. The
  // fill and the rounded corners cut the picture as they cut the colour.
  Asset<Sprite> sprite;
  // Scales the picture to fit inside the rectangle, centred, instead of stretching it over it.
  bool preserveAspect = false;
  // Corner radius in canvas units; 0 is a plain rectangle.
  float cornerRadius = 0;
  // None draws the whole image whatever the fill amount says.
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  // Radial only: the direction the fill grows from its origin.
  bool fillClockwise = true;

  void setFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    describeGraphic(type);
    type.field("sprite", &Image::sprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("cornerRadius", &Image::cornerRadius)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
  }
};

}  // namespace bh::ui

BH_ENUM_NAMES(bh::ui::FillMethod, {{"None", bh::ui::FillMethod::None},
                                   {"Horizontal", bh::ui::FillMethod::Horizontal},
                                   {"Vertical", bh::ui::FillMethod::Vertical},
                                   {"Radial", bh::ui::FillMethod::Radial}})
