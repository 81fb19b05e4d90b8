// The contact sheet's layout: pictures shrunk by averaging, cells in rows with gaps, the unused
// cells left as background, and each cell's number drawn in its corner.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "ContactSheet.h"

namespace contact {
namespace {

using Rgb = std::array<int, 3>;

Image solid(int width, int height, Rgb colour) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(colour[0]), static_cast<std::uint8_t>(colour[1]),
                                         static_cast<std::uint8_t>(colour[2]), 255});
  return image;
}

Rgb at(const Image& image, int x, int y) {
  const std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {pixel[0], pixel[1], pixel[2]};
}

TEST(ContactSheet, ShrinksEachPictureIntoItsCellRowByRowAndLabelsIt) {
  // Stripes of two colours one pixel wide average to their mean when shrunk by two.
  Image striped = solid(120, 100, {0, 0, 0});
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; x += 2) striped.rgba[(static_cast<std::size_t>(y) * 120 + x) * 4] = 200;
  const Image sheet =
      composeSheet({striped, solid(120, 100, {0, 90, 0}), solid(100, 90, {0, 0, 120})}, {7, 8, 12}, 2, 2);
  // Cells of the largest shrunk picture (60 x 50), two to a row, with gaps of 8 around them.
  ASSERT_EQ(sheet.width, 2 * 60 + 3 * 8);
  ASSERT_EQ(sheet.height, 2 * 50 + 3 * 8);
  const Rgb background = at(sheet, 0, 0);
  EXPECT_EQ(at(sheet, 8 + 50, 8 + 45), (Rgb{100, 0, 0}));
  EXPECT_EQ(at(sheet, 8 + 60 + 8 + 50, 8 + 45), (Rgb{0, 90, 0}));
  // The third picture starts the second row and fills 50 x 45 of its cell (below its label); the
  // rest and the cell beside it stay background.
  EXPECT_EQ(at(sheet, 8 + 49, 8 + 50 + 8 + 44), (Rgb{0, 0, 120}));
  EXPECT_EQ(at(sheet, 8 + 55, 8 + 50 + 8 + 44), background);
  EXPECT_EQ(at(sheet, 8 + 60 + 8 + 30, 8 + 50 + 8 + 25), background);
  // Label 7's top bar (five glyph pixels of four) starts one glyph pixel in from the corner;
  // label 12's first glyph, a "1", is lit only in its middle column on its top row.
  const Rgb ink{255, 230, 90};
  EXPECT_EQ(at(sheet, 8 + 4 + 1, 8 + 4 + 1), ink);
  EXPECT_EQ(at(sheet, 8 + 4 + 2 * 4 + 1, 8 + 50 + 8 + 4 + 1), ink);
  EXPECT_NE(at(sheet, 8 + 4 + 1, 8 + 50 + 8 + 4 + 1), ink);
}

TEST(ContactSheet, NothingToLayOutMakesAnEmptySheet) {
  EXPECT_EQ(composeSheet({}, {}, 6, 2).width, 0);
  EXPECT_EQ(composeSheet({solid(4, 4, {1, 2, 3})}, {1}, 0, 2).rgba.size(), 0u);
}

}  // namespace
}  // namespace contact
