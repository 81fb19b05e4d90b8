// Setting up and tearing down a scene of dynamic boxes resting on a ground, apart from each other:
// the load (objects, components, Awake), the first frame (every Start, the bodies built, the first
// step) and the unload, beside bare Bullet creating, stepping once and destroying the same bodies.
// The aim: load and unload within 3× of Bullet's create and destroy, whatever the count.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/assets/Instantiate.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace bh {
namespace {

constexpr float stepTime = 0.02f;

// Boxes of 1 m on a square grid, 2 m apart, resting on the ground.
Vector3 boxPosition(int index, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  return {2.0f * static_cast<float>(index % side - side / 2), 0.5f, 2.0f * static_cast<float>(index / side - side / 2)};
}

float groundSize(int count) { return 4.0f * std::sqrt(static_cast<float>(count)) + 10.0f; }

SceneDescription boxScene(int count) {
  auto& registry = ComponentRegistry::instance();
  const ComponentType& box = *registry.find("BoxCollider");
  const ComponentType& body = *registry.find("Rigidbody");
  SceneDescription scene;
  ObjectDescription& ground = scene.roots.emplace_back();
  ground.name = "Ground";
  ground.position = {0, -0.5f, 0};
  ground.scale = {groundSize(count), 1, groundSize(count)};
  ground.components.emplace_back().type = &box;
  for (int i = 0; i < count; ++i) {
    ObjectDescription& object = scene.roots.emplace_back();
    object.name = "Box";
    object.position = boxPosition(i, count);
    object.components.emplace_back().type = &box;
    object.components.emplace_back().type = &body;
  }
  return scene;
}

std::unique_ptr<Engine> physicsEngine() {
  auto engine = std::make_unique<Engine>();
  engine->addSystem(std::make_unique<PhysicsSystem>());
  return engine;
}

void load(Engine& engine, const SceneDescription& description) {
  engine.replaceScene(std::make_unique<Scene>("Boxes", 0));
  instantiateScene(description, engine.scene());
  engine.notifySceneLoaded();
}

void unload(Engine& engine) { engine.replaceScene(std::make_unique<Scene>("Empty", 1)); }

// Which step of the scene's life an engine case times.
enum class Phase { Load, FirstFrame, Unload };

void runEngineCase(benchmark::State& state, Phase timed) {
  log::setConsoleEnabled(false);
  const int count = static_cast<int>(state.range(0));
  const SceneDescription description = boxScene(count);
  auto engine = physicsEngine();
  for (auto _ : state) {
    state.PauseTiming();
    if (timed == Phase::Load) state.ResumeTiming();
    load(*engine, description);
    if (timed == Phase::Load) state.PauseTiming();
    if (timed == Phase::FirstFrame) state.ResumeTiming();
    engine->runFrame(stepTime);
    if (timed == Phase::FirstFrame) state.PauseTiming();
    engine->runFrame(stepTime);  // pairs found and cached, as a played scene has them
    if (timed == Phase::Unload) state.ResumeTiming();
    unload(*engine);
    if (timed == Phase::Unload) state.PauseTiming();
    state.ResumeTiming();
  }
  state.counters["bodies"] = count;
}

void BM_SceneBoxes_EngineLoad(benchmark::State& state) { runEngineCase(state, Phase::Load); }
void BM_SceneBoxes_EngineFirstFrame(benchmark::State& state) { runEngineCase(state, Phase::FirstFrame); }
void BM_SceneBoxes_EngineUnload(benchmark::State& state) { runEngineCase(state, Phase::Unload); }
// Each iteration builds and tears down a whole scene, mostly untimed, so a fixed count keeps it short.
BENCHMARK(BM_SceneBoxes_EngineLoad)->Arg(5000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBoxes_EngineFirstFrame)->Arg(5000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBoxes_EngineUnload)->Arg(5000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

// Bare Bullet as its users write it: a shape per body, as the engine makes one per collider,
// bodies removed in the order they were added.
struct BareScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  void add(btScalar mass, const btVector3& halfExtents, const Vector3& position) {
    btBoxShape& shape = *shapes.emplace_back(std::make_unique<btBoxShape>(halfExtents));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(btVector3(position.x, position.y, position.z));
    world.addRigidBody(bodies.emplace_back(std::make_unique<btRigidBody>(info)).get());
  }

  explicit BareScene(int count) {
    world.setGravity(btVector3(0, -9.81f, 0));
    const float half = groundSize(count) / 2;
    add(0, btVector3(half, 0.5f, half), {0, -0.5f, 0});
    for (int i = 0; i < count; ++i) add(1, btVector3(0.5f, 0.5f, 0.5f), boxPosition(i, count));
  }
  ~BareScene() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
};

void runBareCase(benchmark::State& state, Phase timed) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (timed == Phase::Load) state.ResumeTiming();
    auto scene = std::make_unique<BareScene>(count);
    if (timed == Phase::Load) state.PauseTiming();
    if (timed == Phase::FirstFrame) state.ResumeTiming();
    scene->world.stepSimulation(stepTime, 0, stepTime);
    if (timed == Phase::FirstFrame) state.PauseTiming();
    scene->world.stepSimulation(stepTime, 0, stepTime);
    if (timed == Phase::Unload) state.ResumeTiming();
    scene.reset();
    if (timed == Phase::Unload) state.PauseTiming();
    state.ResumeTiming();
  }
  state.counters["bodies"] = count;
}

void BM_SceneBoxes_BulletCreate(benchmark::State& state) { runBareCase(state, Phase::Load); }
void BM_SceneBoxes_BulletFirstStep(benchmark::State& state) { runBareCase(state, Phase::FirstFrame); }
void BM_SceneBoxes_BulletDestroy(benchmark::State& state) { runBareCase(state, Phase::Unload); }
BENCHMARK(BM_SceneBoxes_BulletCreate)->Arg(5000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBoxes_BulletFirstStep)->Arg(5000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBoxes_BulletDestroy)->Arg(5000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
