// What the GUI system draws for the UI canvas, read back from ImGui's draw data.
#include <gtest/gtest.h>

#include <imgui.h>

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

class CanvasPaintTest : public ::testing::Test {
protected:
  CanvasPaintTest() {
    Screen::setSize(1080, 1920);
    canvas = &GameObject::create("Canvas");
    canvas->addComponent<ui::Canvas>();
  }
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

  text.richText = false;
  EXPECT_FALSE(coloursDrawn().contains(IM_COL32(0x00, 0xff, 0x88, 0xff))) << "tags shown as typed";
}

TEST_F(CanvasPaintTest, HiddenAndEmptyElementsDrawNothing) {
  GameObject& bar = element("Bar");
  auto& image = bar.addComponent<ui::Image>();
  image.fillMethod = ui::FillMethod::Horizontal;
  const int full = verticesDrawn();
  EXPECT_GT(full, 0);
  image.fillAmount = 0;
  EXPECT_EQ(verticesDrawn(), 0) << "an empty bar";
  image.fillAmount = 0.5f;
  image.fillMethod = ui::FillMethod::Radial;
  EXPECT_GT(verticesDrawn(), 0);
  bar.setActive(false);
  EXPECT_EQ(verticesDrawn(), 0);
}

}  // namespace
}  // namespace bh
