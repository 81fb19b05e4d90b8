// The game's missile types: each can be launched and painted, keeps its nose along the camera's
// heading, and at the top launch speed stops at a thin wall and at a standing zombie instead of
// passing through.
#include <gtest/gtest.h>

#include <string>

#include "CombatFixture.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace bh::combat {
namespace {

// The pixel whose ray is the longest: the launch is fastest there.
constexpr Vector2 corner{1, 1};

class MissileTemplatesTest : public test::CombatFixture, public ::testing::WithParamInterface<std::string> {
protected:
  void SetUp() override {
    start();
    // Four entries, all of this type, at the top upgrade level: the top speed factor, 11.5.
    level().missilePrefabs.assign(4, prefab(GetParam()));
    game().upgradeLevel = 30;
  }
  // Launches at the corner, lets `place` put an obstacle in the missile's way before it first
  // moves, and runs until the missile has exploded; its explosion.
  template <class F>
  GameObject* launchAndExplode(F place) {
    tapAt(corner);
    EXPECT_FALSE(missiles().empty());
    if (missiles().empty()) return nullptr;
    Ref<Missile> missile = missiles().back();
    EXPECT_EQ(missile->velocity, 11.5f);
    place(missile->transform().position(), missile->getComponent<Rigidbody>()->velocity());
    runUntil([&] { return !missile || missile->bshaked; }, 2);
    auto explosions = roots("Explosion");
    EXPECT_EQ(explosions.size(), 1u);
    return explosions.empty() ? nullptr : explosions.front();
  }
  // Removes what one shot left, before the next.
  void clearUp() {
    for (GameObject* explosion : roots("Explosion")) destroy(*explosion);
    for (GameObject* stomp : roots("Stomp")) destroy(*stomp);
    world.frame();
    world.log().clear();
  }
};

TEST_P(MissileTemplatesTest, TheTypeCanBeLaunchedAndIsPaintedOnItsBodyOnly) {
  const Asset<Template> type = prefab(GetParam());
  Rigidbody* body = type->getComponent<Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_GT(body->mass(), 0);
  EXPECT_EQ(body->collisionDetection(), CollisionDetection::Continuous);
  ASSERT_TRUE(type->getComponent<Collider>());
  EXPECT_FALSE(type->getComponent<Collider>()->isTrigger());
  ASSERT_TRUE(type->getComponent<MeshRenderer>());
  ASSERT_TRUE(type->getComponent<Missile>());

  tapAt({540, 960});
  ASSERT_EQ(missiles().size(), 1u);
  GameObject& missile = missiles().front()->gameObject();
  const auto renderers = missile.getComponentsInChildren<MeshRenderer>();
  const Color body0 = renderers.front()->drawnMaterial().color();
  EXPECT_TRUE(body0 == level().missileMaterials[0]->color() || body0 == level().missileMaterials[1]->color());
  for (std::size_t i = 1; i < renderers.size(); ++i) {
    EXPECT_NE(renderers[i]->drawnMaterial().color(), level().missileMaterials[0]->color());
    EXPECT_NE(renderers[i]->drawnMaterial().color(), level().missileMaterials[1]->color());
  }
  EXPECT_EQ(missile.transform().localScale(), type->root.scale);
  // Its long axis, the body's own up, points along the camera's heading: the template's pitch.
  EXPECT_NEAR(glm::dot(missile.transform().up(), Vector3(0, 0, 1)), 1, 1e-4f);
}

TEST_P(MissileTemplatesTest, AtTheTopSpeedItStopsAtAThinWall) {
  // The wall a little further each time, so every phase of a step meets it.
  for (int shot = 0; shot < 6; ++shot) {
    const float z = -6.5f + 0.11f * static_cast<float>(shot);
    GameObject& wall = box("Wall", {0, 0, z}, {80, 80, 0.1f});
    GameObject* explosion = launchAndExplode([](const Vector3&, const Vector3&) {});
    ASSERT_TRUE(explosion) << shot;
    EXPECT_TRUE(world.log().contains("Collision: Wall")) << shot;
    EXPECT_LT(explosion->transform().position().z, z) << shot;
    EXPECT_GT(explosion->transform().position().z, z - 1) << shot;
    destroy(wall);
    clearUp();
    seconds(0.05f);
  }
}

TEST_P(MissileTemplatesTest, AtTheTopSpeedItStopsAtAStandingZombie) {
  for (int shot = 0; shot < 6; ++shot) {
    Vector3 aim;
    Ref<GameObject> target;
    const std::int32_t killed = game().destroyedTargets;
    // A little further along the missile's line each time, so every phase of a step meets it.
    GameObject* explosion = launchAndExplode([&](const Vector3& from, const Vector3& velocity) {
      aim = from + glm::normalize(velocity) * (3.2f + 0.11f * static_cast<float>(shot));
      GameObject& zombie = zombieAt(aim);
      // Its capsule's centre on that line: 0.9 up the zombie's own height.
      zombie.transform().setPosition(aim - Vector3(0, 0.9f * zombie.transform().localScale().y, 0));
      target = &zombie;
    });
    ASSERT_TRUE(explosion) << shot;
    EXPECT_TRUE(world.log().contains("Collision: Zombie")) << shot;
    EXPECT_LT(glm::distance(explosion->transform().position(), aim), 1.5f) << shot;
    EXPECT_EQ(game().destroyedTargets, killed + 1) << shot;
    world.frame();
    EXPECT_FALSE(target) << shot;
    clearUp();
    seconds(0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(GameMissiles, MissileTemplatesTest,
                         ::testing::Values("templates/missiles/dart", "templates/missiles/rocket",
                                           "templates/missiles/shell", "templates/missiles/bomb"),
                         [](const ::testing::TestParamInfo<std::string>& type) {
                           return type.param.substr(type.param.rfind('/') + 1);
                         });

}  // namespace
}  // namespace bh::combat
