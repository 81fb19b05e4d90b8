// The block-melt puzzle headless, as the host runs it: the title's block rain once all hundred
// blocks fall and melt on its plate, and a level from its first throw until it is final. What is
// timed is the frames: Bullet stepping the bodies, the plates thinning every touching block each
// step, the melted blocks recycled or scored.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "../play/LevelPlay.h"
#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "blockmelt/GlobalLogic.h"
#include "blockmelt/MainMenuAnimation.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"

namespace {

using Clock = std::chrono::steady_clock;
using bh::bench::BenchDataFolder;
using bh::bench::ErrorCount;

constexpr float frameTime = 1.0f / 60;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The puzzle as the headless host makes it, with its store in `dataDir`.
class HeadlessPuzzle {
public:
  explicit HeadlessPuzzle(const std::filesystem::path& dataDir) {
    bh::LocalClock::pin(638'000'000'000'000'000);
    bh::app::Options options;
    options.program = bh::app::Program::BlockMelt;
    const bh::app::GameSystems systems =
        bh::app::addGameSystems(engine_, options, dataDir, bh::app::scriptedBackends(input_));
    scenes_ = &systems.scenes;
    bh::Screen::setSize(960, 540);
  }
  bool load(const std::string& scene) { return scenes_->loadNow(scene); }
  void frames(int count) {
    for (int frame = 0; frame < count; ++frame) engine_.runFrame(frameTime);
  }
  // A press where the camera sees a point of the floor, as a player aims behind the blocks.
  void pressAt(const bh::Vector3& point) {
    const bh::Vector3 pixel = bh::Camera::main()->worldToScreenPoint(point);
    input_->tap({pixel.x, pixel.y});
  }

private:
  bh::Engine engine_;
  bh::ScriptedInput* input_ = nullptr;
  bh::SceneManager* scenes_ = nullptr;
};

int shownBlocks() {
  int shown = 0;
  for (const bh::blockmelt::MainMenuAnimation* animation : bh::findObjectsOfType<bh::blockmelt::MainMenuAnimation>())
    for (const bh::Ref<bh::GameObject>& block : animation->blocks) shown += block && block->activeSelf() ? 1 : 0;
  return shown;
}

// The title played into its rain (not timed) until the hundred blocks have been out, then 10 s of
// it: blocks falling, piling and melting, the hidden ones thrown in again, the speed's modes.
void HeadlessTitleRain(benchmark::State& state) {
  ErrorCount errors;
  BenchDataFolder data("blockmelt-title");
  HeadlessPuzzle puzzle(data.path());
  if (!puzzle.load("blockmelt/Title")) {
    state.SkipWithError("the title does not load");
    return;
  }
  puzzle.frames(20 * 60);  // 11 s of waiting, then 100 blocks at one per 0.025 s
  constexpr int measured = 10 * 60;
  double wall = 0;
  std::int64_t shown = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    puzzle.frames(measured);
    state.SetIterationTime(secondsSince(start));
    wall += secondsSince(start);
    shown += shownBlocks();
    if (errors.skip(state, "the puzzle")) return;
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = wall / (runs * measured) * 1000;
  state.counters["sim_per_wall"] = runs * measured * frameTime / wall;
  state.counters["blocks_shown"] = static_cast<double>(shown) / runs;
}
BENCHMARK(HeadlessTitleRain)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 1 loaded (not timed), then its clearing presses and every frame until the result: the bomb
// flying and bursting, the blocks pushed onto the plate and melted, the rest checks, the roll-up.
void HeadlessLevelToResult(benchmark::State& state) {
  ErrorCount errors;
  BenchDataFolder data("blockmelt-level");
  HeadlessPuzzle puzzle(data.path());
  double wall = 0;
  std::int64_t frames = 0, points = 0;
  for (auto _ : state) {
    if (!puzzle.load("blockmelt/Level1")) {
      state.SkipWithError("level 1 does not load");
      return;
    }
    puzzle.frames(30);
    const auto start = Clock::now();
    int played = 0;
    for (const bh::Vector3& aim : {bh::Vector3{-0.25f, 0, 2.4f}, bh::Vector3{-2.0f, 0, -0.2f}}) {
      puzzle.pressAt(aim);
      puzzle.frames(72);
      played += 72;
    }
    const bh::blockmelt::GlobalLogic* logic = bh::blockmelt::GlobalLogic::Instance.get();
    while (logic && !(logic->finished && logic->queuedScore == 0) && played < 20 * 60) {
      puzzle.frames(1);
      ++played;
    }
    state.SetIterationTime(secondsSince(start));
    wall += secondsSince(start);
    frames += played;
    points += logic ? logic->levelPoints : 0;
    if (errors.skip(state, "the puzzle")) return;
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = wall / static_cast<double>(frames) * 1000;
  state.counters["sim_per_wall"] = static_cast<double>(frames) * frameTime / wall;
  state.counters["points"] = static_cast<double>(points) / runs;
}
BENCHMARK(HeadlessLevelToResult)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
