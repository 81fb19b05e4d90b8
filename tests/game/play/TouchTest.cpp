// The first touch in each physics step: away from the controls it starts a waiting level and
// clears the start-up controls once; on a control, or while a window pauses play, it does nothing.
#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "flow/GameState.h"

namespace bh::play {
namespace {

using flow::GameState;

// The fixture's controls are 100 units square at the centre of the 1080 × 1920 screen.
constexpr Vector2 onAControl{540, 960};
constexpr Vector2 awayFromControls{150, 300};

class TouchTest : public test::PlayScreenFixture {
protected:
  // Frames one physics step long, so every touch phase meets a step.
  void steps(int count) {
    for (int step = 0; step < count; ++step) world.frame(0.02f);
  }
  void touch(Vector2 at) {
    world.input().press(at);
    steps(1);
  }
  static bool startupControlsShown() { return shown("ShopButton") && shown("SettingsButton") && shown("StartText"); }
  void showStartupControls() {
    for (const char* control : {"ShopButton", "SettingsButton", "StartText"}) screen(control).setActive(true);
  }
};

TEST_F(TouchTest, ATouchAwayFromTheControlsHidesTheStartupControlsOnce) {
  Game& game = start();
  showStartupControls();
  touch(awayFromControls);
  EXPECT_TRUE(game.clicked);
  EXPECT_EQ(game.clickPos, Vector3(awayFromControls.x, awayFromControls.y, 0));
  EXPECT_EQ(game.previousPos, game.clickPos);
  EXPECT_TRUE(game.startupUIHidden);
  EXPECT_FALSE(shown("ShopButton"));
  EXPECT_FALSE(shown("SettingsButton"));
  EXPECT_FALSE(shown("StartText"));

  world.input().release();
  steps(1);
  EXPECT_TRUE(game.released);
  EXPECT_FALSE(game.clicked);
  // Hidden once: a later touch leaves controls shown since alone.
  showStartupControls();
  touch(awayFromControls);
  EXPECT_TRUE(startupControlsShown());
}

TEST_F(TouchTest, ATouchOnAControlIsLeftToTheControl) {
  Game& game = start();
  showStartupControls();
  touch(onAControl);
  EXPECT_FALSE(game.clicked);
  EXPECT_FALSE(game.startupUIHidden);
  EXPECT_TRUE(startupControlsShown());
}

TEST_F(TouchTest, ADragAwayFromTheControlsAlsoClearsThem) {
  Game& game = start();
  showStartupControls();
  touch(onAControl);  // begins on a control: ignored
  world.input().move(awayFromControls);
  steps(1);
  EXPECT_TRUE(game.moved);
  EXPECT_EQ(game.movePos, Vector3(awayFromControls.x, awayFromControls.y, 0));
  EXPECT_FALSE(startupControlsShown());
}

TEST_F(TouchTest, WhilePausedTouchesAreNotLookedAt) {
  Game& game = start();
  showStartupControls();
  manager().gameState = GameState::Paused;
  touch(awayFromControls);
  EXPECT_FALSE(game.clicked);
  EXPECT_TRUE(startupControlsShown());
}

TEST_F(TouchTest, AWaitingLevelStartsAtTheFirstTouchAwayFromTheControls) {
  start();
  manager().OnGameStartRunning();
  world.log().clear();
  touch(onAControl);
  EXPECT_EQ(manager().gameState, GameState::StartRunning);
  world.input().release();
  steps(1);
  touch(awayFromControls);
  EXPECT_EQ(manager().gameState, GameState::Running);
  EXPECT_TRUE(world.log().contains("Game Started"));
}

}  // namespace
}  // namespace bh::play
