// SDL events as the game sees them: the mouse as touch 0, fingers, keys by name, all without a
// display (the events are made by hand).
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/SdlInput.h"

namespace bh {
namespace {

// A window of 100 × 200 points drawn at 200 × 400 pixels, as on a dense screen.
constexpr int drawableHeight = 400;

// Builds a button event at x and y in window points counted from the top left. The zeroed event
// leaves which at 0 for a real mouse; SDL_TOUCH_MOUSEID there marks an event SDL made from a
// touch.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event mouseMotion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = xrel;
  event.motion.yrel = yrel;
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y down, unlike the
// mouse's points. The default device 1 stands for a real touch screen, since SDL_MOUSE_TOUCHID
// marks touches made from the mouse.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Fills in just the keycode and leaves the scancode zero, so a source driven by these events has
// to name keys from keysym.sym.
SDL_Event keyEvent(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

class SdlInputTest : public ::testing::Test {
protected:
  SdlInputTest() { source.setSizes(100, 200, 200, drawableHeight); }
  // One frame: the events arrive, then the input step samples them.
  void frame(std::initializer_list<SDL_Event> events = {}) {
    // All the events reach the source before the single poll, so a press and release passed in one
    // call fall within the same frame.
    for (const SDL_Event& event : events) source.handle(event);
    state.update(source.poll());
  }
  // Searches by finger id rather than by index, so the tests don't depend on the order of touches.
  // The result is a copy and stays valid after the next update.
  std::optional<Touch> touch(int fingerId) const {
    for (const Touch& touch : state.touches())
      if (touch.fingerId == fingerId) return touch;
    return std::nullopt;
  }
  SdlInputSource source;
  InputState state;
};

// Each row is one frame, and the rows build on each other: the button pressed in the first stays
// down until the release row, so they can't be reordered.
TEST_F(SdlInputTest, TheLeftButtonDrivesTouchZeroThroughEveryPhase) {
  struct Step {
    const char* what;
    std::vector<SDL_Event> events;
    std::optional<TouchPhase> phase;  // of touch 0; none when there is no touch
    Vector2 position;
    bool down, held, up;
  };
  // Points double into pixels and y is turned to count from the bottom: the press at (10, 20)
  // gives x = 20 and y = 400 - 40 = 360, and the drag to (15, 30) gives (30, 340).
  const std::vector<Step> steps = {
      {"press", {mouseButton(true, 10, 20)}, TouchPhase::Began, {20, 360}, true, true, false},
      {"hold still", {}, TouchPhase::Stationary, {20, 360}, false, true, false},
      {"drag", {mouseMotion(15, 30, 5, 10)}, TouchPhase::Moved, {30, 340}, false, true, false},
      {"hold again", {}, TouchPhase::Stationary, {30, 340}, false, true, false},
      {"release", {mouseButton(false, 15, 30)}, TouchPhase::Ended, {30, 340}, false, false, true},
      {"after", {}, std::nullopt, {30, 340}, false, false, false},
      {"hover", {mouseMotion(50, 100, 35, 70)}, std::nullopt, {100, 200}, false, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (const SDL_Event& event : step.events) source.handle(event);
    state.update(source.poll());
    // This has to be an ASSERT, because the checks below index touches()[0].
    ASSERT_EQ(state.touches().size(), step.phase ? 1u : 0u);
    if (step.phase) {
      EXPECT_EQ(state.touches()[0].fingerId, 0);
      EXPECT_EQ(state.touches()[0].phase, *step.phase);
      EXPECT_EQ(state.touches()[0].position, step.position);
    }
    // The pointer position outlives the touch: it stays at (30, 340) after the release and follows
    // the hover with no button down.
    EXPECT_EQ(state.mousePosition(), step.position);
    EXPECT_EQ(state.mouseButtonDown(0), step.down);
    EXPECT_EQ(state.mouseButton(0), step.held);
    EXPECT_EQ(state.mouseButtonUp(0), step.up);
  }
}

TEST_F(SdlInputTest, PointerMotionIsInPixelsWithYUp) {
  // The relative motions of one frame add up: x is 3 + 2 = 5 points, or 10 pixels, and y is 4 - 2
  // = 2 points down, or -4 pixels with y up.
  frame({mouseMotion(10, 10, 3, 4), mouseMotion(12, 8, 2, -2)});
  EXPECT_EQ(state.mouseDelta(), Vector2(10, -4));
  frame();
  EXPECT_EQ(state.mouseDelta(), Vector2(0, 0)) << "motion is per frame";
}

TEST_F(SdlInputTest, AClickInsideOneFrameStillBeginsAndEnds) {
  // The button reports both edges in this one frame, but a touch has a single phase per frame, so
  // its end is put off to the next frame and the touch is gone in the one after.
  frame({mouseButton(true, 10, 20), mouseButton(false, 10, 20)});
  ASSERT_TRUE(touch(0));
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  EXPECT_TRUE(state.mouseButtonDown(0));
  EXPECT_TRUE(state.mouseButtonUp(0));
  frame();
  ASSERT_TRUE(touch(0));
  EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
  frame();
  EXPECT_TRUE(state.touches().empty());
}

TEST_F(SdlInputTest, OnlyTheLeftButtonIsATouchAndButtonsKeepTheGamesNumbers) {
  // SDL numbers the middle button 2 and the right one 3, while the game expects right as 1 and
  // middle as 2.
  frame({mouseButton(true, 10, 20, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(state.touches().empty());
  EXPECT_TRUE(state.mouseButtonDown(1));
  frame({mouseButton(true, 10, 20, SDL_BUTTON_MIDDLE)});
  EXPECT_TRUE(state.mouseButtonDown(2));
  // No release was sent for the right button, so it is still held while the middle one goes down.
  EXPECT_TRUE(state.mouseButton(1));
  EXPECT_FALSE(state.mouseButton(0));
}

TEST_F(SdlInputTest, MouseEventsThatSdlMadeFromTouchesAreIgnored) {
  frame({mouseButton(true, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), mouseMotion(5, 5, 1, 1, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(state.touches().empty());
  EXPECT_FALSE(state.mouseButtonDown(0));
  EXPECT_EQ(state.mouseDelta(), Vector2(0, 0));
  // The opposite case: a finger event that carries the mouse's touch id has to be dropped as well.
  frame({fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  EXPECT_TRUE(state.touches().empty()) << "touches made up from the mouse would double touch 0";
}

TEST_F(SdlInputTest, FingersAreTouchesInDrawablePixelsWithSmallIds) {
  // Ids follow the order of arrival, not SDL's numbers, so 9001 becomes 0 and 77 becomes 1. The
  // second finger lands at x = 0.75 * 200 = 150 and y = (1 - 0.25) * 400 = 300.
  frame({fingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), fingerEvent(SDL_FINGERDOWN, 77, 0.75f, 0.25f)});
  ASSERT_EQ(state.touches().size(), 2u);
  ASSERT_TRUE(touch(0) && touch(1));
  EXPECT_EQ(touch(0)->position, Vector2(50, 200));
  EXPECT_EQ(touch(1)->position, Vector2(150, 300));
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);

  // Finger 9001 sends no event here, yet it must still be reported, as Stationary.
  frame({fingerEvent(SDL_FINGERMOTION, 77, 0.5f, 0.25f)});
  EXPECT_EQ(touch(1)->phase, TouchPhase::Moved);
  EXPECT_EQ(touch(0)->phase, TouchPhase::Stationary);

  frame({fingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.5f)});
  EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
  // The ended touch keeps id 0 for its last frame. One frame later finger 5 gets it, while finger
  // 77 keeps id 1 instead of moving down.
  frame({fingerEvent(SDL_FINGERDOWN, 5, 0.1f, 0.1f)});
  ASSERT_TRUE(touch(0)) << "a new finger takes the lowest free id";
  EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(touch(1)->phase, TouchPhase::Stationary);
}

// The held left button occupies id 0, so the first real finger gets 1 and both stay apart.
TEST_F(SdlInputTest, AFingerBesideTheHeldMouseIsTouchOne) {
  frame({mouseButton(true, 10, 20)});
  frame({fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  ASSERT_TRUE(touch(0) && touch(1));
  EXPECT_EQ(touch(0)->position, Vector2(20, 360));
  EXPECT_EQ(touch(1)->position, Vector2(100, 200));
}

TEST_F(SdlInputTest, KeysGoByTheirSdlNamesAndAQuickPressIsSeenForAFrame) {
  // Escape goes down and up within the frame, so both edges must show at once, while Left Ctrl has
  // no release and stays held into the next frame.
  frame({keyEvent(true, SDLK_ESCAPE), keyEvent(false, SDLK_ESCAPE), keyEvent(true, SDLK_LCTRL)});
  EXPECT_TRUE(state.keyDown("Escape"));
  EXPECT_TRUE(state.keyUp("Escape"));
  EXPECT_TRUE(state.keyDown("Left Ctrl"));
  EXPECT_TRUE(state.key("Left Ctrl"));

  frame(
      {keyEvent(true, SDLK_LCTRL, true), keyEvent(true, SDLK_SPACE), keyEvent(true, SDLK_F11), keyEvent(true, SDLK_a)});
  EXPECT_FALSE(state.keyDown("Escape"));
  EXPECT_FALSE(state.keyDown("Left Ctrl")) << "key repeats are not new presses";
  EXPECT_TRUE(state.key("Left Ctrl"));
  EXPECT_TRUE(state.keyDown("Space"));
  EXPECT_TRUE(state.keyDown("F11"));
  EXPECT_TRUE(state.keyDown("A"));

  // No key-up events accompany the loss of focus, so the source itself has to release what it
  // holds, here Left Ctrl and Space among others.
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  frame({focusLost});
  EXPECT_TRUE(state.keyUp("Left Ctrl")) << "keys let go in another window must not stay held";
  EXPECT_FALSE(state.key("Space"));
}

TEST(SdlInputButtons, Fire1AndTheMouseAxesReadTheSdlSource) {
  Engine engine;
  auto owned = std::make_unique<SdlInputSource>();
  // The reference is taken before ownership moves to the input system. It stays usable because the
  // engine keeps the source alive for the whole test.
  SdlInputSource& source = *owned;
  // Points and pixels are equal here, so the numbers below need no scaling.
  source.setSizes(100, 200, 100, 200);
  engine.addSystem(std::make_unique<InputSystem>(std::move(owned)));

  source.handle(mouseButton(true, 10, 20));
  source.handle(mouseButton(false, 10, 20));
  engine.runFrame(1.0f / 60.0f);
  EXPECT_TRUE(Input::getButtonDown("Fire1"));
  EXPECT_EQ(Input::touchCount(), 1);

  // The click ended in the previous frame, so Fire1 can now come only from Left Ctrl, while touch
  // 0 shows its delayed end. Ten pixels of motion read as 1.0 on an axis, and yrel -10 is upward,
  // hence positive. The pointer's y is 200 - 10 = 190.
  source.handle(mouseMotion(20, 10, 10, -10));
  source.handle(keyEvent(true, SDLK_LCTRL));
  engine.runFrame(1.0f / 60.0f);
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getButtonDown("Fire1")) << "Left Ctrl is Fire1 too";
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 1.0f);
  EXPECT_EQ(Input::mousePosition(), Vector3(20, 190, 0));
}

}  // namespace
}  // namespace bh
