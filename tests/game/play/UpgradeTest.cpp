// The upgrade level: what is read before the first frame, the window's labels, the rising cost,
// the buy button, pausing over any state, the host's access and the reset of the saved progress.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "PlayScreenFixture.h"
#include "flow/GameState.h"
#include "platform/host/ScriptRunner.h"

namespace bh::play {
namespace {

// Tests prepare the saved level, cost and coins, load the scene with start() and buy steps through
// Game, through the scene's buttons or through host script commands. A purchase is followed in
// three places: the window's labels and bar, the values in memory and the saved folder. The order
// matters, since values saved before start() are the ones Game begins with, and the upgrade window
// shows its labels only after it has been opened.
class UpgradeTest : public test::PlayScreenFixture {
protected:
  static std::string costLabel() { return textAt("UpgradeWindow/Bg/UpgradeButton/Text"); }
  static std::string progressLabel() { return textAt("UpgradeWindow/Bg/UpgradeProgressText"); }
  static float bar() {
    return screen("UpgradeWindow/Bg/UpgradeBarBg/UpgradeBar").getComponent<ui::Image>()->fillAmount;
  }
  static bool buyButtonShown() { return shown("UpgradeWindow/Bg/UpgradeButton"); }
};

TEST_F(UpgradeTest, TheSavedStateIsReadBeforeTheFirstFrameAndTheWindowClosed) {
  Game& fresh = start();
  EXPECT_EQ(fresh.upgradeLevel, 0);
  EXPECT_EQ(fresh.upgradeCost, 200);
  EXPECT_EQ(fresh.maxUpgradeLevel, 30);
  EXPECT_FALSE(shown("UpgradeWindow"));
  EXPECT_EQ(manager().gameState, flow::GameState::Running);

  // The level is stored as a float, unlike the cost. It is set first so that the save inside
  // saveInts writes both.
  Prefs::setFloat("UpgradeLevel", 3);
  saveInts({{"upgradeCost", 297}});
  Game& saved = start();
  EXPECT_EQ(saved.upgradeLevel, 3);
  EXPECT_EQ(saved.getUpgradeLevel(), 3);
  EXPECT_EQ(saved.upgradeCost, 297);
}

TEST_F(UpgradeTest, AMinimumCostSetOnTheObjectIsTheDefault) {
  // The minimum counts only when no cost is stored.
  Prefs::store().deleteKey("upgradeCost");
  ASSERT_TRUE(world.scenes().loadNow("Level"));
  // Set between the load and the first frame, because Game takes its starting cost from this field
  // while setting itself up in that frame.
  Game::ins->minUpgradeCost = 150;
  world.frame();
  EXPECT_EQ(Game::ins->upgradeCost, 150);
}

TEST_F(UpgradeTest, OpeningShowsTheProgressAndTheCost) {
  Prefs::setFloat("UpgradeLevel", 3);
  saveInts({{"upgradeCost", 12345}, {"Coins", 20000}});
  Game& game = start();
  Prefs::setFloat("UpgradeLevel", 4);  // the window reads the store again
  game.showUpgradeWindow();
  EXPECT_TRUE(shown("UpgradeWindow"));
  EXPECT_EQ(progressLabel(), "4/30");
  EXPECT_FLOAT_EQ(bar(), 4.0f / 30.0f);
  EXPECT_EQ(costLabel(), "12,345");
  EXPECT_TRUE(buyButtonShown());
  // Opening the upgrade window also hides these two buttons of the level end window.
  EXPECT_FALSE(shown("LevelEndWindow/UpgradeButton"));
  EXPECT_FALSE(shown("LevelEndWindow/RateButton"));
}

TEST_F(UpgradeTest, EachStepCostsASeventhMoreAndIsSaved) {
  saveInts({{"Coins", 100000}});
  Game& game = start();
  game.showUpgradeWindow();
  // The label is taken before the first purchase too, so there is one more label than there are
  // saved costs.
  std::vector<std::string> labels{costLabel()};
  std::vector<std::int32_t> saved;
  for (int step = 0; step < 7; ++step) {
    game.purchaseUpgrade();
    labels.push_back(costLabel());
    saved.push_back(savedInt("upgradeCost"));
  }
  // Each cost is the one before times 8/7 with the fraction dropped: 200 gives 228.57, so 228, and
  // from that 228 comes 260.57, so 260. The next step starts from the whole number, not from the
  // exact product.
  EXPECT_EQ(labels, (std::vector<std::string>{"200", "228", "260", "297", "339", "387", "442", "505"}));
  EXPECT_EQ(saved, (std::vector<std::int32_t>{228, 260, 297, 339, 387, 442, 505}));
  EXPECT_EQ(savedFloat("UpgradeLevel"), 7);
  EXPECT_EQ(progressLabel(), "7/30");
  // Seven steps are paid for; the last label, 505, is the price of an eighth and is not spent.
  EXPECT_EQ(manager().coins, 100000 - (200 + 228 + 260 + 297 + 339 + 387 + 442));
  EXPECT_EQ(savedInt("Coins"), manager().coins);
  EXPECT_EQ(textAt("Coins/Image/Text"), std::to_string(manager().coins));
}

TEST_F(UpgradeTest, CoinsEqualToTheCostBuyTheStepAndThenTheButtonHides) {
  saveInts({{"Coins", 200}});
  Game& game = start();
  game.showUpgradeWindow();
  EXPECT_TRUE(buyButtonShown());
  EXPECT_TRUE(click("UpgradeWindow/Bg/UpgradeButton"));  // the scene binds it to purchaseUpgrade
  EXPECT_EQ(manager().coins, 0);
  EXPECT_EQ(savedInt("Coins"), 0);
  EXPECT_EQ(costLabel(), "228");
  EXPECT_EQ(progressLabel(), "1/30");
  EXPECT_FALSE(buyButtonShown());
  Prefs::setFloat("UpgradeLevel", 1);
  saveInts({{"Coins", 100000}});  // even when the balance would cover it again
  game.showUpgradeWindow();
  EXPECT_FALSE(buyButtonShown());
}

TEST_F(UpgradeTest, OpeningWithTooFewCoinsHidesTheBuyButton) {
  // One coin below the starting cost of 200.
  saveInts({{"Coins", 199}});
  start().showUpgradeWindow();
  EXPECT_FALSE(buyButtonShown());
}

TEST_F(UpgradeTest, TheThirtiethStepFillsTheBarAndHidesTheButton) {
  Prefs::setFloat("UpgradeLevel", 29);
  // Coins are plentiful, so when the button hides it is the level that hides it and not the
  // balance.
  saveInts({{"upgradeCost", 100}, {"Coins", 100000}});
  Game& game = start();
  game.showUpgradeWindow();
  EXPECT_TRUE(game.upgradeAvailable());
  EXPECT_TRUE(buyButtonShown());
  game.purchaseUpgrade();
  EXPECT_EQ(progressLabel(), "30/30");
  EXPECT_EQ(bar(), 1);
  EXPECT_FALSE(buyButtonShown());
  EXPECT_FALSE(game.upgradeAvailable());
  // The scene is loaded again, so the maximum is recognised from the saved level.
  start().showUpgradeWindow();  // at the maximum the window opens without it
  EXPECT_FALSE(buyButtonShown());
}

TEST_F(UpgradeTest, TheWindowPausesAnyStateAndClosingGivesItBack) {
  Game& game = start();
  game.showUpgradeWindow();
  EXPECT_EQ(manager().gameState, flow::GameState::Paused);
  // The state to return to is kept here while the window is open.
  EXPECT_EQ(manager().previousState, flow::GameState::Running);
  EXPECT_TRUE(click("UpgradeWindow/Bg/CloseButton"));
  EXPECT_EQ(manager().gameState, flow::GameState::Running);

  // Over the cleared level's window, through the buttons the scene binds.
  manager().gameState = flow::GameState::LevelCompleted;
  // The window and its buttons are shown by hand because the test only sets the state; they must
  // be active first for their hiding to be noticed.
  screen("LevelEndWindow").setActive(true);
  screen("LevelEndWindow/UpgradeButton").setActive(true);
  screen("LevelEndWindow/RateButton").setActive(true);
  EXPECT_TRUE(click("LevelEndWindow/UpgradeButton"));
  EXPECT_TRUE(shown("UpgradeWindow"));
  EXPECT_EQ(manager().gameState, flow::GameState::Paused);
  EXPECT_EQ(manager().previousState, flow::GameState::LevelCompleted);
  EXPECT_FALSE(shown("LevelEndWindow/UpgradeButton"));
  EXPECT_FALSE(shown("LevelEndWindow/RateButton"));
  EXPECT_TRUE(click("UpgradeWindow/Bg/CloseButton"));
  EXPECT_EQ(manager().gameState, flow::GameState::LevelCompleted);
  EXPECT_FALSE(shown("UpgradeWindow"));
  // Closing gives back the state but does not bring the two buttons back.
  EXPECT_FALSE(shown("LevelEndWindow/UpgradeButton"));
  EXPECT_FALSE(shown("LevelEndWindow/RateButton"));
}

TEST_F(UpgradeTest, TheHostReadsAndBuysAndTheCostStopsAtTheLargestInteger) {
  start();
  std::ostringstream output;
  ScriptRunner runner(world.engine(), world.scenes(), world.input(), output);
  // The commands run in order, so the first get prints the starting cost and the second the cost
  // after the purchase.
  std::istringstream script(
      "get Game.upgradeCost\nset Game.upgradeCost 2000000000\ncall Game.purchaseUpgrade\nget Game.upgradeCost\n"
      "call Game.getUpgradeLevel\n");
  EXPECT_EQ(runner.run(script), 0) << output.str();
  const std::string printed = output.str();
  EXPECT_NE(printed.find("Game.upgradeCost=200\n"), std::string::npos) << printed;
  // 2,000,000,000 times 8/7 is about 2,285,714,285, beyond a 32-bit integer, so the cost stops at
  // 2,147,483,647 instead of wrapping round to a negative number.
  EXPECT_NE(printed.find("Game.upgradeCost=2147483647\n"), std::string::npos) << printed;
  EXPECT_EQ(savedInt("upgradeCost"), 2147483647);
  EXPECT_EQ(costLabel(), "2,147,483,647");
  // The balance starts at 0 and falls by the cost before the rise, not by the capped new one.
  EXPECT_EQ(manager().coins, -2000000000);
}

TEST_F(UpgradeTest, ResetWritesTheStartingProgressAndKeepsTheRest) {
  // The values differ from what the reset writes, so a key that was skipped would show.
  Prefs::setFloat("UpgradeLevel", 12);
  saveInts({{"Coins", 900},
            {"CurrentLevel", 14},
            {"upgradeCost", 1234},
            {"UserRatedGame", 1},
            {"ItemOwned_2", 1},
            {"CurrentItemIndex", 2},
            {"Vibration", 0}});
  Game& game = start();
  // Changed after the set-up, so the 150 saved below shows that the reset writes this field and
  // not a fixed 200.
  game.minUpgradeCost = 150;
  game.resetGame();
  EXPECT_EQ(savedInt("CurrentLevel"), 1);
  EXPECT_EQ(savedInt("Coins"), 0);
  EXPECT_EQ(savedFloat("UpgradeLevel"), 0);
  EXPECT_EQ(savedInt("upgradeCost"), 150);
  EXPECT_EQ(savedInt("UserRatedGame"), 0);
  // Owned items, the selection and the vibration setting are not part of the progress and stay as
  // saved.
  EXPECT_EQ(savedInt("ItemOwned_2"), 1);
  EXPECT_EQ(savedInt("CurrentItemIndex"), 2);
  EXPECT_EQ(savedInt("Vibration"), 0);
  EXPECT_EQ(game.upgradeLevel, 12);  // memory keeps its values until the scene loads again
  EXPECT_EQ(game.upgradeCost, 1234);
  EXPECT_EQ(manager().coins, 900);
}

}  // namespace
}  // namespace bh::play
