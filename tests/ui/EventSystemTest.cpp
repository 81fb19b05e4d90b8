// The event system's hit test and the clicks it delivers from the pointer.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Text.h"

namespace bh {
namespace {

// Keeps the order raycastAll gives, so a test can compare the whole stacking at a point with one
// list.
std::vector<std::string> namesAt(Vector2 point) {
  std::vector<std::string> names;
  for (auto& hit : ui::raycastAll(point)) names.push_back(hit.object->name());
  return names;
}

class EventSystemTest : public ::testing::Test {
protected:
  // A window with a button on it, and a second button overlapping the first one's right half.
  EventSystemTest() {
    // Positions count from the parent's lower left corner. Window spans 100 to 700 both ways;
    // First starts at 100 + 50 = 150 and Second at 100 + 150 = 250 across.
    window = &ui.element("Window", {100, 100}, {600, 600});
    first = &ui.element("First", {50, 50}, {200, 100}, window).addComponent<ui::Button>();
    second = &ui.element("Second", {150, 50}, {200, 100}, window).addComponent<ui::Button>();
    first->onClick.add([this] { ++firstClicks; });
    second->onClick.add([this] { ++secondClicks; });
  }

  // Owns the world that the pointers below point into.
  test::UiFixture ui;
  GameObject* window = nullptr;
  ui::Button* first = nullptr;
  ui::Button* second = nullptr;
  int firstClicks = 0;
  int secondClicks = 0;
  // Points in screen pixels (the canvas scale is 1).
  const Vector2 onFirstOnly{175, 200};
  // First spans x 150 to 350 and Second 250 to 450, both at y 150 to 250. So x 275 lies in both,
  // while 175 lies in First alone.
  const Vector2 onBoth{275, 200};
  const Vector2 onWindowOnly{600, 600};
  const Vector2 outside{50, 50};
};

TEST_F(EventSystemTest, ListsEveryElementUnderThePointTopmostFirst) {
  // A later sibling lies over an earlier one, and children lie over their parent.
  EXPECT_EQ(namesAt(onBoth), (std::vector<std::string>{"Second", "First", "Window"}));
  EXPECT_EQ(namesAt(onFirstOnly), (std::vector<std::string>{"First", "Window"}));
  EXPECT_TRUE(namesAt(outside).empty());
  EXPECT_FALSE(ui::isPointerOverUi(outside));
  EXPECT_TRUE(ui::isPointerOverUi(onWindowOnly));

  // The game's question, at wherever the pointer is this frame.
  ui.world.input().press(onWindowOnly);
  // Scripted input is taken in when a frame runs, so the question without a point is asked only
  // after one.
  ui.world.frame();
  EXPECT_TRUE(ui::isPointerOverUi());
  ui.world.input().move(outside);
  ui.world.frame();
  EXPECT_FALSE(ui::isPointerOverUi());
}

TEST_F(EventSystemTest, SkipsHiddenDisabledAndNonTargetElements) {
  // The changes add up: each step takes one more element away from the same point by another
  // means, first an inactive object, then a disabled image, then an image that is no raycast
  // target.
  second->gameObject().setActive(false);
  EXPECT_EQ(namesAt(onBoth), (std::vector<std::string>{"First", "Window"}));
  first->getComponent<ui::Image>()->setEnabled(false);
  EXPECT_EQ(namesAt(onBoth), (std::vector<std::string>{"Window"}));
  window->getComponent<ui::Image>()->raycastTarget = false;
  EXPECT_TRUE(namesAt(onBoth).empty());

  // A hidden parent hides its children; a disabled canvas hides everything.
  second->gameObject().setActive(true);
  // Only Second comes back, because First's image is still disabled and Window is still no target.
  EXPECT_EQ(namesAt(onBoth), (std::vector<std::string>{"Second"}));
  window->setActive(false);
  EXPECT_TRUE(namesAt(onBoth).empty());
  window->setActive(true);
  ui.canvas->getComponent<ui::Canvas>()->setEnabled(false);
  EXPECT_TRUE(namesAt(onBoth).empty());
}

TEST_F(EventSystemTest, ALaterCanvasWithAHigherOrderIsOnTop) {
  GameObject& overlay = GameObject::create("Overlay");
  overlay.addComponent<ui::Canvas>().sortingOrder = 1;
  // Covers the whole 1080 x 1920 screen, so it includes the point tested.
  ui.element("Cover", {0, 0}, {1080, 1920}, &overlay);
  EXPECT_EQ(namesAt(onBoth).front(), "Cover");
  // The overlay was created last in both checks, so its move from front to back comes from the
  // sorting order alone.
  overlay.getComponent<ui::Canvas>()->sortingOrder = -1;
  EXPECT_EQ(namesAt(onBoth).back(), "Cover");
}

TEST_F(EventSystemTest, AClickGoesToTheTopmostButtonOnly) {
  ui.tap(onBoth);
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(firstClicks, 0);
  ui.tap(onFirstOnly);
  EXPECT_EQ(firstClicks, 1);
  ui.tap(onWindowOnly);
  ui.tap(outside);
  // Neither of the last two taps meets a button, so the total stays at the two clicks counted
  // before.
  EXPECT_EQ(firstClicks + secondClicks, 2);
}

TEST_F(EventSystemTest, PressAndReleaseMustLandOnTheSameButton) {
  // The steps are played frame by frame here, so that the pressed state can be read between them.
  ui.world.input().press(onFirstOnly);
  ui.world.frame();
  EXPECT_TRUE(first->pressed());
  ui.world.input().move(onBoth);
  ui.world.frame();
  EXPECT_FALSE(first->pressed()) << "dragged off, the button no longer shows pressed";
  ui.world.input().release();
  ui.world.frame();
  // The press began on First and the release fell on Second, so neither gets a click.
  EXPECT_EQ(firstClicks, 0);
  EXPECT_EQ(secondClicks, 0);

  // Dragging off and back on still clicks.
  ui.world.input().press(onFirstOnly);
  ui.world.input().move(outside);
  ui.world.input().move(onFirstOnly);
  ui.world.input().release();
  // Four input steps were given together, and four frames follow, one for each.
  ui.world.frames(4);
  EXPECT_EQ(firstClicks, 1);
}

TEST_F(EventSystemTest, HiddenButtonsGetNoClickAndLetThePointerThrough) {
  second->gameObject().setActive(false);
  ui.tap(onBoth);
  EXPECT_EQ(secondClicks, 0);
  // The same point lies on both buttons, so with Second hidden the tap reaches First.
  EXPECT_EQ(firstClicks, 1);

  // A disabled button component is hidden from the pointer too; its image still catches it.
  second->gameObject().setActive(true);
  second->setEnabled(false);
  ui.tap(onBoth);
  EXPECT_EQ(secondClicks, 0);
  // Still the one click from the first tap; had the pointer passed through Second's image, this
  // would be 2.
  EXPECT_EQ(firstClicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonsGetNoClickAndStillCoverWhatIsBelow) {
  // Unlike hiding, this leaves the button in the way, so the tap ends at Second and First counts
  // nothing.
  second->interactable = false;
  ui.tap(onBoth);
  EXPECT_EQ(secondClicks, 0);
  EXPECT_EQ(firstClicks, 0);
  EXPECT_EQ(second->tint(), second->disabledColor);
}

TEST_F(EventSystemTest, AButtonHiddenBetweenPressAndReleaseIsNotClicked) {
  ui.world.input().press(onFirstOnly);
  ui.world.frame();
  // Hidden while it is held down, so the release finds no button to click.
  first->gameObject().setActive(false);
  ui.world.input().release();
  ui.world.frame();
  EXPECT_EQ(firstClicks, 0);
  // Shown again before the check, to prove that the pressed state did not survive the hiding.
  first->gameObject().setActive(true);
  EXPECT_FALSE(first->pressed());
}

TEST_F(EventSystemTest, ATextOrChildWithoutAControlClicksTheButtonAboveIt) {
  // The label fills its button, 200 by 100 from the same corner, so the button is found by going
  // up from the label to its parent.
  GameObject& label = ui.element("Label", {0, 0}, {200, 100}, &first->gameObject(), false);
  label.addComponent<ui::Text>().text = "Press";
  ui.tap(onFirstOnly);
  EXPECT_EQ(firstClicks, 1);
}

TEST_F(EventSystemTest, ListenersAreAddedRemovedAndAllRemoved) {
  int extra = 0;
  // The id returned here is what removes this listener alone; the fixture's own counter stays
  // attached, so firstClicks goes on to 2 while `extra` stops at 1.
  const int id = first->onClick.add([&] { ++extra; });
  ui.tap(onFirstOnly);
  EXPECT_EQ(extra, 1);
  first->onClick.remove(id);
  ui.tap(onFirstOnly);
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(firstClicks, 2);
  // This drops the fixture's counter as well, so firstClicks stays at 2 after another tap.
  first->onClick.removeAll();
  ui.tap(onFirstOnly);
  EXPECT_EQ(firstClicks, 2);
}

TEST_F(EventSystemTest, AFailingListenerIsLoggedAndTheFrameGoesOn) {
  first->onClick.removeAll();
  first->onClick.add([] { throw MissingObject("The Text is missing"); });
  ui.tap(onFirstOnly);
  // An assertion that stops the test, since the next line reads the first error by index.
  ASSERT_EQ(ui.world.log().errors().size(), 1u);
  EXPECT_NE(ui.world.log().errors()[0].find("The Text is missing"), std::string::npos);
  // A later tap must still be delivered after the exception.
  ui.tap(onBoth);
  EXPECT_EQ(secondClicks, 1);

  // Whatever a listener throws is logged the same way; nothing escapes the frame.
  first->onClick.removeAll();
  // An int carries no message, so the log line has to use a fixed text in its place.
  first->onClick.add([] { throw 7; });
  ui.tap(onFirstOnly);
  // Errors add up over the test: the first one is still at index 0, and the new one is at 1.
  ASSERT_EQ(ui.world.log().errors().size(), 2u);
  EXPECT_NE(ui.world.log().errors()[1].find("Exception in Button.onClick: an exception that is not a std::exception"),
            std::string::npos);
}

}  // namespace
}  // namespace bh
