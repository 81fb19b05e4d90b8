// Delayed calls by name and routines: when they run, and that they die with their owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestWorld.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace bh {
namespace {

// Runs delayed calls and routines against the frame clock and checks when each part happens. Timer
// is the usual owner: its methods and routines report through hear(), so a case can check both
// order and spacing. Frames from world.frames() last 1/60 s, so three make 0.05 s. Later cases end
// routines from outside, by reloading or deactivating, and from inside, by an exception or a stop,
// and then look at the log or the number still running. The last case checks the clock itself over
// a long session.
class Timer : public Behaviour {
public:
  std::vector<std::string> heard;
  // Runs parallel to `heard`: at[i] is the clock time at which heard[i] was noted, so both must be
  // filled together.
  std::vector<float> at;
  void ring() { hear("ring"); }
  void chime() { hear("chime"); }
  void again() {
    hear("again");
    invoke(this, "again", 0);  // waits for the next pass, not an endless loop
  }
  void hear(const std::string& what) {
    heard.push_back(what);
    at.push_back(Time::time());
  }
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.method("ring", &Timer::ring).method("chime", &Timer::chime).method("again", &Timer::again);
  }

  Routine steps() {
    hear("begin");
    co_await seconds(0.05f);
    hear("seconds");
    co_await nextFrame();
    hear("frame");
    co_await fixedStep();
    hear("fixed");
    // The outer routine goes on only when inner() has run to its end, waits included, so "inner
    // done" comes before "after inner".
    co_await inner();
    hear("after inner");
  }
  Routine inner() {
    hear("inner");
    co_await seconds(0.1f);
    hear("inner done");
  }
  // Never finishes by itself, so when it stops running, something outside has ended it.
  Routine forever() {
    for (;;) {
      hear("tick");
      co_await nextFrame();
    }
  }
};
BH_COMPONENT(Timer)

class TimingTest : public ::testing::Test {
protected:
  test::TestWorld world;
  // Declared after `world` because members are built in that order and create() needs a world to
  // put the object in.
  Timer& timer = GameObject::create("Clock").addComponent<Timer>();
};

TEST_F(TimingTest, DelayedCallsRunInDueOrderOnceTheirTimeHasCome) {
  // Asked for first but due last, so the result shows that due time decides and not the order of
  // the invoke calls.
  invoke(&timer, "chime", 0.1f);
  invoke(&timer, "ring", 0.05f);
  world.frames(3);  // 0.05 s
  EXPECT_EQ(timer.heard, (std::vector<std::string>{"ring"}));
  world.frames(3);  // 0.1 s
  EXPECT_EQ(timer.heard, (std::vector<std::string>{"ring", "chime"}));
  EXPECT_FALSE(isInvoking(&timer, "chime"));
}

TEST_F(TimingTest, ACallThatInvokesItselfWaitsForTheNextFrame) {
  invoke(&timer, "again", 0);
  world.frames(3);
  // One call in each of the three frames: the call made from inside the pass waits for the next
  // frame even with a delay of 0.
  EXPECT_EQ(timer.heard.size(), 3u);
}

TEST_F(TimingTest, CancelInvokeDropsPendingCalls) {
  invoke(&timer, "ring", 0.1f);
  invoke(&timer, "chime", 0.1f);
  // Picks by name: the chime has the same owner and the same due time and must survive.
  cancelInvoke(&timer, "ring");
  world.frames(10);
  EXPECT_EQ(timer.heard, (std::vector<std::string>{"chime"}));
}

TEST_F(TimingTest, AnUnknownMethodIsAnErrorAndSchedulesNothing) {
  invoke(&timer, "nothing", 0);
  world.frame();
  EXPECT_TRUE(timer.heard.empty());
  ASSERT_EQ(world.log().errors().size(), 1u);
  EXPECT_EQ(world.log().errors().front(), "Trying to Invoke method: Timer.nothing couldn't be called.");
}

TEST_F(TimingTest, DelayedCallsDieWithTheirObject) {
  // Gone from the pending list with the frame that destroyed them, not merely skipped when due;
  // for the object itself, a child of a destroyed object, and a component destroyed alone.
  Timer& child = GameObject::create("Child", &timer.transform()).addComponent<Timer>();
  Timer& alone = GameObject::create("Alone").addComponent<Timer>();
  Timer& survivor = GameObject::create("Survivor").addComponent<Timer>();
  // Four calls are pending. Destroying the timer's object removes its own and the child's,
  // destroying `alone` removes a third, and the survivor's is left.
  for (Timer* each : {&timer, &child, &alone, &survivor}) invoke(each, "ring", 0.1f);
  destroy(timer.gameObject());
  destroy(alone);
  world.frame();
  // One frame is far short of 0.1 s, so the other three cannot have left the list by running.
  EXPECT_EQ(world.engine().delayedCalls().size(), 1u);
  EXPECT_TRUE(isInvoking(&survivor, "ring"));
  world.frames(10);
  EXPECT_EQ(survivor.heard, (std::vector<std::string>{"ring"}));
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(TimingTest, DelayedCallsAndRoutinesDieWithTheScene) {
  test::TestWorld levels({"Demo"});
  ASSERT_TRUE(levels.scenes().loadNow("Demo"));
  // Made after the load so that it belongs to the scene which the reload drops.
  Timer& inScene = GameObject::create("Clock").addComponent<Timer>();
  invoke(&inScene, "ring", 0.1f);
  startRoutine(inScene, inScene.forever());
  levels.scenes().reloadCurrent();
  levels.frame();  // the reload runs at the end of this frame
  EXPECT_EQ(levels.engine().delayedCalls().size(), 0u);
  EXPECT_EQ(levels.engine().routines().running(), 0u);
  // Goes past the 0.1 s at which the ring was due, so a call left behind would have had its turn.
  levels.frames(10);
  EXPECT_TRUE(levels.log().errors().empty());
}

TEST_F(TimingTest, RoutinesWaitForSecondsFramesFixedStepsAndOtherRoutines) {
  startRoutine(timer, timer.steps());
  EXPECT_EQ(timer.heard, (std::vector<std::string>{"begin"})) << "the body runs at once up to its first wait";
  // 20 frames are about 0.33 s, ample for the waits of 0.05 s and 0.1 s and the frame and fixed
  // step between them.
  world.frames(20);
  EXPECT_EQ(timer.heard,
            (std::vector<std::string>{"begin", "seconds", "frame", "fixed", "inner", "inner done", "after inner"}));
  // The entries are 1 for "seconds", 2 for "frame", 4 for "inner" and 5 for "inner done". The 1e-5
  // below takes up rounding in the difference of two float times.
  EXPECT_GE(timer.at[1], 0.05f);
  EXPECT_GT(timer.at[2], timer.at[1]);
  EXPECT_GE(timer.at[5] - timer.at[4], 0.1f - 1e-5f);
}

TEST_F(TimingTest, RoutinesEndWithTheirObjectAndWhenItIsDeactivated) {
  startRoutine(timer, timer.forever());
  world.frames(2);
  const std::size_t ticks = timer.heard.size();
  // Switched off and on again with no frame between: deactivation itself ends the routine, and
  // activating the object does not bring it back.
  timer.gameObject().setActive(false);
  timer.gameObject().setActive(true);
  world.frames(3);
  EXPECT_EQ(timer.heard.size(), ticks);
  EXPECT_EQ(world.engine().routines().running(), 0u);
}

TEST_F(TimingTest, AMissingObjectInARoutineEndsItWithAnError) {
  class Reacher : public Behaviour {
  public:
    Ref<GameObject> gone;
    bool reached = false;
    Routine reach() {
      // Puts the failure into a later resume; without this wait the body would throw while
      // startRoutine is still running it.
      co_await nextFrame();
      gone->setName("x");
      reached = true;
    }
  };
  Ref<GameObject> doomed(GameObject::create("Doomed"));
  destroy(*doomed);
  world.frame();
  Reacher& reacher = GameObject::create("R").addComponent<Reacher>();
  reacher.gone = doomed;
  startRoutine(reacher, reacher.reach());
  world.frames(3);
  EXPECT_FALSE(reacher.reached);
  ASSERT_EQ(world.log().errors().size(), 1u);
  EXPECT_NE(world.log().errors().front().find("MissingObject in Reacher.routine"), std::string::npos);
}

TEST_F(TimingTest, ARoutineThatThrowsAnythingEndsWithAnError) {
  class Thrower : public Behaviour {
  public:
    Routine fail() {
      co_await nextFrame();
      // An int has no what() and no std::exception base, so the log can only carry a general text.
      throw 7;
    }
  };
  Thrower& thrower = GameObject::create("T").addComponent<Thrower>();
  startRoutine(thrower, thrower.fail());
  world.frames(3);
  ASSERT_EQ(world.log().errors().size(), 1u);
  EXPECT_NE(
      world.log().errors().front().find("Exception in Thrower.routine: an exception that is not a std::exception"),
      std::string::npos);
  EXPECT_EQ(world.engine().routines().running(), 0u);
}

TEST_F(TimingTest, StoppingARoutineFromInsideItselfIsSafe) {
  class SelfStopper : public Behaviour {
  public:
    int runs = 0;
    Routine run() {
      for (;;) {
        ++runs;
        // The body is running at this point, and a coroutine may be destroyed only while
        // suspended. It therefore goes on to the co_await below and is not resumed from there,
        // which leaves `runs` at 1.
        stopAllRoutines(*this);
        co_await nextFrame();
      }
    }
  };
  auto& stopper = GameObject::create("S").addComponent<SelfStopper>();
  startRoutine(stopper, stopper.run());
  world.frames(3);
  EXPECT_EQ(stopper.runs, 1);
}

// Reads the game clock at every frame and fixed step of a long session.
class ClockReader : public Behaviour {
public:
  float frameDelta = 1.0f / 60.0f;
  int updateMismatches = 0;
  int fixedMismatches = 0;
  long long fixedSteps = 0;
  double largestFloatError = 0;

  // Each frame's time is the sum of the frame times so far; the double holds it exactly.
  void Update() override {
    // Exact comparison works here: a float has 24 significant bits and 72000 frames need 17 more,
    // so each product fits well within the 53 bits of a double.
    const double expected = Time::frameCount() * static_cast<double>(frameDelta);
    if (Time::timeAsDouble() != expected) ++updateMismatches;
    largestFloatError = std::max(largestFloatError, std::abs(static_cast<double>(Time::time()) - expected));
  }
  void FixedUpdate() override {
    ++fixedSteps;
    // During a fixed step the clock reads that step's own time, a multiple of the fixed delta, and
    // not the time of the frame around it.
    if (Time::timeAsDouble() != fixedSteps * static_cast<double>(Time::fixedDeltaTime())) ++fixedMismatches;
  }
};

TEST_F(TimingTest, TheDoubleClockStaysOnExactMultiplesOfTheStepOverTwentyMinutes) {
  ClockReader& reader = GameObject::create("Reader").addComponent<ClockReader>();
  // 20 minutes of 60 seconds at 60 frames a second make 72000 frames.
  const int frames = 20 * 60 * 60;
  for (int i = 0; i < frames; ++i) world.frame(reader.frameDelta);
  EXPECT_EQ(reader.updateMismatches, 0);
  EXPECT_EQ(reader.fixedMismatches, 0);
  // A frame of 1/60 s holds 5/6 of a 0.02 s step, so about 60000 steps are due; the 2 allows for a
  // step not yet reached at the end.
  EXPECT_GT(reader.fixedSteps, frames * 5 / 6 - 2);
  // The float nearest to 1/60 is off by less than 1e-9, which over 72000 frames adds up to less
  // than 1e-4.
  EXPECT_NEAR(Time::timeAsDouble(), 1200.0, 1e-3);
  // Why the double exists: by now the float clock is off by a good part of its 61-122 µs step.
  EXPECT_GT(reader.largestFloatError, 1e-5);
}

}  // namespace
}  // namespace bh
