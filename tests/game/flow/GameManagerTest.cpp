// The game screen's controller: what it reads from the store when it is made, what it writes, the
// play states, and the ad policy at level ends.
#include <gtest/gtest.h>

#include <sstream>

#include "GameScreenFixture.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/host/ScriptRunner.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace bh::flow {
namespace {

using GameManagerTest = test::GameScreenFixture;

// The store is empty, so the values read here are the defaults. The unlock mark is checked in the
// folder itself: loading the scene must save it, not just set it.
TEST_F(GameManagerTest, AFirstRunStartsAtLevelOneWithNothingAndMarksItUnlocked) {
  GameManager& manager = load();
  EXPECT_EQ(manager.getCoins(), 0);
  EXPECT_EQ(manager.getCurrentLevel(), 1);
  EXPECT_EQ(manager.nextLevel, 1);
  EXPECT_EQ(manager.earnedCoins, 0);
  EXPECT_EQ(manager.userRatedGame, 0);
  EXPECT_TRUE(manager.vibrationEnabled());
  EXPECT_TRUE(manager.soundsEnabled());
  EXPECT_EQ(savedInt("LevelUnlocked_1"), 1);
}

// The values are stored before load() because the manager reads them while the scene is being
// made. With level 7 stored, neither its own unlock key nor that of level 1 is written.
TEST_F(GameManagerTest, ItReadsWhatWasSavedAndMarksNothingPastLevelOne) {
  Prefs::setInt("Coins", 345);
  Prefs::setInt("CurrentLevel", 7);
  Prefs::setInt("UserRatedGame", 1);
  Prefs::setInt("Vibration", 0);
  Prefs::setInt("Sounds", 2);  // not written by the game: anything but 1 is off
  Prefs::save();
  GameManager& manager = load();
  EXPECT_EQ(manager.getCoins(), 345);
  EXPECT_EQ(manager.getCurrentLevel(), 7);
  EXPECT_EQ(manager.nextLevel, 7);
  EXPECT_EQ(manager.userRatedGame, 1);
  EXPECT_FALSE(manager.vibrationEnabled());
  EXPECT_FALSE(manager.soundsEnabled());
  EXPECT_FALSE(Prefs::hasKey("LevelUnlocked_7"));
  EXPECT_FALSE(Prefs::hasKey("LevelUnlocked_1"));
}

// savedInt reads the folder through a new store and gives -1 for a missing key, so -1 here means
// the change is still in memory only. Coins and level progress are saved by separate calls.
TEST_F(GameManagerTest, CoinsAndProgressReachTheStoreOnlyWhenSaved) {
  GameManager& manager = load();
  manager.addCoins(50);
  manager.spendCoins(20);
  EXPECT_EQ(manager.getCoins(), 30);
  EXPECT_EQ(savedInt("Coins"), -1);
  manager.saveCoins();
  EXPECT_EQ(savedInt("Coins"), 30);
  manager.setNextLevel(2);
  EXPECT_EQ(savedInt("CurrentLevel"), -1);
  manager.saveLevelProgress();
  EXPECT_EQ(savedInt("CurrentLevel"), 2);
}

TEST_F(GameManagerTest, ResetWritesLevelOneAndNoCoinsAndLeavesTheRest) {
  Prefs::setInt("Coins", 900);
  Prefs::setInt("CurrentLevel", 12);
  Prefs::setFloat("UpgradeLevel", 4);
  Prefs::setInt("upgradeCost", 297);
  Prefs::setInt("UserRatedGame", 1);
  Prefs::save();
  GameManager& manager = load();
  // Only the coins and the current level are overwritten; the upgrade values and the rating must
  // survive a reset.
  manager.resetGame();
  EXPECT_EQ(manager.getCoins(), 900);  // memory keeps its values until the scene loads again
  EXPECT_EQ(manager.getCurrentLevel(), 12);
  EXPECT_EQ(savedInt("Coins"), 0);
  EXPECT_EQ(savedInt("CurrentLevel"), 1);
  EXPECT_EQ(savedInt("upgradeCost"), 297);
  EXPECT_EQ(savedInt("UserRatedGame"), 1);
  EXPECT_EQ(data.savedFloat("UpgradeLevel", -1), 4);
  // The reload takes place in the next frame and replaces the manager. The reference from load()
  // is dead after that, so the checks go through GameManager::ins.
  manager.playNextLevel();
  world.frame();
  EXPECT_EQ(GameManager::ins->getCoins(), 0);
  EXPECT_EQ(GameManager::ins->getCurrentLevel(), 1);
}

TEST_F(GameManagerTest, TheNextLevelIsWhatTheNewSceneReads) {
  GameManager& manager = load();
  // A Ref turns false once its object is destroyed, which tells a real reload from a manager that
  // merely changed its level.
  const Ref<GameManager> first(&manager);
  manager.setNextLevel(3);
  manager.saveLevelProgress();
  manager.playNextLevel();
  world.frame();
  ASSERT_FALSE(first);  // the scene was loaded again
  EXPECT_EQ(GameManager::ins->getCurrentLevel(), 3);
  GameManager::ins->restartLevel();
  // restartLevel has only asked for the reload at this point; the label still belongs to the scene
  // that read level 3.
  EXPECT_EQ(levelLabel(), "3");
  world.frame();
  EXPECT_EQ(GameManager::ins->getCurrentLevel(), 3);
}

TEST_F(GameManagerTest, StartRunningWaitsHalfASecondThenRunsWithTheStartButtonsHidden) {
  GameManager& manager = load();
  world.frame();  // the level's own start runs first
  manager.OnGameStartRunning();
  EXPECT_EQ(manager.gameState, GameState::StartRunning);
  EXPECT_EQ(manager.previousState, GameState::StartRunning);
  // Half a second is 30 frames. Checking after 29 and again after 31 leaves a frame on either side
  // for rounding in the timer.
  world.frames(29);
  EXPECT_EQ(manager.gameState, GameState::StartRunning);
  world.frames(2);
  EXPECT_EQ(manager.gameState, GameState::Running);
  // previousState moves along with gameState here, so it does not keep a stale StartRunning.
  EXPECT_EQ(manager.previousState, GameState::Running);
  // find passes over hidden objects, so an empty result means the button is no longer shown.
  EXPECT_FALSE(GameObject::find("ShopButton"));
  EXPECT_FALSE(GameObject::find("SettingsButton"));
  EXPECT_TRUE(world.log().contains("Game Started"));
}

// Pausing copies the current state to previousState and resuming copies it back, with no check
// that play was running. While paused the level does not count as ended, even if it had.
TEST_F(GameManagerTest, PauseAndResumeKeepTheStateLeftWhateverItWas) {
  GameManager& manager = load();
  manager.gameState = GameState::LevelCompleted;
  manager.pauseGame();
  EXPECT_EQ(manager.gameState, GameState::Paused);
  EXPECT_FALSE(manager.isLevelEnded());
  manager.resumeGame();
  EXPECT_EQ(manager.gameState, GameState::LevelCompleted);
  EXPECT_TRUE(manager.isLevelEnded());
}

TEST_F(GameManagerTest, AfterEachStartTheFirstLevelEndAsksForAnInterstitialThenEveryFourth) {
  // The counter goes up by one at a level end; at 4 or more an interstitial is due and it returns
  // to 0. 999 is far past that, so the first end qualifies, then 1, 2 and 3 do not, and the fifth
  // end reaches 4.
  Prefs::setInt("AdsCounter", 999);  // what the start-up screen leaves
  ads::NetworkSettings quick = world.network().settings();
  quick.adCloseSeconds = 0;  // each interstitial closes at the next frame and the next one loads
  world.network().setSettings(quick);
  GameManager& manager = load();
  world.frames(2);  // the service's interstitial arrives
  std::vector<int> counters;
  std::vector<bool> interstitial;
  for (int end = 0; end < 5; ++end) {
    // The log is emptied first so that the line looked for can only come from this level end.
    world.log().clear();
    manager.showAds();
    interstitial.push_back(world.log().contains("Showing interstitial ad."));
    counters.push_back(savedInt("AdsCounter"));
    // These frames let an open interstitial close and the next one load; without one ready, the
    // fifth end could not show it.
    world.frames(3);
  }
  EXPECT_EQ(interstitial, (std::vector<bool>{true, false, false, false, true}));
  EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 3, 0}));
}

// A state can be set by name or by number: 8 is LevelFailed. An unknown name logs one error that
// lists the names allowed, and the script carries on with its next line.
TEST_F(GameManagerTest, TheHostReadsAndSetsTheStateByName) {
  load();
  std::ostringstream output;
  ScriptRunner runner(world.engine(), world.scenes(), world.input(), output);
  std::istringstream script(
      "get GameManager.gameState\nset GameManager.gameState Paused\nget GameManager.gameState\n"
      "set GameManager.gameState Sleeping\nset GameManager.gameState 8\nget GameManager.gameState\n");
  runner.run(script);
  const std::string printed = output.str();
  EXPECT_NE(printed.find("GameManager.gameState=Running\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("GameManager.gameState=Paused\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("GameManager.gameState=LevelFailed\n"), std::string::npos) << printed;
  const auto errors = world.log().errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Sleeping"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("LevelCompletedAnimation"), std::string::npos) << errors[0];  // the names allowed
}

}  // namespace
}  // namespace bh::flow
