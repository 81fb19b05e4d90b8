#pragma once
// The size of the screen the game draws to, in pixels: the window's drawable size, or the
// headless size the host sets.
namespace bh::Screen {

int width();
int height();
void setSize(int width, int height);

}  // namespace bh::Screen
