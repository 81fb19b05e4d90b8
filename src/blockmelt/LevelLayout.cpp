/*
 * Derives the level screen's rectangles from its width and height, so that drawing and press tests
 * agree. The constants are in layout units, and each function multiplies them by unit.
 */
#include "blockmelt/LevelLayout.h"

#include <algorithm>

namespace bh::blockmelt::LevelLayout {
namespace {

constexpr float margin = 8;
constexpr float barHeight = 48;
constexpr float panelWidth = 320;
constexpr float panelHeight = 260;
constexpr float buttonHeight = 40;
constexpr float buttonGap = 8;

}  // namespace

// A 1080 by 1920 screen gives 2; a shorter side of 360 stays at 1, so nothing shrinks below its
// base size.
float unit(float width, float height) { return std::max(std::min(width, height) / 540, 1.0f); }

gui::Rect hudBar(float width, float height) {
  const float u = unit(width, height);
  return {margin * u, margin * u, width - 2 * margin * u, barHeight * u};
}

gui::Rect menuButton(float width, float height) {
  const float u = unit(width, height);
  const gui::Rect bar = hudBar(width, height);
  const float side = 6 * u;
  return {bar.x + bar.width - 96 * u - side, bar.y + side, 96 * u, bar.height - 2 * side};
}

gui::Rect panel(float width, float height) {
  const float u = unit(width, height);
  return {width * 0.5f - panelWidth * u * 0.5f, height * 0.5f - panelHeight * u * 0.5f, panelWidth * u,
          panelHeight * u};
}

gui::Rect panelButton(float width, float height, int row, int rows) {
  const float u = unit(width, height);
  const gui::Rect around = panel(width, height);
  const float step = (buttonHeight + buttonGap) * u;
  // At unit 1 with 3 rows, a step is 48 and the stack starts 152 above the panel's bottom; the
  // last button ends 16 above it.
  const float top = around.y + around.height - rows * step - 8 * u;
  return {around.x + 24 * u, top + row * step, around.width - 48 * u, buttonHeight * u};
}

bool onHud(Vector2 pixel, float width, float height) {
  // Flips y to count from the top, as the bar does.
  return hudBar(width, height).contains({pixel.x, height - pixel.y});
}

}  // namespace bh::blockmelt::LevelLayout
