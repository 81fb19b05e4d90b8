// Coin bonuses: the spin, the random start heading, and the flight away once picked.
#include <gtest/gtest.h>

#include <cmath>

#include "CombatFixture.h"
#include "combat/Bonus.h"
#include "flow/GameState.h"

namespace bh::combat {
namespace {

class BonusTest : public test::CombatFixture {
protected:
  void SetUp() override { start(); }
  Bonus& bonusAt(const Vector3& position, bool randomRotation = false) {
    GameObject& made = GameObject::create("Coin");
    made.transform().setPosition(position);
    Bonus& bonus = made.addComponent<Bonus>();
    // Set before the first frame, which is when the random heading has to be in place for the
    // tests.
    bonus.randomRotation = randomRotation;
    return bonus;
  }
  // The heading in degrees, in (-180, 180].
  static float heading(const Bonus& bonus) {
    // Measured from +z towards +x: forward (1, 0, 0) gives 90.
    const Vector3 forward = bonus.transform().forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
  }
};

TEST_F(BonusTest, ABonusTurnsAHundredAndTwentyDegreesASecondInEveryState) {
  Bonus& bonus = bonusAt({0, 0, 0});
  world.frame();  // started; its first turn
  const float start = heading(bonus);
  seconds(0.5f);
  // 30 frames of 2 degrees each. The whole test turns the coin by little more than 90 degrees, so
  // the heading never wraps past 180 and plain subtraction works.
  EXPECT_NEAR(heading(bonus) - start, 60, 0.01f);
  manager().gameState = flow::GameState::Paused;
  seconds(0.25f);
  EXPECT_NEAR(heading(bonus) - start, 90, 0.01f);
  EXPECT_FALSE(bonus.pickupAnimation);
}

TEST_F(BonusTest, ABonusStartsAtARandomHeadingWithinSixtyDegrees) {
  float lowest = 180, highest = -180;
  for (int i = 0; i < 40; ++i) {
    Bonus& bonus = bonusAt({static_cast<float>(i), 0, 0}, true);
    // Without this the first frame would add its own 2 degree turn, and a start near 60 would land
    // outside the range.
    bonus.rotationSpeed = 0;
    world.frame();
    lowest = std::min(lowest, heading(bonus));
    highest = std::max(highest, heading(bonus));
  }
  EXPECT_GE(lowest, -60.001f);
  EXPECT_LE(highest, 60.001f);
  // With an even spread, a third of the range lies below -20, so 40 draws all missing it has a
  // chance of about 1 in 10 million.
  EXPECT_LT(lowest, -20);
  EXPECT_GT(highest, 20);
}

TEST_F(BonusTest, APickedBonusFliesUpAndRightOfTheCameraAndGoesAboveHeightTwenty) {
  camera().transform().setEulerAngles({24, 30, 0});
  Bonus& bonus = bonusAt({0, 1, 0});
  world.frame();
  bonus.startPickupAnimation();
  const Vector3 start = bonus.transform().position();
  world.frame();
  const Vector3 step = bonus.transform().position() - start;
  const Vector3 expected = (camera().transform().right() * 10.0f + camera().transform().up() * 50.0f) / 60.0f;
  EXPECT_NEAR(glm::distance(step, expected), 0, 1e-4f);

  // A Ref turns empty once its object is destroyed, so it can still be tested after the coin has
  // gone.
  Ref<GameObject> coin = &bonus.gameObject();
  // Up at 50 × cos 24° a second from height 1: above 20 after about 0.42 s.
  seconds(0.35f);
  // With the frame above, 22 frames have run at about 0.76 up each, which puts the coin near 17.8.
  // Nine more would take it past 20.
  ASSERT_TRUE(coin);
  EXPECT_LT(coin->transform().position().y, 20);
  seconds(0.15f);
  EXPECT_FALSE(coin);
}

}  // namespace
}  // namespace bh::combat
