// The behaviours that move their own object: the slash's growth, random drift and zig-zag, wind on
// a body, the wandering tail head and the random turn.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsFixture.h"
#include "effects/EFX_Randommove.h"
#include "effects/EFX_Randomrotation.h"
#include "effects/EFX_Slash.h"
#include "effects/EFX_Wind.h"
#include "effects/EFX_tailtransformer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bh::effects {
namespace {

class MotionTest : public test::EffectsFixture {
protected:
  // A body that only the behaviour under test moves.
  static Rigidbody& floatingBody(GameObject& object) {
    // With gravity and drag off, the velocity is the plain sum of what the behaviour has added,
    // which lets the tests compare it with exact figures.
    object.addComponent<SphereCollider>().setRadius(0.1f);
    Rigidbody& body = object.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setDrag(0);
    return body;
  }
};

TEST_F(MotionTest, ASlashGrowsInWidthAndHeightAndAFallingHeightHoldsAtZero) {
  EFX_Slash& growing = make<EFX_Slash>("Growing");
  EFX_Slash& flattening = make<EFX_Slash>("Flattening");
  // From a scale of 1 the height falls by 2 a second and reaches 0 after 0.5 s, while the width
  // grows to 1 + 0.5 = 1.5 after one second. The 9 would show at once if z were used.
  flattening.speed = {0.5f, -2, 9};
  seconds(1);
  // The default speed adds 1 a second in width and height, so 60 frames take the scale from 1 to
  // 2.
  EXPECT_NEAR(growing.transform().localScale().x, 2, 1e-3);
  EXPECT_NEAR(growing.transform().localScale().y, 2, 1e-3);
  EXPECT_EQ(growing.transform().localScale().z, 1) << "speed.z is not used";

  const Vector3 flat = flattening.transform().localScale();
  EXPECT_NEAR(flat.x, 1.5f, 1e-3);
  // Compared exactly, since one unclamped frame past zero would already leave about -0.03 and turn
  // the slash inside out.
  EXPECT_EQ(flat.y, 0) << "the height stops at zero half a second in";
  EXPECT_EQ(flat.z, 1);
  seconds(0.5f);
  EXPECT_EQ(flattening.transform().localScale().y, 0) << "and stays there";
  EXPECT_NEAR(flattening.transform().localScale().x, 1.75f, 1e-3);
}

TEST_F(MotionTest, AZigZagNeverMovesInYAndTurnsBackWhenTheDrawFalls) {
  EFX_Randommove& mover = make<EFX_Randommove>("Ember", {0, 3, 0});
  mover.zigzax = true;
  mover.SpeedMax = {1, 0, 1};
  Vector3 travelled{0, 0, 0};
  bool turnedBack = false;
  for (int frame = 0; frame < 240; ++frame) {
    const Vector3 before = mover.transform().position();
    // Read before the frame runs, because the frame overwrites powerlast with the new power.
    const Vector3 last = mover.powerlast;
    world.frame(frameTime);
    const Vector3 step = mover.transform().position() - before;
    ASSERT_EQ(mover.transform().position().y, 3) << "frame " << frame;
    // The sign follows the comparison of this draw with the last (signed) power.
    EXPECT_EQ(step.x<0, last.x> std::abs(mover.power.x)) << "frame " << frame;
    EXPECT_EQ(mover.powerlast, mover.power);
    turnedBack = turnedBack || step.x < 0;
    // Sums the sizes of the steps, as steps back and forth would cancel out in the position.
    travelled += Vector3(std::abs(step.x), 0, std::abs(step.z));
  }
  EXPECT_TRUE(turnedBack);
  EXPECT_GT(travelled.x, 0.5f);
  EXPECT_GT(travelled.z, 0.5f);
}

// Covers the two ways of moving side by side: the stepper changes its position directly, the
// pushed object changes its body's velocity, and the third asks for the push without having a
// body.
TEST_F(MotionTest, RandomStepsAndRandomPushesStayWithinTheirRanges) {
  EFX_Randommove& stepper = make<EFX_Randommove>("Stepper");
  stepper.SpeedMin = {-1, 2, 0};
  stepper.SpeedMax = {1, 3, 0};
  EFX_Randommove& pushed = make<EFX_Randommove>("Pushed");
  pushed.velosityRandom = true;
  pushed.SpeedMin = {0, 1, 0};
  pushed.SpeedMax = {0, 2, 0};
  Rigidbody& body = floatingBody(pushed.gameObject());
  EFX_Randommove& bodiless = make<EFX_Randommove>("Bodiless", {5, 0, 0});
  bodiless.velosityRandom = true;
  bodiless.SpeedMax = {4, 4, 4};

  world.frame(frameTime);
  for (int frame = 0; frame < 60; ++frame) {
    const Vector3 before = stepper.transform().position();
    const float speedBefore = body.velocity().y;
    world.frame(frameTime);
    // Divided by the frame time, the step becomes units per second and can be held against
    // SpeedMin and SpeedMax.
    const Vector3 step = (stepper.transform().position() - before) / frameTime;
    EXPECT_LE(std::abs(step.x), 1 + 1e-3f);
    EXPECT_GE(step.y, 2 - 1e-3f);
    EXPECT_LE(step.y, 3 + 1e-3f);
    // The gain must appear in every frame: a draw of 1 to 2 adds about 0.017 to 0.033 each time.
    // Physics steps of 0.02 s are longer than a frame, so a push that waited for them would leave
    // some frames without any gain.
    const float gained = (body.velocity().y - speedBefore) / frameTime;
    EXPECT_GE(gained, 1 - 1e-2f) << "frame " << frame;
    EXPECT_LE(gained, 2 + 1e-2f) << "frame " << frame;
  }
  EXPECT_EQ(bodiless.transform().position(), Vector3(5, 0, 0)) << "without a body the push mode does nothing";
}

TEST_F(MotionTest, WindAddsItsSpeedEverySecondVariedOnceAtTheStart) {
  EFX_Wind& steady = make<EFX_Wind>("Leaf");
  steady.speed = {2, 0, -1};
  Rigidbody& body = floatingBody(steady.gameObject());
  // Placed 50 units up so that the two bodies do not touch and disturb each other's velocity.
  EFX_Wind& gusty = make<EFX_Wind>("Gust", {0, 50, 0});
  gusty.speed = {1, 1, 1};
  gusty.speedRedirect = {0.5f, 0, 2};
  floatingBody(gusty.gameObject());

  world.frame(frameTime);
  const Vector3 varied = gusty.speed;
  // Each axis may stray from its speed by its speedRedirect either way: 1 ± 0.5 for x, exactly 1
  // for y, where the redirect is 0, and 1 ± 2 for z.
  EXPECT_GE(varied.x, 0.5f);
  EXPECT_LE(varied.x, 1.5f);
  EXPECT_EQ(varied.y, 1);
  EXPECT_GE(varied.z, -1);
  EXPECT_LE(varied.z, 3);
  EXPECT_NE(varied, Vector3(1, 1, 1));
  seconds(1);
  EXPECT_EQ(gusty.speed, varied) << "drawn once";
  // One frame and then 60 more have run, so the velocity is 2 * 61 / 60, about 2.03.
  EXPECT_NEAR(body.velocity().x, 2 * (1 + frameTime), 0.02f);
  EXPECT_NEAR(body.velocity().z, -(1 + frameTime), 0.02f);
}

TEST_F(MotionTest, ATailHeadTurnsTowardsItsTargetAndFliesForward) {
  // Its clock starts at 0: once the game has run a redirect interval, the first frame picks a target.
  seconds(0.5f);
  EFX_tailtransformer& head = make<EFX_tailtransformer>("Head");
  // Equal limits leave the random draw only one outcome, so the target is known exactly.
  head.DirectionRandomMin = {20, 0, 0};
  head.DirectionRandomMax = {20, 0, 0};
  head.Speed = 4;
  world.frame(frameTime);
  EXPECT_EQ(head.target, Vector3(20, 0, 0));
  EXPECT_GT(head.transform().forward().x, 0) << "already turning in the first frame";
  seconds(1);
  EXPECT_NEAR(head.transform().forward().x, 1, 1e-3);
  const Vector3 position = head.transform().position();
  EXPECT_GT(position.x, 2.5f);
  // The path flown is 4 * 61 / 60, about 4.07 units. The straight distance from the start is
  // shorter because the head turns on the way, hence the wide tolerance.
  EXPECT_NEAR(glm::length(position), 4 * (1 + frameTime), 0.5f) << "Speed units per second along a curve";

  // A box of targets: each redirect picks a point inside it.
  head.DirectionRandomMin = {-5, 1, -5};
  head.DirectionRandomMax = {5, 2, 5};
  for (int redirect = 0; redirect < 6; ++redirect) {
    // Long enough for a redirect, so the old target at x = 20, outside the new box, is replaced
    // before the checks.
    seconds(0.5f);
    EXPECT_GE(head.target.y, 1);
    EXPECT_LE(head.target.y, 2);
    EXPECT_LE(std::abs(head.target.x), 5);
  }
}

TEST_F(MotionTest, ARandomRotationIsGivenOnceBeforeTheFirstFrame) {
  EFX_Randomrotation& first = make<EFX_Randomrotation>("First");
  EFX_Randomrotation& second = make<EFX_Randomrotation>("Second");
  world.frame(frameTime);
  const Quaternion turned = first.transform().rotation();
  // The dot product of two unit quaternions is 1 or -1 for the same rotation, hence the absolute
  // value. Staying below 0.999 means at least about 5 degrees between them.
  EXPECT_LT(std::abs(glm::dot(turned, identityRotation())), 0.999f);
  EXPECT_LT(std::abs(glm::dot(turned, second.transform().rotation())), 0.999f);
  seconds(0.5f);
  EXPECT_EQ(first.transform().rotation(), turned);
}

}  // namespace
}  // namespace bh::effects
