#pragma once
// A text element of the UI tree; the text may carry <color=#rrggbbaa>…</color> tags.
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh::ui {

class Text : public Behaviour {
public:
  std::string text;
  float fontSize = 40;
  Color color{0.2f, 0.2f, 0.2f, 1};

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
  }
};

}  // namespace bh::ui
