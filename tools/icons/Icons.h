#pragma once
// The game screen's icons, each drawn into a square picture. Symbols are white, so a UI image's
// colour tints them; the coin, the star, the badge and the missiles carry their own colours.
#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace icons {

struct Icon {
  std::string name;  // the file is NAME.png
  std::function<void(Picture&)> draw;
};

// Sizes below are for this picture size; the drawings are in its pixels.
constexpr int iconSize = 256;

const std::vector<Icon>& gameIcons();

}  // namespace icons
