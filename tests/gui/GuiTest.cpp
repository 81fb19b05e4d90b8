// The immediate-mode GUI facade: clicks on buttons and grid cells, passes, skins.
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh {
namespace {

// Runs whatever the test gives it in each OnGUI pass.
class Drawer : public Behaviour {
public:
  // Tests assign lambdas that capture their locals by reference, so it must not be called once the
  // test body has ended.
  std::function<void()> draw;
  // Calling an empty std::function throws, hence the check for tests that have not set one.
  void OnGUI() override {
    if (draw) draw();
  }
};

class GuiTest : public ::testing::Test {
protected:
  // The height must match the 1920 in screenPoint, which flips y with it.
  GuiTest() {
    Screen::setSize(1080, 1920);
    drawer = &GameObject::create("Drawer").addComponent<Drawer>();
  }
  // Top-left GUI pixels to a bottom-left screen point.
  static Vector2 screenPoint(float x, float y) { return {x, 1920 - y}; }
  // Three frames cover the press, the release in the following frame and one more.
  void tap(float x, float y) {
    world.input().tap(screenPoint(x, y));
    world.frames(3);
  }

  test::TestWorld world;
  Drawer* drawer = nullptr;
};

TEST_F(GuiTest, AButtonIsTrueInThePassWhereItsClickCompletes) {
  std::vector<int> clickFrames;
  int frame = 0;
  drawer->draw = [&] {
    ++frame;
    if (gui::button({100, 200, 150, 30}, "Select Level")) clickFrames.push_back(frame);
  };
  // The middle of the button: x 100..250, y 200..230.
  world.input().tap(screenPoint(175, 215));
  world.frames(3);
  EXPECT_EQ(clickFrames, (std::vector<int>{2})) << "pressed in the very first frame, released in the next";

  tap(50, 50);
  EXPECT_EQ(clickFrames.size(), 1u) << "a tap beside the button";

  // Pressed on the button, released off it: no click.
  world.input().press(screenPoint(175, 215));
  // The release point lies far outside the button, and four frames let the press, move and release
  // play out.
  world.input().move(screenPoint(600, 600));
  world.input().release();
  world.frames(4);
  EXPECT_EQ(clickFrames.size(), 1u);
}

// ImGui derives a widget's identity from its label, so equal texts would clash unless the facade
// separates them. The tap at x = 200 is past the left button's end at 160 and inside the right
// one, which starts at 170.
TEST_F(GuiTest, ButtonsWithTheSameTextAreToldApart) {
  int left = 0, right = 0;
  drawer->draw = [&] {
    if (gui::button({10, 10, 150, 30}, "Go")) ++left;
    if (gui::button({170, 10, 150, 30}, "Go")) ++right;
  };
  tap(200, 20);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 1);
}

TEST_F(GuiTest, AUiCanvasElementOverAButtonTakesThePointer) {
  int clicks = 0;
  drawer->draw = [&] { clicks += gui::button({100, 200, 150, 30}, "Under") ? 1 : 0; };
  GameObject& canvas = GameObject::create("Canvas");
  canvas.addComponent<ui::Canvas>();
  GameObject& cover = GameObject::create("Cover", &canvas.transform());
  auto& layout = cover.addComponent<ui::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the cover over the whole canvas, so it
  // lies over the button wherever that is.
  layout.anchorMin = {0, 0};
  layout.anchorMax = {1, 1};
  layout.sizeDelta = {0, 0};
  cover.addComponent<ui::Image>();
  tap(175, 215);
  EXPECT_EQ(clicks, 0);
  // The same tap, now without the cover, shows that the cover alone had held the click back.
  cover.setActive(false);
  tap(175, 215);
  EXPECT_EQ(clicks, 1);
}

Texture tile(int width, int height) {
  return Texture("tile", width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
}

// Seven pictures of two shapes fill one row of five and two cells of the next. The selection is
// passed back in on each pass, so it survives passes without a click.
TEST_F(GuiTest, ASelectionGridReturnsTheClickedCell) {
  const Texture a = tile(4, 4), b = tile(8, 4);
  const std::vector<const Texture*> images{&a, &b, &a, &b, &a, &b, &a};
  int selected = -1;
  std::vector<int> returned;
  // 5 per row, 2 rows: cells 150.4 x 100 with 4 pixels between them (the default spacing).
  drawer->draw = [&] {
    selected = gui::selectionGrid({156, 825, 768, 204}, selected, images, 5);
    returned.push_back(selected);
  };
  world.frame();
  EXPECT_EQ(selected, -1) << "nothing is picked until a click";
  EXPECT_EQ(returned.size(), 1u);

  struct Pick {
    float x, y;
    int cell;
  };
  // Columns start every 154.4 pixels and the second row at 825 + 104 = 929. For (400, 1000), 244 /
  // 154.4 gives column 1, and in the second row that is cell 5 + 1 = 6.
  for (const Pick& pick : {Pick{160, 830, 0}, Pick{920, 830, 4}, Pick{160, 1020, 5}, Pick{400, 1000, 6}}) {
    tap(pick.x, pick.y);
    EXPECT_EQ(selected, pick.cell) << "at " << pick.x << ", " << pick.y;
  }
  // Column 2 of the second row starts at 464.8, but index 7 has no picture, so the earlier
  // selection stays.
  tap(470, 1000);  // where an eighth cell would be
  EXPECT_EQ(selected, 6);
}

// The button and the label each log one error, while asking inGuiPass logs none, which makes two.
// The frame run afterwards shows the same query answering true inside a pass.
TEST_F(GuiTest, CallsOutsideAPassDrawNothingAndLogAnError) {
  EXPECT_FALSE(gui::inGuiPass());
  EXPECT_FALSE(gui::button({0, 0, 10, 10}, "x"));
  gui::label({0, 0, 10, 10}, "x");
  EXPECT_EQ(world.log().errors().size(), 2u);
  EXPECT_TRUE(world.log().contains("outside an OnGUI pass"));
  bool inside = false;
  drawer->draw = [&] { inside = gui::inGuiPass(); };
  world.frame();
  EXPECT_TRUE(inside);
}

TEST_F(GuiTest, SkinAndTintReturnToTheDefaultsEachFrame) {
  gui::Skin plain;
  std::vector<Color> tints;
  std::vector<float> fontSizes;
  // Each pass reads the state before changing it, so the second frame would record size 30 and
  // half alpha if the first frame's changes leaked through.
  drawer->draw = [&] {
    tints.push_back(gui::color());
    fontSizes.push_back(gui::skin().box.fontSize);
    gui::Skin big;
    big.box.fontSize = 30;
    gui::setSkin(big);
    gui::setColor({1, 1, 1, 0.5f});
  };
  world.frames(2);
  EXPECT_EQ(tints, (std::vector<Color>{{1, 1, 1, 1}, {1, 1, 1, 1}}));
  EXPECT_EQ(fontSizes, (std::vector<float>{plain.box.fontSize, plain.box.fontSize}));
}

struct FitCase {
  gui::Rect rect;
  float width, height;
  gui::Rect expected;
  friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, KeepsTheAspectRatioAndCentres) {
  const gui::Rect fitted = gui::fitRect(GetParam().rect, GetParam().width, GetParam().height);
  EXPECT_FLOAT_EQ(fitted.x, GetParam().expected.x);
  EXPECT_FLOAT_EQ(fitted.y, GetParam().expected.y);
  EXPECT_FLOAT_EQ(fitted.width, GetParam().expected.width);
  EXPECT_FLOAT_EQ(fitted.height, GetParam().expected.height);
}

// The smaller of the two ratios sets the scale. For 760 x 80 in 380 x 80 it is 0.5, giving 380 x
// 40 with (80 - 40) / 2 = 20 above. For 100 x 100 it is 0.8, giving 80 x 80 at x = 10 + 300 / 2 =
// 160. A picture without a size gets the whole rectangle.
INSTANTIATE_TEST_SUITE_P(Textures, FitTest,
                         ::testing::Values(FitCase{{0, 0, 380, 80}, 760, 80, {0, 20, 380, 40}},
                                           FitCase{{10, 10, 380, 80}, 100, 100, {160, 10, 80, 80}},
                                           FitCase{{0, 0, 100, 50}, 0, 0, {0, 0, 100, 50}}));

}  // namespace

TEST(SkinCodecTest, ReadsPartialStylesAndRefusesUnknownKeys) {
  const gui::Skin skin = FieldCodec<gui::Skin>::read(
      nlohmann::json::parse(R"({"box": {"background": "#00000080", "fontSize": 16, "alignment": "MiddleLeft"}})"));
  EXPECT_FLOAT_EQ(skin.box.fontSize, 16);
  EXPECT_FLOAT_EQ(skin.box.background.a, 128 / 255.0f);
  EXPECT_EQ(skin.box.alignment, ui::TextAnchor::MiddleLeft);
  // A style absent from the JSON keeps its defaults.
  EXPECT_EQ(skin.button, gui::Skin{}.button);

  // In turn: an unknown key within a style, an unknown style, and a value of the wrong type.
  for (const char* bad :
       {R"({"box": {"colour": "#fff"}})", R"({"tooltip": {}})", R"({"label": {"fontSize": "big"}})"}) {
    // Caught by hand rather than with EXPECT_THROW, because the failure's pointer is checked too.
    // ADD_FAILURE does not end the test, so the remaining inputs still run.
    try {
      FieldCodec<gui::Skin>::read(nlohmann::json::parse(bad));
      ADD_FAILURE() << bad << " was accepted";
    } catch (const DecodeFailure& failure) {
      EXPECT_FALSE(failure.pointer.empty()) << bad;
    }
  }
}

}  // namespace bh
