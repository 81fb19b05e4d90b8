#pragma once
// Draws a text inside a box of an ImGui draw list (top-left origin), aligned, optionally wrapped
// at word boundaries, with rich-text colour runs. Not for game code.
#include <string_view>

#include <imgui.h>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace bh::gui {

ImU32 packColor(const Color& color, const Color& tint = {1, 1, 1, 1});

struct TextBox {
  ImVec2 min, max;
  float pixels = 14;
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  bool wrap = true;
  bool rich = true;
};

void drawText(ImDrawList& drawList, const TextBox& box, std::string_view text, const Color& base, const Color& tint);

}  // namespace bh::gui
