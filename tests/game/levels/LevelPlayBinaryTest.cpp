// Level 1 cleared through the automation host from an empty data folder: a press at each zombie,
// the cleared window, the coins and the next level saved, and Next playing level 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace bh {
namespace {

TEST(LevelPlayBinary, PressesAtTheZombiesClearLevelOneAndNextPlaysLevelTwo) {
  const auto folder = std::filesystem::temp_directory_path() / ("brimhollow-level-one-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string script = "load Game\nframes 2\n";
  for (int zombie = 0; zombie < 3; ++zombie) script += "tap_type ZombieAI\nadvance 1.6\n";
  script +=
      "count ZombieAI\nadvance 3\nget GameManager.gameState\nui Canvas/LevelEndWindow/TitleText\n"
      "pref int Coins\npref int CurrentLevel\nclick Canvas/LevelEndWindow/NextLevelButton\nframes 2\n"
      "get Game.levelToLoad\n";
  std::ofstream(folder / "run.script") << script;
  const std::string command = "timeout 60 " + std::string(BRIMHOLLOW_BINARY) + " --script " +
                              (folder / "run.script").string() + " --data-dir " + (folder / "data").string() + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  const int status = ::pclose(pipe);
  std::filesystem::remove_all(folder);

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  for (const char* expected :
       {"\ncount ZombieAI=0\n", "\nGameManager.gameState=LevelCompleted\n", "<color=#00ff88ff>CLEARED!</color>",
        "\npref Coins=30\n", "\npref CurrentLevel=2\n", "[info] Playing level: 2\n", "\nGame.levelToLoad=2\n"})
    EXPECT_NE(output.find(expected), std::string::npos) << expected << " not in\n" << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

}  // namespace
}  // namespace bh
