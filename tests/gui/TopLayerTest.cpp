// The GUI's top layer: painters draw over the UI canvases with the facade's calls, and draw only.
#include <gtest/gtest.h>

#include <imgui.h>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh {
namespace {

// Where a vertex of this colour first and last appears among the draw list's vertices, or -1.
std::pair<int, int> spanOf(const ImDrawList& list, ImU32 colour) {
  // Both ends stay -1 when no vertex has the colour, which the test rules out before it compares
  // spans. A single match gives two equal ends.
  int first = -1, last = -1;
  for (int index = 0; index < list.VtxBuffer.Size; ++index) {
    if (list.VtxBuffer[index].col != colour) continue;
    if (first < 0) first = index;
    last = index;
  }
  return {first, last};
}

// A red panel and a full-screen green box go into one frame, and the order of their vertices shows
// which is on top. The tap at (540, 960) is the centre of the 1080 by 1920 screen, so it lands
// inside the painter's button, yet three frames later no click may have been counted.
TEST(GuiTopLayer, PaintersDrawOverTheCanvasesAndTheirButtonsNeverClick) {
  Screen::setSize(1080, 1920);
  test::TestWorld world;
  GameObject& canvas = GameObject::create("Canvas");
  canvas.addComponent<ui::Canvas>();
  GameObject& panel = GameObject::create("Panel", &canvas.transform());
  panel.addComponent<ui::RectTransform>().sizeDelta = {400, 200};
  panel.addComponent<ui::Image>().color = {1, 0, 0, 1};

  auto& gui = *world.engine().findSystem<gui::GuiSystem>();
  int painted = 0, clicked = 0;
  gui.addTopPainter([&] {
    ++painted;
    gui::Style green = gui::Skin::boxStyle();
    green.background = {0, 1, 0, 1};
    gui::box({0, 0, 1080, 1920}, "", green);
    if (gui::button({0, 0, 1080, 1920}, "Over everything")) ++clicked;
  });
  world.input().tap({540, 960});
  world.frames(3);

  EXPECT_EQ(painted, 3);
  EXPECT_EQ(clicked, 0);
  // The streamed front() is evaluated only when the expectation fails, so it never runs on an
  // empty error list.
  EXPECT_TRUE(world.log().errors().empty()) << world.log().errors().front();
  const ImDrawData* data = gui.lastDrawData();
  ASSERT_TRUE(data && data->CmdListsCount > 0);
  // Indices compare only within one list, so both colours are looked up in the last one.
  const ImDrawList& foreground = *data->CmdLists[data->CmdListsCount - 1];
  const auto red = spanOf(foreground, IM_COL32(255, 0, 0, 255));
  const auto green = spanOf(foreground, IM_COL32(0, 255, 0, 255));
  ASSERT_GE(red.first, 0);
  ASSERT_GE(green.first, 0);
  // The first green vertex must follow the last red one: red 0 to 3 with green 4 to 7 passes, any
  // overlap fails.
  EXPECT_GT(green.first, red.second) << "the top layer is drawn after the canvas";
}

}  // namespace
}  // namespace bh
