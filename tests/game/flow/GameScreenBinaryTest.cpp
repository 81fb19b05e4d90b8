// The game screen as a script sees it from an empty data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace bh {
namespace {

TEST(GameScreenBinary, AFreshGameRunsAtLevelOneWithTheStartButtonsHidden) {
  const auto folder = std::filesystem::temp_directory_path() / ("brimhollow-screen-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "run.script") << "load Game\nframes 2\nget GameManager.gameState\n"
                                          "pref int LevelUnlocked_1\nui Canvas/ShopButton\n";
  const std::string command = "timeout 60 " + std::string(BRIMHOLLOW_BINARY) + " --script " +
                              (folder / "run.script").string() + " --data-dir " + (folder / "data").string() + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  const int status = ::pclose(pipe);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("\nGameManager.gameState=Running\n"), std::string::npos) << output;
  EXPECT_NE(output.find("\npref LevelUnlocked_1=1\n"), std::string::npos) << output;
  EXPECT_NE(output.find("\nui Canvas/ShopButton active=0"), std::string::npos) << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

}  // namespace
}  // namespace bh
