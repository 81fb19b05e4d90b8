// What the GUI system draws for the UI canvas, read back from ImGui's draw data.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cfloat>
#include <set>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gui/GuiSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {
namespace {

// Paints one 400 x 200 element under a bare UI canvas on a 1080 x 1920 screen and judges the
// result by the vertices ImGui was left with. A test adds a component to the element, sets its
// fields, then asks for the colours or the vertex count. Both helpers run a frame before reading,
// so a field changed between two calls shows in the second one. The radial tests share the fixture
// but run their own frame, because they need vertex positions.
class CanvasPaintTest : public ::testing::Test {
protected:
  CanvasPaintTest() {
    Screen::setSize(1080, 1920);
    canvas = &GameObject::create("Canvas");
    canvas->addComponent<ui::Canvas>();
  }
  // The anchors keep their defaults, which centre the element: 540 - 200 = 340 is its left edge
  // and 960 - 100 = 860 its top. The radial cases depend on these numbers.
  GameObject& element(const char* name) {
    GameObject& object = GameObject::create(name, &canvas->transform());
    auto& layout = object.addComponent<ui::RectTransform>();
    layout.sizeDelta = {400, 200};
    return object;
  }
  // Every vertex colour drawn in the last frame.
  std::set<ImU32> coloursDrawn() {
    world.frame();
    std::set<ImU32> colours;
    const ImDrawData* data = world.engine().findSystem<gui::GuiSystem>()->lastDrawData();
    // Without draw data the loop is skipped and the set stays empty.
    for (int list = 0; data && list < data->CmdListsCount; ++list)
      for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) colours.insert(vertex.col);
    return colours;
  }
  int verticesDrawn() {
    world.frame();
    const ImDrawData* data = world.engine().findSystem<gui::GuiSystem>()->lastDrawData();
    return data ? data->TotalVtxCount : 0;
  }

  test::TestWorld world;
  GameObject* canvas = nullptr;
};

TEST_F(CanvasPaintTest, RichTextIsDrawnInItsTagColours) {
  auto& text = element("Title").addComponent<ui::Text>();
  text.color = {1, 1, 1, 1};
  text.text = "<color=#00ff88ff>CLEARED!</color> now";
  const auto colours = coloursDrawn();
  EXPECT_TRUE(colours.contains(IM_COL32(0x00, 0xff, 0x88, 0xff)));
  EXPECT_TRUE(colours.contains(IM_COL32(0xff, 0xff, 0xff, 0xff)));

  // With tags off the whole string takes the component's white, so the green must be gone from the
  // next frame.
  text.richText = false;
  EXPECT_FALSE(coloursDrawn().contains(IM_COL32(0x00, 0xff, 0x88, 0xff))) << "tags shown as typed";
}

TEST_F(CanvasPaintTest, HiddenAndEmptyElementsDrawNothing) {
  GameObject& bar = element("Bar");
  auto& image = bar.addComponent<ui::Image>();
  image.fillMethod = ui::FillMethod::Horizontal;
  // The full bar is counted first: it proves the element paints at all, which gives the zeros
  // below their meaning.
  const int full = verticesDrawn();
  EXPECT_GT(full, 0);
  image.fillAmount = 0;
  EXPECT_EQ(verticesDrawn(), 0) << "an empty bar";
  // Back to a visible fill, so that the last zero can only come from deactivating the object.
  image.fillAmount = 0.5f;
  image.fillMethod = ui::FillMethod::Radial;
  EXPECT_GT(verticesDrawn(), 0);
  bar.setActive(false);
  EXPECT_EQ(verticesDrawn(), 0);
}

// A quarter of a radial fill covers one quadrant, chosen by where it starts and which way it turns.
struct RadialCase {
  // The side where the fill starts, as the cases show: 0 bottom, 1 right, 2 top, 3 left. Clockwise
  // from the bottom turns to the left, hence the lower left quadrant.
  int origin;
  bool clockwise;
  ImVec2 min, max;  // the covered quadrant in top-left pixels, of a 400 x 200 element at the centre
  friend void PrintTo(const RadialCase& c, std::ostream* out) {
    *out << "origin " << c.origin << (c.clockwise ? " clockwise" : " counter-clockwise");
  }
};

class RadialFillTest : public CanvasPaintTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFillTest, AQuarterCoversOneQuadrant) {
  auto& image = element("Clock").addComponent<ui::Image>();
  image.fillMethod = ui::FillMethod::Radial;
  image.fillAmount = 0.25f;
  image.fillOrigin = GetParam().origin;
  image.fillClockwise = GetParam().clockwise;
  world.frame();
  const ImDrawData* data = world.engine().findSystem<gui::GuiSystem>()->lastDrawData();
  // Starts inside out, so the first vertex replaces both corners. If nothing were drawn, the
  // limits would stay and the checks below fail.
  ImVec2 low{FLT_MAX, FLT_MAX}, high{-FLT_MAX, -FLT_MAX};
  for (int list = 0; list < data->CmdListsCount; ++list)
    for (const ImDrawVert& vertex : data->CmdLists[list]->VtxBuffer) {
      low = {std::min(low.x, vertex.pos.x), std::min(low.y, vertex.pos.y)};
      high = {std::max(high.x, vertex.pos.x), std::max(high.y, vertex.pos.y)};
    }
  EXPECT_NEAR(low.x, GetParam().min.x, 0.5f);
  EXPECT_NEAR(low.y, GetParam().min.y, 0.5f);
  EXPECT_NEAR(high.x, GetParam().max.x, 0.5f);
  EXPECT_NEAR(high.y, GetParam().max.y, 0.5f);
}

// The element spans x 340..740 and y 860..1060 from the top; its centre is (540, 960).
INSTANTIATE_TEST_SUITE_P(Origins, RadialFillTest,
                         ::testing::Values(RadialCase{0, true, {340, 960}, {540, 1060}},
                                           RadialCase{0, false, {540, 960}, {740, 1060}},
                                           RadialCase{1, true, {540, 960}, {740, 1060}},
                                           RadialCase{2, true, {540, 860}, {740, 960}},
                                           RadialCase{3, true, {340, 860}, {540, 960}}));

}  // namespace
}  // namespace bh
