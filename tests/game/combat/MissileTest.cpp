// A missile's impact: who dies and who may panic by the upgrade level, the props it sets off, the
// reflector's bounce, where its explosion shows, one explosion however many contacts, and the
// camera shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CombatFixture.h"
#include "combat/Explodable.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/CameraShake.h"
#include "presentation/Reflector.h"

namespace bh::combat {
namespace {

// Sets off missiles in a running level and checks what the impact does to zombies, props, effects,
// sounds and the camera. Most tests park a missile with parkedAt and let dropOnto's pebble fall on
// it; explodeAt joins the two and waits. The direct hit and the reflector need a missile in
// flight, so those tests give it a velocity instead. The wait ends when bshaked is set or the
// missile is gone, and a further frame is run before asking which objects were destroyed.
struct Contact {
  std::string name;
  int frame;
};

// Which objects touched the object it sits on, and in which frame, kept by the test: the object
// goes with the missile.
class ContactRecorder final : public Behaviour {
public:
  // Keeps a reference, not a copy, so the test's vector must outlive the component.
  explicit ContactRecorder(std::vector<Contact>& contacts) : contacts_(contacts) {}
  void OnCollisionEnter(const Collision& collision) override {
    contacts_.push_back({collision.gameObject->name(), Time::frameCount()});
  }

private:
  std::vector<Contact>& contacts_;
};

class MissileTest : public test::CombatFixture {
protected:
  void SetUp() override { start(); }

  // A missile held still at `position` (so distances from it are exact), set off by a pebble
  // dropped onto it; the frame of its explosion is run.
  Missile& parkedAt(const Vector3& position, float velocity = 10) {
    // The velocity field does not move the parked missile; it is the value the camera shake is
    // measured against.
    Missile& missile = *make("templates/missiles/parked", position).getComponent<Missile>();
    missile.velocity = velocity;
    return missile;
  }
  void dropOnto(const Vector3& position, const std::string& name = "Pebble") {
    ball(name, position + Vector3(0, 0.35f, 0), 0.1f, 0.1f);
  }
  void explodeAt(const Vector3& position, float velocity = 10) {
    Ref<Missile> missile = &parkedAt(position, velocity);
    dropOnto(position);
    // A failed ASSERT in this helper returns from the helper only; the calling test runs on.
    ASSERT_TRUE(runUntil([&] { return !missile || missile->bshaked; }, 2));
  }
  int collisionLines() {
    // Searching backwards from position 0 can match only at the start, so this counts just the
    // lines that begin with the prefix.
    const auto texts = world.log().texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [](const std::string& text) { return text.rfind("Collision: ", 0) == 0; }));
  }
  static bool alive(const Ref<GameObject>& object) { return static_cast<bool>(object); }
};

TEST_F(MissileTest, TheKillRadiusGrowsWithTheWholeUpgradeLevel) {
  // The radius is 2.9 plus 0.03 for each whole level: 0.9 counts as level 0 and stays at 2.9,
  // while level 10 gives 2.9 + 0.3 = 3.2.
  const std::pair<float, float> table[] = {{0, 2.9f}, {0.9f, 2.9f}, {1, 2.93f}, {10, 3.2f}, {20, 3.5f}, {30, 3.8f}};
  for (auto [upgrade, radius] : table) {
    game().upgradeLevel = upgrade;
    // Each row gets its own place, so that a survivor is not killed by a later row. The closest
    // two are levels 0.9 and 1, at z = 36 and 40: the survivor at z = 33.08 is 6.92 from the next
    // explosion.
    const Vector3 at{0, 0, 40 * upgrade};
    Ref<GameObject> inside = &zombieAt(at + Vector3(radius - 0.02f, 0, 0));
    Ref<GameObject> outside = &zombieAt(at + Vector3(0, 0, -(radius + 0.02f)));
    explodeAt(at);
    world.frame();
    EXPECT_FALSE(alive(inside)) << upgrade;
    EXPECT_TRUE(alive(outside)) << upgrade;
  }
}

TEST_F(MissileTest, AtUpgradeZeroAZombieAt2Point8DiesOneAt2Point9DoesNotAndOneAt10IsUntouched) {
  Ref<GameObject> near = &zombieAt({2.8f, 0, 0});
  // This one stands right at the radius of level 0 and lives: a zombie has to be closer than the
  // radius to die.
  Ref<GameObject> edge = &zombieAt({2.9f, 0, 0});
  Ref<GameObject> far = &zombieAt({0, 0, 10});
  explodeAt({0, 0, 0});
  world.frame();
  EXPECT_FALSE(alive(near));
  ASSERT_TRUE(alive(edge));
  ASSERT_TRUE(alive(far));
  EXPECT_FALSE(far->getComponent<zombies::ZombieAI>()->isPanicked);
  EXPECT_EQ(game().destroyedTargets, 1);
}

TEST_F(MissileTest, OnlyStandingZombiesInThePanicRingPanicAboutOneInTen) {
  // A fixed seed makes the random choices repeat from run to run.
  Random::initState(20261224);
  game().upgradeLevel = 10;  // ring from 3.2 to 12
  std::vector<zombies::ZombieAI*> standing, walking, beyond;
  for (int i = 0; i < 300; ++i) {
    // 300 steps of 0.021 make one full turn, while the distance grows from 3.3 to about 11.97. The
    // spiral thus fills the ring without touching either limit.
    const float angle = static_cast<float>(i) * 0.021f;
    const Vector3 around{std::cos(angle), 0, std::sin(angle)};
    auto* zombie = zombieAt(around * (3.3f + 0.029f * static_cast<float>(i))).getComponent<zombies::ZombieAI>();
    // Every third zombie walks, which leaves 200 standing; the flag must be set before the
    // explosion, which spares walking ones from panic.
    if (i % 3 == 0) zombie->isMoving = true;
    (i % 3 == 0 ? walking : standing).push_back(zombie);
    if (i % 10 == 0) beyond.push_back(zombieAt(around * 12.1f).getComponent<zombies::ZombieAI>());
  }
  explodeAt({0, 0, 0});
  const auto panicked =
      std::count_if(standing.begin(), standing.end(), [](auto* zombie) { return zombie->isPanicked; });
  // 200 standing zombies, one in ten: 20 expected.
  EXPECT_GE(panicked, 5);
  // The bounds are wide on purpose: the spread around 20 is about 4.2 (the root of 200 * 0.1 *
  // 0.9), so a different random sequence should still pass.
  EXPECT_LE(panicked, 40);
  for (auto* zombie : walking) EXPECT_FALSE(zombie->isPanicked);
  for (auto* zombie : beyond) EXPECT_FALSE(zombie->isPanicked);
  // A panicked zombie runs.
  for (auto* zombie : standing) EXPECT_TRUE(!zombie->isPanicked || zombie->isMoving);
  // Even the nearest zombie, at 3.3, is outside the kill radius of 3.2.
  EXPECT_EQ(game().destroyedTargets, 0);
}

TEST_F(MissileTest, ADeadZombieIsNeitherCountedAgainNorFrightened) {
  Ref<GameObject> dead = &zombieAt({1, 0, 0});
  dead->getComponent<zombies::ZombieAI>()->isDead = true;
  // As far from the missile as the dead one, so its death shows that distance is not what spared
  // the other.
  Ref<GameObject> living = &zombieAt({-1, 0, 0});
  std::vector<Ref<GameObject>> ring;
  for (int i = 0; i < 40; ++i) {
    ring.push_back(&zombieAt({5, 0, static_cast<float>(i)}));
    ring.back()->getComponent<zombies::ZombieAI>()->isDead = true;
  }
  explodeAt({0, 0, 0});
  world.frame();
  EXPECT_TRUE(alive(dead));
  EXPECT_FALSE(alive(living));
  EXPECT_EQ(game().destroyedTargets, 1);
  for (auto& zombie : ring) EXPECT_FALSE(zombie->getComponent<zombies::ZombieAI>()->isPanicked);
}

TEST_F(MissileTest, AnExplosionShowsAtTheMissileWithItsSoundAndIsGone) {
  Ref<Missile> missile = &parkedAt({1, 2, 3});
  dropOnto({1, 2, 3});
  ASSERT_TRUE(runUntil([&] { return !missile || missile->bshaked; }));
  EXPECT_TRUE(world.log().contains("Collision: Pebble"));
  const auto explosions = roots("Explosion");
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0]->transform().position(), Vector3(1, 2, 3));
  // The explosion uses the launch clip at half volume, whereas a launch plays it at 1. This
  // missile was made directly, so no launch is in the list.
  EXPECT_EQ(volumesOf("sounds/launch"), std::vector<float>{0.5f});
  world.frame();
  EXPECT_FALSE(missile);
  seconds(3.1f);
  EXPECT_TRUE(roots("Explosion").empty());
}

TEST_F(MissileTest, AnExplosionBelowMinusThreeShowsAtMinusThree) {
  explodeAt({2, -5, 1});
  const auto explosions = roots("Explosion");
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0]->transform().position(), Vector3(2, -3, 1));
  // A stomp comes only by chance, so this loop may have nothing to check.
  for (GameObject* stomp : roots("Stomp")) EXPECT_EQ(stomp->transform().position(), Vector3(2, -3, 1));
}

TEST_F(MissileTest, SomeExplosionsAlsoStompTheGround) {
  Random::initState(7);
  std::vector<Ref<Missile>> parked;
  for (int i = 0; i < 40; ++i) {
    // Three units apart, so each pebble falls on its own missile.
    const Vector3 at{static_cast<float>(i) * 3, 0, 0};
    parked.emplace_back(&parkedAt(at));
    dropOnto(at);
  }
  // Waits until every missile is destroyed, not merely until bshaked is set.
  ASSERT_TRUE(
      runUntil([&] { return std::none_of(parked.begin(), parked.end(), [](auto& missile) { return !!missile; }); }));
  // Three in ten, about 12 of 40.
  EXPECT_GE(roots("Stomp").size(), 3u);
  EXPECT_LE(roots("Stomp").size(), 24u);
  // Unlike the stomp, the explosion shows for every missile. All pebbles fall the same height
  // together, so the first explosions have not yet expired when the last one appears.
  EXPECT_EQ(roots("Explosion").size(), 40u);
}

TEST_F(MissileTest, TwoContactsInOneStepMakeOneExplosion) {
  Missile& missile = parkedAt({0, 0, 0});
  std::vector<Contact> contacts;
  missile.gameObject().addComponent<ContactRecorder>(contacts);
  // Both pebbles start at the same height and equally far from the middle, so they land together.
  // Their centres are 0.42 apart and their radii 0.1, so they do not touch each other.
  ball("Left", {-0.21f, 0.35f, 0}, 0.1f, 0.1f);
  ball("Right", {0.21f, 0.35f, 0}, 0.1f, 0.1f);
  Ref<Missile> watched = &missile;
  ASSERT_TRUE(runUntil([&] { return !watched || watched->bshaked; }));
  // Checks the premise first: without two recorded contacts in the same frame, a single explosion
  // would prove nothing.
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts[0].frame, contacts[1].frame);
  EXPECT_EQ(collisionLines(), 1);
  EXPECT_EQ(roots("Explosion").size(), 1u);
  EXPECT_EQ(volumesOf("sounds/launch").size(), 1u);
}

TEST_F(MissileTest, TheCameraShakesHarderForAFasterMissile) {
  auto& shake = *camera().getComponent<presentation::CameraShake>();
  // The amount is 0.5 plus 0.02 times the velocity: 10 gives 0.7, 20 gives 0.9, and 0 leaves the
  // base of 0.5.
  for (auto [velocity, amount] : {std::pair{10.0f, 0.7f}, std::pair{20.0f, 0.9f}, std::pair{0.0f, 0.5f}}) {
    explodeAt({0, 0, 20 * velocity}, velocity);
    EXPECT_NEAR(shake.shakeAmount, amount, 1e-6f);
    // 0.15 s and the current frame's length.
    EXPECT_GT(shake.shakeDuration, Time::time() + 0.15f);
    // shakeDuration is compared with the current time because it holds a point in game time, not a
    // length. With a frame of 1/60 s it lies about 0.167 s ahead.
    EXPECT_LT(shake.shakeDuration, Time::time() + 0.2f);
    // Lets this shake run out before the next missile sets its own.
    seconds(0.5f);
  }
}

TEST_F(MissileTest, PropsWithinThreeUnitsGoOff) {
  Explodable& nearby = *make("templates/props/barrel", {2.9f, 0, 0}).getComponent<Explodable>();
  Explodable& further = *make("templates/props/barrel", {0, 0, 3.1f}).getComponent<Explodable>();
  // Starts the props before the missile can reach them.
  world.frame();
  explodeAt({0, 0, 0});
  EXPECT_TRUE(nearby.isExploded());
  EXPECT_FALSE(further.isExploded());
  EXPECT_EQ(roots("Flash").size(), 1u);
}

TEST_F(MissileTest, APropHitDirectlyGoesOffOnce) {
  // Set off as a prop within 3 units, then again as the object hit: its flash shows once.
  Explodable& target = *make("templates/props/barrel", {0, 1, 3}).getComponent<Explodable>();
  world.frame();
  Missile& missile = *make("templates/missiles/probe", {0, 1, 0}).getComponent<Missile>();
  missile.getComponent<Rigidbody>()->setVelocity({0, 0, 10});
  Ref<Missile> flying = &missile;
  ASSERT_TRUE(runUntil([&] { return !flying || flying->bshaked; }));
  EXPECT_TRUE(world.log().contains("Collision: Barrel"));
  EXPECT_TRUE(target.isExploded());
  EXPECT_EQ(roots("Flash").size(), 1u);
}

TEST_F(MissileTest, AReflectorKillsAtTheBounceSendsTheMissileOnFasterAndTheNextContactExplodes) {
  // A mirror facing back at the camera, a wall behind the camera's side.
  GameObject& mirror = box("Mirror", {0, 1, 5}, {6, 6, 0.2f});
  // Half a turn about the vertical axis points the mirror's forward side along -z, where the
  // missile comes from.
  mirror.transform().setEulerAngles({0, 180, 0});
  mirror.addComponent<presentation::Reflector>().reflectMultiplier = 8;
  box("Wall", {0, 1, -6}, {6, 6, 0.2f});
  // About 2.3 units from the bounce, inside the level 0 radius of 2.9. The other zombie is some 10
  // units from the bounce but about 2.4 from the impact at the wall, so each contact has its own
  // victim.
  Ref<GameObject> byTheMirror = &zombieAt({2, 0, 4.5f});
  Ref<GameObject> byTheWall = &zombieAt({-2, 0, -5});

  Missile& missile = *make("templates/missiles/probe", {0, 1, 0}).getComponent<Missile>();
  missile.getComponent<Rigidbody>()->setVelocity({0, 0, 12});
  Ref<Missile> flying = &missile;
  // A bounce leaves bshaked unset, so the log line is the sign to wait for here.
  ASSERT_TRUE(runUntil([&] { return world.log().contains("Collision: Mirror"); }, 2));
  world.frame();
  EXPECT_FALSE(alive(byTheMirror));
  ASSERT_TRUE(flying);
  EXPECT_FALSE(flying->bshaked);
  EXPECT_TRUE(roots("Explosion").empty());
  // The bounce kills and sounds like an explosion, but shows no effect and keeps the missile.
  EXPECT_EQ(volumesOf("sounds/launch"), std::vector<float>{0.5f});
  // Back towards the camera at the mirror's push at least.
  EXPECT_LE(flying->getComponent<Rigidbody>()->velocity().z, -7.9f);

  ASSERT_TRUE(runUntil([&] { return !flying || flying->bshaked; }, 3));
  EXPECT_TRUE(world.log().contains("Collision: Wall"));
  world.frame();
  EXPECT_FALSE(alive(byTheWall));
  const auto explosions = roots("Explosion");
  ASSERT_EQ(explosions.size(), 1u);
  // The wall's near face is at -6 + 0.1, and 0.15 more allows for the missile's own extent: about
  // -5.75.
  EXPECT_NEAR(explosions[0]->transform().position().z, -6 + 0.1f + 0.15f, 0.3f);
  EXPECT_EQ(game().destroyedTargets, 2);
}

}  // namespace
}  // namespace bh::combat
