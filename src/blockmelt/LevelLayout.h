#pragma once
// Where the level screen draws, from the screen's size alone, so the thrower can tell a press on
// the screen's controls from a throw before the GUI pass of the frame has run. Rectangles are GUI
// pixels from the top-left; sizes grow with the screen's shorter side (540 pixels is the unit).
#include "platform/core/Math.h"
#include "platform/gui/Gui.h"

namespace bh::blockmelt::LevelLayout {

// Pixels per layout unit: the shorter side / 540, at least 1.
float unit(float width, float height);

// The bar along the top: throws left, score, target and the menu button.
gui::Rect hudBar(float width, float height);
gui::Rect menuButton(float width, float height);
// The centred panels: the in-game menu and the result.
gui::Rect panel(float width, float height);
// Row `row` (0 first) of the buttons stacked at the bottom of the panel, of `rows`.
gui::Rect panelButton(float width, float height, int row, int rows);

// A press at `pixel` (from the bottom-left, as the pointer reports it) lands on the bar.
bool onHud(Vector2 pixel, float width, float height);

}  // namespace bh::blockmelt::LevelLayout
