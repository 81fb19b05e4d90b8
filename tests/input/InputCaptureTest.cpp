// Input captured from the game (an ad's overlay covers the screen): the device state sees
// everything, the game state sees the pointer leave and nothing stuck, and a press that began
// under the capture stays hidden from the game until it is let go.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/input/Input.h"

namespace bh {
namespace {

class InputCaptureTest : public ::testing::Test {
protected:
  InputCaptureTest() : input(*world.engine().findSystem<InputSystem>()) {
    input.setCapture([this] { return captured; });
  }

  const InputState& game() { return input.state(); }
  const InputState& device() { return input.deviceState(); }

  test::TestWorld world;
  InputSystem& input;
  bool captured = false;
  const Vector2 point{300, 400};
};

TEST_F(InputCaptureTest, ACaptureEndsWhatTheGameHeldWithoutAClickAndLeavesNothingStuck) {
  world.input().press(point);
  world.input().key("Space");
  world.frame();
  ASSERT_TRUE(game().mouseButton(0));
  ASSERT_EQ(game().touches().size(), 1u);

  captured = true;
  world.frame();
  EXPECT_TRUE(device().mouseButton(0)) << "the device still sees the finger";
  EXPECT_FALSE(game().mouseButton(0));
  EXPECT_TRUE(game().mouseButtonUp(0)) << "the button goes up, so nothing stays held";
  EXPECT_NE(game().mousePosition(), point) << "away from the screen, so the release clicks nothing";
  ASSERT_EQ(game().touches().size(), 1u);
  EXPECT_EQ(game().touches()[0].phase, TouchPhase::Canceled);
  EXPECT_TRUE(game().keyUp("Space"));

  world.input().release();
  world.frame();
  captured = false;
  world.frame();
  EXPECT_FALSE(game().mouseButton(0));
  EXPECT_FALSE(game().mouseButtonDown(0));
  EXPECT_FALSE(game().mouseButtonUp(0));
  EXPECT_TRUE(game().touches().empty());
  EXPECT_EQ(game().mousePosition(), point);
}

TEST_F(InputCaptureTest, APressMadeUnderTheCaptureStaysHiddenUntilItIsLetGo) {
  captured = true;
  world.input().press(point);
  world.frame();
  EXPECT_TRUE(device().mouseButtonDown(0));
  EXPECT_FALSE(game().mouseButtonDown(0));
  EXPECT_TRUE(game().touches().empty());

  captured = false;
  world.frame();
  EXPECT_FALSE(game().mouseButton(0)) << "still held, but it began on what captured it";
  EXPECT_FALSE(game().mouseButtonDown(0));
  EXPECT_TRUE(game().touches().empty());
  world.input().release();
  world.frame();
  EXPECT_FALSE(game().mouseButtonUp(0));
  EXPECT_TRUE(game().touches().empty());

  world.input().press(point);
  world.frame();
  EXPECT_TRUE(game().mouseButtonDown(0)) << "a new press is the game's";
  ASSERT_EQ(game().touches().size(), 1u);
  EXPECT_EQ(game().touches()[0].phase, TouchPhase::Began);
}

}  // namespace
}  // namespace bh
