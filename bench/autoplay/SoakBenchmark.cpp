// The autoplayer plays 200 levels in a row headless from an empty data folder, as a player who
// never stops: clears, failures and restarts, Next past the last template into random replay, the
// game screen loaded again each time. It fails on any error line, and reports the resident memory
// at the 10th and the 200th level end: memory must stay flat across the reloads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../play/LevelPlay.h"
#include "app/EngineSetup.h"
#include "autoplay/Autoplayer.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/ScriptedInput.h"

namespace {

constexpr float frameTime = 1.0f / 60;
constexpr int levelEnds = 200;
constexpr int earlyLevel = 10;
// A level the bot cannot finish in this long stops the run (the game's clock, per level).
constexpr int framesPerLevelAtMost = 60 * 60 * 5;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The state of a level that has just been decided; the bot then presses Next or Restart.
bool decided(bh::flow::GameState state) {
  return state == bh::flow::GameState::LevelCompleted || state == bh::flow::GameState::LevelFailed;
}

void AutoplayedSoak(benchmark::State& state) {
  bh::log::setConsoleEnabled(false);
  for (auto _ : state) {
    bh::bench::ErrorCount errors;
    bh::bench::BenchDataFolder data("soak");
    bh::LocalClock::pin(638'000'000'000'000'000);
    bh::Engine engine;
    bh::ScriptedInput* input = nullptr;
    const bh::app::GameSystems systems =
        bh::app::addGameSystems(engine, bh::app::Options{}, data.path(), bh::app::scriptedBackends(input));
    engine.addSystem(std::make_unique<bh::autoplay::Autoplayer>(*input)).setEnabled(true);
    if (!systems.scenes.loadNow("Startup")) {
      state.SkipWithError("the start-up screen does not load");
      return;
    }
    int ends = 0, clears = 0, framesInLevel = 0;
    double early = 0;
    bool wasDecided = false;
    while (ends < levelEnds && errors.count() == 0 && framesInLevel < framesPerLevelAtMost) {
      engine.runFrame(frameTime);
      ++framesInLevel;
      const auto* manager = bh::flow::GameManager::ins.get();
      const bool isDecided = manager && decided(manager->gameState);
      if (isDecided && !wasDecided) {
        ++ends;
        if (manager->gameState == bh::flow::GameState::LevelCompleted) ++clears;
        if (ends == earlyLevel) early = residentMegabytes();
        framesInLevel = 0;
      }
      wasDecided = isDecided;
    }
    if (errors.skip(state, "the game")) return;
    if (ends < levelEnds) {
      state.SkipWithError(
          ("a level did not end within five minutes after " + std::to_string(ends) + " levels").c_str());
      return;
    }
    const double late = residentMegabytes();
    state.counters["levels"] = ends;
    state.counters["cleared"] = clears;
    state.counters["rss_at_10_mb"] = early;
    state.counters["rss_at_200_mb"] = late;
    state.counters["growth_mb"] = late - early;
    state.counters["current_level"] = bh::flow::GameManager::ins->currentLevel;
  }
}
BENCHMARK(AutoplayedSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
