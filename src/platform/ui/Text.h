#pragma once
// A text element of the UI tree, in DejaVu Sans. The text may carry <color=#rrggbbaa>…</color>
// tags (see RichText.h); lines wrap at the element's width and at '\n'.
#include <string>

#include "platform/ui/Graphic.h"

namespace bh::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
public:
  Text() { color = {0.2f, 0.2f, 0.2f, 1}; }

  std::string text;
  // In canvas units, so text scales with the layout.
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // False shows tags as typed.
  bool richText = true;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    describeGraphic(type);
    type.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText);
  }
};

}  // namespace bh::ui

BH_ENUM_NAMES(bh::ui::TextAnchor, {{"UpperLeft", bh::ui::TextAnchor::UpperLeft},
                                   {"UpperCenter", bh::ui::TextAnchor::UpperCenter},
                                   {"UpperRight", bh::ui::TextAnchor::UpperRight},
                                   {"MiddleLeft", bh::ui::TextAnchor::MiddleLeft},
                                   {"MiddleCenter", bh::ui::TextAnchor::MiddleCenter},
                                   {"MiddleRight", bh::ui::TextAnchor::MiddleRight},
                                   {"LowerLeft", bh::ui::TextAnchor::LowerLeft},
                                   {"LowerCenter", bh::ui::TextAnchor::LowerCenter},
                                   {"LowerRight", bh::ui::TextAnchor::LowerRight}})
