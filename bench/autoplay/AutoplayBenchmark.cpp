// One level checked and played to its end by the autoplayer, each iteration with a fresh engine and
// store as --validate-levels makes them: how much faster than real time validation plays (the
// game_seconds counter is game seconds per second of the benchmark's time).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/LevelValidation.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace {

void AutoplayedLevel(benchmark::State& state) {
  bh::log::setConsoleEnabled(false);
  bh::app::ValidationSettings settings;
  settings.assets = bh::Assets::defaultRoot();
  settings.levels = {"templates/levels/level" + std::to_string(state.range(0))};
  settings.seeds = 1;
  double gameSeconds = 0;
  std::int64_t seed = 1;
  for (auto _ : state) {
    settings.firstSeed = seed++;
    std::ostringstream out;
    const bh::app::ValidationReport report = bh::app::validateLevels(settings, out);
    for (const auto& run : report.levels.front().runs) gameSeconds += run.seconds;
  }
  state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(AutoplayedLevel)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
