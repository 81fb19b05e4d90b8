#pragma once
// A coloured image of the UI tree; `fillAmount` shows part of it, for bars.
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh::ui {

class Image : public Behaviour {
public:
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  bool raycastTarget = true;

  void setFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("color", &Image::color).field("fillAmount", &Image::fillAmount).field("raycastTarget", &Image::raycastTarget);
  }
};

}  // namespace bh::ui
