#pragma once
// The game screen's icons, each drawn into a square picture (the block-melt logo into a wide one).
// Symbols are white, so a UI image's colour tints them; the coin, the star, the badge, the
// missiles and the logo carry their own colours.
#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace icons {

// Sizes below are for this picture size; the drawings are in its pixels.
constexpr int iconSize = 256;

struct Icon {
  std::string name;  // the file is NAME.png
  std::function<void(Picture&)> draw;
  int width = iconSize, height = iconSize;
};

const std::vector<Icon>& gameIcons();

}  // namespace icons
