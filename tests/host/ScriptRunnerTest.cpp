// The automation host's commands, run in-process against a test world, and the real binary end to end.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "TestWorld.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"

namespace bh {
namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Prefs::install(PreferenceStore::inMemory());
    ASSERT_TRUE(world.scenes().loadNow("Demo"));
  }
  // Runs the lines and returns what the script printed (log lines are captured separately).
  std::string run(const std::string& script) {
    std::istringstream input(script);
    output.str("");
    exitCode = runner.run(input);
    return output.str();
  }

  test::TestWorld world{{"Demo"}, BRIMHOLLOW_HOST_FIXTURES};
  std::ostringstream output;
  ScriptRunner runner{world.engine(), world.scenes(), world.input(), output};
  int exitCode = -1;
};

TEST_F(ScriptRunnerTest, ReadsAndWritesFieldsScenesAndPreferences) {
  EXPECT_EQ(run("scene\n"
                "get DemoSpinner.degreesPerSecond\n"
                "set DemoSpinner.degreesPerSecond 12.5\n"
                "get DemoSpinner.degreesPerSecond   # comment\n"
                "count Button\n"
                "pref int Coins\n"
                "setpref int Coins 40\n"
                "pref int Coins\n"
                "pref float Coins\n"
                "echo done  here\n"),
            "scene=Demo index=0\n"
            "DemoSpinner.degreesPerSecond=60\n"
            "DemoSpinner.degreesPerSecond=12.5\n"
            "count Button=2\n"
            "pref Coins=absent\n"
            "pref Coins=40\n"
            "pref Coins=absent\n"
            "done  here\n");
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ScriptRunnerTest, AdvanceRunsWholeFramesOfGameTime) {
  run("frames 3\n");
  EXPECT_EQ(world.engine().clock().frameCount, 3);
  run("advance 1\n");
  EXPECT_EQ(world.engine().clock().frameCount, 63);
  EXPECT_NEAR(world.engine().clock().time, 63.0 / 60, 1e-6);
}

TEST_F(ScriptRunnerTest, ClicksReachOnlyVisibleInteractableButtons) {
  int clicks = 0;
  auto* play = world.engine().scene().roots()[2]->transform().find("PlayButton")->gameObject().getComponent<ui::Button>();
  play->onClick.add([&] { ++clicks; });
  run("click Canvas/PlayButton\n"
      "click Canvas/LockedButton\n"
      "click Canvas/Window/CloseButton\n"
      "click Canvas/Nowhere\n"
      "click Canvas/Bar\n");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(exitCode, 2);
  const auto errors = world.log().errors();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "script line 2: Canvas/LockedButton is not interactable");
  EXPECT_EQ(errors[1], "script line 3: Canvas/Window/CloseButton is hidden");
  EXPECT_EQ(errors[2], "script line 4: no object at Canvas/Nowhere");
  EXPECT_EQ(errors[3], "script line 5: Canvas/Bar has no button");
}

TEST_F(ScriptRunnerTest, UiDescribesTheWidgetsAnObjectCarries) {
  EXPECT_EQ(run("ui Canvas/PlayButton\nui Canvas/Bar\ntoggle Canvas/Sound on\nui Canvas/Sound\nui Canvas/Window\n"),
            "ui Canvas/PlayButton active=1 text=\"Play\" interactable=1\n"
            "ui Canvas/Bar active=1 fill=0.25\n"
            "ui Canvas/Sound active=1 on=1 interactable=1\n"
            "ui Canvas/Window active=0\n");
}

TEST_F(ScriptRunnerTest, TapsBecomeTouchesOnTheFollowingFrames) {
  Screen::setSize(1080, 1920);
  run("tap_world 0 0 0\n");
  run("frames 1\n");
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_NEAR(Input::getTouch(0).position.x, 540, 1e-3);
  EXPECT_NEAR(Input::getTouch(0).position.y, 960, 1e-3);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  run("frames 1\n");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  run("frames 1\n");
  EXPECT_EQ(Input::touchCount(), 0);

  run("press 10 20\nmove 30 20\nframes 1\n");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  run("frames 1\n");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  run("frames 1\n");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  run("release\nframes 1\n");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::getTouch(0).position, Vector2(30, 20));
}

TEST_F(ScriptRunnerTest, BadLinesAreReportedWithTheirNumberAndTheRunGoesOn) {
  EXPECT_EQ(run("frames x\nbogus 1\nget DemoSpinner.nothing\nset Nope.a 1\ncall DemoSpinner.report 3\n"
                "tap_world 0 0 -20\nload Elsewhere\nscreen 0 5\necho still here\n"),
            "still here\n");
  EXPECT_EQ(exitCode, 2);
  const std::vector<std::string> expected = {
      "script line 1: expected a frame count, got \"x\"",
      "script line 2: unknown command \"bogus\"",
      "script line 3: DemoSpinner has no field nothing",
      "script line 4: no active component Nope",
      "script line 5: DemoSpinner.report takes no argument",
      "script line 6: that point is behind the main camera",
      "script line 7: no scene \"Elsewhere\" in the build list",
      "script line 8: a screen needs a positive size",
  };
  EXPECT_EQ(world.log().errors(), expected);
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
  EXPECT_EQ(run("echo one\nquit\necho two\n"), "one\n");
  EXPECT_EQ(exitCode, 0);
}

// The game binary itself: log lines and script output interleave on stdout in order.
TEST(HostBinaryTest, PrintsLogLinesInOrderAndExitsWithTheScriptsVerdict) {
  const std::string data = (std::filesystem::temp_directory_path() / "brimhollow-host-test").string();
  auto runScript = [&](const std::string& script, int& status) {
    const std::string command = "printf '" + script + "' | " + std::string(BRIMHOLLOW_BINARY) + " --script - --assets " +
                                BRIMHOLLOW_HOST_FIXTURES + " --data-dir " + data + " --seed 7";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    status = ::pclose(pipe);
    return output;
  };
  int status = 0;
  EXPECT_EQ(runScript("echo before\\ncall DemoSpinner.report\\necho after\\n", status),
            "before\n[info] Demo spinner at 0 degrees\nafter\n");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(runScript("nonsense\\necho after\\n", status),
            "[error] script line 1: unknown command \"nonsense\"\nafter\n");
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace bh
