// Screen rectangles from anchors, pivots and the canvas scale.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace bh {
namespace {

// The inputs of one RectTransform and the rectangle they must give. Rectangles are x, y, width and
// height, with y counted from the bottom of the screen.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  ui::Rect expected;  // on a 1080 x 1920 screen, scale 1
  friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << '"' << c.what << '"'; }
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheElementInItsParent) {
  test::UiFixture ui;
  const LayoutCase& c = GetParam();
  // A direct child of the canvas, so its anchors refer to the whole screen.
  GameObject& object = GameObject::create("Element", &ui.canvas->transform());
  auto& layout = object.addComponent<ui::RectTransform>();
  layout.anchorMin = c.anchorMin;
  layout.anchorMax = c.anchorMax;
  layout.pivot = c.pivot;
  layout.anchoredPosition = c.anchoredPosition;
  layout.sizeDelta = c.sizeDelta;
  EXPECT_EQ(ui::screenRect(object), c.expected) << c.what;
}

// Size is the anchors' span of the parent plus sizeDelta; the pivot then says which point of the
// element sits at the anchor plus anchoredPosition. Top right: x = 1080 - 20 - 100 = 960 and y =
// 1920 - 30 - 50 = 1840. With a margin: width = 1080 - 40 = 1040, centred on 540, so x = 20.
// Across the bottom, the height has no span and is the 200 of sizeDelta alone.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        LayoutCase{"top-right corner, pivot at its own top-right",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {100, 50},
                   {960, 1840, 100, 50}},
        LayoutCase{"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        LayoutCase{"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 200}, {0, 10, 1080, 200}}));

TEST(CanvasScale, FollowsTheReferenceResolution) {
  ui::Canvas canvas;
  // At the reference size of 1080 x 1920 one canvas unit is one pixel.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(1080, 1920), 1);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(540, 960), 0.5f);
  // Twice as wide, as tall: half way between 2 and 1 on a log scale.
  EXPECT_NEAR(canvas.scaleFactor(2160, 1920), std::sqrt(2.0f), 1e-5f);
  // At 0 only the width counts, 2160 / 1080 = 2; at 1 only the height, 1920 / 1920 = 1.
  canvas.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(2160, 1920), 2);
  canvas.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(2160, 1920), 1);
}

TEST(CanvasScale, ScalesChildrenAndKeepsAnchorsOnOtherScreens) {
  test::UiFixture ui;
  // Half the reference size both ways, so every length is halved. Child's x is the panel's 50 plus
  // 10 * 0.5, which gives 55, and its y is 100 + 20 * 0.5 = 110.
  Screen::setSize(540, 960);
  GameObject& panel = ui.element("Panel", {100, 200}, {400, 300});
  GameObject& child = ui.element("Child", {10, 20}, {50, 60}, &panel);
  EXPECT_EQ(ui::screenRect(panel), (ui::Rect{50, 100, 200, 150}));
  EXPECT_EQ(ui::screenRect(child), (ui::Rect{55, 110, 25, 30}));

  // A top-right anchored element stays in the corner of a wider screen.
  Screen::setSize(1080 * 2, 1920);
  GameObject& corner = GameObject::create("Corner", &ui.canvas->transform());
  auto& layout = corner.addComponent<ui::RectTransform>();
  // With the pivot equal to the anchor, the element's own top right corner sits in the screen's
  // corner, whatever size the scale gives it.
  layout.anchorMin = layout.anchorMax = layout.pivot = {1, 1};
  layout.sizeDelta = {100, 100};
  const ui::Rect rect = ui::screenRect(corner);
  EXPECT_FLOAT_EQ(rect.right(), 2160);
  EXPECT_FLOAT_EQ(rect.top(), 1920);
  // Twice the reference width at the same height scales by the square root of 2, so 100 units
  // become about 141.4 pixels.
  EXPECT_NEAR(rect.width, 100 * std::sqrt(2.0f), 1e-3f);
}

TEST(CanvasScale, ObjectsOutsideACanvasHaveNoRectangle) {
  test::UiFixture ui;
  // Created without a parent, so there is no canvas above it to give a scale or a screen area; the
  // result is an empty rectangle.
  GameObject& loose = GameObject::create("Loose");
  loose.addComponent<ui::RectTransform>();
  EXPECT_EQ(ui::screenRect(loose), ui::Rect{});
}

// The canvases painted and hit: the outermost enabled ones on active objects, in tree order (not
// the order they were enabled in), then by sorting order.
TEST(CanvasOrder, RootCanvasesInTreeOrderThenBySortingOrder) {
  test::TestWorld world;
  // Creates an object with a canvas, at the top of the tree unless a parent is given.
  auto makeCanvas = [](const char* name, Transform* parent = nullptr) -> ui::Canvas& {
    GameObject& object = GameObject::create(name);
    if (parent) object.transform().setParent(parent);
    return object.addComponent<ui::Canvas>();
  };
  ui::Canvas& first = makeCanvas("First");
  GameObject& holder = GameObject::create("Holder");
  ui::Canvas& held = makeCanvas("Held", &holder.transform());
  // Made after Held but placed under First. It is not listed, because an enabled canvas already
  // lies above it.
  makeCanvas("Nested", &first.transform());
  ui::Canvas& last = makeCanvas("Last");
  const auto names = [] {
    std::vector<std::string> found;
    for (ui::Canvas* canvas : ui::canvasesInDrawOrder()) found.push_back(canvas->gameObject().name());
    return found;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Held", "Last"}));

  // Enabled again later, it keeps its place in the tree.
  first.setEnabled(false);
  // Only First's canvas is disabled, not its object, so Nested is now the outermost enabled canvas
  // and takes First's place in the order.
  EXPECT_EQ(names(), (std::vector<std::string>{"Nested", "Held", "Last"}));
  first.setEnabled(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Held", "Last"}));
  holder.setActive(false);
  // Holder has no canvas itself, but while it is inactive the canvas under it is left out.
  EXPECT_EQ(names(), (std::vector<std::string>{"First", "Last"}));
  holder.setActive(true);
  last.sortingOrder = -1;
  held.sortingOrder = 2;
  // First keeps its own sorting order and falls between -1 and 2, so here the sorting order
  // outweighs the tree.
  EXPECT_EQ(names(), (std::vector<std::string>{"Last", "First", "Held"}));
  destroy(first.gameObject());
  // A frame runs before the check so that the destruction has taken effect. Nested goes with its
  // parent and does not move up as it did when First was only disabled.
  world.frame();
  EXPECT_EQ(names(), (std::vector<std::string>{"Last", "Held"}));
}

}  // namespace
}  // namespace bh
