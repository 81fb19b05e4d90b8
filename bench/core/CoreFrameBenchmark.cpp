// The cost of one engine frame with many behaviours whose Update does nothing: the frame order's
// own overhead (ordering, activity checks, the guarded calls).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

class Idle : public Behaviour {
public:
  void Update() override {}
};

void BM_CoreFrame_EmptyUpdates(benchmark::State& state) {
  log::setConsoleEnabled(false);
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  // A few parents with many children each, as levels are built.
  for (int group = 0; group < count / 100; ++group) {
    GameObject& parent = GameObject::create("Group");
    for (int i = 0; i < 100; ++i) GameObject::create("Idle", &parent.transform()).addComponent<Idle>();
  }
  engine.runFrame(1.0f / 60);  // Start runs once
  for (auto _ : state) engine.runFrame(1.0f / 60);
  // The Time column is the cost of one frame; the aim is under 1 ms on one core.
  state.counters["behaviours"] = count;
}
BENCHMARK(BM_CoreFrame_EmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bh

