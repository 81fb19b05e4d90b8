// The effect textures the build draws: flip-book cells that stay inside their cells and change
// from frame to frame, a beam without a seam where it repeats, the same pictures every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Sprites.h"

namespace sprites {
namespace {

constexpr int cellSize = 128;

// The share of a cell's pixels more than `alpha` opaque.
float coverage(const Sheet& sheet, int cell, float alpha) {
  const int left = (cell % 4) * cellSize, top = (cell / 4) * cellSize;
  int covered = 0;
  for (int y = top; y < top + cellSize; ++y)
    for (int x = left; x < left + cellSize; ++x) covered += sheet.at(x, y).a > alpha ? 1 : 0;
  return static_cast<float>(covered) / (cellSize * cellSize);
}

// The most opaque pixel on the cell's outer ring of pixels.
float edgeAlpha(const Sheet& sheet, int cell) {
  const int left = (cell % 4) * cellSize, top = (cell / 4) * cellSize;
  float most = 0;
  for (int i = 0; i < cellSize; ++i) {
    most = std::max({most, sheet.at(left + i, top).a, sheet.at(left + i, top + cellSize - 1).a,
                     sheet.at(left, top + i).a, sheet.at(left + cellSize - 1, top + i).a});
  }
  return most;
}

TEST(SpriteSheetTest, FlipBookCellsGrowFromFrameToFrameAndStayInsideTheirCells) {
  struct Case {
    const char* name;
    Sheet sheet;
  };
  for (const Case& c : {Case{"fireball", fireballSheet()}, Case{"smoke", smokeSheet()}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.sheet.width(), 4 * cellSize);
    ASSERT_EQ(c.sheet.height(), 2 * cellSize);
    for (int cell = 0; cell < 8; ++cell) {
      EXPECT_LT(edgeAlpha(c.sheet, cell), 0.05f) << "cell " << cell << " would bleed into its neighbour";
      EXPECT_GT(coverage(c.sheet, cell, 0.02f), 0.05f) << "cell " << cell << " is empty";
    }
    EXPECT_GT(coverage(c.sheet, 4, 0.02f), coverage(c.sheet, 0, 0.02f) * 1.5f) << "the shape spreads";
  }
}

TEST(SpriteSheetTest, TheBeamRepeatsWithoutASeamAndThePicturesAreTheSameEveryTime) {
  const Sheet beam = beamStrip();
  float jump = 0, within = 0;
  for (int y = 0; y < beam.height(); ++y) {
    jump = std::max(jump, std::abs(beam.at(0, y).a - beam.at(beam.width() - 1, y).a));
    within = std::max(within, std::abs(beam.at(0, y).a - beam.at(1, y).a));
  }
  EXPECT_LE(jump, within + 0.02f) << "across the repeat no larger a step than between neighbours";
  EXPECT_GT(beam.at(beam.width() / 2, beam.height() / 2).a, 0.5f) << "a bright core";

  for (const Sprite& sprite : effectSprites()) EXPECT_FALSE(sprite.sheet.rgba().empty()) << sprite.name;
  EXPECT_EQ(fireballSheet().rgba(), fireballSheet().rgba());
}

}  // namespace
}  // namespace sprites
