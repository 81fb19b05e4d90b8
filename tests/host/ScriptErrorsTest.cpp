// Bad script lines: each gives one error line with its number, fails the run (exit code 2), and
// the script goes on; no input ends the host or holds it in a loop.
#include <gtest/gtest.h>

#include <stdexcept>

#include "HostFixture.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"

namespace bh {
namespace {

// A component whose methods and update fail, as game code may.
class Thrower : public Behaviour {
public:
  // The 32-bit width is what the range cases test: 2147483648 is one more than it can hold.
  std::int32_t count = 0;
  // Off by default, so frames run by the other tests log no exception from this component.
  bool throwInUpdate = false;

  // The two methods cover both ways of reporting: a std::exception gives its own text in the
  // error, while the thrown int has none and gets a fixed sentence.
  void fail() { throw std::runtime_error("boom"); }
  void failOddly() { throw 42; }
  void Update() override {
    if (throwInUpdate) throw 7;
  }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // The strings given here are the names a script uses, as in `set Thrower.count` and `call
    // Thrower.fail`.
    type.field("count", &Thrower::count)
        .field("throwInUpdate", &Thrower::throwInUpdate)
        .method("fail", &Thrower::fail)
        .method("failOddly", &Thrower::failOddly);
  }
};
BH_COMPONENT(Thrower)

class ScriptErrorsTest : public test::HostTest {
protected:
  // The base set-up runs first, so the preference store and the Demo scene are in place before the
  // extra object is added.
  void SetUp() override {
    HostTest::SetUp();
    GameObject::create("Thrower").addComponent<Thrower>();
  }
  // Small limits, so that the cases that reach them are quick.
  ScriptRunner::Limits limits{100, 1 << 20};
};

// Every case runs its line followed by an echo, with limits of 100 frames and 1048576 bytes a
// line. The echo proves that the script went on, and the log must hold exactly the one error.
TEST_F(ScriptErrorsTest, EachBadLineGivesItsErrorAndExitCode2) {
  // 409600 brackets, and as many closing ones in the case that uses them, make 819200 bytes. That
  // stays below the line limit, so the value itself is refused and not the length of its line.
  const std::string nested(400 * 1024, '[');
  struct Case {
    std::string line;
    std::string error;
  };
  // Several rows sit just past a limit. `frames 101` is one over 100, and `advance 2` needs 120
  // frames at 60 a second. The long echo is 5 bytes over, because "echo " comes on top of 1048576
  // letters. 18446744073709551615 is the largest unsigned 64-bit number, so the message has to
  // show it without wrapping.
  const Case cases[] = {
      // The command and its arguments.
      {"bogus 1", "unknown command \"bogus\" (help lists them)"},
      {"frames", "usage: frames N"},
      {"set DemoSpinner.degreesPerSecond", "usage: set TYPE.FIELD VALUE"},
      {"call DemoSpinner.report 1 2", "usage: call TYPE.METHOD [ARG]"},
      {"get DemoSpinner", "expected TYPE.NAME, got \"DemoSpinner\""},
      {"screen 0 5", "a screen needs a positive size"},
      {"screen 99999999999 5", "expected a width, got \"99999999999\""},
      {"load Elsewhere", "no scene \"Elsewhere\" in the build list"},
      {"load 99999999999999999999999", "no scene \"99999999999999999999999\" in the build list"},
      {"toggle Canvas/Sound maybe", "a toggle is set on or off, not \"maybe\""},
      {"tap_world 0 0 -20", "that point is behind the main camera"},
      {"tap 1e39 0", "expected a finite number, got \"1e39\""},
      {"pref bool Coins", "a preference is int or float, not \"bool\""},
      {"setpref int Coins 99999999999", "expected a 32-bit integer, got \"99999999999\""},
      {"setpref float Coins nan", "expected a finite number, got \"nan\""},
      // Waits: a count, a time and the limit a line may run.
      {"frames x", "expected a frame count, got \"x\""},
      {"frames -1", "expected a frame count, got \"-1\""},
      {"frames 101", "a line runs at most 100 frames, not \"101\""},
      {"frames 99999999999999999999999", "a line runs at most 100 frames, not \"99999999999999999999999\""},
      {"advance nan", "expected a finite number, got \"nan\""},
      {"advance inf", "expected a finite number, got \"inf\""},
      {"advance -1", "cannot advance by a negative time"},
      {"advance 2", "a line runs at most 100 frames; advancing 2 s at time scale 1 takes more"},
      // Unknown names: one text whichever command asks.
      {"get Nope.a", "unknown component type \"Nope\""},
      {"set Nope.a 1", "unknown component type \"Nope\""},
      {"call Nope.a", "unknown component type \"Nope\""},
      {"count Nope", "unknown component type \"Nope\""},
      {"tap_type Nope", "unknown component type \"Nope\""},
      {"get DemoSpinner.nothing", "DemoSpinner has no field \"nothing\""},
      {"set DemoSpinner.nothing 1", "DemoSpinner has no field \"nothing\""},
      {"call DemoSpinner.nothing", "DemoSpinner has no method \"nothing\""},
      {"get Dropdown.value", "no active component Dropdown"},
      {"tap_type Dropdown", "no active component Dropdown"},
      // Values and arguments out of range or of the wrong kind.
      {"set Thrower.count 18446744073709551615",
       "Thrower.count: expected a 32-bit integer, got number 18446744073709551615"},
      {"set Thrower.count 2147483648", "Thrower.count: expected a 32-bit integer, got number 2147483648"},
      {"set DemoSpinner.degreesPerSecond 1e39",
       "DemoSpinner.degreesPerSecond: expected a number in the float range, got number 1e+39"},
      {"set DemoSpinner.degreesPerSecond " + nested + std::string(400 * 1024, ']'),
       "DemoSpinner.degreesPerSecond: expected a number, got array " + std::string(37, '[') + "..."},
      {"call DemoSpinner.report 3", "DemoSpinner.report takes no argument"},
      {"call Toggle.setIsOn", "Toggle.setIsOn takes a bool"},
      {"call Toggle.setIsOn 99999999999", "Toggle.setIsOn: expected a 32-bit integer, got \"99999999999\""},
      {"call Toggle.setIsOn -99999999999", "Toggle.setIsOn: expected a 32-bit integer, got \"-99999999999\""},
      {"call Toggle.setIsOn 1e39", "Toggle.setIsOn: expected a number in the float range, got \"1e39\""},
      {"call Toggle.setIsOn 3", "Toggle.setIsOn: expected bool, got int"},
      // What game code throws.
      {"call Thrower.fail", "Thrower.fail failed: boom"},
      {"call Thrower.failOddly", "Thrower.failOddly failed with an exception that is not a std::exception"},
      // Lines longer than the limit are dropped whole (the words of a long line are quoted short).
      {"echo " + std::string(1 << 20, 'x'), "a line is at most 1048576 bytes long"},
      {"click " + std::string(900, 'x'), "no object at xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
  };
  for (const Case& c : cases) {
    // The log gathers errors over the whole test, so without this each case would also see those
    // of the cases before it.
    world.log().clear();
    // This runner writes to the fixture's own output stream, the one that run() empties and reads
    // back.
    ScriptRunner small(world.engine(), world.scenes(), world.input(), output, limits);
    EXPECT_EQ(run(c.line + "\necho after\n", small), "after\n") << c.line.substr(0, 80);
    EXPECT_EQ(exitCode, 2) << c.line.substr(0, 80);
    // The whole list is compared, so a second error from the same line would fail the case as
    // well.
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"script line 1: " + c.error}) << c.line.substr(0, 80);
  }
}

TEST_F(ScriptErrorsTest, ASaveThatFailsFailsTheLineAndSaysWhy) {
  // A store that lives in memory accepts the value but cannot save it, so setpref fails. The pref
  // line after it adds no error, which leaves exactly one in the log.
  Prefs::install(PreferenceStore::inMemory());
  run("setpref int Coins 5\npref int Coins\n");
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(world.log().errors(), std::vector<std::string>{"script line 1: Coins was set but not saved: the "
                                                           "preferences live in memory only"});

  // A folder another copy of the game holds: the line names that reason, not a missing folder.
  std::filesystem::create_directories(dataDir);
  // The holder has to stay alive until the script has run, because it is what keeps the folder in
  // use. The store opened second can still be installed, and its refusal shows only when setpref
  // tries to save.
  auto holder = PreferenceStore::open(dataDir);
  Prefs::install(PreferenceStore::open(dataDir));
  world.log().clear();
  run("setpref int Coins 5\n");
  EXPECT_EQ(exitCode, 2);
  // This one is an ASSERT because the next lines read element 0.
  ASSERT_EQ(world.log().errors().size(), 1u);
  EXPECT_NE(world.log().errors()[0].find("script line 1: Coins was set but not saved: "), std::string::npos);
  EXPECT_NE(world.log().errors()[0].find("in use by another copy of the game"), std::string::npos);
  // The installed store outlasts this function, so the one on the data folder is replaced before
  // TearDown deletes that folder.
  Prefs::install(PreferenceStore::inMemory());
}

// Update throws once in each of the two frames, so the same error is expected twice. The script's
// own lines all succeed, so its exit code stays 0.
TEST_F(ScriptErrorsTest, ACallbackThatThrowsIsLoggedAndTheGameGoesOn) {
  EXPECT_EQ(run("set Thrower.throwInUpdate true\nframes 2\necho after\n"), "after\n");
  EXPECT_EQ(exitCode, 0) << "a failing callback is the game's fault, not the script's";
  EXPECT_EQ(world.log().errors(),
            std::vector<std::string>(2, "Exception in Thrower.Update: an exception that is not a std::exception"));
}

TEST_F(ScriptErrorsTest, AnAdvanceThatTheGameSlowsDownStopsAtTheFrameLimit) {
  // At time scale 1, advancing 1 s takes 60 frames, so the line passes the check made before it
  // starts. With the scale at 0.001 the same second would take about 60000 frames, so the limit
  // has to be checked again while the frames run.
  class Slower : public Behaviour {
  public:
    void Update() override { Engine::current().clock().timeScale = 0.001f; }
  };
  GameObject::create("Slower").addComponent<Slower>();
  ScriptRunner small(world.engine(), world.scenes(), world.input(), output, limits);
  run("advance 1\n", small);
  EXPECT_EQ(exitCode, 2);
  // The clock counts every frame since the world was made, so 100 also shows that none ran before
  // this line.
  EXPECT_EQ(world.engine().clock().frameCount, 100);
  EXPECT_EQ(world.log().errors(), std::vector<std::string>{"script line 1: a line runs at most 100 frames; the game "
                                                           "clock slowed down while advancing"});
}

}  // namespace
}  // namespace bh
