/*
 * Draws immediate-mode widgets into an ImGui draw list and lets ImGui track the pointer over the
 * clickable ones. pass::begin puts the list into one shared state with a fresh skin and tint, the
 * widget calls read it from there, and pass::end takes it out again, after which they draw
 * nothing. A clickable widget asks interact for its pointer state first, since that picks the
 * background, and then paints background and content in that order, so the content lies on top.
 */
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/gui/GuiPass.h"
#include "platform/gui/TextDrawing.h"
#include "platform/render/Texture.h"

namespace bh::gui {
namespace {

struct PassState {
  ImDrawList* drawList = nullptr;
  Skin skin;
  Color tint{1, 1, 1, 1};
  // When false, widgets still draw but report no click, hover or hold.
  bool interactive = true;
};

PassState& state() {
  static PassState current;
  return current;
}

// The draw list of the running pass, or null (and an error line) outside one.
ImDrawList* drawList(const char* call) {
  ImDrawList* list = state().drawList;
  if (!list) log::error(std::string("gui::") + call + " was called outside an OnGUI pass");
  return list;
}

ImVec2 topLeft(const Rect& rect) { return {rect.x, rect.y}; }
ImVec2 bottomRight(const Rect& rect) { return {rect.x + rect.width, rect.y + rect.height}; }

void drawBackground(ImDrawList& list, const Rect& rect, const Color& color, const Style& style) {
  if (color.a <= 0) return;
  list.AddRectFilled(topLeft(rect), bottomRight(rect), packColor(color, state().tint), style.cornerRadius);
}

void drawLabelText(ImDrawList& list, const Rect& rect, std::string_view text, const Style& style) {
  TextBox box;
  // Padding comes off both sides: a rectangle 100 wide with padding 8 leaves 84 for the text.
  box.min = {rect.x + style.padding, rect.y + style.padding};
  box.max = {rect.x + rect.width - style.padding, rect.y + rect.height - style.padding};
  box.pixels = style.fontSize;
  box.alignment = style.alignment;
  box.wrap = style.wordWrap;
  drawText(list, box, text, style.textColor, state().tint);
}

// An invisible ImGui button over the rectangle: ImGui tracks press, hover and release for us.
struct Interaction {
  bool clicked = false;
  bool hovered = false;
  bool held = false;
};

// The position, cut to whole pixels, is part of the id, so buttons with the same text in different
// places keep separate press states. It also means that a button which moves to another pixel
// during a press becomes a new item to ImGui and loses that press.
Interaction interact(const Rect& rect, std::string_view id) {
  Interaction result;
  // ImGui does not accept an invisible button of zero size, so an empty rectangle returns before
  // reaching it.
  if (!state().interactive || rect.width <= 0 || rect.height <= 0) return result;
  ImGui::PushID(static_cast<int>(rect.x));
  ImGui::PushID(static_cast<int>(rect.y));
  ImGui::SetCursorScreenPos(topLeft(rect));
  // An empty text alone would hash to the id of the enclosing scope; the suffix gives the button
  // an id of its own.
  result.clicked = ImGui::InvisibleButton(std::string(id).append("##").c_str(), ImVec2(rect.width, rect.height));
  // Both queries refer to the last submitted item, so no other item may come between them and the
  // button.
  result.hovered = ImGui::IsItemHovered();
  result.held = ImGui::IsItemActive();
  ImGui::PopID();
  ImGui::PopID();
  return result;
}

const Color& backgroundFor(const Style& style, const Interaction& interaction) {
  // Held is tested first because a pressed button is usually hovered as well. The result refers
  // into the style or its caller's copy, so it must not outlive that style.
  if (interaction.held) return style.activeBackground;
  if (interaction.hovered) return style.hoverBackground;
  return style.background;
}

void drawImage(ImDrawList& list, const Rect& rect, const Texture& texture) {
  const unsigned handle = texture.gpuHandle();
  // Handle 0 means there is no GPU texture, and nothing is drawn.
  if (!handle || rect.width <= 0 || rect.height <= 0) return;
  const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(handle));
  // The GL backend keeps a texture's rows from the bottom: v = 1 is the image's top row.
  list.AddImage(id, topLeft(rect), bottomRight(rect), ImVec2(0, 1), ImVec2(1, 0),
                packColor({1, 1, 1, 1}, state().tint));
}

}  // namespace

namespace pass {

void begin(ImDrawList& list, bool interactive) {
  // Starting from a new state drops whatever skin and tint the previous pass left. The list is
  // kept by pointer, so it must stay alive until end.
  state() = PassState{};
  state().drawList = &list;
  state().interactive = interactive;
}

// Only the list is cleared; skin and tint remain readable until the next begin resets them.
void end() { state().drawList = nullptr; }

}  // namespace pass

bool inGuiPass() { return state().drawList != nullptr; }

void box(const Rect& rect, std::string_view text) { box(rect, text, state().skin.box); }

void box(const Rect& rect, std::string_view text, const Style& style) {
  ImDrawList* list = drawList("box");
  if (!list) return;
  drawBackground(*list, rect, style.background, style);
  drawLabelText(*list, rect, text, style);
}

bool button(const Rect& rect, std::string_view text) { return button(rect, text, state().skin.button); }

bool button(const Rect& rect, std::string_view text, const Style& style) {
  ImDrawList* list = drawList("button");
  if (!list) return false;
  const Interaction interaction = interact(rect, text);
  drawBackground(*list, rect, backgroundFor(style, interaction), style);
  drawLabelText(*list, rect, text, style);
  return interaction.clicked;
}

void label(const Rect& rect, std::string_view text) { label(rect, text, state().skin.label); }

void label(const Rect& rect, std::string_view text, const Style& style) {
  ImDrawList* list = drawList("label");
  if (!list) return;
  drawBackground(*list, rect, style.background, style);
  drawLabelText(*list, rect, text, style);
}

int selectionGrid(const Rect& rect, int selected, const std::vector<const Texture*>& images, int perRow) {
  return selectionGrid(rect, selected, images, perRow, state().skin.button);
}

int selectionGrid(const Rect& rect, int selected, const std::vector<const Texture*>& images, int perRow,
                  const Style& style) {
  ImDrawList* list = drawList("selectionGrid");
  // Leaving on an empty list also keeps the clamp below valid, as its upper bound would otherwise
  // be 0, under its lower bound of 1.
  if (!list || images.empty()) return selected;
  const int count = static_cast<int>(images.size());
  const int columns = std::clamp(perRow, 1, count);
  // Rounds up so that a partly filled last row counts: 7 images in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (count + columns - 1) / columns;
  // Spacing lies only between cells: a width of 320 with spacing 10 and 3 columns gives (320 - 20)
  // / 3 = 100 per cell, at offsets 0, 110 and 220.
  const float cellWidth = (rect.width - style.spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  const float cellHeight = (rect.height - style.spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
  int result = selected;
  for (int index = 0; index < count; ++index) {
    const Rect cell{rect.x + static_cast<float>(index % columns) * (cellWidth + style.spacing),
                    rect.y + static_cast<float>(index / columns) * (cellHeight + style.spacing), cellWidth, cellHeight};
    const Interaction interaction = interact(cell, "cell" + std::to_string(index));
    if (interaction.clicked) result = index;
    // Compares with the index passed in, not with result, so a newly clicked cell shows picked
    // once the caller passes its index back. The picked cell shows no hover or press colour.
    drawBackground(*list, cell, index == selected ? style.onBackground : backgroundFor(style, interaction), style);
    if (const Texture* image = images[static_cast<std::size_t>(index)]) {
      const Rect inner{cell.x + style.padding, cell.y + style.padding, cell.width - 2 * style.padding,
                       cell.height - 2 * style.padding};
      drawImage(*list, fitRect(inner, static_cast<float>(image->width()), static_cast<float>(image->height())), *image);
    }
  }
  return result;
}

void drawTexture(const Rect& rect, const Texture& texture, ScaleMode mode) {
  ImDrawList* list = drawList("drawTexture");
  if (!list) return;
  const Rect target = mode == ScaleMode::ScaleToFit
                          ? fitRect(rect, static_cast<float>(texture.width()), static_cast<float>(texture.height()))
                          : rect;
  drawImage(*list, target, texture);
}

// The reference is to the shared state, so a later setSkin or the next begin changes what it
// shows; copy it to restore a skin afterwards.
const Skin& skin() { return state().skin; }
void setSkin(const Skin& skin) { state().skin = skin; }
Color color() { return state().tint; }
void setColor(const Color& tint) { state().tint = tint; }

// The smaller ratio wins, so neither side overflows: a 200 by 100 texture in a 100 by 100
// rectangle scales by 0.5 to 100 by 50 and sits 25 pixels down. If any size is zero or negative,
// the rectangle comes back unchanged, which also avoids dividing by zero.
Rect fitRect(const Rect& rect, float textureWidth, float textureHeight) {
  if (textureWidth <= 0 || textureHeight <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float scale = std::min(rect.width / textureWidth, rect.height / textureHeight);
  const float width = textureWidth * scale, height = textureHeight * scale;
  return {rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f, width, height};
}

}  // namespace bh::gui
