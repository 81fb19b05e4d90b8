// The game screen's windows and dialogs: what creation leaves, pausing and resuming, the settings,
// the confirmation dialog's actions, the coin counts and the rate button.
#include <gtest/gtest.h>

#include "GameScreenFixture.h"
#include "flow/CountingText.h"
#include "platform/device/Device.h"
#include "platform/device/RecordingDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace bh::flow {
namespace {

// Works the windows through their buttons and toggles, found by path under the canvas, and checks
// what is open, the texts, the play state and the stored settings. Opening a window during play
// pauses it and keeps the state left in previousState; closing goes back to that state. Toggles
// hold a draft that reaches the manager and the store only through the save button. The count
// tests check the list of steps by itself first, then the texts that show those steps over the
// frames.
class WindowsTest : public test::GameScreenFixture {
protected:
  static void click(const std::string& path) { screen(path).getComponent<ui::Button>()->click(); }
  // Changes the toggle alone, as a player would before choosing to save or cancel.
  static void toggle(const std::string& path, bool on) { screen(path).getComponent<ui::Toggle>()->isOn = on; }
  static bool shown(const std::string& path) { return screen(path).activeSelf(); }
};

// The values must be in the store before load(), since the texts are filled while the scene is
// made; no frame is run here.
TEST_F(WindowsTest, CreationClosesEveryWindowAndFillsTheTexts) {
  Prefs::setInt("Coins", 120);
  Prefs::setInt("CurrentLevel", 4);
  Prefs::save();
  load();
  for (const char* window : {"ShopWindow", "SettingsWindow", "LevelEndWindow", "ConfirmationDialog"})
    EXPECT_FALSE(shown(window)) << window;
  EXPECT_FALSE(shown("RestartButton"));
  EXPECT_FALSE(shown("ShopButton/ExclamationImage"));
  EXPECT_FALSE(shown("LevelEndWindow/ShopButton/ExclamationImage"));
  EXPECT_EQ(textAt("Coins/Image/Text"), "120");
  EXPECT_EQ(textAt("LevelImage/LevelText"), "4");
  // The resting text is a bare 0; the plus sign comes with the count.
  EXPECT_EQ(textAt("LevelEndWindow/Coins/EarnedCoins/AmountText"), "0");
}

TEST_F(WindowsTest, TheShopPausesPlayAndClosingItResumes) {
  GameManager& manager = load();
  click("ShopButton");
  EXPECT_TRUE(shown("ShopWindow"));
  EXPECT_EQ(manager.gameState, GameState::Paused);
  // This is the state that closing the shop restores.
  EXPECT_EQ(manager.previousState, GameState::Running);
  manager.closeShopWindow();
  EXPECT_EQ(manager.gameState, GameState::Running);
}

TEST_F(WindowsTest, ClosingTheShopOpenedFromTheSettingsClosesBoth) {
  GameManager& manager = load();
  click("SettingsButton");
  // The shop opens over the settings while play is already paused. Closing must still end in
  // Running, so Paused must not be taken for the state to return to.
  click("SettingsWindow/ShopButton");
  EXPECT_TRUE(shown("ShopWindow"));
  EXPECT_TRUE(shown("SettingsWindow"));
  manager.closeShopWindow();
  EXPECT_FALSE(shown("ShopWindow"));
  EXPECT_FALSE(shown("SettingsWindow"));
  EXPECT_EQ(manager.gameState, GameState::Running);
}

TEST_F(WindowsTest, CancellingTheSettingsChangesNothingAndReopeningShowsTheStoredOnes) {
  GameManager& manager = load();
  click("SettingsButton");
  EXPECT_EQ(manager.gameState, GameState::Paused);
  toggle("SettingsWindow/SoundsToggle", false);
  click("SettingsWindow/CancelButton");
  EXPECT_FALSE(shown("SettingsWindow"));
  EXPECT_EQ(manager.gameState, GameState::Running);
  // The toggle was moved, but without a save the manager keeps its own value.
  EXPECT_TRUE(manager.soundsEnabled());
  // Opening fills the toggles again from the settings in force, which overwrites the position left
  // by the cancelled visit.
  click("SettingsButton");
  EXPECT_TRUE(screen("SettingsWindow/SoundsToggle").getComponent<ui::Toggle>()->isOn);
}

TEST_F(WindowsTest, SavingTheSettingsAtALevelEndStoresThemAndKeepsTheEndedState) {
  GameManager& manager = load();
  for (GameState ended : {GameState::LevelCompleted, GameState::LevelFailed}) {
    // After a level end there is no play to pause, so opening and saving must leave the ended
    // state alone. Turning it into Paused would make isLevelEnded false.
    manager.gameState = ended;
    manager.showSettingsWindow();
    EXPECT_EQ(manager.gameState, ended);
    toggle("SettingsWindow/VibrationToggle", false);
    toggle("SettingsWindow/SoundsToggle", false);
    click("SettingsWindow/SaveButton");
    EXPECT_EQ(manager.gameState, ended);
    EXPECT_FALSE(shown("SettingsWindow"));
    EXPECT_EQ(savedInt("Vibration"), 0);
    EXPECT_EQ(savedInt("Sounds"), 0);
    EXPECT_FALSE(manager.soundsEnabled());
    EXPECT_FALSE(manager.vibrationEnabled());
  }
}

TEST_F(WindowsTest, ANewConfirmationDropsTheEarlierActionsAndButtonsDoNotCloseIt) {
  GameManager& manager = load();
  std::vector<std::string> ran;
  manager.showConfirmationDialog(
      "First?", [&] { ran.push_back("yes 1"); }, [&] { ran.push_back("no 1"); });
  // Shown while the first dialog is still open: the new text and both actions replace the earlier
  // ones instead of adding to them.
  manager.showConfirmationDialog(
      "Second?", [&] { ran.push_back("yes 2"); }, [&] { ran.push_back("no 2"); });
  EXPECT_EQ(textAt("ConfirmationDialog/Image/Text"), "Second?");
  click("ConfirmationDialog/Image/YesButton");
  // Still works after the yes button, because an answer does not close the dialog; whoever opened
  // it has to call closeConfirmationDialog.
  click("ConfirmationDialog/Image/NoButton");
  EXPECT_EQ(ran, (std::vector<std::string>{"yes 2", "no 2"}));
  EXPECT_TRUE(shown("ConfirmationDialog"));
  // Unlike the shop and the settings, the dialog does not pause play.
  EXPECT_EQ(manager.gameState, GameState::Running);
  manager.closeConfirmationDialog();
  EXPECT_FALSE(shown("ConfirmationDialog"));
  EXPECT_EQ(textAt("ConfirmationDialog/Image/Text"), "");
  // Closing drops the actions too, so a click that comes afterwards cannot run an old answer.
  ran.clear();
  click("ConfirmationDialog/Image/YesButton");
  click("ConfirmationDialog/Image/NoButton");
  EXPECT_TRUE(ran.empty());
}

// The message has no answer to give, so its button closes it directly and the text is emptied.
TEST_F(WindowsTest, TheMessageDialogClosesWithItsButton) {
  GameManager& manager = load();
  manager.showMessageDialog("Hello");
  EXPECT_TRUE(shown("MessageDialog"));
  click("MessageDialog/Image/CloseButton");
  EXPECT_FALSE(shown("MessageDialog"));
  EXPECT_EQ(textAt("MessageDialog/Image/Text"), "");
}

// The lists fit a step of a tenth of what is left, rounded down, plus one: 100 left gives 11, then
// 89 left gives 9, which makes 20. The extra one keeps the count moving when less than ten is
// left, so it lands exactly on the target.
TEST(CountingText, StepsShrinkTowardsTheTargetAndNeverCountDown) {
  EXPECT_EQ(countSteps(0, 100), (std::vector<std::int32_t>{11, 20, 29, 37, 44, 50, 56, 61, 65, 69, 73, 76, 79, 82,
                                                           84, 86, 88, 90, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
  EXPECT_EQ(countSteps(0, 25),
            (std::vector<std::int32_t>{3, 6, 8, 10, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
  // A target at or below the start gives no steps at all.
  EXPECT_TRUE(countSteps(100, 50).empty());
  EXPECT_TRUE(countSteps(7, 7).empty());
}

TEST_F(WindowsTest, TheCoinTextCountsUpFrameByFrameAndJumpsDown) {
  GameManager& manager = load();
  manager.addCoins(100);
  manager.updateCoinsTextAnimated();
  // The first step is shown at once, before a frame has run, so the list begins with 11 and not
  // with 0.
  std::vector<std::string> shownTexts{textAt("Coins/Image/Text")};
  for (int frame = 0; frame < 120; ++frame) {
    world.frame();
    // A value may stay for several frames, so only changes are noted. The 27 entries match the
    // steps from 0 to 100, which also shows that none is skipped.
    if (shownTexts.back() != textAt("Coins/Image/Text")) shownTexts.push_back(textAt("Coins/Image/Text"));
  }
  EXPECT_EQ(shownTexts.size(), 27u);
  EXPECT_EQ(shownTexts.front(), "11");
  EXPECT_EQ(shownTexts.back(), "100");
  manager.spendCoins(50);
  // From 100 down to 50 there are no steps to show, so the new amount is written at once without a
  // frame.
  manager.updateCoinsTextAnimated();
  EXPECT_EQ(textAt("Coins/Image/Text"), "50");
}

TEST_F(WindowsTest, TheEarnedTextCountsWithAPlusSign) {
  GameManager& manager = load();
  manager.addEarnedCoins(25);
  manager.updateEarnedTextAnimated();
  EXPECT_EQ(textAt("LevelEndWindow/Coins/EarnedCoins/AmountText"), "+3");
  // Enough frames for the 15 steps that remain after +3.
  world.frames(90);
  EXPECT_EQ(textAt("LevelEndWindow/Coins/EarnedCoins/AmountText"), "+25");
}

// A platform and the pages that rating must open on it; an empty list means none.
struct RateCase {
  DevicePlatform platform;
  std::vector<std::string> opened;
};

TEST_F(WindowsTest, RatingOpensTheStorePageWhereThereIsOneAndCountsAsRatedEverywhere) {
  const RateCase cases[] = {
      {DevicePlatform::Android, {"market://details?id=com.brimhollow.game"}},
      {DevicePlatform::ApplePhone, {"https://apps.apple.com/app/brimhollow/id0000000000"}},
      {DevicePlatform::Linux, {}},
  };
  for (const RateCase& c : cases) {
    Prefs::setInt("UserRatedGame", 0);
    GameManager& manager = load();
    auto& device = *world.engine().findSystem<DeviceSystem>()->backendAs<RecordingDevice>();
    // The recorder keeps the pages opened in earlier cases, so only those added after this mark
    // are compared.
    const std::size_t before = device.urls().size();
    Device::setPlatform(c.platform);
    manager.rateGame();
    // Ends the override straight after the call, so the next case loads its scene on the real
    // platform.
    Device::setPlatform(std::nullopt);
    EXPECT_EQ(std::vector<std::string>(device.urls().begin() + before, device.urls().end()), c.opened);
    EXPECT_EQ(manager.userRatedGame, 1);
    // Checked for Linux as well: with no page to open, the rating is still stored and the button
    // goes away.
    EXPECT_EQ(savedInt("UserRatedGame"), 1);
    EXPECT_FALSE(shown("LevelEndWindow/RateButton"));
  }
}

}  // namespace
}  // namespace bh::flow
