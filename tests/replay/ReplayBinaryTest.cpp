// Recording and replaying through the game binary: a scripted run that clears level 1 by presses
// replays to the same log lines, coins, level and saved preferences, whatever the player's own data
// folder holds; a replay that drifts says so; a record of another build or asset set, and damaged
// files, are refused with one line and exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Command.h"

namespace bh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Outcome = test::CommandOutcome;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The engine's lines ("[info] ...") of an output, without the lines only one of the two runs writes:
// what was recorded or replayed (the file, the verdict), and the window's own (its sound device, the
// screenshot).
std::vector<std::string> gameLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[", 0) != 0) continue;
    if (line.rfind("[info] Recorded ", 0) == 0 || line.rfind("[info] Replayed ", 0) == 0 ||
        line.rfind("[info] The replay ended", 0) == 0 || line.rfind("[warning] No sound:", 0) == 0 ||
        line.rfind("[info] Screenshot written", 0) == 0)
      continue;
    lines.push_back(line);
  }
  return lines;
}

// Level 1 from the start-up screen: the ad network's start loads the game screen, then a press at each
// zombie, a key, and the screen turned to a phone's size before the last press.
const char* const clearLevelOne =
    "advance 1.5\nframes 2\ntap_type ZombieAI\nadvance 1.6\ntap_type ZombieAI\nadvance 1.6\nkey Space\n"
    "screen 540 960\nframes 1\ntap_type ZombieAI\nadvance 1.6\nadvance 3\n"
    "get GameManager.gameState\npref int Coins\npref int CurrentLevel\n";

class ReplayBinaryTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder / "player");
  }
  void TearDown() override { fs::remove_all(folder); }

  Outcome run(const std::string& arguments, const std::string& environment = "") {
    return test::runCommand(environment + " timeout 120 " + std::string(BRIMHOLLOW_BINARY) + " " + arguments +
                            " </dev/null");
  }

  // Records the script from a data folder that already holds some progress.
  Outcome record(const std::string& script) {
    std::ofstream(folder / "player" / "prefs.json") << R"({"int": {"Coins": 100, "Sounds": 1}, "float": {}})";
    std::ofstream(folder / "run.script") << script;
    return run("--script " + (folder / "run.script").string() + " --data-dir " + (folder / "player").string() +
               " --record " + recordFile().string());
  }
  Outcome replay(const fs::path& file, const std::string& more = "") {
    return run("--replay " + file.string() + " " + more);
  }
  fs::path recordFile() const { return folder / "run.json"; }
  void writeRecord(const json& record, const fs::path& file) const { std::ofstream(file) << record.dump(); }

  const fs::path folder =
      fs::temp_directory_path() /
      ("brimhollow-replay-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
};

TEST_F(ReplayBinaryTest, LevelOneClearedByPressesReplaysToTheSameLogCoinsLevelAndPreferences) {
  const Outcome recorded = record(clearLevelOne);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  for (const char* expected : {"GameManager.gameState=LevelCompleted\n", "pref Coins=130\n", "pref CurrentLevel=2\n",
                               "[info] Level Completed\n"})
    ASSERT_NE(recorded.output.find(expected), std::string::npos) << expected << " not in\n" << recorded.output;

  // The player's own folder now holds other progress; the replay must not read it.
  std::ofstream(folder / "player" / "prefs.json") << R"({"int": {"Coins": 999, "CurrentLevel": 7}, "float": {}})";
  const Outcome replayed = replay(recordFile(), "--data-dir " + (folder / "replayed").string());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("Coins 130, CurrentLevel 2"), std::string::npos) << replayed.output;
  EXPECT_NE(replayed.output.find("[info] The replay ended as recorded"), std::string::npos) << replayed.output;
  const auto lines = gameLines(recorded.output);
  EXPECT_GT(lines.size(), 10u);
  EXPECT_EQ(gameLines(replayed.output), lines);
  const json recordedPrefs = json::parse(readFile(folder / "run.json"))["end"]["prefs"];
  EXPECT_EQ(recordedPrefs["int"]["Coins"], 130);
  EXPECT_EQ(json::parse(readFile(folder / "replayed" / "prefs.json")), recordedPrefs);

  // Without --data-dir the replay plays in a folder of its own, whatever $BRIMHOLLOW_DATA_DIR holds.
  const Outcome again = run("--replay " + recordFile().string(), "BRIMHOLLOW_DATA_DIR=" + (folder / "player").string());
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(gameLines(again.output), lines);
}

// The autoplayer's presses are input like a player's: two levels it plays replay to the same end.
TEST_F(ReplayBinaryTest, LevelsTheAutoplayerPlaysReplayToTheSameEnd) {
  const Outcome recorded = record("bot on\nadvance 16\npref int CurrentLevel\n");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  ASSERT_NE(recorded.output.find("[info] Level Completed\n"), std::string::npos) << recorded.output;
  const Outcome replayed = replay(recordFile());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("[info] The replay ended as recorded"), std::string::npos) << replayed.output;
  EXPECT_EQ(gameLines(replayed.output), gameLines(recorded.output));
}

// In the window: a scripted run at the window's own size, and the player's frame loop (its SDL input,
// the window's ads waiting for their close button) until a screenshot ends it.
TEST_F(ReplayBinaryTest, RunsRecordedInTheWindowReplayHeadlessToTheSameEnd) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the GL driver keeps allocations past unloading, which the leak checker reports";
#endif
  const std::string display = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen";
  std::ofstream(folder / "run.script") << clearLevelOne;
  const Outcome scripted = run("--window --script " + (folder / "run.script").string() + " --data-dir " +
                                   (folder / "player").string() + " --record " + recordFile().string(),
                               display);
  if (scripted.exitCode == 1) GTEST_SKIP() << "no window here: " << scripted.output.substr(0, 300);
  ASSERT_EQ(scripted.exitCode, 0) << scripted.output;
  EXPECT_EQ(json::parse(readFile(recordFile()))["screen"], json::array({540, 960}));
  const Outcome replayed = replay(recordFile());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("Coins 30, CurrentLevel 2"), std::string::npos) << replayed.output;
  EXPECT_EQ(gameLines(replayed.output), gameLines(scripted.output));

  const fs::path played = folder / "played.json";
  const Outcome window = run("--screenshot " + (folder / "shot.png").string() + " --at 3 --data-dir " +
                                 (folder / "second").string() + " --record " + played.string(),
                             display);
  ASSERT_EQ(window.exitCode, 0) << window.output;
  EXPECT_EQ(json::parse(readFile(played))["adsCloseThemselves"], false);
  EXPECT_EQ(json::parse(readFile(played))["end"]["frames"], 180);
  const Outcome replayedWindow = replay(played);
  EXPECT_EQ(replayedWindow.exitCode, 0) << replayedWindow.output;
  EXPECT_NE(replayedWindow.output.find("[info] Playing level: 1"), std::string::npos) << replayedWindow.output;
  EXPECT_EQ(gameLines(replayedWindow.output), gameLines(window.output));
}

TEST_F(ReplayBinaryTest, AReplayThatDriftsFromItsRecordingSaysHowAndExitsWithThree) {
  ASSERT_EQ(record(clearLevelOne).exitCode, 0);
  json file = json::parse(readFile(recordFile()));
  // The last press goes to the sky: that zombie lives, the level is not cleared.
  for (auto& entry : file["input"])
    if (entry.contains("fingers") && entry["frame"] == file["input"].back()["frame"].get<int>() - 1)
      entry["fingers"][0][2] = 1900;
  const fs::path drifted = folder / "drifted.json";
  writeRecord(file, drifted);
  const Outcome replayed = replay(drifted);
  EXPECT_EQ(replayed.exitCode, 3) << replayed.output;
  EXPECT_NE(replayed.output.find("[error] The replay ended differently from its recording: the log ("),
            std::string::npos)
      << replayed.output;
  EXPECT_NE(replayed.output.find("Coins 100 (recorded: 130)"), std::string::npos) << replayed.output;
}

TEST_F(ReplayBinaryTest, ARecordOfAnotherBuildOrAssetSetIsRefusedNamingBoth) {
  ASSERT_EQ(record("advance 1\n").exitCode, 0);
  json file = json::parse(readFile(recordFile()));
  const std::string build = file["build"];
  file["build"] = "0.0.9 0123abcd, assets 0000000000000000";
  const fs::path other = folder / "other.json";
  writeRecord(file, other);
  const Outcome refused = replay(other);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.output, "[error] Cannot replay " + other.string() +
                                ": it was recorded by build \"0.0.9 0123abcd, assets 0000000000000000\", and this is "
                                "build \"" +
                                build + "\"\n");

  // The same code with one level changed is another build too.
  const fs::path assets = folder / "assets";
  fs::copy(BRIMHOLLOW_ASSET_DIR, assets, fs::copy_options::recursive);
  std::ofstream(assets / "templates" / "levels" / "level1.json", std::ios::app) << "\n";
  const Outcome changed = replay(recordFile(), "--assets " + assets.string());
  EXPECT_EQ(changed.exitCode, 2);
  EXPECT_NE(changed.output.find("and this is build"), std::string::npos) << changed.output;
  EXPECT_EQ(changed.output.find(build), changed.output.find("recorded by build \"") + 19) << changed.output;
  EXPECT_EQ(std::count(changed.output.begin(), changed.output.end(), '\n'), 1) << changed.output;
}

TEST_F(ReplayBinaryTest, BadFilesAndBadCommandLinesAreRefusedWithOneLineAndCodeTwo) {
  ASSERT_EQ(record("advance 0.2\n").exitCode, 0);
  const std::string good = readFile(recordFile());
  std::ofstream(folder / "truncated.json") << good.substr(0, good.size() / 2);
  std::ofstream(folder / "empty.json");
  std::ofstream(folder / "binary.json") << std::string(
      "\x7f"
      "ELF\0\0\x01",
      7);
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_directories(folder / "full");
  std::ofstream(folder / "full" / "prefs.json") << "{}";
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::string replaying = "--replay " + (folder / "run.json").string();
  const std::vector<Case> cases = {
      {"--replay " + (folder / "missing.json").string(), "missing.json: no such file"},
      {"--replay " + folder.string(), ": not a regular file"},
      {"--replay " + (folder / "fifo").string(), "fifo: not a regular file"},
      {"--replay " + (folder / "truncated.json").string(), "truncated.json: the file is damaged: not JSON (byte"},
      {"--replay " + (folder / "empty.json").string(), "empty.json: the file is damaged: not JSON (byte 1)"},
      {"--replay " + (folder / "binary.json").string(), "binary.json: the file is damaged: not JSON (byte 1)"},
      {replaying + " --data-dir " + (folder / "full").string(), "is not a new or empty folder"},
      {replaying + " --script -", "--replay takes only --data-dir and --assets"},
      {replaying + " --seed 5", "--replay takes only --data-dir and --assets"},
      {replaying + " --bot", "--replay takes only --data-dir and --assets"},
      {replaying + " --record " + (folder / "again.json").string(), "--replay cannot be combined with --record"},
      {"--headless --record " + (folder / "again.json").string(), "--record headless needs --script or --seconds"},
      {"--script - --record " + folder.string(), "--record: " + folder.string() + " is not a regular file"},
      {"--script - --record " + (folder / "no" / "such" / "again.json").string(), "cannot be written: "},
  };
  for (const Case& bad : cases) {
    const Outcome outcome = run(bad.arguments);
    EXPECT_EQ(outcome.exitCode, 2) << bad.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(bad.message), std::string::npos) << bad.arguments << "\n" << outcome.output;
  }
  EXPECT_FALSE(fs::exists(folder / "again.json"));
}

TEST_F(ReplayBinaryTest, ARecordedScriptCannotChangeTheGamePastItsInput) {
  const Outcome recorded = record("advance 1.5\nset GameManager.coins 5\nclick Canvas/ShopButton\nframes 1\n");
  EXPECT_EQ(recorded.exitCode, 2) << recorded.output;
  EXPECT_NE(recorded.output.find("[error] script line 2: set changes the game past its input"), std::string::npos)
      << recorded.output;
  EXPECT_NE(recorded.output.find("[error] script line 3: click changes the game past its input"), std::string::npos)
      << recorded.output;
  // What ran is still recorded, and replays.
  EXPECT_EQ(replay(recordFile()).exitCode, 0);
}

// A record named without a folder is written to the current one, and says so.
TEST_F(ReplayBinaryTest, ARecordNamedWithoutAFolderIsWrittenWhereTheGameRuns) {
  std::ofstream(folder / "run.script") << "frames 3\n";
  const Outcome recorded =
      test::runCommand("cd " + folder.string() + " && timeout 120 " + std::string(BRIMHOLLOW_BINARY) +
                       " --script run.script --data-dir player" + " --record bare.json </dev/null");
  EXPECT_EQ(recorded.exitCode, 0) << recorded.output;
  EXPECT_EQ(recorded.output.find("was not written"), std::string::npos) << recorded.output;
  ASSERT_TRUE(fs::exists(folder / "bare.json")) << recorded.output;
  EXPECT_EQ(replay(folder / "bare.json").exitCode, 0);
}

}  // namespace
}  // namespace bh
