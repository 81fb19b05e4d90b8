// Melting surfaces: which axes of a block thin, the speed's sign, when a body is finished, what it
// scores, and surfaces that score nowhere.
#include <gtest/gtest.h>

#include "MeltFixture.h"
#include "blockmelt/Rounding.h"
#include "platform/core/Transform.h"

namespace bh::blockmelt {
namespace {

using test::MeltFixture;

// The vertical component of an axis at exactly 60 degrees rounds to 0, so such an axis keeps its
// size; a rounding of halves away from zero would thin it.
TEST(MeltRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value, rounded;
  };
  for (const Case& c : {Case{0.5f, 0}, Case{-0.5f, 0}, Case{0.51f, 1}, Case{-0.51f, -1}, Case{1.5f, 2}, Case{2.5f, 2},
                        Case{4.5f, 4}, Case{0.49f, 0}})
    EXPECT_EQ(roundHalfToEven(c.value), c.rounded) << c.value;
}

class BlockMeltTest : public MeltFixture {};

TEST_F(BlockMeltTest, ABlockThinsAlongTheLocalAxesThatPointWithinSixtyDegreesOfTheVertical) {
  struct Case {
    Vector3 euler;
    Vector3 thinned;  // 1 where the local axis loses meltingSpeed
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 0}},    // flat: up is vertical
      {{0, 37, 0}, {0, 1, 0}},   // a turn about the vertical changes nothing
      {{90, 0, 0}, {0, 0, 1}},   // on end: forward is vertical
      {{0, 0, 90}, {1, 0, 0}},   // on its side: right is vertical
      {{45, 0, 0}, {0, 1, 1}},   // both up and forward are within 60 degrees
      {{59, 0, 0}, {0, 1, 1}},   // up's vertical part 0.515
      {{61, 0, 0}, {0, 0, 1}},   // up's vertical part 0.485
      {{180, 0, 0}, {0, 1, 0}},  // upside down thins as much as upright
  };
  BlockMelt& melt = plate(nullptr);
  melt.meltingSpeed = 0.01f;
  const Vector3 size(0.21f, 0.15f, 0.63f);
  Transform& probe = GameObject::create("Probe").transform();
  for (const Case& c : cases) {
    probe.setEulerAngles(c.euler);
    probe.setLocalScale(size);
    const Vector3 melted = melt.MeltBlock(probe);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_FLOAT_EQ(melted[axis], size[axis] - c.thinned[axis] * 0.01f) << c.euler.x << " axis " << axis;
  }
}

TEST_F(BlockMeltTest, ABlockRestingOnThePlateThinsOnlyAlongItsVerticalAxisUntilItIsScoredAndRemoved) {
  struct Case {
    Vector3 euler;
    int vertical;
  };
  for (const Case& c : {Case{{0, 0, 0}, 1}, Case{{90, 0, 0}, 2}}) {
    GlobalLogic& scorer = logic();
    plate(&scorer);
    const Vector3 size(0.21f, 0.15f, 0.63f);
    Ref<Rigidbody> body = &block(MeltLayer::block, size, fromEuler(c.euler));
    seconds(0.5f);
    ASSERT_TRUE(body);
    const Vector3 now = body->transform().localScale();
    for (int axis = 0; axis < 3; ++axis) {
      if (axis == c.vertical) EXPECT_LT(now[axis], size[axis] - 0.1f) << "axis " << axis;
      else EXPECT_FLOAT_EQ(now[axis], size[axis]) << "axis " << axis;
    }
    ASSERT_TRUE(runUntil([&] { return !body; }, 3));
    EXPECT_EQ(scorer.queuedScore, 2);
    EXPECT_FLOAT_EQ(scorer.scoreCountdown, GlobalLogic::scoreDelay);
    EXPECT_EQ(scorer.score, 0);
    clearScene();
  }
}

TEST_F(BlockMeltTest, ASpeedOfZeroMeltsNothingAndANegativeSpeedGrowsWhatTouches) {
  struct Case {
    float speed;
    int sign;
  };
  for (const Case& c : {Case{0, 0}, Case{-0.002f, 1}}) {
    plate(nullptr).meltingSpeed = c.speed;
    Rigidbody& flat = block(MeltLayer::block, {0.5f, 0.2f, 0.5f}, identityRotation(), {-1, 0, 0});
    Rigidbody& ball = sphere(MeltLayer::sphere, Vector3(0.4f), {1, 0, 0});
    seconds(0.5f);
    const float grownBlock = flat.transform().localScale().y - 0.2f;
    const float grownBall = ball.transform().localScale().x - 0.4f;
    if (c.sign == 0) {
      EXPECT_EQ(grownBlock, 0);
      EXPECT_EQ(grownBall, 0);
    } else {
      EXPECT_GT(grownBlock, 0.02f);
      EXPECT_GT(grownBall, 0.02f);
      EXPECT_FLOAT_EQ(flat.transform().localScale().x, 0.5f);
    }
    clearScene();
  }
}

// The x scale alone decides: a sphere squashed in x is finished while its y and z are still large.
TEST_F(BlockMeltTest, ASphereShrinksEvenlyAndIsRemovedOnItsXScaleAlone) {
  GlobalLogic& scorer = logic();
  plate(&scorer);
  Ref<Rigidbody> even = &sphere(MeltLayer::sphere, Vector3(0.3f), {-1, 0, 0});
  Ref<Rigidbody> squashed = &sphere(MeltLayer::sphere, {0.02f, 0.4f, 0.4f}, {1, 0, 0});
  ASSERT_TRUE(runUntil([&] { return !squashed; }, 1));
  ASSERT_TRUE(even);
  const Vector3 now = even->transform().localScale();
  EXPECT_LT(now.x, 0.3f);
  EXPECT_FLOAT_EQ(now.x, now.y);
  EXPECT_FLOAT_EQ(now.y, now.z);
  EXPECT_EQ(scorer.queuedScore, 1);
  ASSERT_TRUE(runUntil([&] { return !even; }, 3));
  EXPECT_EQ(scorer.queuedScore, 2);
}

TEST_F(BlockMeltTest, ARecyclableBlockIsHiddenAndResetWithoutPoints) {
  GlobalLogic& scorer = logic();
  plate(&scorer);
  Rigidbody& recyclable = block(MeltLayer::recyclable, {0.3f, 0.05f, 0.3f});
  GameObject& object = recyclable.gameObject();
  ASSERT_TRUE(runUntil([&] { return !object.activeSelf(); }, 2));
  EXPECT_FALSE(object.destroyRequested());
  EXPECT_EQ(object.transform().localScale(), BlockMelt::blockSize);
  EXPECT_EQ(scorer.queuedScore, 0);
  EXPECT_EQ(scorer.scoreCountdown, 0);
}

TEST_F(BlockMeltTest, ASurfaceWithoutGlobalLogicMeltsButNeverRemovesOrScores) {
  plate(nullptr);
  Ref<Rigidbody> thin = &block(MeltLayer::block, {0.4f, 0.02f, 0.4f}, identityRotation(), {-1, 0, 0});
  Ref<Rigidbody> recyclable = &block(MeltLayer::recyclable, {0.4f, 0.02f, 0.4f}, identityRotation(), {1, 0, 0});
  seconds(0.5f);
  ASSERT_TRUE(thin);
  EXPECT_LT(thin->transform().localScale().y, 0.0004f);
  const float before = thin->transform().localScale().y;
  seconds(0.2f);
  EXPECT_LT(thin->transform().localScale().y, before);  // still shrinking while it touches
  ASSERT_TRUE(recyclable);
  EXPECT_FALSE(recyclable->gameObject().activeSelf());
}

TEST_F(BlockMeltTest, BodiesOnOtherLayersAreLeftAlone) {
  GlobalLogic& scorer = logic();
  plate(&scorer);
  Rigidbody& other = block(0, {0.3f, 0.1f, 0.3f});
  seconds(0.5f);
  EXPECT_FLOAT_EQ(other.transform().localScale().y, 0.1f);
  EXPECT_EQ(scorer.queuedScore, 0);
}

// A block across two plates is finished by both in the same step; it is scored once.
TEST_F(BlockMeltTest, ABlockFinishedByTwoSurfacesInOneStepScoresOnce) {
  // Of the two thicknesses, one is finished by the first surface told, one by the second.
  for (float thickness : {0.05f, 0.045f}) {
    GlobalLogic& scorer = logic();
    plate(&scorer, {-2.05f, -0.1f, 0});
    plate(&scorer, {2.05f, -0.1f, 0});
    Ref<Rigidbody> bridge = &block(MeltLayer::block, {1.0f, thickness, 0.5f});
    ASSERT_TRUE(runUntil([&] { return !bridge; }, 2)) << thickness;
    EXPECT_EQ(scorer.queuedScore, 2) << thickness;
    clearScene();
  }
}

}  // namespace
}  // namespace bh::blockmelt
