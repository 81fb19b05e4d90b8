// The level's controller: one instance, the Escape menu flag, the level end and its rest checks,
// the level's points and the roll-up of queued points into the score.
#include <gtest/gtest.h>

#include "MeltFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace bh::blockmelt {
namespace {

using test::MeltFixture;

// Drives a GlobalLogic through simulated frames and reads its public fields back. Tests set the
// controller up with `started()`, queue points or list bodies, then let game time pass. Two paths
// lead to `finished`: the level-end tests go through `FinishedLevel`, while the scoring tests set
// the flag by hand to skip that wait. Points go from the queue to `levelPoints` at once and to
// `score` gradually.
class GlobalLogicTest : public MeltFixture {
protected:
  // The controller, started.
  GlobalLogic& started() {
    GlobalLogic& made = logic();
    world.frame();
    return made;
  }
  // Game seconds from FinishedLevel until `finished`, at most 10.
  float secondsToFinish(GlobalLogic& controller) {
    const float begun = Time::time();
    controller.FinishedLevel();
    // A timeout is only recorded here, since ASSERT needs a void function; the roughly 10 s then
    // returned also fails the callers that check the time.
    EXPECT_TRUE(runUntil([&] { return controller.finished; }, 10));
    return Time::time() - begun;
  }
};

TEST_F(GlobalLogicTest, ASecondControllerWarnsAndTheOneCreatedLastIsTheInstance) {
  const std::string warning = "There is more than one Global Logic script in this scene. There should only ever be one";
  GlobalLogic& first = logic("First");
  EXPECT_FALSE(world.log().contains(warning));
  EXPECT_EQ(GlobalLogic::Instance.get(), &first);
  GlobalLogic& second = logic("Second");
  EXPECT_TRUE(world.log().contains(warning));
  EXPECT_EQ(GlobalLogic::Instance.get(), &second);
  // A controller of an earlier, removed level is no live one.
  clearScene();
  // The second controller's warning is still logged and would fail the last check.
  world.log().clear();
  logic("Third");
  EXPECT_FALSE(world.log().contains(warning));
}

TEST_F(GlobalLogicTest, EscapeTogglesTheInGameMenu) {
  GlobalLogic& controller = started();
  EXPECT_FALSE(controller.inGameMenu);
  world.input().key("Escape");
  world.frame();
  EXPECT_TRUE(controller.inGameMenu);
  world.frames(3);  // held for one frame only: no second toggle
  EXPECT_TRUE(controller.inGameMenu);
  world.input().key("Escape");
  world.frame();
  EXPECT_FALSE(controller.inGameMenu);
}

TEST_F(GlobalLogicTest, TheLevelIsFinalHalfASecondAfterTheFirstRestCheckThatFindsEverythingAsleep) {
  GlobalLogic& controller = started();
  Rigidbody& asleep = block(MeltLayer::block, Vector3(0.3f));
  asleep.setUseGravity(false);
  asleep.sleep();
  Rigidbody& removed = block(MeltLayer::block, Vector3(0.3f), identityRotation(), {2, 0, 0});
  // The list keeps an entry for the destroyed body, so the rest check has to cope with one that is
  // gone.
  controller.meltableObjects = {&asleep, &removed};
  destroy(removed.gameObject());
  world.frame();
  const float elapsed = secondsToFinish(controller);
  // Less the half second, the successful rest check falls about 3.2 s after the end.
  EXPECT_NEAR(elapsed, 3.7f, 0.06f);
  EXPECT_FALSE(controller.movement);
}

TEST_F(GlobalLogicTest, BodiesThatNeverRestEndTheLevelSixSecondsAfterItsEnd) {
  GlobalLogic& controller = started();
  Rigidbody& drifting = block(MeltLayer::block, Vector3(0.3f), identityRotation(), {0, 5, 0});
  drifting.setUseGravity(false);
  // Without gravity or anything to hit, it keeps its speed and cannot fall asleep.
  drifting.setVelocity({0.5f, 0, 0});
  controller.meltableObjects = {&drifting};
  const float elapsed = secondsToFinish(controller);
  EXPECT_NEAR(elapsed, 6.0f, 0.06f);
  EXPECT_FALSE(drifting.isSleeping());
}

TEST_F(GlobalLogicTest, NoPointsMoveBeforeTheLevelIsFinishedAndThenAllOfThemDo) {
  GlobalLogic& controller = started();
  controller.AddScore(60);
  controller.RemoveScore(3);
  EXPECT_EQ(controller.queuedScore, 57);
  EXPECT_FLOAT_EQ(controller.scoreCountdown, GlobalLogic::scoreDelay);
  // Longer than the roll-up's wait, so it is the unset `finished` that holds the points back.
  seconds(3);
  EXPECT_EQ(controller.score, 0);
  EXPECT_EQ(controller.levelPoints, 0);

  controller.finished = true;
  world.frame();
  EXPECT_EQ(controller.levelPoints, 57);
  EXPECT_FLOAT_EQ(controller.strategyBonus, 1);
  ASSERT_TRUE(runUntil([&] { return controller.queuedScore == 0; }, 5));
  EXPECT_EQ(controller.score, 57);
  // Time for further transfers, which must not overshoot the emptied queue.
  seconds(1);
  EXPECT_EQ(controller.score, 57);
  EXPECT_EQ(controller.levelPoints, 57);  // computed once
}

TEST_F(GlobalLogicTest, WithNothingMeltedTheLevelIsWorthNothing) {
  GlobalLogic& controller = started();
  secondsToFinish(controller);
  // The points are worked out in a frame that sees `finished` set.
  world.frame();
  EXPECT_EQ(controller.levelPoints, 0);
  seconds(2);
  EXPECT_EQ(controller.score, 0);
}

// The roll-up waits 1.25 s after the latest score event, then moves about 6 % of the queue (at
// least 1) per transfer, either way.
TEST_F(GlobalLogicTest, TheRollUpMovesAboutSixPercentOfTheQueuePerTransfer) {
  struct Case {
    int queued, increment;
  };
  // The increments fit 6 % rounded to nearest, halves to even: 24 gives 1.44, so 1; 42 gives 2.52,
  // so 3; 75 gives 4.5, so 4. A queue of 1 would round to 0 and is raised to 1.
  for (const Case& c : {Case{1, 1}, Case{24, 1}, Case{25, 2}, Case{41, 2}, Case{42, 3}, Case{75, 4}, Case{100, 6},
                        Case{-25, 2}, Case{-24, 1}}) {
    GlobalLogic& controller = started();
    controller.finished = true;
    world.frame();
    controller.AddScore(c.queued);
    // Just short of the 1.25 s wait.
    seconds(1.2f);
    EXPECT_EQ(controller.score, 0) << c.queued;
    // Stops at the first change, so exactly one transfer has happened when the increment is read.
    ASSERT_TRUE(runUntil([&] { return controller.score != 0; }, 1)) << c.queued;
    EXPECT_EQ(controller.scoreIncrement, c.increment) << c.queued;
    // The increment is a magnitude; the queue's sign decides the direction.
    EXPECT_EQ(controller.score, c.queued > 0 ? c.increment : -c.increment) << c.queued;
    EXPECT_EQ(controller.score + controller.queuedScore, c.queued) << c.queued;
    clearScene();
  }
}

TEST_F(GlobalLogicTest, ANewScoreEventHoldsTheRollUpBackAgain) {
  GlobalLogic& controller = started();
  controller.finished = true;
  world.frame();
  controller.AddScore(10);
  seconds(1);
  controller.AddScore(10);
  seconds(1);
  // 2 s after the first event but only 1 s after the second, so the wait must have restarted.
  EXPECT_EQ(controller.score, 0);
  ASSERT_TRUE(runUntil([&] { return controller.queuedScore == 0; }, 3));
  EXPECT_EQ(controller.score, 20);
}

}  // namespace
}  // namespace bh::blockmelt
