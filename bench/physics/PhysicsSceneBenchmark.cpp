// The same scene stepped through the engine (components, transforms, contact dispatch) and
// through bare Bullet: a ground, 500 dynamic boxes in stacks and 30 kinematic capsules that code
// moves through them every step, for 100 steps of 0.02 s. The engine's time over bare Bullet's
// is its overhead. The same scene with 50 missiles fired into it at 100 units/s, discrete and
// continuous, shows what sweeping them costs.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using bh::Vector3;

constexpr int columns = 10;     // 10 × 10 stacks
constexpr int stackHeight = 5;  // 500 boxes
constexpr int capsules = 30;
constexpr int steps = 100;
constexpr float stepTime = 0.02f;
constexpr float spacing = 2.0f;
constexpr int missiles = 50;
constexpr float missileSpeed = 100;

// Columns and rows run from -10 to 8, not evenly about zero. Levels are one box height apart, from
// 0.5 to 4.5, so the boxes of a stack start out just touching.
Vector3 boxPosition(int column, int row, int level) {
  return {(column - columns / 2) * spacing, 0.5f + level * 1.0f, (row - columns / 2) * spacing};
}

// Each capsule circles the middle of the field on its own radius and speed.
Vector3 capsulePosition(int index, float time) {
  // Radii go from 2 to 9.25 and speeds from 0.8 to 1.38 radians per second, which keeps the
  // capsules among the stacks. Both scenes take their paths from here, so they move alike.
  const float radius = 2.0f + 0.25f * index;
  const float angle = 0.7f * index + time * (0.8f + 0.02f * index);
  return {radius * std::cos(angle), 1.0f, radius * std::sin(angle)};
}

// Engine ---------------------------------------------------------------------------------------

class Circler : public bh::Behaviour {
public:
  int index = 0;
  int contacts = 0;
  // Moved through the transform, as game code would do it; this cost is part of the engine's
  // overhead.
  void FixedUpdate() override { transform().setPosition(capsulePosition(index, bh::Time::time())); }
  // Gives the contact dispatch a receiver on every capsule.
  void OnCollisionEnter(const bh::Collision&) override { ++contacts; }
};

void buildEngineScene() {
  bh::GameObject& ground = bh::GameObject::create("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<bh::BoxCollider>().setSize({100, 1, 100});
  for (int column = 0; column < columns; ++column)
    for (int row = 0; row < columns; ++row)
      for (int level = 0; level < stackHeight; ++level) {
        bh::GameObject& box = bh::GameObject::create("Box");
        box.transform().setPosition(boxPosition(column, row, level));
        // Collider and body keep their defaults here. RawScene repeats them by hand (unit cube,
        // mass 1, damping, sleep thresholds), so a changed default has to be carried over there
        // for the comparison to hold.
        box.addComponent<bh::BoxCollider>();
        box.addComponent<bh::Rigidbody>();
      }
  for (int index = 0; index < capsules; ++index) {
    bh::GameObject& capsule = bh::GameObject::create("Capsule");
    capsule.transform().setPosition(capsulePosition(index, 0));
    bh::CapsuleCollider& shape = capsule.addComponent<bh::CapsuleCollider>();
    // Radius 0.3 and full height 2 around y = 1: the capsule reaches from the ground to the top of
    // the second box.
    shape.setRadius(0.3f);
    shape.setHeight(2);
    capsule.addComponent<bh::Rigidbody>().setKinematic(true);
    capsule.addComponent<Circler>().index = index;
  }
}

void BM_PhysicsScene_Engine(benchmark::State& state) {
  bh::log::setConsoleEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    // A new scene for every iteration, because 100 steps of capsules pushing through the stacks
    // leave them in another state than they began in.
    auto engine = std::make_unique<bh::Engine>();
    engine->addSystem(std::make_unique<bh::PhysicsSystem>());
    buildEngineScene();
    engine->runFrame(0);                            // Start
    bh::Physics::raycast({0, 100, 0}, {0, -1, 0});  // builds the bodies, untimed like the bare scene's
    state.ResumeTiming();
    // Two seconds of scene time, one frame per step.
    for (int step = 0; step < steps; ++step) engine->runFrame(stepTime);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhysicsScene_Engine)->Unit(benchmark::kMillisecond);

// Small spheres from a ring 30 units out, each aimed at a stack.
void fireMissiles(bh::CollisionDetection detection) {
  for (int index = 0; index < missiles; ++index) {
    // 50 missiles stand 7.2 degrees apart on the ring.
    const float angle = 6.2831853f * index / missiles;
    const Vector3 from{30 * std::cos(angle), 1.5f, 30 * std::sin(angle)};
    // Level 1 has its centre at y = 1.5, the missiles' own height, so they set off horizontally.
    // Index 5 starts near (24.3, 1.5, 17.6) and aims at column 5, row 5, which is (0, 1.5, 0). The
    // pattern repeats after ten, so ten stacks get five missiles each.
    const Vector3 target = boxPosition(index % columns, (index * 3) % columns, 1);
    bh::GameObject& missile = bh::GameObject::create("Missile");
    missile.transform().setPosition(from);
    missile.addComponent<bh::SphereCollider>().setRadius(0.15f);
    bh::Rigidbody& body = missile.addComponent<bh::Rigidbody>();
    // At 100 units/s a missile covers 2 units in a step of 0.02 s, twice a box's width, so a
    // discrete one can pass a box between two steps.
    body.setCollisionDetection(detection);
    // The ring lies well outside the field, whose farthest stack is about 14 units from the
    // middle, so the direction never has zero length.
    body.setVelocity(glm::normalize(target - from) * missileSpeed);
  }
}

// Arg 0: discrete missiles, 1: continuous.
void BM_PhysicsScene_Missiles(benchmark::State& state) {
  bh::log::setConsoleEnabled(false);
  const auto detection = state.range(0) ? bh::CollisionDetection::Continuous : bh::CollisionDetection::Discrete;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<bh::Engine>();
    engine->addSystem(std::make_unique<bh::PhysicsSystem>());
    buildEngineScene();
    // Fired before the empty frame and the raycast, so that the missiles' setup also stays out of
    // the timing.
    fireMissiles(detection);
    engine->runFrame(0);
    bh::Physics::raycast({0, 100, 0}, {0, -1, 0});
    state.ResumeTiming();
    for (int step = 0; step < steps; ++step) engine->runFrame(stepTime);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "continuous" : "discrete");
}
BENCHMARK(BM_PhysicsScene_Missiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Bare Bullet, with the settings the engine's defaults give -----------------------------------

struct RawScene {
  // Members are destroyed in reverse order, so the bodies go before the shapes they point to, and
  // the world before the solver, broadphase and dispatcher it was given.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // Bullet takes half extents: this is the engine scene's 100 × 1 × 100 ground.
  btBoxShape groundShape{btVector3(50, 0.5f, 50)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  // Bullet's capsule height counts only the part between the two cap centres: 2 - 2 × 0.3 = 1.4.
  btCapsuleShape capsuleShape{0.3f, 1.4f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  // Not owning; entry i is the capsule with index i, which step() relies on.
  std::vector<btRigidBody*> movers;

  // Makes the body but leaves adding it to the world to the caller, who can set flags and damping
  // first. Mass 0 makes it immovable, with zero inertia. The reference outlives growth of the
  // vector, since each body has its own allocation.
  btRigidBody& add(btScalar mass, btCollisionShape& shape, const Vector3& position) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(position.x, position.y, position.z));
    bodies.push_back(std::make_unique<btRigidBody>(info));
    return *bodies.back();
  }

  RawScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.addRigidBody(&add(0, groundShape, {0, -0.5f, 0}));
    for (int column = 0; column < columns; ++column)
      for (int row = 0; row < columns; ++row)
        for (int level = 0; level < stackHeight; ++level) {
          btRigidBody& box = add(1, boxShape, boxPosition(column, row, level));
          // Bullet keeps (1 - damping) to the power of the step time, so this value gives a decay
          // of exp(-0.05 t): about 4.9% of the spin lost in a second.
          box.setDamping(0, 1 - std::exp(-0.05f));
          box.setSleepingThresholds(0.1f, 0.1f);
          world.addRigidBody(&box);
        }
    for (int index = 0; index < capsules; ++index) {
      btRigidBody& capsule = add(0, capsuleShape, capsulePosition(index, 0));
      // Set before the body is added, because Bullet picks the collision group from these flags at
      // that moment.
      capsule.setCollisionFlags(capsule.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // A capsule moved by hand must not fall asleep, or Bullet could stop treating its contacts
      // as active.
      capsule.setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(&capsule);
      movers.push_back(&capsule);
    }
  }
  ~RawScene() {
    // The world holds plain pointers, so every body has to leave it before the vector frees them.
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  void step(int number) {
    // The constructor placed the capsules for time 0, so step 0 moves them to 0.02 s and step 99
    // to 2 s.
    const float time = (number + 1) * stepTime;
    for (int index = 0; index < capsules; ++index) {
      const Vector3 at = capsulePosition(index, time);
      movers[index]->getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
    }
    // With 0 substeps allowed, Bullet takes exactly one step of the given length, without
    // accumulating time or interpolating.
    world.stepSimulation(stepTime, 0, stepTime);
  }
};

void BM_PhysicsScene_RawBullet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Built and destroyed with the timer stopped, as in the engine case, so the two times compare
    // stepping alone.
    auto scene = std::make_unique<RawScene>();
    state.ResumeTiming();
    for (int step = 0; step < steps; ++step) scene->step(step);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PhysicsScene_RawBullet)->Unit(benchmark::kMillisecond);

}  // namespace
