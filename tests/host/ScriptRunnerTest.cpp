// The automation host's commands, run in-process against a test world.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "app/GameCommands.h"
#include "autoplay/Autoplayer.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace bh {
namespace {

using ScriptRunnerTest = test::HostTest;

// One script covers reading and writing, and the lines depend on their order: the second get shows
// the value just set. A set or setpref that works prints nothing. After an int is stored under
// Coins the float of that name is still absent, so the kind is part of the lookup.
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
  // A second store opened on the folder knows only what was written there, so 40 proves the value
  // was saved and not just kept in memory.
  EXPECT_EQ(PreferenceStore::open(dataDir)->getInt("Coins"), 40) << "setpref saves the store";
}

// Spaces inside a value survive, while those before the comment are dropped. The quotes around the
// text belong to the script's syntax and are not stored, as the ui line shows. The last line ends
// in \r\n, and no carriage return may reach the output.
TEST_F(ScriptRunnerTest, AValueIsTheRestOfTheLineUpToItsComment) {
  EXPECT_EQ(run("set Text.text \"Go  now\"   # the label\n"
                "ui Canvas/PlayButton\n"
                "echo  two  words # and a comment\r\n"),
            "ui Canvas/PlayButton active=1 text=\"Go  now\" interactable=1\n"
            "two  words\n");
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ScriptRunnerTest, HelpPrintsTheCommandTable) {
  const std::string list = run("help\n");
  EXPECT_EQ(list, runner.commandList());
  // The newline in front requires the entry to start a line of its own.
  EXPECT_NE(list.find("\ncall TYPE.METHOD [ARG]  "), std::string::npos) << list;
  EXPECT_EQ(exitCode, 0);
}

TEST_F(ScriptRunnerTest, CommandsTheAppAddsRunAfterTheBuiltInOnesAndAreListed) {
  std::vector<std::string> heard;
  // The numbers 1 and 2 are the fewest and most words allowed. `shout` alone and `shout a b c`
  // fall outside them and get the usage text without the handler being called. `shout no` does
  // reach the handler, whose ScriptError becomes the error of that line.
  runner.addCommand(
      {"shout", "WORD [WORD]", "print words loudly", 1, 2, [&](const std::vector<std::string_view>& words) {
         if (words.front() == "no") throw ScriptError("not that word");
         for (auto word : words) heard.emplace_back(word);
       }});
  // Taking a built-in name is a mistake in the program and not in a script, so it throws at
  // registration.
  EXPECT_THROW(runner.addCommand({"echo", "", "taken", 0, 0, [](const auto&) {}}), std::logic_error);
  run("shout hello there # comment\nshout\nshout no\nshout a b c\n");
  EXPECT_EQ(heard, (std::vector<std::string>{"hello", "there"}));
  EXPECT_EQ(exitCode, 2);
  const auto errors = world.log().errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "script line 2: usage: shout WORD [WORD]");
  EXPECT_EQ(errors[1], "script line 3: not that word");
  EXPECT_EQ(errors[2], "script line 4: usage: shout WORD [WORD]");
  const std::string list = run("help\n");
  // The added command comes directly after quit, the last built-in one, and its description starts
  // in the same column.
  EXPECT_NE(list.find("quit                         end the script\nshout WORD [WORD]            print words loudly\n"),
            std::string::npos)
      << list;
}

// The README's list of commands is the game's host's, so the two cannot drift apart unnoticed.
TEST_F(ScriptRunnerTest, TheReadmeListsTheGamesCommands) {
  autoplay::Autoplayer bot(world.input());
  app::addGameCommands(runner, bot);
  std::ifstream file(BRIMHOLLOW_README);
  ASSERT_TRUE(file) << BRIMHOLLOW_README;
  std::stringstream content;
  content << file.rdbuf();
  const std::string readme = content.str();
  // The markers include the code fences and the newline after the opening one, so the text between
  // them is exactly the command list with its final newline.
  const std::string begin = "<!-- script commands: begin -->\n```\n", end = "```\n<!-- script commands: end -->";
  const std::size_t from = readme.find(begin), to = readme.find(end);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), runner.commandList())
      << "paste the output of `echo help | brimhollow --script -` between the markers";
}

// One second adds 60 frames to the 3 already run, which makes 63 frames and 63 / 60 = 1.05 s of
// game time.
TEST_F(ScriptRunnerTest, AdvanceRunsWholeFramesOfGameTime) {
  run("frames 3\n");
  EXPECT_EQ(world.engine().clock().frameCount, 3);
  run("advance 1\n");
  EXPECT_EQ(world.engine().clock().frameCount, 63);
  EXPECT_NEAR(world.engine().clock().time, 63.0 / 60, 1e-6);
}

TEST_F(ScriptRunnerTest, ClicksReachOnlyVisibleInteractableButtons) {
  int clicks = 0;
  // The index relies on the fixture scene's order: the third root has to be the canvas, so a root
  // added before it breaks this lookup.
  auto* play =
      world.engine().scene().roots()[2]->transform().find("PlayButton")->gameObject().getComponent<ui::Button>();
  play->onClick.add([&] { ++clicks; });
  // Only the first line may click. Each of the others fails for a different reason, and the
  // error's line number shows that the script went on after every failure.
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

// A line lists only what the object has: text, fill or on. An inactive object stops at active=0.
// The toggle line prints nothing itself, but it has to come before the ui line that reports on=1.
TEST_F(ScriptRunnerTest, UiDescribesTheWidgetsAnObjectCarries) {
  EXPECT_EQ(run("ui Canvas/PlayButton\nui Canvas/Bar\ntoggle Canvas/Sound on\nui Canvas/Sound\nui Canvas/Window\n"),
            "ui Canvas/PlayButton active=1 text=\"Play\" interactable=1\n"
            "ui Canvas/Bar active=1 fill=0.25\n"
            "ui Canvas/Sound active=1 on=1 interactable=1\n"
            "ui Canvas/Window active=0\n");
}

// A tap is only queued by its command and takes effect as frames run: the touch begins in the
// first, ends in the second and is gone in the third. The world origin appears at the screen's
// centre, which is (540, 960) at this size.
TEST_F(ScriptRunnerTest, TapsBecomeTouchesOnTheFollowingFrames) {
  Screen::setSize(1080, 1920);
  run("tap_world 0 0 0\n");
  run("frames 1\n");
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_NEAR(Input::getTouch(0).position.x, 540, 1e-3);
  EXPECT_NEAR(Input::getTouch(0).position.y, 960, 1e-3);
  // The touch also counts as mouse button 0, so code that reads the mouse sees the tap too.
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  run("frames 1\n");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  run("frames 1\n");
  EXPECT_EQ(Input::touchCount(), 0);

  // The press and the move are given before the same frame, yet the move shows one frame later, so
  // the Began phase is not lost. With nothing new the touch turns Stationary, and after the
  // release it ends where the move left it.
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

// Lines after quit are never run, and ending a script this way counts as success.
TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
  EXPECT_EQ(run("echo one\nquit\necho two\n"), "one\n");
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace bh
