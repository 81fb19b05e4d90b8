// Continuous collision detection: fast small bodies stop at thin obstacles and report the contact;
// discrete ones pass them; slow bodies move the same either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/assets/FieldCodec.h"
#include "platform/physics/Collision.h"

namespace bh {
namespace {

using test::ground;
using test::steps;

// What a contact told one of the two objects.
class HitLog : public Behaviour {
public:
  struct Hit {
    std::string other;
    Rigidbody* otherBody = nullptr;
    Collider* otherCollider = nullptr;
    Vector3 relativeVelocity{0, 0, 0};
  };
  std::vector<Hit> enters;  // with anything but the ground
  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject->name() != "Ground")
      enters.push_back({c.gameObject->name(), c.rigidbody, c.collider, c.relativeVelocity});
  }
};

// A zombie standing about: moved by code, a little each step.
class Shuffle : public Behaviour {
public:
  void FixedUpdate() override { transform().setPosition(transform().position() + Vector3(0, 0, 0.01f)); }
};

enum class Obstacle { StaticWall, DynamicBlock, KinematicCapsule };

const char* nameOf(Obstacle obstacle) {
  switch (obstacle) {
    case Obstacle::StaticWall: return "Wall";
    case Obstacle::DynamicBlock: return "Block";
    case Obstacle::KinematicCapsule: return "Zombie";
  }
  return "";
}

// Centred on x = 0, its near face towards -x; returns that face's x.
float build(Obstacle obstacle) {
  GameObject& object = GameObject::create(nameOf(obstacle));
  object.transform().setPosition({0, 0.9f, 0});
  switch (obstacle) {
    case Obstacle::StaticWall: object.addComponent<BoxCollider>().setSize({0.1f, 1.8f, 2}); return -0.05f;
    case Obstacle::DynamicBlock:
      object.addComponent<BoxCollider>().setSize({0.1f, 1.8f, 1});
      object.addComponent<Rigidbody>();
      return -0.05f;
    case Obstacle::KinematicCapsule: {
      auto& capsule = object.addComponent<CapsuleCollider>();
      capsule.setRadius(0.35f);
      capsule.setHeight(1.8f);
      object.addComponent<Rigidbody>().setKinematic(true);
      object.addComponent<Shuffle>();
      return -0.35f;
    }
  }
  return 0;
}

constexpr float missileRadius = 0.15f;

// Flies along +x at the obstacle's middle height, without gravity. It starts where the discrete
// steps fall half a step either side of x = 0, the placing that lets a discrete body skip past.
Rigidbody& missile(float speed, CollisionDetection detection) {
  GameObject& object = GameObject::create("Missile");
  const float step = speed * 0.02f;
  object.transform().setPosition({-step / 2 - 3 * step, 0.9f, 0});
  object.addComponent<SphereCollider>().setRadius(missileRadius);
  Rigidbody& body = object.addComponent<Rigidbody>();
  body.setUseGravity(false);
  body.setCollisionDetection(detection);
  body.setVelocity({speed, 0, 0});
  return body;
}

struct Case {
  Obstacle obstacle;
  float speed;
  CollisionDetection detection;
};

std::string describe(const Case& c) {
  return std::string(nameOf(c.obstacle)) + " at " + std::to_string(static_cast<int>(c.speed)) +
         (c.detection == CollisionDetection::Continuous ? " continuous" : " discrete");
}

TEST(ContinuousTest, AContinuousBodyStopsAtAThinObstacleAndBothHearIt) {
  const Case cases[] = {
      {Obstacle::StaticWall, 40, CollisionDetection::Continuous},
      {Obstacle::StaticWall, 100, CollisionDetection::Continuous},
      {Obstacle::DynamicBlock, 40, CollisionDetection::Continuous},
      {Obstacle::DynamicBlock, 100, CollisionDetection::Continuous},
      {Obstacle::KinematicCapsule, 40, CollisionDetection::Continuous},
      {Obstacle::KinematicCapsule, 100, CollisionDetection::Continuous},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c));
    test::TestWorld world;
    ground();
    const float face = build(c.obstacle);
    GameObject& obstacle = *GameObject::find(nameOf(c.obstacle));
    HitLog& obstacleLog = obstacle.addComponent<HitLog>();
    Rigidbody& body = missile(c.speed, c.detection);
    HitLog& missileLog = body.gameObject().addComponent<HitLog>();
    steps(world, 10);

    ASSERT_EQ(missileLog.enters.size(), 1u);
    const HitLog::Hit& hit = missileLog.enters.front();
    EXPECT_EQ(hit.other, nameOf(c.obstacle));
    EXPECT_EQ(hit.otherCollider, obstacle.getComponent<Collider>());
    EXPECT_EQ(hit.otherBody, obstacle.getComponent<Rigidbody>());  // null for the wall
    // Met at its full speed, as a discrete body meets a wall it is too slow to skip.
    EXPECT_NEAR(hit.relativeVelocity.x, -c.speed, 0.05f * c.speed);
    ASSERT_EQ(obstacleLog.enters.size(), 1u);
    EXPECT_EQ(obstacleLog.enters.front().other, "Missile");
    EXPECT_EQ(obstacleLog.enters.front().otherBody, &body);
    // Never behind the obstacle's near face (which a pushed block carries along).
    const float nearFace = obstacle.transform().position().x + face;
    EXPECT_LT(body.transform().position().x, nearFace - missileRadius + 0.05f);
  }
}

// A swept body that only grazes a resting block's top edge is turned aside there and flies on above it; it
// has touched, so both hear it, though the next step no longer finds the pair.
TEST(ContinuousTest, AContinuousBodyTurnedAsideByAGrazingContactHearsIt) {
  // Where the bomb's path would reach the ground past the block's far face (x = 0.3), each path
  // passing the top edge closer than the bomb's radius, and where along it the steps fall.
  for (float landing : {0.45f, 0.5f, 0.55f, 0.6f, 0.65f})
    for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
      SCOPED_TRACE(std::to_string(landing) + " " + std::to_string(phase));
      test::TestWorld world;
      ground();
      GameObject& block = GameObject::create("Block");
      block.transform().setPosition({0, 0.175f, 0});
      block.addComponent<BoxCollider>().setSize({0.6f, 0.35f, 0.6f});
      block.addComponent<Rigidbody>().setMass(20);  // resting on the ground
      HitLog& blockLog = block.addComponent<HitLog>();
      GameObject& bomb = GameObject::create("Bomb");
      const float back = 3.37f + phase * 0.255f;
      bomb.transform().setPosition({landing - back, 0.13f + back, 0});
      bomb.addComponent<SphereCollider>().setRadius(0.13f);
      Rigidbody& body = bomb.addComponent<Rigidbody>();
      body.setUseGravity(false);
      body.setCollisionDetection(CollisionDetection::Continuous);
      body.setVelocity(glm::normalize(Vector3(1, -1, 0)) * 18.0f);  // down at 45 degrees
      HitLog& bombLog = bomb.addComponent<HitLog>();
      steps(world, 20);
      ASSERT_EQ(bombLog.enters.size(), 1u);
      EXPECT_EQ(bombLog.enters.front().other, "Block");
      EXPECT_GT(bombLog.enters.front().relativeVelocity.y, 0);  // met coming down
      ASSERT_EQ(blockLog.enters.size(), 1u);
      EXPECT_EQ(blockLog.enters.front().other, "Bomb");
    }
}

TEST(ContinuousTest, ADiscreteBodyAsFastSkipsPastTheSameObstacles) {
  // A step of 0.8 (40 units/s) is shorter than the capsule plus the missile (1.0), so only the
  // faster one skips it.
  const Case cases[] = {
      {Obstacle::StaticWall, 40, CollisionDetection::Discrete},
      {Obstacle::StaticWall, 100, CollisionDetection::Discrete},
      {Obstacle::DynamicBlock, 40, CollisionDetection::Discrete},
      {Obstacle::DynamicBlock, 100, CollisionDetection::Discrete},
      {Obstacle::KinematicCapsule, 100, CollisionDetection::Discrete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c));
    test::TestWorld world;
    ground();
    build(c.obstacle);
    HitLog& obstacleLog = GameObject::find(nameOf(c.obstacle))->addComponent<HitLog>();
    Rigidbody& body = missile(c.speed, c.detection);
    steps(world, 10);
    EXPECT_TRUE(obstacleLog.enters.empty());
    EXPECT_GT(body.transform().position().x, 1.0f);
  }
}

// The path of a slow ball rolled at a wall and bouncing back, step by step.
std::vector<Vector3> slowPath(CollisionDetection detection) {
  test::TestWorld world;
  ground();
  build(Obstacle::StaticWall);
  GameObject& object = GameObject::create("Ball");
  object.transform().setPosition({-2, missileRadius, 0});
  object.addComponent<SphereCollider>().setRadius(missileRadius);
  Rigidbody& body = object.addComponent<Rigidbody>();
  body.setCollisionDetection(detection);
  body.setVelocity({6, 0, 0});  // 0.12 a step, under its radius
  std::vector<Vector3> path;
  for (int i = 0; i < 100; ++i) {
    steps(world, 1);
    path.push_back(body.transform().position());
  }
  return path;
}

TEST(ContinuousTest, ASlowBodyMovesExactlyTheSameEitherWay) {
  const std::vector<Vector3> discrete = slowPath(CollisionDetection::Discrete);
  const std::vector<Vector3> continuous = slowPath(CollisionDetection::Continuous);
  EXPECT_LT(discrete.back().x, -0.5f);  // it did meet the wall and come back
  EXPECT_EQ(discrete, continuous);
}

// The sweep asks the same questions as a contact: what the body cannot touch does not stop it.
TEST(ContinuousTest, TriggersAndIgnoredLayersDoNotStopASweep) {
  for (const bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "ignored layer");
    test::TestWorld world;
    ground();
    build(Obstacle::StaticWall);
    GameObject& wall = *GameObject::find("Wall");
    if (trigger) wall.getComponent<BoxCollider>()->setTrigger(true);
    else wall.setLayer(9);
    Physics::ignoreLayerCollision(0, 9);
    Rigidbody& body = missile(100, CollisionDetection::Continuous);
    steps(world, 10);
    Physics::ignoreLayerCollision(0, 9, false);
    EXPECT_GT(body.transform().position().x, 10.0f);
  }
}

// Bullet sweeps one convex shape; an offset collider makes the body a compound, which it does not.
TEST(ContinuousTest, ABodyBulletCannotSweepSaysSo) {
  test::TestWorld world;
  ground();
  build(Obstacle::StaticWall);
  Rigidbody& body = missile(100, CollisionDetection::Continuous);
  body.gameObject().getComponent<SphereCollider>()->setCenter({0, 0.01f, 0});
  steps(world, 10);
  EXPECT_TRUE(world.log().contains(
      "The rigid body of 'Missile' is Continuous, but only a body of one collider centred on its object is swept"));
}

// Written as a file or the host writes it, after the Bullet body was built as a discrete one.
TEST(ContinuousTest, TheSettingWrittenByNameReachesABuiltBody) {
  test::TestWorld world;
  ground();
  build(Obstacle::StaticWall);
  Rigidbody& body = missile(100, CollisionDetection::Discrete);
  HitLog& log = body.gameObject().addComponent<HitLog>();
  steps(world, 1);
  DecodeContext decode;
  InstanceContext instance;
  instance.object = [](std::string_view) -> GameObject* { return nullptr; };
  body.type()->field("collisionDetection")->decode("Continuous", decode)(body, instance);
  EXPECT_EQ(body.type()->field("collisionDetection")->text(body), "Continuous");
  steps(world, 9);
  EXPECT_EQ(log.enters.size(), 1u);
  EXPECT_LT(body.transform().position().x, 0);
}

// The swept sphere follows the shape: left at its first size it would stop the shrunk ball short of
// the wall, and the ball would reach it in a later step, slowed and sunk into it.
TEST(ContinuousTest, AShrunkBodyIsSweptAtItsNewSize) {
  test::TestWorld world;
  ground();
  build(Obstacle::StaticWall);
  Rigidbody& body = missile(100, CollisionDetection::Continuous);
  body.gameObject().getComponent<SphereCollider>()->setRadius(0.5f);
  HitLog& log = body.gameObject().addComponent<HitLog>();
  steps(world, 1);
  body.transform().setLocalScale(Vector3(0.3f));
  steps(world, 9);
  ASSERT_EQ(log.enters.size(), 1u);
  EXPECT_NEAR(log.enters.front().relativeVelocity.x, -100, 5);
  EXPECT_NEAR(body.transform().position().x, -0.05f - missileRadius, 0.02f);
}

}  // namespace
}  // namespace bh
