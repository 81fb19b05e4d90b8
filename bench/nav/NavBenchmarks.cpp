// Baking a level-sized navigation mesh, and one step of a level's worth of agents.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NavigationSystem.h"

namespace bh {
namespace {

// The position is the middle of the box: half the height as y puts a crate or wall on y = 0, and
// -0.5 with height 1 puts the floor's top there.
void addBox(Transform& parent, const Vector3& position, const Vector3& size) {
  GameObject& object = GameObject::create("Box", &parent);
  object.transform().setLocalPosition(position);
  object.setStatic(true);
  object.addComponent<NavMeshBox>().size = size;
}

// A 100 × 100 floor with a grid of 64 crates and four long walls.
GameObject& makeLevel() {
  GameObject& level = GameObject::create("Level");
  addBox(level.transform(), {0, -0.5f, 0}, {100, 1, 100});
  // Centres run from -42 to 42 in steps of 12, and sides are 2 to 4 long, so neighbouring crates
  // keep at least 8 units between them.
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      addBox(level.transform(), {-42.0f + 12.0f * column, 1, -42.0f + 12.0f * row}, {2 + row % 3, 2, 2 + column % 3});
  for (float offset : {-25.0f, 25.0f}) {
    // Each wall is 40 long and centred at 10 on its long axis, so it spans -10 to 30.
    addBox(level.transform(), {offset, 1.5f, 10}, {1, 3, 40});
    addBox(level.transform(), {10, 1.5f, offset}, {40, 3, 1});
  }
  return level;
}

void BM_NavmeshBuild(benchmark::State& state) {
  Engine engine;
  // The triangles are gathered once, outside the timing; the loop measures the bake alone.
  const NavTriangles geometry = NavMeshSurface::collectGeometry(makeLevel());
  const NavMeshSettings settings;
  for (auto _ : state) {
    NavMeshBuildResult built = buildNavMesh(geometry, settings);
    if (!built.mesh) state.SkipWithError(built.failure.c_str());
    benchmark::DoNotOptimize(built);
  }
}
BENCHMARK(BM_NavmeshBuild)->Unit(benchmark::kMillisecond);

// Stays 5 units inside the floor's edge at ±50. The braces fix the order of the two draws, x
// before z, which keeps a seeded run repeatable.
Vector3 randomPoint() { return {Random::range(-45.0f, 45.0f), 0, Random::range(-45.0f, 45.0f)}; }

void BM_Agents(benchmark::State& state) {
  Engine engine;
  engine.addSystem(std::make_unique<NavigationSystem>());
  makeLevel().addComponent<NavMeshSurface>();
  // A fixed seed gives the same starts and first destinations in every run.
  Random::initState(7);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    GameObject& object = GameObject::create("Agent");
    object.transform().setPosition(randomPoint());
    auto& agent = object.addComponent<NavMeshAgent>();
    agent.speed = 4.5f;
    agent.stoppingDistance = 1;
    agent.setDestination(randomPoint());
    agents.push_back(&agent);
  }
  NavWorld& world = engine.scene().service<NavWorld>();
  // One second of agent time, untimed.
  for (int i = 0; i < 50; ++i) world.step(0.02f);  // paths planned, everyone under way
  for (auto _ : state) {
    // The world is stepped directly instead of through a frame, so nothing else the engine does is
    // counted.
    world.step(0.02f);
    // Agents that arrive are sent on, otherwise the crowd would come to rest and later steps would
    // cost less. This check and the new requests are part of the measured time.
    for (NavMeshAgent* agent : agents)
      if (agent->remainingDistance() <= agent->stoppingDistance) agent->setDestination(randomPoint());
  }
}
BENCHMARK(BM_Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bh
