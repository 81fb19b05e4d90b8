// The level-end sequences: the short state after a clear or a failure, the window that follows with
// its content for each outcome, the sounds, the repeated steps that must do nothing, and the rate
// button's chances.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameScreenFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Random.h"
#include "play/Game.h"

namespace bh::flow {
namespace {

// Plays level ends by calling the manager's steps and running frames, then reads the window's
// objects, the recorded sounds, the log and the store. An animation step enters a short state, and
// a timer later moves on to the ended state and opens the window: two seconds after a clear, one
// after a failure. The state guards the order, so a step that does not fit the current one has no
// effect. Tests about the window's buttons skip the wait by setting the state or the values by
// hand and opening the window directly.
class LevelEndTest : public test::GameScreenFixture {
protected:
  // Looks at the object's own active flag, not its parents': a child of a closed window can still
  // count as shown.
  static bool shown(const std::string& path) { return screen(path).activeSelf(); }
  RecordingAudio& audio() { return *world.engine().findSystem<AudioSystem>()->backendAs<RecordingAudio>(); }
  // Matches part of the clip's name and counts over the whole recording, so a later check in the
  // same test includes earlier plays.
  long played(const std::string& clip) {
    const auto& plays = audio().plays();
    return std::count_if(plays.begin(), plays.end(),
                         [&](const RecordingAudio::Play& play) { return play.clip.find(clip) != std::string::npos; });
  }
  GameManager& start() {
    GameManager& manager = load();
    world.frame();  // the sound source is found before the first frame
    return manager;
  }
};

TEST_F(LevelEndTest, AClearShowsConfettiAndTheWindowTwoSecondsLaterWithTheCountsRunning) {
  GameManager& manager = start();
  manager.addCoins(25);
  manager.saveCoins();
  manager.addEarnedCoins(25);
  manager.OnLevelCompletedAnimation();
  EXPECT_EQ(manager.gameState, GameState::LevelCompletedAnimation);
  EXPECT_FALSE(shown("RestartButton"));
  EXPECT_TRUE(GameObject::find("Confetti"));
  EXPECT_EQ(played("success"), 1);
  // Two seconds are 120 frames: 119 must not open the window, and 121 must.
  world.frames(119);
  EXPECT_EQ(manager.gameState, GameState::LevelCompletedAnimation);
  EXPECT_FALSE(shown("LevelEndWindow"));
  world.frames(2);
  EXPECT_EQ(manager.gameState, GameState::LevelCompleted);
  EXPECT_TRUE(shown("LevelEndWindow"));
  EXPECT_EQ(textAt("LevelEndWindow/TitleText"), "<color=#00ff88ff>CLEARED!</color>");
  EXPECT_FALSE(shown("LevelEndWindow/SubTitleBg"));
  EXPECT_FALSE(shown("LevelEndWindow/RestartButton"));
  EXPECT_TRUE(shown("LevelEndWindow/NextLevelButton"));
  EXPECT_FALSE(shown("LevelEndWindow/ShopButton"));
  EXPECT_TRUE(shown("LevelEndWindow/Coins"));
  EXPECT_FALSE(shown("LevelEndWindow/Coins/RewardedButton"));
  EXPECT_FALSE(shown("SettingsButton"));
  EXPECT_TRUE(world.log().contains("Level Completed"));
  // Long enough for both counts to reach their ends, one step after another.
  world.frames(90);
  EXPECT_EQ(textAt("Coins/Image/Text"), "25");
  EXPECT_EQ(textAt("LevelEndWindow/Coins/EarnedCoins/AmountText"), "+25");
  // From 0 to 25 the count goes 3, 6, 8, 10, 12, 14, 16 and then by ones to 25, which makes 16
  // steps.
  EXPECT_EQ(played("coin"), 16);  // one per step of the earned count
}

TEST_F(LevelEndTest, RepeatedAndCrossingStepsDoNothing) {
  GameManager& manager = start();
  manager.OnLevelCompletedAnimation();
  manager.OnLevelCompletedAnimation();
  manager.OnLevelFailedAnimation();
  EXPECT_EQ(manager.gameState, GameState::LevelCompletedAnimation);
  // Past the two seconds of the clear and the one second a failure would take, so a failure
  // wrongly let through would have shown by now.
  world.frames(125);
  // Taken once the window is open. A repeated OnLevelCompleted that got through would count a
  // second level end for the ads.
  const std::int32_t counter = savedInt("AdsCounter");
  manager.OnLevelCompleted();
  world.frames(60);
  EXPECT_EQ(played("success"), 1);
  EXPECT_EQ(played("fail"), 0);
  EXPECT_EQ(savedInt("AdsCounter"), counter);
  const auto lines = world.log().texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Level Completed"), 1);
}

TEST_F(LevelEndTest, AFailureShowsTheWindowASecondLaterAndSavesNoProgress) {
  Prefs::setInt("CurrentLevel", 5);
  Prefs::save();
  GameManager& manager = start();
  manager.OnLevelFailedAnimation();
  EXPECT_EQ(manager.gameState, GameState::LevelFailedAnimation);
  // Unlike the clear, whose sound plays at once, the failure's sound waits for the window.
  EXPECT_EQ(played("fail"), 0);
  world.frames(61);
  EXPECT_EQ(manager.gameState, GameState::LevelFailed);
  EXPECT_EQ(played("fail"), 1);
  EXPECT_EQ(textAt("LevelEndWindow/TitleText"), "<color=#ffffffff>FAILED!</color>");
  EXPECT_TRUE(shown("LevelEndWindow/SubTitleBg"));
  EXPECT_TRUE(shown("LevelEndWindow/RestartButton"));
  EXPECT_FALSE(shown("LevelEndWindow/NextLevelButton"));
  EXPECT_FALSE(shown("LevelEndWindow/Coins"));
  EXPECT_FALSE(shown("LevelEndWindow/RateButton"));
  EXPECT_TRUE(world.log().contains("Level Failed"));
  // The stored level is unchanged, so the restart below reads level 5 again.
  EXPECT_EQ(savedInt("CurrentLevel"), 5);
  manager.restartLevel();
  world.frame();
  EXPECT_EQ(GameManager::ins->getCurrentLevel(), 5);
}

// How often a clear offers the rate button, over many clears of fresh scenes.
TEST_F(LevelEndTest, TheRateButtonComesAboutOneClearInFivePastLevelTenUntilRated) {
  struct Case {
    std::int32_t loadedLevel;
    std::int32_t rated;
    int least, most;  // offers out of 200 clears
  };
  // One in five of 200 clears is 40 offers on average, and 20 to 60 leaves wide room for chance.
  // Level 10 itself gets none: the level has to be above ten.
  for (const Case& c : {Case{10, 0, 0, 0}, Case{11, 0, 20, 60}, Case{11, 1, 0, 0}}) {
    Prefs::setInt("UserRatedGame", c.rated);
    Prefs::save();
    int offers = 0;
    for (int clear = 0; clear < 200; ++clear) {
      GameManager& manager = start();
      // Seeded after the scene is loaded, so random numbers drawn while loading cannot shift the
      // result and each run gives the same offers.
      Random::initState(clear);
      manager.setLoadedLevel(c.loadedLevel);
      // OnLevelCompleted acts from this state; setting it by hand saves the two-second wait in
      // each of the 600 clears.
      manager.gameState = GameState::LevelCompletedAnimation;
      manager.OnLevelCompleted();
      offers += shown("LevelEndWindow/RateButton");
    }
    EXPECT_GE(offers, c.least) << c.loadedLevel << " rated " << c.rated;
    EXPECT_LE(offers, c.most) << c.loadedLevel << " rated " << c.rated;
  }
}

TEST_F(LevelEndTest, TheUpgradeButtonComesWhenAStepIsAffordableBelowTheTop) {
  struct Case {
    std::int32_t coins;
    float upgradeLevel;
    bool shown;
  };
  // The first step costs 200, so 199 coins are one short and 200 just enough. At level 30 even
  // 5000 coins bring no button.
  for (const Case& c : {Case{199, 0, false}, Case{200, 0, true}, Case{5000, 30, false}}) {
    GameManager& manager = start();
    manager.coins = c.coins;
    // Set after start(), because loading the scene makes a new Game that would not have the value.
    play::Game::ins->upgradeLevel = c.upgradeLevel;
    manager.showLevelEndWindow();
    EXPECT_EQ(shown("LevelEndWindow/UpgradeButton"), c.shown) << c.coins << " coins, level " << c.upgradeLevel;
  }
}

TEST_F(LevelEndTest, TheRewardedBonusTriplesTheLevelsPay) {
  GameManager& manager = start();
  manager.addCoins(40);
  manager.addEarnedCoins(40);
  // The bonus adds twice the level's pay: 40 + 2 × 40 = 120. The amount passed in, 999, plays no
  // part, and the coins are saved without a call to saveCoins.
  manager.OnUserEarnedReward(999);
  EXPECT_EQ(manager.getCoins(), 120);
  EXPECT_EQ(manager.getEarnedCoins(), 120);
  EXPECT_EQ(savedInt("Coins"), 120);
}

}  // namespace
}  // namespace bh::flow
