// The cost of one engine frame with many behaviours whose Update only counts: the frame order's
// own overhead (the passes, the live checks, the guarded calls), beside a plain loop of virtual
// Update calls over the same behaviours, and the first frame after a load (every Start) beside
// a later one.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {

class Idle : public Behaviour {
public:
  int updates = 0;
  void Update() override { ++updates; }
};
BH_COMPONENT(Idle)

namespace {

constexpr int groupSize = 100;

// A few parents with many children each, as levels are built; the parents carry no behaviour.
SceneDescription idleScene(int count) {
  const ComponentType& idle = *ComponentRegistry::instance().find("Idle");
  SceneDescription scene;
  for (int group = 0; group < count / groupSize; ++group) {
    ObjectDescription& parent = scene.roots.emplace_back();
    parent.name = "Group";
    for (int i = 0; i < groupSize; ++i) {
      ObjectDescription& child = parent.children.emplace_back();
      child.name = "Idle";
      child.components.emplace_back().type = &idle;
    }
  }
  return scene;
}

void load(Engine& engine, const SceneDescription& description) {
  engine.replaceScene(std::make_unique<Scene>("Bench", 0));
  instantiateScene(description, engine.scene());
  engine.notifySceneLoaded();
}

// The aim: 10,000 behaviours in at most 35 µs, within 1.5× of the plain loop below.
void BM_CoreFrame_EmptyUpdates(benchmark::State& state) {
  log::setConsoleEnabled(false);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  load(engine, idleScene(count));
  engine.runFrame(1.0f / 60);  // Start runs once
  for (auto _ : state) engine.runFrame(1.0f / 60);
  state.counters["behaviours"] = count;
}
BENCHMARK(BM_CoreFrame_EmptyUpdates)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// The floor the frame is measured against: Update called through the vtable, nothing else.
void BM_CoreFrame_PlainVirtualLoop(benchmark::State& state) {
  log::setConsoleEnabled(false);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  load(engine, idleScene(count));
  std::vector<Behaviour*> behaviours;
  for (GameObject* root : engine.scene().roots()) {
    const auto below = root->getComponentsInChildren<Behaviour>();
    behaviours.insert(behaviours.end(), below.begin(), below.end());
  }
  benchmark::DoNotOptimize(behaviours.data());
  for (auto _ : state) {
    for (Behaviour* behaviour : behaviours) behaviour->Update();
    benchmark::ClobberMemory();
  }
  state.counters["behaviours"] = count;
}
BENCHMARK(BM_CoreFrame_PlainVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The aim: within 3× of a later frame (BM_CoreFrame_EmptyUpdates of the same count).
void BM_CoreFrame_FirstAfterLoad(benchmark::State& state) {
  log::setConsoleEnabled(false);
  const int count = static_cast<int>(state.range(0));
  const SceneDescription description = idleScene(count);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    load(*engine, description);
    state.ResumeTiming();
    engine->runFrame(1.0f / 60);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["behaviours"] = count;
}
// Each iteration loads a scene untimed, so a fixed count keeps the run short.
BENCHMARK(BM_CoreFrame_FirstAfterLoad)->Arg(10000)->Arg(40000)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bh
