// The game binary from its start-up screen: the play button, the app-open attempts while it waits,
// and the game screen after it, as a script sees them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Command.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

class StartupBinaryTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  // The output lines of the binary running `script` from the start-up screen.
  std::vector<std::string> run(const std::string& script) {
    std::ofstream(folder / "run.script") << script;
    const std::string command = "timeout 60 " + std::string(BRIMHOLLOW_BINARY) + " --script " +
                                (folder / "run.script").string() + " --data-dir " + (folder / "data").string();
    const test::CommandOutcome outcome = test::runCommand(command);
    const std::string& output = outcome.output;
    exitCode = outcome.exitCode;
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }
  static long count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  const fs::path folder = fs::temp_directory_path() / ("brimhollow-startup-" + std::to_string(::getpid()));
  int exitCode = -1;
};

TEST_F(StartupBinaryTest, ThePlayButtonLeadsToTheGameWhileTheAppOpenAdIsTried) {
  // The initialiser would load the game at 0.5 s on its own; slow it so the play button's path shows.
  fs::create_directories(folder / "data");
  std::ofstream(folder / "data" / "ads.json") << R"({"initLatencySeconds": 30})";
  const auto lines = run("load Startup\nclick Canvas/PlayButton\nadvance 2.1\nscene\n");
  EXPECT_EQ(exitCode, 0) << joined(lines);
  EXPECT_EQ(count(lines, "scene=Game index=1"), 1) << joined(lines);
  EXPECT_GE(count(lines, "[info] Showing Ad"), 2) << joined(lines);
  EXPECT_GE(count(lines, "[error] App open ad is not ready yet."), 1) << joined(lines);
  EXPECT_EQ(count(lines, "[info] Showing app open ad."), 1) << joined(lines);
  // Once at start, once for the scene the script loads again.
  EXPECT_EQ(count(lines, "[info] Loading the app open ad."), 2) << joined(lines);
}

TEST_F(StartupBinaryTest, TheSdkAloneLoadsTheGameOnceItIsReady) {
  const auto lines = run("frames 20\nscene\nadvance 0.5\nscene\n");
  EXPECT_EQ(exitCode, 0) << joined(lines);
  EXPECT_EQ(count(lines, "scene=Startup index=0"), 1) << joined(lines);
  EXPECT_EQ(count(lines, "[info] Initialization complete."), 1) << joined(lines);
  EXPECT_EQ(count(lines, "scene=Game index=1"), 1) << joined(lines);
  EXPECT_TRUE(fs::exists(folder / "data" / "ads.json"));
}

}  // namespace
}  // namespace bh
