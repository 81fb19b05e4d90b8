// The game screen as a script sees it from an empty data folder.
#include <gtest/gtest.h>

#include <string>

#include "Command.h"

namespace bh {
namespace {

// What the binary prints running `script` on a fresh data folder, and whether it exited with 0.
std::string runScript(const std::string& script, bool& exitedWell) {
  const test::CommandOutcome outcome = test::runScriptOnFreshData(BRIMHOLLOW_BINARY, script);
  exitedWell = outcome.exitCode == 0;
  return outcome.output;
}

TEST(GameScreenBinary, AFreshGameRunsAtLevelOneWithTheStartButtonsHidden) {
  bool exitedWell = false;
  const std::string output = runScript(
      "load Game\nframes 2\nget GameManager.gameState\npref int LevelUnlocked_1\nui Canvas/ShopButton\n", exitedWell);
  EXPECT_TRUE(exitedWell) << output;
  EXPECT_NE(output.find("\nGameManager.gameState=Running\n"), std::string::npos) << output;
  EXPECT_NE(output.find("\npref LevelUnlocked_1=1\n"), std::string::npos) << output;
  EXPECT_NE(output.find("\nui Canvas/ShopButton active=0"), std::string::npos) << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

// A level end driven by name, as the levels will drive it: the cleared window, the ad policy, and a
// failure that cannot cross it.
TEST(GameScreenBinary, AClearDrivenByNameOpensTheWindowAndIgnoresALateFailure) {
  bool exitedWell = false;
  const std::string output = runScript(
      "load Game\nframes 2\ncall GameManager.OnLevelCompletedAnimation\nget GameManager.gameState\n"
      "advance 2.1\nget GameManager.gameState\ncall GameManager.OnLevelFailedAnimation\n"
      "get GameManager.gameState\npref int AdsCounter\n",
      exitedWell);
  EXPECT_TRUE(exitedWell) << output;
  EXPECT_NE(output.find("GameManager.gameState=LevelCompletedAnimation\n"), std::string::npos) << output;
  const std::size_t completed = output.find("GameManager.gameState=LevelCompleted\n");
  ASSERT_NE(completed, std::string::npos) << output;
  EXPECT_NE(output.find("GameManager.gameState=LevelCompleted\n", completed + 1), std::string::npos) << output;
  EXPECT_NE(output.find("[info] Level Completed"), std::string::npos) << output;
  EXPECT_NE(output.find("\npref AdsCounter=1\n"), std::string::npos) << output;  // a banner, not an interstitial
}

}  // namespace
}  // namespace bh
