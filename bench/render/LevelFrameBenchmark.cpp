// One frame of the game screen mid-play at 540 × 960 in a real GL context: a level's zombies
// running, missiles in flight and exploding, gore, the canvas on top. The player presses at a zombie
// every 0.6 s, in the measured frames too, so effects keep coming; when the supply or the zombies
// run out the level is loaded again and played into (not timed) before measuring goes on.
// "simulation" and "drawing" are split as in the demo case: drawing is the cameras' pass plus
// waiting for llvmpipe and presenting. The canvas's and the GUI's submission count with the
// simulation (they are not the cameras' pass), their rasterising with the drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../play/LevelPlay.h"
#include "BenchmarkWindow.h"
#include "app/EngineSetup.h"
#include "app/Window.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Screen.h"
#include "platform/device/RecordingDevice.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureAsset.h"

namespace {

constexpr float frameTime = 1.0f / 60;
constexpr int framesBetweenPresses = 36;  // 0.6 s
// Played into before measuring: two launches, the first one landed.
constexpr int warmUpFrames = 2 * framesBetweenPresses;
// The screenshot is of the 90th frame of the first measured stretch, 1.5 s into it: missiles out,
// smoke from the first explosions.
constexpr int screenshotFrame = 90;

// The game screen playing `level` in the window, restarted whenever play would stop.
class WindowedPlay {
public:
  WindowedPlay(std::int32_t level, const std::filesystem::path& dataDir) : level_(level) {
    bh::LocalClock::pin(638'000'000'000'000'000);
    bh::app::Backends backends = bh::app::scriptedBackends(input_);
    backends.renderer = std::make_unique<bh::RenderSystem>();
    backends.hasGlContext = true;
    const bh::app::GameSystems systems =
        bh::app::addGameSystems(engine_, bh::app::Options{}, dataDir, std::move(backends));
    scenes_ = &systems.scenes;
    renderer_ = engine_.findSystem<bh::RenderSystem>();
  }
  const bh::RenderSystem& renderer() const { return *renderer_; }

  bool restart() {
    bh::bench::chooseLevel(level_);
    if (!scenes_->loadNow("Game")) return false;
    frames_ = 0;
    for (int frame = 0; frame < warmUpFrames; ++frame) step();
    ++restarts_;
    return true;
  }
  // The press due at this frame, if any; false when play has stopped and needs a restart.
  bool aim() {
    if (frames_ % framesBetweenPresses != 0) return true;
    return bh::bench::missilesRemain() && bh::bench::pressAtLiveZombie(*input_);
  }
  void frame() {
    engine_.runFrame(frameTime);
    ++frames_;
  }
  void step() {
    aim();
    frame();
  }
  int frames() const { return frames_; }
  int restarts() const { return restarts_; }

private:
  std::int32_t level_;
  bh::Engine engine_;
  bh::ScriptedInput* input_ = nullptr;
  bh::SceneManager* scenes_ = nullptr;
  bh::RenderSystem* renderer_ = nullptr;
  int frames_ = 0;
  int restarts_ = 0;
};

void GameLevelMidPlay(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  const std::unique_ptr<bh::app::Window> window = bh::bench::openBenchmarkWindow(state);
  if (!window) return;
  const int width = bh::Screen::width(), height = bh::Screen::height();
  bh::bench::ErrorCount errors;
  bh::bench::BenchDataFolder data("render-level-" + std::to_string(level));
  WindowedPlay play(level, data.path());
  if (!play.restart()) {
    state.SkipWithError("the game screen does not load");
    return;
  }
  const char* screenshot = std::getenv("BRIMHOLLOW_BENCHMARK_SCREENSHOT");
  bool shot = false;

  double simulation = 0, drawing = 0, drawCalls = 0, instances = 0, particles = 0;
  for (auto _ : state) {
    // To look at what is measured: BRIMHOLLOW_BENCHMARK_SCREENSHOT=frame.png. That frame is one of
    // the stretch, drawn as the others are, but read back instead of timed.
    if (screenshot && !shot && play.frames() == warmUpFrames + screenshotFrame) {
      play.step();
      bh::writePng(screenshot, width, height, bh::RenderSystem::readScreen(width, height));
      window->swap();
      shot = true;
    }
    if (!play.aim() && !play.restart()) {
      state.SkipWithError("the game screen does not load again");
      return;
    }
    const bh::bench::FrameSplit split = bh::bench::timeDrawnFrame([&play] { play.frame(); }, *window, play.renderer());
    state.SetIterationTime(split.simulation + split.drawing);
    simulation += split.simulation;
    drawing += split.drawing;
    const bh::RenderStats& stats = play.renderer().stats();
    drawCalls += stats.drawCalls;
    instances += stats.instances;
    particles += stats.particles;
  }
  if (errors.skip(state, "the game")) return;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["simulation_ms"] = simulation / frames * 1000;
  state.counters["drawing_ms"] = drawing / frames * 1000;
  state.counters["fps"] = frames / (simulation + drawing);
  // Means over the measured frames: the scene changes as missiles fly and zombies fall.
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["instances"] = instances / frames;
  state.counters["particles"] = particles / frames;
  state.counters["restarts"] = play.restarts();
}
// The three teaching levels and the busiest of the set.
BENCHMARK(GameLevelMidPlay)
    ->DenseRange(1, 3)
    ->Arg(12)
    ->Arg(18)
    ->Arg(24)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3);

}  // namespace
