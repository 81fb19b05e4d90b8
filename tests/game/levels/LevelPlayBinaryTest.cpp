// Level 1 cleared through the automation host from an empty data folder: a press at each zombie,
// the cleared window, the coins and the next level saved, and Next playing level 2.
#include <gtest/gtest.h>

#include <string>

#include "Command.h"

namespace bh {
namespace {

TEST(LevelPlayBinary, PressesAtTheZombiesClearLevelOneAndNextPlaysLevelTwo) {
  std::string script = "load Game\nframes 2\n";
  for (int zombie = 0; zombie < 3; ++zombie) script += "tap_type ZombieAI\nadvance 1.6\n";
  script +=
      "count ZombieAI\nadvance 3\nget GameManager.gameState\nui Canvas/LevelEndWindow/TitleText\n"
      "pref int Coins\npref int CurrentLevel\nclick Canvas/LevelEndWindow/NextLevelButton\nframes 2\n"
      "get Game.levelToLoad\n";
  const test::CommandOutcome outcome = test::runScriptOnFreshData(BRIMHOLLOW_BINARY, script);
  const std::string& output = outcome.output;

  EXPECT_EQ(outcome.exitCode, 0) << output;
  for (const char* expected :
       {"\ncount ZombieAI=0\n", "\nGameManager.gameState=LevelCompleted\n", "<color=#00ff88ff>CLEARED!</color>",
        "\npref Coins=30\n", "\npref CurrentLevel=2\n", "[info] Playing level: 2\n", "\nGame.levelToLoad=2\n"})
    EXPECT_NE(output.find(expected), std::string::npos) << expected << " not in\n" << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

}  // namespace
}  // namespace bh
