// Explodable props: once or again, their own kill radius (and no panic), the throw, the effect
// and the removals that follow.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/Explodable.h"
#include "platform/physics/Rigidbody.h"

namespace bh::combat {
namespace {

// Sets off a barrel prop by calling explode() directly, with no missile, and checks the state,
// kills, throw, effect and removal that follow. SetUp starts the game first, because the barrels,
// zombies and kill count need a running level. barrelAt runs a frame so that the barrel is started
// before its first explosion. Kills and removals are checked only after further frames, through a
// Ref, which turns false once its object is destroyed.
class ExplodableTest : public test::CombatFixture {
protected:
  void SetUp() override { start(); }
  // The fixture's barrel (kinematic, mass 2, a "Flash" effect) at `position`, started.
  Explodable& barrelAt(const Vector3& position, const Quaternion& rotation = identityRotation()) {
    Explodable& barrel = *make("templates/props/barrel", position, rotation).getComponent<Explodable>();
    world.frame();
    return barrel;
  }
  static bool alive(const Ref<GameObject>& object) { return static_cast<bool>(object); }
};

TEST_F(ExplodableTest, WithTheDefaultsAPropExplodesOnce) {
  Explodable& barrel = barrelAt({0, 0, 0});
  EXPECT_FALSE(barrel.isExploded());
  barrel.explode();
  EXPECT_TRUE(barrel.isExploded());
  Rigidbody& body = *barrel.getComponent<Rigidbody>();
  // The first explosion set the body free and threw it. Pinned and at rest again, it would show a
  // second throw as a change in either value.
  body.setKinematic(true);
  body.setVelocity({0, 0, 0});
  // Placed only now, one unit away and well inside the kill radius, so only the second call could
  // kill it.
  Ref<GameObject> later = &zombieAt({1, 0, 0});
  barrel.explode();
  world.frame();
  EXPECT_TRUE(alive(later));
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(body.velocity(), Vector3(0, 0, 0));
  EXPECT_EQ(roots("Flash").size(), 1u);
}

TEST_F(ExplodableTest, APropThatMayExplodeAgainKillsAgainAtEveryCall) {
  Explodable& barrel = barrelAt({0, 0, 0});
  barrel.explodeOnce = false;
  Rigidbody& body = *barrel.getComponent<Rigidbody>();
  for (int call = 0; call < 3; ++call) {
    // Back where it was, as if it had not been thrown.
    body.setKinematic(true);
    // The throw would otherwise carry the barrel off, and the zombie two units from the origin
    // might be out of reach.
    barrel.transform().setPosition({0, 0, 0});
    Ref<GameObject> zombie = &zombieAt({0, 0, 2});
    barrel.explode();
    EXPECT_FALSE(barrel.isExploded());
    world.frame();
    EXPECT_FALSE(alive(zombie)) << call;
  }
  EXPECT_EQ(game().destroyedTargets, 3);
  // Three frames are far less than the five seconds a flash lasts, so all three still show.
  EXPECT_EQ(roots("Flash").size(), 3u);
}

TEST_F(ExplodableTest, ZombiesCloserThanItsKillRadiusDieAndNoneIsFrightened) {
  Explodable& barrel = barrelAt({0, 0, 0});
  // The two zombies bracket the barrel's radius of about 4 from either side.
  Ref<GameObject> inside = &zombieAt({3.9f, 0, 0});
  Ref<GameObject> outside = &zombieAt({0, 0, 4.1f});
  std::vector<zombies::ZombieAI*> ring;
  // The nearest of these stands 5 units away, out of killing reach, and the last at z = 23.6.
  // There are many because panic is a matter of chance, and a few calm zombies would prove little.
  for (int i = 0; i < 60; ++i)
    ring.push_back(zombieAt({-5, 0, static_cast<float>(i) * 0.4f}).getComponent<zombies::ZombieAI>());
  barrel.explode();
  world.frame();
  EXPECT_FALSE(alive(inside));
  ASSERT_TRUE(alive(outside));
  EXPECT_FALSE(outside->getComponent<zombies::ZombieAI>()->isPanicked);
  for (auto* zombie : ring) EXPECT_FALSE(zombie->isPanicked);

  barrel.explodeOnce = false;
  barrel.exploded = false;
  barrel.killRadius = 4.2f;
  barrel.getComponent<Rigidbody>()->setKinematic(true);
  // Distances must count from the origin again: at 50 units a second or more, the throw lifts the
  // barrel at least 0.8 in one frame.
  barrel.transform().setPosition({0, 0, 0});
  barrel.explode();
  world.frame();
  EXPECT_FALSE(alive(outside));
}

TEST_F(ExplodableTest, TheExplosionThrowsThePropUpAndSideways) {
  // The impulse is random, so twenty barrels are tried, each 5 units from the next.
  for (int i = 0; i < 20; ++i) {
    Explodable& barrel = barrelAt({static_cast<float>(i) * 5, 0, 30});
    Rigidbody& body = *barrel.getComponent<Rigidbody>();
    ASSERT_TRUE(body.isKinematic());
    barrel.explode();
    EXPECT_FALSE(body.isKinematic());
    // Impulses of [-100, 100], [100, 200], [-100, 100] on a body of mass 2.
    const Vector3 velocity = body.velocity();
    // Velocity is impulse over mass: 100 / 2 = 50 up to 200 / 2 = 100. It is read before any frame
    // runs, so gravity has not changed it yet.
    EXPECT_GE(velocity.y, 50 - 1e-3f);
    EXPECT_LE(velocity.y, 100 + 1e-3f);
    EXPECT_LE(std::abs(velocity.x), 50 + 1e-3f);
    EXPECT_LE(std::abs(velocity.z), 50 + 1e-3f);
  }
}

TEST_F(ExplodableTest, APropWithoutAnEffectIsRemovedFiveSecondsAfterItExplodes) {
  Explodable& barrel = barrelAt({0, 0, 0});
  barrel.explosionPrefab = {};
  barrel.getComponent<Rigidbody>()->setUseGravity(false);
  Ref<GameObject> prop = &barrel.gameObject();
  barrel.explode();
  seconds(4.9f);
  EXPECT_TRUE(alive(prop));
  seconds(0.2f);
  EXPECT_FALSE(alive(prop));
}

TEST_F(ExplodableTest, TheEffectShowsUnturnedAtThePropAndGoesAfterFiveSecondsThePropStays) {
  Explodable& barrel = barrelAt({3, 1, 2}, fromEuler({0, 45, 10}));
  Ref<GameObject> prop = &barrel.gameObject();
  barrel.explode();
  // Looked up before a frame runs, while the thrown barrel is still where it exploded. The barrel
  // is turned, so an effect that copied its rotation would fail below.
  auto flashes = roots("Flash");
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0]->transform().position(), Vector3(3, 1, 2));
  EXPECT_EQ(flashes[0]->transform().rotation(), identityRotation());
  seconds(4.9f);
  EXPECT_EQ(roots("Flash").size(), 1u);
  seconds(0.2f);
  EXPECT_TRUE(roots("Flash").empty());
  // By now 8.1 s have passed, well beyond the five after which a prop without an effect goes.
  seconds(3);
  EXPECT_TRUE(alive(prop));
}

TEST_F(ExplodableTest, APropMadeToGoIsRemovedItsDestroyTimeAfterTheExplosion) {
  Explodable& barrel = barrelAt({0, 0, 0});
  barrel.destroyAfterExplosion = true;
  barrel.destroyTime = 1.5f;
  Ref<GameObject> prop = &barrel.gameObject();
  barrel.explode();
  seconds(1.4f);
  EXPECT_TRUE(alive(prop));
  seconds(0.2f);
  EXPECT_FALSE(alive(prop));
}

}  // namespace
}  // namespace bh::combat
