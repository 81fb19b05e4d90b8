/*
 * Supplies the default styles of the GUI's boxes, buttons and labels, and turns a skin into JSON
 * and back. Reading starts from a default-built skin and lets each key found overwrite one member,
 * so a partial skin object keeps its defaults elsewhere. A failure deep in a style gains its path
 * on the way out, so the error points at the offending key.
 */
#include "platform/gui/Skin.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Quoted.h"

namespace bh::gui {

// Only the differences from Style's own member initialisers are set here, so a change to those
// initialisers reaches boxes, buttons and labels alike.
Style Skin::boxStyle() {
  Style style;
  style.alignment = ui::TextAnchor::UpperCenter;
  style.wordWrap = true;
  return style;
}

Style Skin::buttonStyle() { return Style{}; }

Style Skin::labelStyle() {
  Style style;
  style.background = {0, 0, 0, 0};
  // All three state colours get alpha 0, so a label shows no panel whichever of them is chosen.
  // The background must be set first, since the others copy it.
  style.hoverBackground = style.activeBackground = style.background;
  style.alignment = ui::TextAnchor::UpperLeft;
  style.wordWrap = true;
  style.padding = 2;
  return style;
}

}  // namespace bh::gui

namespace bh {
namespace {

// Changes the style in place and may throw halfway; the caller's half-filled skin is then
// discarded. An unknown key is an error, so a misspelt one cannot pass unnoticed.
void readStyle(const nlohmann::json& value, gui::Style& style, const std::string& pointer) {
  if (!value.is_object()) throw DecodeFailure(pointer, "expected a style object, got " + jsonPrefix(value));
  for (auto& [key, member] : value.items()) {
    const std::string at = pointer + "/" + key;
    try {
      if (key == "background") style.background = FieldCodec<Color>::read(member);
      else if (key == "hoverBackground") style.hoverBackground = FieldCodec<Color>::read(member);
      else if (key == "activeBackground") style.activeBackground = FieldCodec<Color>::read(member);
      else if (key == "onBackground") style.onBackground = FieldCodec<Color>::read(member);
      else if (key == "textColor") style.textColor = FieldCodec<Color>::read(member);
      else if (key == "fontSize") style.fontSize = FieldCodec<float>::read(member);
      else if (key == "padding") style.padding = FieldCodec<float>::read(member);
      else if (key == "cornerRadius") style.cornerRadius = FieldCodec<float>::read(member);
      else if (key == "spacing") style.spacing = FieldCodec<float>::read(member);
      else if (key == "alignment") style.alignment = FieldCodec<ui::TextAnchor>::read(member);
      else if (key == "wordWrap") style.wordWrap = FieldCodec<bool>::read(member);
      else throw DecodeFailure("", "unknown style key \"" + key + "\"");
    } catch (const DecodeFailure& failure) {
      // The inner pointer is relative to the member, so it goes after this key's path. An unknown
      // key "colour" in the box throws with an empty pointer and leaves here as "/box/colour".
      throw DecodeFailure(at + failure.pointer, failure.what());
    } catch (const LoadError& failure) {
      throw DecodeFailure(at, failure.what());
    }
  }
}

nlohmann::json styleJson(const gui::Style& style) {
  return {{"background", FieldCodec<Color>::toJson(style.background)},
          {"textColor", FieldCodec<Color>::toJson(style.textColor)},
          {"fontSize", style.fontSize},
          {"padding", style.padding},
          {"alignment", FieldCodec<ui::TextAnchor>::toJson(style.alignment)}};
}

}  // namespace

gui::Skin FieldCodec<gui::Skin>::read(const nlohmann::json& value) {
  if (!value.is_object()) decodeFailure("a skin object with \"box\", \"button\" or \"label\"", value);
  gui::Skin skin;
  for (auto& [key, member] : value.items()) {
    if (key == "box") readStyle(member, skin.box, "/box");
    else if (key == "button") readStyle(member, skin.button, "/button");
    else if (key == "label") readStyle(member, skin.label, "/label");
    else throw DecodeFailure("/" + key, "unknown skin key \"" + key + "\"");
  }
  return skin;
}

nlohmann::json FieldCodec<gui::Skin>::toJson(const gui::Skin& skin) {
  return {{"box", styleJson(skin.box)}, {"button", styleJson(skin.button)}, {"label", styleJson(skin.label)}};
}

}  // namespace bh
