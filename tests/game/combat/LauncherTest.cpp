// The two launchers: when a press launches (state, supply, fire interval, a held press), where the
// missile starts and how it flies (along the ray, unnormalised, the template's pitch, steering in
// the outer quarters), and what a launch reports (supply, level-end check, the last missile).
#include <gtest/gtest.h>

#include <cmath>

#include "CombatFixture.h"
#include "combat/MouseOrbit.h"
#include "flow/GameState.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace bh::combat {
namespace {

using flow::GameState;

constexpr Vector2 centre{540, 960};

// Degrees in (-180, 180], so 340 and -20 compare equal.
float signedAngle(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped > 180 ? wrapped - 360 : wrapped <= -180 ? wrapped + 360 : wrapped;
}

class LauncherTest : public test::CombatFixture {
protected:
  void SetUp() override { start(); }
  // The missile the latest frame launched.
  static Missile& newest() {
    auto all = missiles();
    EXPECT_FALSE(all.empty());
    return *all.back();
  }
  static Vector3 velocityOf(const Missile& missile) { return missile.getComponent<Rigidbody>()->velocity(); }
  int launched() const { return 50 - level().missileCount; }
};

TEST_F(LauncherTest, TheFireIntervalShrinksWithTheWholeUpgradeLevel) {
  const std::pair<float, float> table[] = {{0, 0.5f},   {0.99f, 0.5f}, {1, 0.485f},  {2, 0.47f},  {2.9f, 0.47f},
                                           {5, 0.425f}, {10, 0.35f},   {20, 0.2f},   {30, 0.05f}, {32, 0.02f},
                                           {33, 0.01f}, {40, 0.01f},   {1000, 0.01f}};
  for (auto [upgrade, interval] : table) {
    game().upgradeLevel = upgrade;
    const int before = launched();
    tapAt(centre);
    EXPECT_EQ(launched(), before + 1) << upgrade;
    EXPECT_NEAR(launcher().missileFireRate, interval, 1e-6f) << upgrade;
    EXPECT_NEAR(launcher().nextMissileFireTime, Time::time() + interval, 1e-5f) << upgrade;
    seconds(0.6f);
  }
}

TEST_F(LauncherTest, APressBeforeTheIntervalIsDroppedAndTheNextOneAfterItLaunches) {
  game().upgradeLevel = 2.9f;  // 0.47 s, the interval of level 2
  tapAt(centre);
  const float first = Time::time();
  while (Time::time() < first + 0.445f) world.frame(0.01f);
  world.input().tap(centre);
  world.frame(0.01f);  // 0.46 s after the launch
  EXPECT_EQ(launched(), 1);
  EXPECT_FLOAT_EQ(launcher().nextMissileFireTime, first + 0.47f);
  world.frame(0.01f);
  world.input().tap(centre);
  world.frame(0.01f);  // 0.48 s
  EXPECT_EQ(launched(), 2);
}

TEST_F(LauncherTest, TwoPressesThreeTenthsOfASecondApartLaunchOneAndAThirdAfterTheIntervalLaunches) {
  tapAt(centre);
  const float first = Time::time();
  seconds(0.3f);
  tapAt(centre);
  EXPECT_EQ(launched(), 1);
  while (Time::time() < first + 0.49f) world.frame();
  tapAt(centre);
  EXPECT_EQ(launched(), 2);
  EXPECT_EQ(volumesOf("sounds/launch"), (std::vector<float>{1.0f, 1.0f}));
}

TEST_F(LauncherTest, APressHeldForSecondsLaunchesOnce) {
  world.input().press(centre);
  seconds(3);
  world.input().release();
  world.frame();
  EXPECT_EQ(launched(), 1);
}

TEST_F(LauncherTest, OutsideRunningAPressLeavesNoTrace) {
  for (GameState state : {GameState::Paused, GameState::StartRunning, GameState::LevelFailedAnimation}) {
    manager().gameState = state;
    const float due = launcher().nextMissileFireTime;
    tapAt(centre);
    EXPECT_EQ(launched(), 0);
    EXPECT_TRUE(missiles().empty());
    EXPECT_EQ(launcher().nextMissileFireTime, due);
    EXPECT_TRUE(volumesOf("sounds/launch").empty());
  }
}

TEST_F(LauncherTest, WithoutALevelNothingLaunchesAndNothingIsLogged) {
  // What a refused level template leaves: no level, so no supply.
  game().level = nullptr;
  camera().gameObject().addComponent<MouseOrbit>();
  world.frame();
  world.log().clear();
  tapAt(centre);
  seconds(0.2f);
  EXPECT_TRUE(missiles().empty());
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
}

TEST_F(LauncherTest, AtTheCentreTheMissileStartsAUnitAheadAndFliesTwoUnitsTimesItsSpeedFactorAlongTheView) {
  tapAt(centre);
  Missile& missile = newest();
  EXPECT_EQ(missile.velocity, 10);
  const Vector3 start = missile.transform().position();
  EXPECT_NEAR(glm::distance(start, Vector3(0, 2, -9)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(velocityOf(missile), Vector3(0, 0, 20)), 0, 1e-3f);
  EXPECT_EQ(launcher().projectile.name(), "templates/missiles/probe");
}

TEST_F(LauncherTest, TowardsTheEdgeTheLaunchVectorRunsAlongTheRayAndIsLongerThanTwo) {
  camera().transform().setEulerAngles({24, 30, 0});
  const Vector2 edge{540, 5};  // not steered: only the outer quarters left and right are
  tapAt(edge);
  const Vector3 velocity = velocityOf(newest());
  const Vector3 forward = camera().transform().forward();
  // Two units deeper along the viewing axis, times 10.
  EXPECT_NEAR(glm::dot(velocity, forward), 20, 1e-3f);
  // Nearly half the vertical field of view (30 degrees) off the axis: about 20 / cos 30 degrees.
  EXPECT_NEAR(glm::length(velocity), 23.07f, 0.05f);
  const Vector3 ray = camera().screenPointToRay({edge.x, edge.y, 0}).direction;
  EXPECT_NEAR(glm::dot(glm::normalize(velocity), glm::normalize(ray)), 1, 1e-5f);
}

TEST_F(LauncherTest, TheMissileTakesItsPitchFromTheTemplateAndHeadingAndRollFromTheCamera) {
  camera().transform().setEulerAngles({24, 30, 5});
  tapAt(centre);
  const Vector3 angles = newest().transform().eulerAngles();
  EXPECT_NEAR(signedAngle(angles.x), 10, 1e-3f);
  EXPECT_NEAR(signedAngle(angles.y), 30, 1e-3f);
  EXPECT_NEAR(signedAngle(angles.z), 5, 1e-3f);
  // It flies along the camera's view, not along its own nose.
  EXPECT_NEAR(glm::dot(glm::normalize(velocityOf(newest())), camera().transform().forward()), 1, 1e-5f);
}

TEST_F(LauncherTest, PressesInTheOuterQuartersOfA1080PixelScreenAreSteeredAside) {
  game().upgradeLevel = 40;  // launches 0.01 s apart
  // Unsteered, one pixel further in: the ray hardly differs.
  auto launchAt = [&](float x) {
    seconds(0.05f);
    tapAt({x, 960});
    return &newest();
  };
  const struct {
    float x, unsteered;
    float turn, push;
  } cases[] = {{269, 270, -20, -2}, {270, 270, 0, 0}, {810, 810, 0, 0}, {811, 810, 20, 2}};
  for (auto& row : cases) {
    const Missile* plain = launchAt(row.unsteered);
    const Vector3 plainVelocity = velocityOf(*plain);
    const float plainHeading = plain->transform().eulerAngles().y;
    const Missile* pressed = launchAt(row.x);
    EXPECT_NEAR(signedAngle(pressed->transform().eulerAngles().y - plainHeading), row.turn, 1e-3f) << row.x;
    EXPECT_NEAR(velocityOf(*pressed).x - plainVelocity.x, row.push, 0.05f) << row.x;
    EXPECT_NEAR(velocityOf(*pressed).z, plainVelocity.z, 1e-3f) << row.x;
  }
}

TEST_F(LauncherTest, EachLaunchPaintsTheMissileWithOneOfTheLevelsMaterials) {
  game().upgradeLevel = 40;
  for (int launch = 0; launch < 12; ++launch) {
    seconds(0.05f);
    tapAt(centre);
    const Color drawn = newest().getComponent<MeshRenderer>()->drawnMaterial().color();
    const bool levelMaterial =
        drawn == level().missileMaterials[0]->color() || drawn == level().missileMaterials[1]->color();
    EXPECT_TRUE(levelMaterial) << launch;
  }
}

TEST_F(LauncherTest, TheFirstLaunchMakesTheCheckDueInASecondAndALaterOneInTwo) {
  game().upgradeLevel = 10;  // 0.35 s
  tapAt(centre);
  EXPECT_TRUE(game().bCancheckLevelEnd);
  EXPECT_TRUE(game().bMissileFired);
  EXPECT_FLOAT_EQ(game().levelEndCheckTime, Time::time() + 1);
  seconds(0.4f);
  tapAt(centre);
  EXPECT_EQ(launched(), 2);
  EXPECT_FLOAT_EQ(game().levelEndCheckTime, Time::time() + 2);
}

TEST_F(LauncherTest, TheLastMissileAsksForTheLevelEndCheckATenthOfASecondLater) {
  game().upgradeLevel = 40;  // the interval is no reason to refuse the next press
  level().missileCount = 1;
  tapAt(centre);
  EXPECT_EQ(level().missileCount, 0);
  EXPECT_TRUE(isInvoking(&launcher(), "checkLevelEnd"));
  // Only the named call may decide now: the timer is due, the physics-step trigger disarmed.
  game().bCancheckLevelEnd = false;
  game().levelEndCheckTime = 0;
  seconds(0.05f);
  tapAt(centre);  // an empty supply launches nothing
  EXPECT_EQ(missiles().size(), 1u);
  EXPECT_EQ(volumesOf("sounds/launch").size(), 1u);
  EXPECT_EQ(manager().gameState, GameState::Running);
  seconds(0.05f);
  // No zombie was ever there to clear, and the supply is spent: the level has failed.
  EXPECT_EQ(manager().gameState, GameState::LevelFailedAnimation);
}

TEST_F(LauncherTest, MouseOrbitLaunchesAtEveryPressWithoutAnInterval) {
  launcher().setEnabled(false);
  MouseOrbit& orbit = camera().gameObject().addComponent<MouseOrbit>();
  EXPECT_EQ(MouseOrbit::Instance.get(), &orbit);
  camera().transform().setEulerAngles({24, 30, 0});
  world.frame();
  EXPECT_NEAR(signedAngle(orbit.x), 30, 1e-3f);
  EXPECT_NEAR(signedAngle(orbit.y), 24, 1e-3f);
  EXPECT_EQ(orbit.cachedTransform.get(), &camera().transform());

  tapAt(centre);
  const float first = Time::time();
  seconds(0.1f - 1 / 60.0f);
  tapAt(centre);
  EXPECT_NEAR(Time::time() - first, 0.1f, 1e-4f);
  EXPECT_EQ(launched(), 2);
  EXPECT_EQ(orbit.projectile.name(), "templates/missiles/probe");
  EXPECT_FLOAT_EQ(game().levelEndCheckTime, Time::time() + 2);
  const Missile& second = newest();
  EXPECT_NEAR(signedAngle(second.transform().eulerAngles().x), 10, 1e-3f);
  EXPECT_NEAR(glm::dot(velocityOf(second), camera().transform().forward()), 20, 1e-3f);
}

TEST_F(LauncherTest, MouseOrbitStopsWithTheSupplyAndAsksForTheCheck) {
  launcher().setEnabled(false);
  MouseOrbit& orbit = camera().gameObject().addComponent<MouseOrbit>();
  world.frame();
  level().missileCount = 1;
  tapAt(centre);
  EXPECT_EQ(level().missileCount, 0);
  EXPECT_TRUE(isInvoking(&orbit, "checkLevelEnd"));
  seconds(0.1f);
  tapAt(centre);
  EXPECT_EQ(missiles().size(), 1u);
  manager().gameState = GameState::Paused;
  level().missileCount = 5;
  tapAt(centre);
  EXPECT_EQ(missiles().size(), 1u);
}

TEST_F(LauncherTest, WithBothLaunchersOnePressLaunchesTwoMissiles) {
  camera().gameObject().addComponent<MouseOrbit>();
  world.frame();
  tapAt(centre);
  EXPECT_EQ(launched(), 2);
}

}  // namespace
}  // namespace bh::combat
