// The game binary end to end: bad command lines, script files, scenes and saves each print their
// error and exit with their code (0 fine, 1 the game could not run, 2 bad usage or a bad script),
// never an abort and never a wait.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Command.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

using Outcome = test::CommandOutcome;

// Each test starts the real binary as a child process and sees only its output and exit code.
// Everything it reads or writes by way of this fixture lies in one folder per test.
class HostBinaryTest : public ::testing::Test {
protected:
  // The old folder goes first because mkfifo fails on a path that already exists. The plain file
  // and the fifo stand ready for the cases that pass them where a folder or a script is expected.
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::ofstream(folder / "plain-file") << "not a folder";
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The binary with `arguments`, the script text on stdin. `timeout` turns a hang into a failure.
  Outcome run(const std::string& arguments, const std::string& script = "", const std::string& environment = "") {
    const fs::path input = folder / "stdin.script";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the command reads it. An empty script still gives an empty file, so `--script -`
    // meets the end of its input instead of waiting on a terminal.
    std::ofstream(input, std::ios::binary) << script;
    // The environment text must end in a space, since it stands directly before `timeout`. A run
    // that is cut off exits with 124, which matches no code expected here. The arguments are
    // joined unquoted, so a path in them must hold no spaces.
    const std::string command =
        environment + "timeout 60 " + std::string(BRIMHOLLOW_BINARY) + " " + arguments + " < " + input.string();
    return test::runCommand(command);
  }
  // The window test cuts the leading "--demo " off this text by its length, so that flag has to
  // stay first.
  std::string scripted() const {
    return "--demo --script - --assets " + std::string(BRIMHOLLOW_HOST_FIXTURES) + " --data-dir " +
           (folder / "data").string();
  }

  // The test name and the process id keep tests that run at the same time out of each other's
  // folders. GoogleTest builds a new fixture object for each test while that test is current, so
  // the name can be read in this initializer.
  const fs::path folder =
      fs::temp_directory_path() /
      ("brimhollow-binary-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
};

// The whole output is compared, so the log line has to appear between the two echoes, in the order
// of the script. In the second run "after" is still printed: a bad line does not stop the script,
// it only turns the exit code into 2.
TEST_F(HostBinaryTest, PrintsLogLinesInOrderAndExitsWithTheScriptsVerdict) {
  Outcome good = run(scripted() + " --seed 7", "echo before\ncall DemoSpinner.report\necho after\n");
  EXPECT_EQ(good.output, "before\n[info] Demo spinner at 0 degrees\nafter\n");
  EXPECT_EQ(good.exitCode, 0);
  Outcome bad = run(scripted(), "nonsense\necho after\n");
  EXPECT_EQ(bad.output, "[error] script line 1: unknown command \"nonsense\" (help lists them)\nafter\n");
  EXPECT_EQ(bad.exitCode, 2);
}

// A script file that uses every command; it also seeds the script fuzzer.
TEST_F(HostBinaryTest, RunsAScriptFileOfEveryCommand) {
  // The expected text is read whole and compared exactly, so a change to what a command prints
  // needs the same change in tour.expected.
  const std::string scripts = std::string(BRIMHOLLOW_HOST_FIXTURES) + "/scripts/";
  std::ifstream expected(scripts + "tour.expected");
  std::stringstream text;
  text << expected.rdbuf();
  Outcome tour = run("--demo --script " + scripts + "tour.script --assets " + BRIMHOLLOW_HOST_FIXTURES +
                     " --data-dir " + (folder / "data").string() + " --seed 7");
  EXPECT_EQ(tour.output, text.str());
  EXPECT_EQ(tour.exitCode, 0);
}

TEST_F(HostBinaryTest, EachBadInputPrintsItsErrorAndExitsWithItsCode) {
  // The data text starts with a space so that it can be appended to any argument list.
  const std::string fixtures = BRIMHOLLOW_HOST_FIXTURES, data = " --data-dir " + (folder / "data").string();
  struct Case {
    std::string arguments;
    std::string script;
    std::string expected;  // a line of the output
    int exitCode;
  };
  // Each row is one run, and its expected text must be a complete line without the newline. The
  // limit of 216000 frames is an hour at 60 frames a second, and 216001 is the first count
  // refused. A long value is quoted in 40 characters: the opening quote, 36 brackets and three
  // dots. The fifo and /dev/zero must be refused before they are read, since opening a fifo
  // without a writer blocks and /dev/zero never ends; either would run into the timeout.
  const Case cases[] = {
      // Scripts.
      {scripted(), "call Toggle.setIsOn 99999999999\n",
       "[error] script line 1: Toggle.setIsOn: expected a 32-bit integer, got \"99999999999\"", 2},
      {scripted(), "frames 216001\n", "[error] script line 1: a line runs at most 216000 frames, not \"216001\"", 2},
      {scripted(), "advance 1e30\n",
       "[error] script line 1: a line runs at most 216000 frames; advancing 1e+30 s at time scale 1 takes more", 2},
      {scripted(), "set DemoSpinner.degreesPerSecond " + std::string(300000, '[') + "\n",
       "[error] script line 1: DemoSpinner.degreesPerSecond: expected a number, got string \"" + std::string(36, '[') +
           "...",
       2},
      {"--script " + folder.string() + data, "",
       "[error] Cannot open the script " + folder.string() + ": not a regular file", 2},
      {"--script " + (folder / "fifo").string() + data, "",
       "[error] Cannot open the script " + (folder / "fifo").string() + ": not a regular file", 2},
      {"--script /dev/zero" + data, "", "[error] Cannot open the script /dev/zero: not a regular file", 2},
      {"--script " + (folder / "missing.script").string() + data, "",
       "[error] Cannot open the script " + (folder / "missing.script").string() + ": no such file", 2},
      // A save that cannot happen: the data folder would be inside a file.
      {"--demo --script - --assets " + fixtures + " --data-dir " + (folder / "plain-file" / "data").string(),
       "setpref int Coins 5\n",
       "[error] script line 1: Coins was set but not saved: the folder " + (folder / "plain-file" / "data").string() +
           " cannot be created (Not a directory)",
       2},
      // Assets.
      {"--demo --script - --assets " + fixtures + "/broken" + data, "echo never\n",
       "[error] Scene 'Demo' refused: scenes/Demo.json: at /objects/0/layer: expected a layer from 0 to 31", 1},
      {"--script - --assets " + (folder / "nowhere").string() + data, "",
       "--assets: " + (folder / "nowhere").string() + " is not a folder", 2},
      {"--script - --assets " + (folder / "plain-file").string() + data, "",
       "--assets: " + (folder / "plain-file").string() + " is not a folder", 2},
      // The command line itself.
      {"--bogus", "", "The following argument was not expected: --bogus", 2},
      {"--seed x", "", "--seed: expected a whole number from -2^63 to 2^63 - 1, got x", 2},
      {"--seed 99999999999999999999", "",
       "--seed: expected a whole number from -2^63 to 2^63 - 1, got 99999999999999999999", 2},
      {"--headless --seconds nan", "", "--seconds: expected a finite number of seconds, 0 or more, got nan", 2},
      {"--headless --seconds inf", "", "--seconds: expected a finite number of seconds, 0 or more, got inf", 2},
      {"--at -1", "", "--at: expected a finite number of seconds, 0 or more, got -1", 2},
      {"--script", "", "--script: 1 required TEXT missing", 2},
      {"--headless --screenshot shot.png", "",
       "--screenshot needs the window; it cannot be combined with --headless or --script", 2},
      {"--window", "", "--window goes with --script", 2},
      {"--seeds 3", "", "--seeds goes with --validate-levels", 2},
      {"--validate-levels --seeds 0", "", "--seeds: Value 0 not in range 1 to 1000", 2},
      {"--validate-levels --script -", "",
       "--validate-levels runs by itself; it cannot be combined with --script, --screenshot, --demo, --bot, "
       "--record or --replay",
       2},
      {"--validate-levels --record run.json", "",
       "--validate-levels runs by itself; it cannot be combined with --script, --screenshot, --demo, --bot, "
       "--record or --replay",
       2},
      {"--blockmelt --demo", "",
       "--blockmelt runs its own scenes; it cannot be combined with --demo, --bot or --validate-levels", 2},
      {"--blockmelt --validate-levels", "",
       "--blockmelt runs its own scenes; it cannot be combined with --demo, --bot or --validate-levels", 2},
      {"--blockmelt --effects", "", "--blockmelt and --effects cannot be combined: each runs its own scenes", 2},
      {"--replay run.json --blockmelt", "",
       "--replay takes only --data-dir and --assets: the record holds the rest of the run", 2},
      {"--script - --window --headless", "", "--window cannot be combined with --headless", 2},
      {"--script - --window --screenshot shot.png", "",
       "--screenshot cannot be combined with --script; the script's `screenshot` lines take them", 2},
      {scripted(), "screenshot shot.png\n",
       "[error] script line 1: screenshots need the window: run the script with --window", 2},
      // The effects viewer: its own first scene, and refused beside the missile game's own runs.
      {"--effects --script -" + data, "scene\n", "scene=effects/Viewer index=0", 0},
      {"--effects --demo", "",
       "--effects runs its own scenes; it cannot be combined with --demo, --bot or --validate-levels", 2},
      {"--effects --bot", "",
       "--effects runs its own scenes; it cannot be combined with --demo, --bot or --validate-levels", 2},
      {"--effects --validate-levels", "",
       "--effects runs its own scenes; it cannot be combined with --demo, --bot or --validate-levels", 2},
      {"--replay run.json --effects", "",
       "--replay takes only --data-dir and --assets: the record holds the rest of the run", 2},
      {"--help", "", "Exit codes: 0 success, 1 the game could not run (bad assets, an unexpected failure),", 0},
      {"--demo --headless --seconds 0.1 --assets " + fixtures + data, "",
       "[info] Running headless: no window and no sound; press Ctrl+C to stop", 0},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.arguments, c.script);
    // The newlines on both sides make the text match a whole line, and the one put before the
    // output lets its first line match too. Other lines may surround it. Both checks are EXPECTs,
    // so one failing row does not hide the rows after it.
    EXPECT_NE(("\n" + outcome.output).find("\n" + c.expected + "\n"), std::string::npos)
        << c.arguments << "\n  printed: " << outcome.output.substr(0, 2000);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments << "\n  printed: " << outcome.output.substr(0, 2000);
  }
}

// A window driven by a script: `screen` resizes it and `screenshot` writes what it shows.
TEST_F(HostBinaryTest, AScriptInAWindowResizesItAndPhotographsIt) {
#ifdef __SANITIZE_ADDRESS__
  // The skip returns from the test body at once, so under the address sanitizer the rest is
  // compiled but not run.
  GTEST_SKIP() << "the GL driver keeps allocations past unloading, which the leak checker reports";
#endif
  const fs::path shot = folder / "shot.png";
  // Without a DISPLAY variable SDL is told to use its offscreen driver; with one, the prefix is
  // empty and SDL chooses for itself.
  const std::string display = std::getenv("DISPLAY") ? "" : "SDL_VIDEODRIVER=offscreen ";
  // The "--demo " that scripted() starts with is cut off because it is already given before
  // --window, so the flag appears once.
  Outcome outcome = run("--demo --window " + scripted().substr(std::string("--demo ").size()),
                        "frames 2\nscreen 320 200\nframes 2\nscreenshot " + shot.string() + "\n", display);
  // Exit code 1 means the game could not run, which is taken here as a machine without a usable
  // window. A script error gives 2 and still fails on the next line.
  if (outcome.exitCode == 1) GTEST_SKIP() << "no window here: " << outcome.output.substr(0, 300);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  std::ifstream png(shot, std::ios::binary);
  // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type.
  // The width therefore starts at byte 16 and the height at byte 20, and 24 bytes reach just past
  // both.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // A missing file or one shorter than 24 bytes leaves the stream failed, so the sizes are not
  // read from a half-filled header.
  ASSERT_TRUE(png) << outcome.output;
  // PNG stores the most significant byte first. A width of 320 is the bytes 0, 0, 1, 64, and 1 <<
  // 8 | 64 gives 320 again.
  const auto bigEndian = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(bigEndian(16), 320);
  EXPECT_EQ(bigEndian(20), 200);
}

}  // namespace
}  // namespace bh
