#pragma once
// How the immediate-mode GUI draws its boxes, buttons and labels. A skin may be set on an object
// in a scene file; every key is optional and keeps the default when left out:
//   "skin": {"box": {"background": "#00000080", "textColor": "#ffffff", "fontSize": 16},
//            "button": {"padding": 8, "cornerRadius": 6}, "label": {"alignment": "MiddleLeft"}}
#include <string>

#include "platform/assets/FieldCodecFwd.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace bh::gui {

struct Style {
  Color background{0.16f, 0.16f, 0.16f, 0.8f};
  Color hoverBackground{0.26f, 0.26f, 0.26f, 0.9f};
  Color activeBackground{0.1f, 0.1f, 0.1f, 0.95f};
  // A selection grid's picked cell.
  Color onBackground{0.25f, 0.45f, 0.75f, 0.95f};
  Color textColor{0.92f, 0.92f, 0.92f, 1};
  // Pixels; the GUI works in screen pixels, not canvas units.
  float fontSize = 14;
  float padding = 6;
  float cornerRadius = 3;
  // Between the cells of a selection grid.
  float spacing = 4;
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  bool wordWrap = false;
  friend bool operator==(const Style&, const Style&) = default;
};

struct Skin {
  Style box = boxStyle();
  Style button = buttonStyle();
  Style label = labelStyle();
  friend bool operator==(const Skin&, const Skin&) = default;

  static Style boxStyle();
  static Style buttonStyle();
  static Style labelStyle();
};

}  // namespace bh::gui

namespace bh {

template <>
struct FieldCodec<gui::Skin> {
  static std::string typeName() { return "GUI skin"; }
  static gui::Skin read(const nlohmann::json& value);
  static Assign<gui::Skin> decode(const nlohmann::json& value, DecodeContext&) { return assignValue(read(value)); }
  static std::string text(const gui::Skin&) { return "skin"; }
  static nlohmann::json toJson(const gui::Skin& skin);
};

}  // namespace bh
