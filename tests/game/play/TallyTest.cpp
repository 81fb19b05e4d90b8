// The level's tally and its end: launches push the decision back, kills fill the damage bar and
// clear the level once all are down, an empty supply fails it, and so do blocks lost over a
// platform end.
#include <gtest/gtest.h>

#include <string>

#include "PlayScreenFixture.h"
#include "flow/GameState.h"
#include "flow/ProgressKeys.h"
#include "platform/core/Time.h"
#include "play/Level.h"

namespace bh::play {
namespace {

using flow::GameState;
namespace keys = flow::keys;

// Tests play a level by hand: they call on Game what a launch, a kill or a lost block would call,
// let frames pass and read the resulting state. A launch sets levelEndCheckTime; once that time
// has passed, a frame in the running state or a kill can decide the level, while lost blocks fail
// it without waiting. play() has to come first, since it loads the scene anew and sets the target
// count that kills are measured against.
class TallyTest : public test::PlayScreenFixture {
protected:
  // The fixture's level (3 missiles) among `templates` alike; `targets` zombies are taken as
  // present at load.
  Game& play(std::int32_t targets = 3, int templates = 1) {
    Game& game = load();
    // The templates have to be in place before the next frame, because Game sets itself up in it.
    game.levelPrefabs.assign(templates, prefab("templates/levels/plain"));
    world.frame();
    // Written after the set-up frame, so that nothing done in that frame can replace it.
    game.totalTargetCount = targets;
    return game;
  }
  // What the launcher does after each launch.
  static void launch(Game& game) {
    game.OnMissileFired();
    game.startCheckLevelEnd();
  }
  // Adding a half rounds to the nearest frame: 0.4 s gives 24 frames even if the float product
  // falls just short of 24.
  void seconds(float total) { world.frames(static_cast<int>(total * 60 + 0.5f)); }
  static GameState state() { return manager().gameState; }
};

TEST_F(TallyTest, TheFirstLaunchMakesTheCheckDueASecondLaterAndEveryLaterOneTwoSeconds) {
  Game& game = play();
  launch(game);
  EXPECT_FLOAT_EQ(game.levelEndCheckTime, Time::time() + 1);
  EXPECT_TRUE(game.bMissileFired);
  EXPECT_EQ(game.getMissileCount(), 2);
  EXPECT_EQ(textAt("MissileImage/Text"), "2");
  seconds(0.4f);
  launch(game);
  // A later launch replaces the due time, counting from its own moment; it does not add to the
  // time left.
  EXPECT_FLOAT_EQ(game.levelEndCheckTime, Time::time() + 2);
  launch(game);
  launch(game);  // the supply never goes below 0
  EXPECT_EQ(game.getMissileCount(), 0);
  EXPECT_EQ(textAt("MissileImage/Text"), "0");
}

TEST_F(TallyTest, EachKillAfterTheFirstLaunchScoresTenAndFillsTheDamageBar) {
  Game& game = play(3);
  launch(game);
  // The label is rounded, not cut off: two of three kills are 66.7 percent and read 67%.
  const std::pair<float, const char*> expected[] = {{1 / 3.0f, "33%"}, {2 / 3.0f, "67%"}, {1, "100%"}};
  for (int kill = 0; kill < 3; ++kill) {
    // A kill may decide the level itself once the check is due, so the due time is moved ahead
    // before each one.
    game.levelEndCheckTime = Time::time() + 10;  // not due: no decision yet
    game.onTargetDestroyed();
    EXPECT_EQ(game.score, 10 * (kill + 1));
    EXPECT_FLOAT_EQ(screen("DamageBarBg/DamageBar").getComponent<ui::Image>()->fillAmount, expected[kill].first);
    EXPECT_EQ(textAt("DamageBarBg/Text"), expected[kill].second);
  }
  EXPECT_EQ(state(), GameState::Running);
}

// The first kill comes before any launch and the second while paused; both raise destroyedTargets,
// but neither adds to the score or the bar.
TEST_F(TallyTest, KillsBeforeTheFirstLaunchOrOutsideRunningCountButScoreNothing) {
  Game& game = play(3);
  game.onTargetDestroyed();
  launch(game);
  manager().gameState = GameState::Paused;
  game.onTargetDestroyed();
  EXPECT_EQ(game.destroyedTargets, 2);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(textAt("DamageBarBg/Text"), "0%");
}

TEST_F(TallyTest, TheLastMissileKillingTheLastZombieClearsTheLevelWhenTheCheckIsDue) {
  // The 6 is there to be seen going back to 0: with two templates, the level after the first
  // exists and no replay is needed.
  saveInts({{keys::coins, 40}, {keys::playRandomLevel, 6}});
  Game& game = play(2, 2);
  for (int shot = 0; shot < 3; ++shot) launch(game);
  game.onTargetDestroyed();
  game.onTargetDestroyed();
  // Not due yet: the kill alone does not end the level.
  EXPECT_EQ(state(), GameState::Running);
  // 1.9 s and then 0.2 s more put the two-second limit between the two looks at the state.
  seconds(1.9f);
  EXPECT_EQ(state(), GameState::Running);
  seconds(0.2f);
  EXPECT_EQ(state(), GameState::LevelCompletedAnimation);
  // Two kills at ten each earn 20 coins on top of the saved 40.
  EXPECT_EQ(savedInt(keys::coins), 60);
  EXPECT_EQ(manager().earnedCoins, 20);
  EXPECT_EQ(savedInt(keys::currentLevel), 2);
  EXPECT_EQ(savedInt(keys::playRandomLevel), 0);
  EXPECT_FALSE(shown("MissileImage"));
}

TEST_F(TallyTest, AnEmptySupplyFailsTwoSecondsAfterTheLastLaunchUnlessTheLastZombiesDieMeanwhile) {
  for (bool killedInTime : {false, true}) {
    SCOPED_TRACE(killedInTime ? "the last zombie dies in time" : "zombies left");
    Game& game = play(1);
    for (int shot = 0; shot < 3; ++shot) launch(game);
    seconds(1.5f);
    EXPECT_EQ(state(), GameState::Running);
    if (killedInTime) game.onTargetDestroyed();
    seconds(0.6f);
    EXPECT_EQ(state(), killedInTime ? GameState::LevelCompletedAnimation : GameState::LevelFailedAnimation);
    EXPECT_FALSE(shown("MissileImage"));
  }
}

TEST_F(TallyTest, MoreKillsThanTargetsOrALevelWithoutZombiesCanNeverBeCleared) {
  for (std::int32_t targets : {0, 1}) {
    SCOPED_TRACE(std::to_string(targets) + " targets");
    Game& game = play(targets);
    launch(game);
    // Two kills overshoot both 0 and 1 targets. The check after one second then finds no clear,
    // and with two missiles left no failure either, so play goes on until the supply is empty.
    game.onTargetDestroyed();
    game.onTargetDestroyed();
    seconds(1.1f);
    EXPECT_EQ(state(), GameState::Running);
    launch(game);
    launch(game);
    seconds(2.1f);
    EXPECT_EQ(state(), GameState::LevelFailedAnimation);
  }
}

TEST_F(TallyTest, ClearingTheLastTemplateSavesTheLevelAfterItAndPicksAReplay) {
  saveInts({{keys::currentLevel, 1}});
  Game& game = play(1);
  launch(game);
  game.onTargetDestroyed();
  seconds(1.1f);
  ASSERT_EQ(state(), GameState::LevelCompletedAnimation);
  // One template: past it, replay picks its only one.
  EXPECT_EQ(savedInt(keys::currentLevel), 2);
  EXPECT_EQ(savedInt(keys::playRandomLevel), 1);
  EXPECT_EQ(savedInt(keys::lastRandomLevel), 1);
}

TEST_F(TallyTest, BlocksLostOverThePlatformEndFailTheLevelAtOnceAt24Percent) {
  // The limit is reached at 24 percent or above: of 10 blocks, 2 are 20 percent and 3 are 30; of
  // 25, 6 are exactly 24. No missile is launched, so this failure needs neither a launch nor a due
  // check.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{10, 3}, {4, 1}, {25, 6}, {100, 24}};
  for (auto [blocks, failingArrival] : cases) {
    SCOPED_TRACE(std::to_string(blocks) + " blocks");
    Game& game = play();
    game.requiredScore = blocks;
    for (std::int32_t arrival = 1; arrival < failingArrival; ++arrival) game.OnPlatformEnd();
    EXPECT_EQ(state(), GameState::Running);
    game.OnPlatformEnd();
    EXPECT_EQ(state(), GameState::LevelFailedAnimation);
    EXPECT_FALSE(shown("MissileImage"));
    // Ended: later arrivals are not counted.
    game.OnPlatformEnd();
    EXPECT_EQ(game.platformEndCount, failingArrival);
  }
}

TEST_F(TallyTest, OnceTheLevelHasEndedOnlyTheKillCountStillMoves) {
  Game& game = play(3);
  launch(game);
  game.OnPlatformEnd();  // a level without blocks fails at the first arrival
  ASSERT_EQ(state(), GameState::LevelFailedAnimation);
  const std::int32_t coins = manager().coins;
  game.onTargetDestroyed();
  // A late clear must not pay out, hence the comparison with the coins held before.
  game.OnLevelCleared(50);
  EXPECT_EQ(game.destroyedTargets, 1);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(manager().coins, coins);
  EXPECT_EQ(state(), GameState::LevelFailedAnimation);
}

TEST_F(TallyTest, TheTimedCheckWaitsWhilePausedButAKillWhilePausedMayEndTheLevel) {
  Game& game = play(1);
  launch(game);
  game.onTargetDestroyed();  // not due yet
  manager().gameState = GameState::Paused;
  // The due time is a fixed moment that passes during the pause, so the first running frame
  // already finds the check overdue.
  seconds(1.5f);
  EXPECT_EQ(state(), GameState::Paused);
  manager().gameState = GameState::Running;
  world.frame();
  EXPECT_EQ(state(), GameState::LevelCompletedAnimation);

  Game& again = play(1);
  launch(again);
  manager().gameState = GameState::Paused;
  seconds(1.5f);
  // The kill decides the level within its own call, with no frame in between, and takes the state
  // straight out of Paused.
  again.onTargetDestroyed();
  EXPECT_EQ(state(), GameState::LevelCompletedAnimation);
}

}  // namespace
}  // namespace bh::play
