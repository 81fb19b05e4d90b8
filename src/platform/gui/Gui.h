#pragma once
// The immediate-mode GUI, for behaviours to draw in their OnGUI pass. Rectangles are screen pixels
// from the top-left corner. Each call draws at once; a button reports a click (press and release
// on it) in the pass that follows the release. Calls outside an OnGUI pass draw nothing and log an
// error. The skin and the colour tint return to the defaults at the start of every frame's passes
// (not between behaviours: one that changes them sets them in each of its passes). Texts may carry
// the UI's colour tags.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gui/Skin.h"

namespace bh {
class Texture;
}

namespace bh::gui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // A point in GUI pixels (from the top-left) on the rectangle: its left and top edges are in, its
  // right and bottom edges out, so neighbouring rectangles never share a point.
  bool contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};

// A box with an optional text, in the skin's box style.
void box(const Rect& rect, std::string_view text = {});
void box(const Rect& rect, std::string_view text, const Style& style);

// True in the pass where a click on the button completed.
bool button(const Rect& rect, std::string_view text);
bool button(const Rect& rect, std::string_view text, const Style& style);

void label(const Rect& rect, std::string_view text);
void label(const Rect& rect, std::string_view text, const Style& style);

// Cells of `images`, `perRow` to a row, in the skin's button style; the cell at `selected` shows
// picked. Returns the clicked cell's index, else `selected`. A texture without a GPU handle (the
// headless twin) leaves its cell empty but still clickable.
int selectionGrid(const Rect& rect, int selected, const std::vector<const Texture*>& images, int perRow);
int selectionGrid(const Rect& rect, int selected, const std::vector<const Texture*>& images, int perRow,
                  const Style& style);

enum class ScaleMode { StretchToFill, ScaleToFit };
// Alpha-blended, tinted by the GUI colour.
void drawTexture(const Rect& rect, const Texture& texture, ScaleMode mode = ScaleMode::StretchToFill);

const Skin& skin();
void setSkin(const Skin& skin);
// The tint multiplied into everything drawn after it.
Color color();
void setColor(const Color& tint);

// True while the engine runs the OnGUI passes.
bool inGuiPass();

// The rectangle `texture` covers inside `rect` when scaled to fit, keeping its aspect ratio.
Rect fitRect(const Rect& rect, float textureWidth, float textureHeight);

}  // namespace bh::gui
