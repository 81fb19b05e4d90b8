// Toggles, dropdowns and the calls a scene file binds to a control.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace bh {
namespace {

// The toggle starts on, so the first tap turns it off and the second turns it on again.
TEST(ToggleTest, AClickFlipsItAndListenersHearOnlyChanges) {
  test::UiFixture ui;
  GameObject& object = ui.element("Toggle", {0, 0}, {100, 100});
  auto& toggle = object.addComponent<ui::Toggle>();
  // The mark is a child covering (10, 10) to (90, 90), so the taps at (50, 50) land inside its
  // rectangle as well as the toggle's, and the toggle must still flip.
  auto& mark = ui.element("Checkmark", {10, 10}, {80, 80}, &object).getComponent<ui::Image>()->gameObject();
  toggle.graphic = mark.getComponent<ui::Image>();
  std::vector<bool> heard;
  toggle.onValueChanged.add([&](bool on) { heard.push_back(on); });

  ui.tap({50, 50});
  EXPECT_FALSE(toggle.isOn);
  EXPECT_FALSE(mark.getComponent<ui::Image>()->enabled()) << "the check mark hides while off";
  ui.tap({50, 50});
  EXPECT_TRUE(toggle.isOn);
  EXPECT_TRUE(mark.getComponent<ui::Image>()->enabled());
  // The toggle is already on, so this call must stay silent: the two taps account for both entries
  // in the list.
  toggle.setIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  // With interactable off, the same tap must leave the value alone.
  toggle.interactable = false;
  ui.tap({50, 50});
  EXPECT_TRUE(toggle.isOn);

  // A listener that fails is logged, and the next frame runs as usual.
  toggle.interactable = true;
  toggle.onValueChanged.add([](bool) { throw MissingObject("The SoundManager is missing"); });
  // The value has to change although the listener throws: the message reaches the log and isOn
  // still ends up false.
  ui.tap({50, 50});
  EXPECT_TRUE(ui.world.log().contains("The SoundManager is missing"));
  EXPECT_FALSE(toggle.isOn);
  // Drops the throwing listener first, since the direct setIsOn below runs inside the test and not
  // inside a frame. It also shows the mark again, so the later write has something to hide.
  toggle.onValueChanged.removeAll();
  toggle.setIsOn(true);

  // A write that bypasses setIsOn still moves the check mark by the end of the frame.
  toggle.isOn = false;
  ui.world.frame();
  EXPECT_FALSE(mark.getComponent<ui::Image>()->enabled());
}

// Puts a three-option dropdown at x 100 to 500, y 1000 to 1100, and a button at y 800 to 900 in
// the same columns, where the open list will cover it. Both controls record what they report, so a
// test can tell which of them took a tap.
class DropdownTest : public ::testing::Test {
protected:
  DropdownTest() {
    GameObject& object = ui.element("Dropdown", {100, 1000}, {400, 100});
    dropdown = &object.addComponent<ui::Dropdown>();
    dropdown->options = {"Day", "Dusk", "Night"};
    caption = &ui.element("Caption", {0, 0}, {400, 100}, &object, false).addComponent<ui::Text>();
    dropdown->captionText = caption;
    dropdown->onValueChanged.add([this](int value) { heard.push_back(value); });
    below = &ui.element("Below", {100, 800}, {400, 100}).addComponent<ui::Button>();
    below->onClick.add([this] { ++belowClicks; });
  }
  // The centre of option `index` of the open list, which opens below the control.
  Vector2 option(int index) const { return {300, 950 - 100.0f * static_cast<float>(index)}; }

  // Holds the world in which the constructor creates the objects; the pointers below refer to
  // components on them and own nothing.
  test::UiFixture ui;
  ui::Dropdown* dropdown = nullptr;
  ui::Text* caption = nullptr;
  ui::Button* below = nullptr;
  std::vector<int> heard;
  int belowClicks = 0;
};

// The first 2 is heard and its repeat is not. 7 clamps to the last index, 2, which is no change;
// -3 clamps to 0, which is one. That leaves 2 and 0.
TEST_F(DropdownTest, SetValueClampsAndTellsOnlyChanges) {
  dropdown->setValue(2);
  dropdown->setValue(2);
  dropdown->setValue(7);
  dropdown->setValue(-3);
  EXPECT_EQ(heard, (std::vector<int>{2, 0}));
  EXPECT_EQ(caption->text, "Day");
}

TEST_F(DropdownTest, AClickOpensTheListAndAnOptionPicksIt) {
  ui.tap({300, 1050});
  // Stops the test here if the list stayed closed, because the next line calls front() on the hits
  // and needs at least one.
  ASSERT_TRUE(dropdown->expanded());
  // The front hit must carry the index of the row, which shows that the list's rows are hit
  // separately and come before what lies behind them.
  EXPECT_EQ(ui::raycastAll(option(2)).front().option, 2);
  ui.tap(option(2));
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(dropdown->value, 2);
  EXPECT_EQ(caption->text, "Night");
  EXPECT_EQ(heard, (std::vector<int>{2}));
  EXPECT_EQ(belowClicks, 0) << "the list lies over the button below";
}

// The first tap outside is used up by closing the list: no value is picked and no listener is
// called.
TEST_F(DropdownTest, AClickOutsideTheOpenListOnlyClosesIt) {
  ui.tap({300, 1050});
  // This point lies outside both the dropdown and the button, so it counts as over the UI just
  // because the list is open.
  EXPECT_TRUE(ui::isPointerOverUi({1000, 1900})) << "an open list covers the screen";
  ui.tap({1000, 1900});
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(dropdown->value, 0);
  EXPECT_TRUE(heard.empty());
  // (300, 850) was the centre of option 1 while the list was open. Now the tap must reach the
  // button, which proves that the covering area went away with the list.
  ui.tap({300, 850});
  EXPECT_EQ(belowClicks, 1);
}

// Receives the calls a scene file binds to controls.
class Receiver : public Behaviour {
public:
  // Static because the scene loader creates the Receiver and the test holds no pointer to it. It
  // outlives a single test, so a test clears it before use.
  static inline std::vector<std::string> calls;
  void open() { calls.push_back("open"); }
  void pick(int index) { calls.push_back("pick " + std::to_string(index)); }
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // These strings are the names that a scene's "method" field is matched against; a method left
    // out here cannot be bound.
    type.method("open", &Receiver::open).method("pick", &Receiver::pick);
  }
};
BH_COMPONENT(Receiver)

nlohmann::json sceneWithButton(const nlohmann::json& calls) {
  // The button's anchors span its parent and its sizeDelta is zero, so it fills the canvas and a
  // tap at the screen's centre hits it. The given calls go unchanged into onClickCalls.
  return {{"objects",
           {{{"name", "Controller"}, {"components", {{{"type", "Receiver"}}}}},
            {{"name", "Canvas"},
             {"components", {{{"type", "Canvas"}}}},
             {"children",
              {{{"name", "Button"},
                {"components",
                 {{{"type", "RectTransform"},
                   {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
                  {{"type", "Image"}},
                  {{"type", "Button"}, {"fields", {{"onClickCalls", calls}}}}}}}}}}}}};
}

// Bound calls run in the order of the file, then the listeners added in code; the expected list
// checks that order, and that the number 3 reaches pick as an int.
TEST(PersistentCallTest, ASceneBindsAButtonToMethodsByName) {
  test::UiFixture ui;
  Receiver::calls.clear();
  auto calls = nlohmann::json::array(
      {{{"object", "Controller"}, {"component", "Receiver"}, {"method", "open"}},
       {{"object", "Controller"}, {"component", "Receiver"}, {"method", "pick"}, {"argument", 3}}});
  instantiateScene(readScene(sceneWithButton(calls), "test.json", &ui.world.assets()), ui.world.engine().scene());
  auto* button = GameObject::find("Button")->getComponent<ui::Button>();
  button->onClick.add([] { Receiver::calls.push_back("listener"); });
  ui.tap({540, 960});
  EXPECT_EQ(Receiver::calls, (std::vector<std::string>{"open", "pick 3", "listener"}));

  // Removing the code's listeners keeps the bound calls.
  button->onClick.removeAll();
  // Cleared so that the second tap is judged on its own calls.
  Receiver::calls.clear();
  ui.tap({540, 960});
  EXPECT_EQ(Receiver::calls, (std::vector<std::string>{"open", "pick 3"}));

  // A bound target that has gone is logged, not a crash.
  destroy(*GameObject::find("Controller"));
  ui.world.frame();
  ui.tap({540, 960});
  EXPECT_TRUE(ui.world.log().contains("is missing"));
}

// One faulty call, with the path to the offending field that the error text has to contain.
struct BadCall {
  const char* what;
  nlohmann::json call;
  const char* pointer;
  friend void PrintTo(const BadCall& c, std::ostream* out) { *out << '"' << c.what << '"'; }
};

class BadPersistentCallTest : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadPersistentCallTest, IsRefusedWhenTheFileLoads) {
  test::UiFixture ui;
  try {
    // Wrapping the call in an array of one is why every expected path has index 0.
    readScene(sceneWithButton(nlohmann::json::array({GetParam().call})), "test.json", &ui.world.assets());
    // FAIL records a failure and returns without throwing, so the handler below cannot swallow it.
    // An exception of another type fails the test too.
    FAIL() << GetParam().what << " was accepted";
  } catch (const LoadError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().pointer), std::string::npos) << error.what();
  }
}

// Each case departs from a valid call in one respect. The argument is checked against the method's
// signature: pick needs an int, so a missing one and "x" are refused, while open takes none and
// refuses 1.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadPersistentCallTest,
    ::testing::Values(
        BadCall{"an unknown object",
                {{"object", "Nobody"}, {"component", "Receiver"}, {"method", "open"}},
                "/onClickCalls/0/object"},
        BadCall{"an unknown component",
                {{"object", "Controller"}, {"component", "Nothing"}, {"method", "open"}},
                "/onClickCalls/0/component"},
        BadCall{"an unknown method",
                {{"object", "Controller"}, {"component", "Receiver"}, {"method", "close"}},
                "/onClickCalls/0/method"},
        BadCall{"a missing argument",
                {{"object", "Controller"}, {"component", "Receiver"}, {"method", "pick"}},
                "/onClickCalls/0/argument"},
        BadCall{"a wrong argument",
                {{"object", "Controller"}, {"component", "Receiver"}, {"method", "pick"}, {"argument", "x"}},
                "/onClickCalls/0/argument"},
        BadCall{"an argument nobody takes",
                {{"object", "Controller"}, {"component", "Receiver"}, {"method", "open"}, {"argument", 1}},
                "/onClickCalls/0/argument"}));

}  // namespace
}  // namespace bh
