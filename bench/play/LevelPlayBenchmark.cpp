// The game's three levels with the game's own systems and no renderer, as the headless host runs
// them: a stretch of play with the player pressing at the zombies, and the reload of the game
// screen that Restart and Next do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "LevelPlay.h"
#include "app/EngineSetup.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/device/Device.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavigationSystem.h"
#include "play/Game.h"
#include "play/Level.h"

namespace {

using Clock = std::chrono::steady_clock;
using bh::bench::BenchDataFolder;
using bh::bench::ErrorCount;

constexpr float frameTime = 1.0f / 60;
constexpr float playSeconds = 20;
constexpr int playFrames = static_cast<int>(playSeconds * 60);
constexpr int framesBetweenPresses = 36;  // 0.6 s, a little over the launcher's 0.5 s
// Any fixed reading: every load seeds the game's random from it, so each run plays the same.
constexpr std::int64_t pinnedClock = 638'000'000'000'000'000;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The game as the headless host makes it, with its store and mesh cache in `dataDir`.
class HeadlessGame {
public:
  explicit HeadlessGame(const std::filesystem::path& dataDir) {
    bh::LocalClock::pin(pinnedClock);
    const bh::app::GameSystems systems =
        bh::app::addGameSystems(engine_, bh::app::Options{}, dataDir, bh::app::scriptedBackends(input_));
    scenes_ = &systems.scenes;
  }
  bool load(std::int32_t level) {
    bh::bench::chooseLevel(level);
    return loadAgain();
  }
  // Plays the level saved last, as Restart does.
  bool loadAgain() { return scenes_->loadNow("Game"); }
  void frame() { engine_.runFrame(frameTime); }
  bh::ScriptedInput& input() { return *input_; }
  // What the mesh cache had to do so far: meshes baked, and read from the data folder.
  const bh::NavMeshCache& meshes() const { return engine_.findSystem<bh::NavigationSystem>()->cache(); }

private:
  bh::Engine engine_;
  bh::ScriptedInput* input_ = nullptr;
  bh::SceneManager* scenes_ = nullptr;
};

// Each iteration loads the level (not timed), then plays 20 s in 1/60 s frames, pressing at a zombie
// every 0.6 s while missiles remain. What is timed is those frames: missiles flying, explosions and
// gore, zombies running on the navigation mesh, the conveyor moving, and the level's end.
void HeadlessLevelPlay(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  ErrorCount errors;
  BenchDataFolder data("play-" + std::to_string(level));
  HeadlessGame game(data.path());
  double played = 0, running = 0, runningWall = 0;
  std::int64_t launches = 0, kills = 0;
  for (auto _ : state) {
    if (!game.load(level)) {
      state.SkipWithError("the game screen does not load");
      return;
    }
    game.frame();
    const std::int32_t supply = bh::play::Game::ins->level->missileCount;
    const auto start = Clock::now();
    for (int frame = 0; frame < playFrames; ++frame) {
      if (frame % framesBetweenPresses == 0 && bh::bench::missilesRemain()) bh::bench::pressAtLiveZombie(game.input());
      const bool playing = bh::flow::GameManager::ins->gameState == bh::flow::GameState::Running;
      const auto framed = Clock::now();
      game.frame();
      if (playing) {
        running += frameTime;
        runningWall += secondsSince(framed);
      }
    }
    const double wall = secondsSince(start);
    state.SetIterationTime(wall);
    played += wall;
    launches += supply - bh::play::Game::ins->level->missileCount;
    kills += bh::play::Game::ins->destroyedTargets;
    if (errors.skip(state, "the game")) return;
  }
  const auto plays = static_cast<double>(state.iterations());
  state.counters["sim_per_wall"] = plays * playSeconds / played;
  state.counters["frame_ms"] = played / (plays * playFrames) * 1000;
  // How much of the stretch was play before the level ended, and what the presses did.
  state.counters["running_s"] = running / plays;
  state.counters["running_frame_ms"] = runningWall / (running * 60) * 1000;
  state.counters["launches"] = static_cast<double>(launches) / plays;
  state.counters["kills"] = static_cast<double>(kills) / plays;
}
BENCHMARK(HeadlessLevelPlay)->DenseRange(1, 3)->ArgName("level")->UseManualTime()->Unit(benchmark::kMillisecond);

// Loading "Game" again on the same level, as Restart does (and Next on a level played before), its
// navigation mesh cached in memory and on disk: the old screen goes, the new one is read and set
// up, and its first frame runs.
void ReloadGameScene(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  ErrorCount errors;
  BenchDataFolder data("reload-" + std::to_string(level));
  HeadlessGame game(data.path());
  if (!game.load(level)) {
    state.SkipWithError("the game screen does not load");
    return;
  }
  game.frame();
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool loaded = game.loadAgain();
    game.frame();
    state.SetIterationTime(secondsSince(start));
    if (!loaded) {
      state.SkipWithError("the game screen does not load");
      return;
    }
  }
  if (errors.skip(state, "the game")) return;
  // Only the first load may bake; later ones find the mesh in memory.
  state.counters["bakes"] = game.meshes().buildCount();
}
BENCHMARK(ReloadGameScene)->DenseRange(1, 3)->ArgName("level")->UseManualTime()->Unit(benchmark::kMillisecond);

// The first load of "Game" in a new game (a new engine, nothing read yet) with its first frame:
// `disk` 0 has an empty data folder, so the navigation mesh is baked; 1 finds it in the folder's
// cache, as a second start of the game does.
void FirstLoadOfGameScene(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  const bool fromDisk = state.range(1) == 1;
  ErrorCount errors;
  BenchDataFolder data("first-" + std::to_string(level));
  if (fromDisk) {
    HeadlessGame baking(data.path());
    baking.load(level);
    baking.frame();
  }
  bh::bench::chooseLevel(level);
  std::int64_t bakes = 0, reads = 0;
  for (auto _ : state) {
    if (!fromDisk) std::filesystem::remove_all(data.path() / "navmesh");
    auto game = std::make_unique<HeadlessGame>(data.path());
    const auto start = Clock::now();
    const bool loaded = game->loadAgain();
    game->frame();
    state.SetIterationTime(secondsSince(start));
    if (!loaded) {
      state.SkipWithError("the game screen does not load");
      return;
    }
    bakes += game->meshes().buildCount();
    reads += game->meshes().folderLoadCount();
  }
  if (errors.skip(state, "the game")) return;
  const auto loads = static_cast<double>(state.iterations());
  state.counters["bakes"] = static_cast<double>(bakes) / loads;
  state.counters["disk_reads"] = static_cast<double>(reads) / loads;
}
BENCHMARK(FirstLoadOfGameScene)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"level", "disk"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
