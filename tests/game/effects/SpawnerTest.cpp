// The two spawners: the limited one's budget, place, rotation and removals; the ground one's first
// copy, its whole-unit ground offsets and the 3 s life of its copies.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsFixture.h"
#include "effects/EFX_Spawner.h"
#include "effects/EFX_tailspawner.h"

namespace bh::effects {
namespace {

class SpawnerTest : public test::EffectsFixture {};

TEST_F(SpawnerTest, WithTheDefaultsASpawnerMakesThreeCopiesOneAFrameThenNoMore) {
  EFX_Spawner& spawner = make<EFX_Spawner>("Spawner", {1, 2, 3});
  spawner.ObjectSpawn = prefab("spark");
  spawner.transform().setEulerAngles({0, 90, 0});
  world.frame(frameTime);
  EXPECT_EQ(roots("Spark").size(), 0u) << "Start sets the clock; now is not later than it";
  for (std::size_t expected = 1; expected <= 3; ++expected) {
    world.frame(frameTime);
    EXPECT_EQ(roots("Spark").size(), expected);
  }
  seconds(0.5f);
  EXPECT_EQ(roots("Spark").size(), 3u);
  EXPECT_EQ(spawner.objcount, 3);
  for (GameObject* spark : roots("Spark")) {
    EXPECT_EQ(spark->transform().position(), Vector3(1, 2, 3)) << "no random size, no offset";
    EXPECT_LT(glm::length(spark->transform().forward() - Vector3(1, 0, 0)), 1e-4f) << "the spawner's rotation";
  }
  seconds(0.6f);
  EXPECT_EQ(roots("Spark").size(), 0u) << "each copy lives a second";
  seconds(1);
  EXPECT_EQ(roots("Spark").size(), 0u) << "the count never goes down, so none follows";
}

TEST_F(SpawnerTest, CopiesComeAtTheRateWithinTheRandomBoxAroundTheOffset) {
  EFX_Spawner& spawner = make<EFX_Spawner>("Spawner", {0, 1, 0});
  spawner.ObjectSpawn = prefab("spark");
  spawner.SpawnRate = 0.25f;
  spawner.LimitObject = 100;
  spawner.LifeTimeObject = 10;
  spawner.PositionRandomSize = {2, 0, 0.5f};
  spawner.PositionOffset = {0, 0, 5};
  seconds(1.1f);
  // Copies at the first frame later than each 0.25 s mark after the start.
  EXPECT_EQ(roots("Spark").size(), 4u);
  for (GameObject* spark : roots("Spark")) {
    const Vector3 at = spark->transform().position();
    EXPECT_LE(std::abs(at.x), 2);
    EXPECT_EQ(at.y, 1);
    EXPECT_GE(at.z, 4.5f);
    EXPECT_LE(at.z, 5.5f);
  }

  EFX_Spawner& empty = make<EFX_Spawner>("Empty");
  seconds(0.2f);
  EXPECT_EQ(empty.objcount, 0) << "no template, nothing counted";
  EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(SpawnerTest, AGroundSpawnerMakesItsFirstCopyInTheFirstFrameAndEachLivesThreeSeconds) {
  // Its clock starts at 0: once the game has run longer than a spawn interval, as it has when an
  // effect is made during play, the first frame makes a copy.
  seconds(0.5f);
  EFX_tailspawner& spawner = make<EFX_tailspawner>("Tail", {0.5f, 2, 0.25f});
  spawner.ObjectSpawn = prefab("spark");
  spawner.AreaSpawnSize = 2;
  spawner.LifetimeSpaned = 1;  // not read
  spawner.transform().setEulerAngles({0, 45, 0});
  world.frame(frameTime);
  ASSERT_EQ(roots("Spark").size(), 1u);
  seconds(2);
  // One copy at the first frame at or after each 0.2 s since the last.
  const std::size_t made = roots("Spark").size();
  EXPECT_GE(made, 9u);
  EXPECT_LE(made, 11u);
  for (GameObject* spark : roots("Spark")) {
    const Vector3 offset = spark->transform().position() - Vector3(0.5f, 2, 0.25f);
    EXPECT_EQ(offset.y, 0);
    EXPECT_EQ(offset.x, std::round(offset.x));
    EXPECT_EQ(offset.z, std::round(offset.z));
    EXPECT_GE(offset.x, -2);
    EXPECT_LE(offset.x, 1) << "an int range leaves out its top";
    EXPECT_EQ(spark->transform().rotation(), identityRotation());
  }
  spawner.setEnabled(false);
  seconds(1.1f);
  EXPECT_EQ(roots("Spark").size(), made - 1) << "the first copy goes 3 s after it came";
  seconds(2);
  EXPECT_EQ(roots("Spark").size(), 0u);
}

}  // namespace
}  // namespace bh::effects
