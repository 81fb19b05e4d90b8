#pragma once
// The block-melt puzzle's title logo: a melting stack of blocks and the words "BLOCK MELT".
#include "Raster.h"

namespace icons {

constexpr int logoWidth = 760;
constexpr int logoHeight = 160;

void drawBlockMeltLogo(Picture& picture);

}  // namespace icons
