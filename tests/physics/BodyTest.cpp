// Rigid bodies: falling and sleeping, the force modes, explosions, and transforms moved by code.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"

namespace bh {
namespace {

using test::ball;
using test::crate;
using test::ground;
using test::steps;

class BodyTest : public ::testing::Test {
protected:
  test::TestWorld world;
};

TEST_F(BodyTest, ADroppedBallSettlesOnThePlaneAndSleeps) {
  ground();
  Rigidbody& body = ball({0, 3, 0});
  steps(world, 10);
  EXPECT_LT(body.transform().position().y, 3.0f);
  EXPECT_LT(body.velocity().y, -1.0f);
  EXPECT_FALSE(body.isSleeping());
  steps(world, 300);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(body.isSleeping());
  body.wakeUp();
  EXPECT_FALSE(body.isSleeping());
}

TEST_F(BodyTest, ABodyWithoutASleepThresholdNeverSleeps) {
  ground();
  Rigidbody& body = ball({0, 0.5f, 0});
  body.setSleepThreshold(0);
  steps(world, 300);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_FALSE(body.isSleeping());
}

TEST_F(BodyTest, EachForceModeScalesByMassAndTimeAsItSays) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, push 10 along x
  };
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    Rigidbody& body = crate({x += 5, 10, 0});
    body.setUseGravity(false);
    body.setMass(2);
    body.addForce({10, 0, 0}, c.mode);
    steps(world, 1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    steps(world, 1);  // a force lasts one step; the speed then stays
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    EXPECT_EQ(body.velocity().y, 0);  // gravity is off
    destroy(body.gameObject());
  }
}

TEST_F(BodyTest, AnImpulseAtAPointOffTheCentreAlsoSpinsTheBody) {
  Rigidbody& body = crate({0, 10, 0});
  body.setUseGravity(false);
  body.addForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
  EXPECT_LT(body.angularVelocity().y, -0.1f);  // pushed forward on its right side: turns left
}

TEST_F(BodyTest, FreezeRotationKeepsTheBodyUpright) {
  Rigidbody& body = crate({0, 10, 0});
  body.setUseGravity(false);
  body.setFreezeRotation(true);
  body.addForceAtPosition({0, 0, 1}, {0.5f, 10, 0}, ForceMode::Impulse);
  steps(world, 10);
  EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-6f);
  EXPECT_GT(body.transform().position().z, 0.1f);
}

class ExplosionTest : public BodyTest {
protected:
  // A unit box at rest without gravity, its near face 1 unit east of the origin.
  Rigidbody& target() {
    Rigidbody& body = crate({1.5f, 0, 0});
    body.setUseGravity(false);
    return body;
  }
};

TEST_F(ExplosionTest, ForceFallsOffWithTheDistanceToTheNearestPoint) {
  struct Case {
    float radius;
    float expectedSpeed;
  };
  // Nearest point 1 unit away; an impulse of 10 on mass 1.
  const Case cases[] = {{4, 10 * (1 - 1.0f / 4)}, {2, 10 * (1 - 1.0f / 2)}, {0, 10}, {0.9f, 0}};
  for (const Case& c : cases) {
    Rigidbody& body = target();
    body.addExplosionForce(10, {0, 0, 0}, c.radius, 0, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 0.05f) << "radius " << c.radius;
    EXPECT_NEAR(body.velocity().y, 0, 1e-4f);
    destroy(body.gameObject());
    world.frame(0.02f);
  }
}

TEST_F(ExplosionTest, TheUpwardModifierLiftsWhatItThrows) {
  Rigidbody& body = target();
  body.addExplosionForce(10, {0, 0, 0}, 10, 1, ForceMode::Impulse);
  const Vector3 velocity = body.velocity();
  EXPECT_GT(velocity.x, 0);
  // From (0, −1, 0) to the nearest point (1, 0, 0): as much up as out.
  EXPECT_NEAR(velocity.y, velocity.x, 0.05f);
}

TEST_F(ExplosionTest, AnExplosionInsideTheBodyPushesFromItsCentre) {
  Rigidbody& body = target();
  body.addExplosionForce(10, {1.2f, 0, 0}, 5, 0, ForceMode::Impulse);
  EXPECT_NEAR(body.velocity().x, 10, 0.05f);  // full strength, away from the explosion
  EXPECT_NEAR(glm::length(body.angularVelocity()), 0, 1e-4f);
}

TEST_F(ExplosionTest, ABodyWithTwoCollidersInRangeIsPushedOncePerCollider) {
  Rigidbody& body = target();
  GameObject& part = GameObject::create("Part", &body.transform());
  part.transform().setLocalPosition({0, 0, 1});
  part.addComponent<BoxCollider>();
  // What an explosion behaviour does: every collider in range pushes its body.
  for (Collider* collider : Physics::overlapSphere({0, 0, 0}, 3))
    if (Rigidbody* pushed = collider->attachedRigidbody())
      pushed->addExplosionForce(10, {0, 0, 0}, 3, 0, ForceMode::Impulse);
  // Two pushes from the same nearest point, each 10 · (1 − 1/3) along x.
  EXPECT_NEAR(body.velocity().x, 2 * 10 * (1 - 1.0f / 3), 0.1f);
}

TEST_F(BodyTest, ATransformMovedByCodeCarriesItsBody) {
  ground();
  Rigidbody& rider = crate({0, 0.5f, 0});
  steps(world, 5);
  rider.transform().translate({2, 0, 0});  // a conveyor's push
  steps(world, 1);
  EXPECT_NEAR(rider.transform().position().x, 2, 1e-3f);
  // The body is where the transform was put: a ray from above finds it there.
  auto hit = Physics::raycast({2, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, &rider);
}

TEST_F(BodyTest, AKinematicBodyMovedByCodePushesDynamicOnes) {
  ground();
  Rigidbody& pusher = crate({-2, 0.5f, 0}, "Pusher");
  pusher.setKinematic(true);
  Rigidbody& pushed = crate({0, 0.5f, 0});
  steps(world, 5);
  for (int i = 0; i < 50; ++i) {
    pusher.transform().translate({0.04f, 0, 0});
    steps(world, 1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0, 1e-3f);  // kinematic: exactly where code put it
  EXPECT_GT(pushed.transform().position().x, 0.9f);        // shoved ahead of it
}

TEST_F(BodyTest, ALevelPropMovedByCodeMovesItsStaticCollider) {
  GameObject& prop = GameObject::create("Prop");
  prop.addComponent<BoxCollider>();
  steps(world, 1);
  prop.transform().setPosition({5, 0, 0});
  steps(world, 1);
  auto hit = Physics::raycast({5, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->gameObject(), &prop);
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(BodyTest, AColliderShrinkingEveryStepLetsItsBodySink) {
  ground();
  Rigidbody& body = ball({0, 0.5f, 0}, 0.5f);
  steps(world, 20);
  for (int i = 0; i < 50; ++i) {
    const Vector3 scale = body.transform().localScale();
    body.transform().setLocalScale(scale - Vector3(0.01f));  // a melting surface's work
    steps(world, 1);
  }
  steps(world, 30);
  // Scale 0.5 leaves a sphere of radius 0.25 resting on the plane.
  EXPECT_NEAR(body.transform().position().y, 0.25f, 0.02f);
  auto hit = Physics::raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.5f, 0.02f);
}

TEST_F(BodyTest, ABoxThinnedBelowBulletsMarginStillRestsOnThePlane) {
  ground();
  Rigidbody& block = crate({0, 0.5f, 0});
  steps(world, 20);
  for (int i = 0; i < 49; ++i) {
    Vector3 scale = block.transform().localScale();
    scale.y -= 0.02f;  // down to 0.02 thick, half the margin Bullet gives a box by default
    block.transform().setLocalScale(scale);
    steps(world, 1);
  }
  steps(world, 50);
  EXPECT_NEAR(block.transform().position().y, 0.01f, 0.01f);
  auto top = Physics::raycast({0.2f, 1, 0.2f}, {0, -1, 0});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->rigidbody, &block);
  EXPECT_NEAR(top->point.y, 0.02f, 0.01f);
}

TEST_F(BodyTest, AChildsColliderJoinsTheParentsBody) {
  ground();
  Rigidbody& body = crate({0, 3, 0});
  GameObject& part = GameObject::create("Part", &body.transform());
  part.transform().setLocalPosition({0, -1, 0});
  BoxCollider& box = part.addComponent<BoxCollider>();
  steps(world, 200);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  // The child's box below holds the whole body up: it rests on the plane, the parent on it.
  EXPECT_NEAR(part.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body.transform().position().y, 1.5f, 0.05f);
}

TEST_F(BodyTest, AnExplodingPropLeavesKinematicAndTakesTheImpulse) {
  Rigidbody& prop = crate({0, 1, 0});
  prop.setKinematic(true);
  steps(world, 5);
  EXPECT_NEAR(prop.transform().position().y, 1, 1e-5f);  // held in place
  prop.setKinematic(false);
  prop.addForceAtPosition({0, 150, 0}, prop.position(), ForceMode::Impulse);
  EXPECT_NEAR(prop.velocity().y, 150, 1e-3f);
  steps(world, 5);
  EXPECT_GT(prop.transform().position().y, 10);
}

TEST_F(BodyTest, ATemplateSetsUpItsBodyFromItsFields) {
  const Template missile = readTemplate(nlohmann::json::parse(R"({
    "name": "Missile", "layer": 9,
    "components": [
      { "type": "Rigidbody", "fields": { "mass": 2, "useGravity": false, "isKinematic": false } },
      { "type": "CapsuleCollider", "fields": { "radius": 0.2, "height": 1, "direction": 2 } }
    ],
    "children": [
      { "name": "Fin", "transform": { "position": [0, 0, -0.5] },
        "components": [ { "type": "BoxCollider", "fields": { "size": [0.6, 0.1, 0.1], "isTrigger": true } } ] }
    ]
  })"),
                                        "missile", &world.assets());
  GameObject& object = instantiate(missile, {0, 1, 0}, identityRotation());
  Rigidbody& body = *object.getComponent<Rigidbody>();
  EXPECT_EQ(body.mass(), 2);
  body.addForce({0, 0, 10}, ForceMode::Impulse);
  EXPECT_NEAR(body.velocity().z, 5, 1e-4f);
  steps(world, 5);
  EXPECT_NEAR(body.transform().position().y, 1, 1e-5f);  // no gravity
  // The capsule lies along z: a ray across its nose finds it, the trigger fin only when asked.
  auto nose = Physics::raycast({0, 2, 0.45f + 0.5f}, {0, -1, 0});  // moved 0.5 in five steps
  ASSERT_TRUE(nose);
  EXPECT_EQ(nose->collider, object.getComponent<CapsuleCollider>());
  EXPECT_EQ(nose->gameObject().layer(), 9);
  EXPECT_FALSE(Physics::raycast({0.25f, 2, 0}, {0, -1, 0}, 5));
  auto fin = Physics::raycast({0.25f, 2, 0}, {0, -1, 0}, 5, Physics::AllLayers, QueryTriggers::Collide);
  ASSERT_TRUE(fin);
  EXPECT_EQ(fin->gameObject().name(), "Fin");
  EXPECT_EQ(fin->rigidbody, &body);
}

TEST_F(BodyTest, SeveralCollidersOnOneObjectEachCollide) {
  GameObject& scenery = GameObject::create("Scenery");
  scenery.addComponent<BoxCollider>().setCenter({-2, 0, 0});
  scenery.addComponent<BoxCollider>().setCenter({2, 0, 0});
  Rigidbody& body = crate({0, 5, 0});
  body.gameObject().addComponent<SphereCollider>().setCenter({0, 0, 3});
  auto colliders = [](GameObject& object) { return object.getComponents<Collider>(); };
  for (float x : {-2.0f, 2.0f}) {
    auto hit = Physics::raycast({x, 3, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, colliders(scenery)[x < 0 ? 0 : 1]);
  }
  EXPECT_FALSE(Physics::raycast({0, 3, 0}, {0, -1, 0}, 4));
  auto sphere = Physics::raycast({0, 10, 3}, {0, -1, 0});
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->collider, colliders(body.gameObject())[1]);
  EXPECT_EQ(sphere->rigidbody, &body);
}

TEST_F(BodyTest, BodiesGoWithTheirObjectsAndTheirScene) {
  Rigidbody& body = ball({0, 3, 0});
  steps(world, 1);
  auto* physics = world.engine().scene().findService<PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->bodyCount(), 1u);
  destroy(body.gameObject());
  steps(world, 1);
  EXPECT_EQ(physics->bodyCount(), 0u);

  ball({0, 3, 0});
  steps(world, 1);
  world.engine().replaceScene(std::make_unique<Scene>("Next", 1));  // the old world goes with its scene
  EXPECT_EQ(world.engine().scene().findService<PhysicsWorld>(), nullptr);
  steps(world, 1);
}

}  // namespace
}  // namespace bh
