// The icon tool's rasteriser: coverage of circles and edges, polygons' insides, compositing, and
// the icons it makes for the game screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "Icons.h"
#include "Raster.h"

namespace icons {
namespace {

float alphaAt(const Picture& picture, float x, float y) {
  return picture.at(static_cast<int>(x), static_cast<int>(y)).a;
}

float totalAlpha(const Picture& picture) {
  float sum = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) sum += picture.at(x, y).a;
  return sum;
}

TEST(IconRaster, ACircleCoversItsAreaWithSoftEdgesOnly) {
  Picture picture(64);
  picture.fill(circle({32, 32}, 20), solid({1, 1, 1, 1}));
  EXPECT_NEAR(totalAlpha(picture), std::numbers::pi_v<float> * 20 * 20, 0.002 * 400 * std::numbers::pi);
  EXPECT_FLOAT_EQ(alphaAt(picture, 32, 32), 1);
  EXPECT_FLOAT_EQ(alphaAt(picture, 32, 11), 0) << "a pixel beyond the rim";
  // Centred on a pixel centre, the rim runs through the centre of the pixel 20 above it: half in.
  Picture centred(64);
  centred.fill(circle({32.5f, 32.5f}, 20), solid({1, 1, 1, 1}));
  EXPECT_NEAR(alphaAt(centred, 32, 12), 0.5f, 1e-6f);
  EXPECT_NEAR(alphaAt(centred, 32, 13), 1, 1e-6f);
  EXPECT_NEAR(alphaAt(centred, 32, 11), 0, 1e-6f);
  // ... and every partly covered pixel straddles the rim.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float a = picture.at(x, y).a;
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - 32, static_cast<float>(y) + 0.5f - 32) - 20;
      if (a > 0 && a < 1) {
        EXPECT_LT(std::abs(distance), 0.5f) << x << ", " << y;
      }
    }
}

// A vertical edge at x = edge: the pixel from 100 to 101 is covered by exactly its share left of it.
class EdgeCoverage : public ::testing::TestWithParam<float> {};

TEST_P(EdgeCoverage, AStraightEdgeCoversItsShareOfAPixel) {
  const float edge = GetParam();
  Picture picture(128);
  picture.fill(polygon({{10, 10}, {edge, 10}, {edge, 50}, {10, 50}}), solid({1, 1, 1, 1}));
  EXPECT_NEAR(alphaAt(picture, 100, 30), edge - 100, 1e-5f);
  EXPECT_FLOAT_EQ(alphaAt(picture, 99, 30), 1);
  EXPECT_FLOAT_EQ(alphaAt(picture, 101, 30), 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, EdgeCoverage, ::testing::Values(100.0f, 100.25f, 100.5f, 100.75f));

TEST(IconRaster, APolygonsInsideFollowsItsOutlineInEitherWinding) {
  // An L: the notch at the upper right is outside.
  const std::vector<Point> corners{{10, 10}, {30, 10}, {30, 40}, {50, 40}, {50, 50}, {10, 50}};
  const Shape shape = polygon(corners);
  EXPECT_LT(shape({20, 20}), 0);
  EXPECT_LT(shape({45, 45}), 0);
  EXPECT_GT(shape({40, 20}), 0) << "in the notch";
  EXPECT_NEAR(shape({40, 30}), 10, 1e-5f) << "the distance to the nearest edge";
  EXPECT_NEAR(shape({20, 30}), -10, 1e-5f);
  const Shape reversed = polygon(std::vector<Point>(corners.rbegin(), corners.rend()));
  for (Point p : {Point{20, 20}, Point{40, 20}, Point{45, 45}, Point{29.5f, 25}})
    EXPECT_FLOAT_EQ(shape(p), reversed(p));
}

TEST(IconRaster, StrokesAndCutsHaveTheirShapes) {
  // A ring of radius 40 round (64, 64) from the right, clockwise through the bottom to the left.
  const Shape half = arc({64, 64}, 40, 4, 0, 180);
  EXPECT_LT(half({64, 104}), 0) << "the bottom of the ring";
  EXPECT_GT(half({64, 24}), 0) << "the top is the gap";
  EXPECT_NEAR(half({104, 60}), 4 - 4, 1e-4f) << "the round cap at its start reaches 4 beyond it";
  const Shape ring = subtract(circle({64, 64}, 30), circle({64, 64}, 20));
  EXPECT_GT(ring({64, 64}), 0);
  EXPECT_LT(ring({64, 89}), 0);
  EXPECT_NEAR(grown(roundedBox({0, 0}, {10, 10}, 0), 2)({15, 15}), std::hypot(5.0f, 5.0f) - 2, 1e-5f)
      << "grown corners are round";
}

TEST(IconRaster, PaintGoesOverWhatIsThereAndClearPixelsTakeNearbyColour) {
  Picture picture(8);
  picture.fill(roundedBox({0, 0}, {8, 8}, 0), solid({0, 0, 1, 1}));
  picture.fill(roundedBox({0, 0}, {4, 8}, 0), solid({1, 0, 0, 0.5f}));
  const Rgba mixed = picture.at(1, 1);
  EXPECT_NEAR(mixed.r, 0.5f, 1e-6f);
  EXPECT_NEAR(mixed.b, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(mixed.a, 1);

  Picture sparse(16);
  sparse.fill(circle({8, 8}, 3), solid({1, 0.5f, 0, 0.5f}));
  EXPECT_NEAR(sparse.at(8, 8).g, 0.5f, 1e-6f) << "stored premultiplied, read straight";
  const std::vector<std::uint8_t> bytes = sparse.rgba();
  // A clear corner pixel: no alpha, but the orange of the dot rather than black.
  EXPECT_EQ(bytes[3], 0);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 128);
}

TEST(GameIcons, EveryIconIsDrawnWhole) {
  std::set<std::string> names;
  std::vector<std::vector<std::uint8_t>> missiles;
  for (const Icon& icon : gameIcons()) {
    EXPECT_TRUE(names.insert(icon.name).second) << icon.name << " twice";
    Picture picture(icon.width, icon.height);
    icon.draw(picture);
    // Something solid in the middle and nothing touching the border, so no part is cut off.
    EXPECT_GT(totalAlpha(picture), static_cast<float>(icon.width * icon.height) * 0.08f) << icon.name;
    float border = 0;
    for (int x = 0; x < icon.width; ++x) border += picture.at(x, 0).a + picture.at(x, icon.height - 1).a;
    for (int y = 0; y < icon.height; ++y) border += picture.at(0, y).a + picture.at(icon.width - 1, y).a;
    EXPECT_LT(border, 1.0f) << icon.name << " reaches the edge";
    if (icon.name.starts_with("missile") && icon.name != "missile") missiles.push_back(picture.rgba());
  }
  EXPECT_EQ(missiles.size(), 6u);
  for (std::size_t a = 0; a < missiles.size(); ++a)
    for (std::size_t b = a + 1; b < missiles.size(); ++b)
      EXPECT_NE(missiles[a], missiles[b]) << a + 1 << " and " << b + 1;
}

}  // namespace
}  // namespace icons
