#include "platform/gui/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/SpriteTextures.h"
#include "platform/gui/TextDrawing.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace bh::gui {
namespace {

// UI rectangles have their origin at the bottom-left, ImGui's at the top-left.
struct Box {
  ImVec2 min, max;
};

Box toBox(const ui::Rect& rect) {
  const float height = static_cast<float>(Screen::height());
  return {{rect.x, height - rect.top()}, {rect.right(), height - rect.y}};
}

Color tintOf(GameObject& object) {
  auto* control = object.getComponent<ui::Selectable>();
  return control && control->enabled() ? control->tint() : Color{1, 1, 1, 1};
}

// Reveals the filled part by clipping, so a rounded bar keeps its rounded ends.
void paintClipped(ImDrawList& list, const Box& box, const Box& clip, ImU32 color, float rounding) {
  list.PushClipRect(clip.min, clip.max, true);
  list.AddRectFilled(box.min, box.max, color, rounding);
  list.PopClipRect();
}

Box linearFill(const Box& box, const ui::Image& image) {
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  Box filled = box;
  if (image.fillMethod == ui::FillMethod::Horizontal) {
    const float width = (box.max.x - box.min.x) * amount;
    if (image.fillOrigin == 1) filled.min.x = box.max.x - width;
    else filled.max.x = box.min.x + width;
  } else {
    const float height = (box.max.y - box.min.y) * amount;
    if (image.fillOrigin == 1) filled.max.y = box.min.y + height;  // from the top
    else filled.min.y = box.max.y - height;
  }
  return filled;
}

// The point where a ray from the box's centre at `angle` (radians, counter-clockwise from the
// right, y up) leaves the box.
ImVec2 edgePoint(const Box& box, float angle) {
  const ImVec2 centre{(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f};
  const float halfWidth = (box.max.x - box.min.x) * 0.5f, halfHeight = (box.max.y - box.min.y) * 0.5f;
  const float dx = std::cos(angle), dy = std::sin(angle);
  const float reach = std::min(std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : FLT_MAX,
                               std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : FLT_MAX);
  return {centre.x + dx * reach, centre.y - dy * reach};
}

// Fractions of the sweep at which the fan's edge points lie: even steps plus the box's corners,
// so the fan's chords never cut a corner off.
std::vector<float> fanSteps(const Box& box, float start, float sweep, float amount) {
  constexpr float turn = 2 * std::numbers::pi_v<float>;
  const int steps = std::max(4, static_cast<int>(std::ceil(amount * 64)));
  std::vector<float> fractions;
  for (int step = 0; step <= steps; ++step) fractions.push_back(static_cast<float>(step) / static_cast<float>(steps));
  const float halfWidth = (box.max.x - box.min.x) * 0.5f, halfHeight = (box.max.y - box.min.y) * 0.5f;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const float corner = std::atan2(sy * halfHeight, sx * halfWidth);
      // How far along the sweep's direction the corner lies, in [0, one turn).
      float along = std::fmod((corner - start) * (sweep < 0 ? -1.0f : 1.0f), turn);
      if (along < 0) along += turn;
      const float fraction = along / std::abs(sweep);
      if (fraction > 0 && fraction < 1) fractions.push_back(fraction);
    }
  std::sort(fractions.begin(), fractions.end());
  return fractions;
}

void paintRadial(ImDrawList& list, const Box& box, const ui::Image& image, ImU32 color) {
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  constexpr float pi = std::numbers::pi_v<float>;
  const float starts[] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
  const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
  const float sweep = amount * 2 * pi * (image.fillClockwise ? -1.0f : 1.0f);
  const ImVec2 centre{(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f};
  // Separate triangles with anti-aliased edges would show seams between them.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  const std::vector<float> fractions = fanSteps(box, start, sweep, amount);
  for (std::size_t i = 1; i < fractions.size(); ++i)
    list.AddTriangleFilled(centre, edgePoint(box, start + sweep * fractions[i - 1]),
                           edgePoint(box, start + sweep * fractions[i]), color);
  list.Flags = flags;
}

// Where a picture kept in shape lies inside the element: fitted and centred.
Box fittedBox(const Box& box, const ui::Sprite& sprite) {
  const Rect fitted = fitRect({box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y},
                              static_cast<float>(sprite.width), static_cast<float>(sprite.height));
  return {{fitted.x, fitted.y}, {fitted.x + fitted.width, fitted.y + fitted.height}};
}

// Maps the picture over `box` onto whatever `paint` adds, so fills and rounded corners cut it as
// they cut a plain colour. The GL backend keeps a texture's rows from the bottom (v = 1 is the
// image's top row), so the box's top takes the high v. The mapping stops half a texel inside the
// image: textures repeat, and filtering at the very edge would mix in the opposite edge. Headless
// the handle is 0 and the vertices are the same.
template <class Paint>
void paintPictured(ImDrawList& list, const Texture& texture, const Box& box, Paint paint) {
  const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.gpuHandle()));
  const bool ownTexture = id != list._CmdHeader.TextureId;
  if (ownTexture) list.PushTextureID(id);
  const int first = list.VtxBuffer.Size;
  paint();
  const float insetU = 0.5f / static_cast<float>(std::max(texture.width(), 1));
  const float insetV = 0.5f / static_cast<float>(std::max(texture.height(), 1));
  ImGui::ShadeVertsLinearUV(&list, first, list.VtxBuffer.Size, box.min, box.max, ImVec2(insetU, 1 - insetV),
                            ImVec2(1 - insetU, insetV), true);
  if (ownTexture) list.PopTextureID();
}

void paintImage(ImDrawList& list, const ui::Image& image, const Box& element, Vector2 unit, const Color& tint,
                SpriteTextures& textures) {
  const ImU32 color = packColor(image.color, tint);
  if (((color >> IM_COL32_A_SHIFT) & 0xFF) == 0) return;
  const float rounding = image.cornerRadius * unit.y;
  const std::shared_ptr<const ui::Sprite> sprite = image.sprite.shared();
  const Box box = sprite && image.preserveAspect ? fittedBox(element, *sprite) : element;
  const auto paintShape = [&] {
    switch (image.fillMethod) {
      case ui::FillMethod::None: list.AddRectFilled(box.min, box.max, color, rounding); break;
      case ui::FillMethod::Horizontal:
      case ui::FillMethod::Vertical:
        if (image.fillAmount > 0) paintClipped(list, box, linearFill(box, image), color, rounding);
        break;
      case ui::FillMethod::Radial: paintRadial(list, box, image, color); break;
    }
  };
  // A picture that cannot be decoded leaves the plain colour, as an image without one.
  if (const Texture* texture = textures.textureOf(sprite)) paintPictured(list, *texture, box, paintShape);
  else paintShape();
}

void paintText(ImDrawList& list, const ui::Text& text, const Box& box, Vector2 unit, const Color& tint) {
  TextBox layout;
  layout.min = box.min;
  layout.max = box.max;
  layout.pixels = text.fontSize * unit.y;
  layout.alignment = text.alignment;
  layout.wrap = true;
  layout.rich = text.richText;
  drawText(list, layout, text.text, text.color, tint);
}

void paintOpenList(ImDrawList& list, const ui::Dropdown& dropdown, const ui::Rect& control, Vector2 unit) {
  const int count = static_cast<int>(dropdown.options.size());
  const Box whole = toBox(ui::Dropdown::listRect(control, count));
  list.AddRectFilled(whole.min, whole.max, packColor(dropdown.listColor));
  const float inset = 16 * unit.x;
  for (int index = 0; index < count; ++index) {
    const Box row = toBox(ui::Dropdown::itemRect(control, count, index));
    if (index == dropdown.value) list.AddRectFilled(row.min, row.max, packColor(dropdown.highlightColor));
    TextBox label;
    label.min = {row.min.x + inset, row.min.y};
    label.max = {row.max.x - inset, row.max.y};
    label.pixels = dropdown.itemFontSize * unit.y;
    label.alignment = ui::TextAnchor::MiddleLeft;
    label.wrap = false;
    drawText(list, label, dropdown.options[static_cast<std::size_t>(index)], dropdown.itemTextColor, {1, 1, 1, 1});
  }
}

}  // namespace

void paintCanvases(ImDrawList& list, SpriteTextures& textures) {
  std::vector<std::function<void()>> openLists;
  for (ui::Canvas* canvas : ui::canvasesInDrawOrder()) {
    ui::visitCanvas(*canvas, [&](GameObject& object, const ui::Rect& rect, Vector2 unit) {
      const Box box = toBox(rect);
      const Color tint = tintOf(object);
      for (auto* image : object.getComponents<ui::Image>())
        if (image->enabled()) paintImage(list, *image, box, unit, tint, textures);
      for (auto* text : object.getComponents<ui::Text>())
        if (text->enabled()) paintText(list, *text, box, unit, tint);
      if (auto* dropdown = object.getComponent<ui::Dropdown>();
          dropdown && dropdown->expanded() && dropdown->isActiveAndEnabled())
        openLists.push_back([&list, dropdown, rect, unit] { paintOpenList(list, *dropdown, rect, unit); });
    });
  }
  // Open lists lie over everything, as they do for the pointer.
  for (auto& paint : openLists) paint();
}

}  // namespace bh::gui
