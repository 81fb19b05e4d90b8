// One drawn frame of the build's other two programs at the benchmark window's 540 × 960: the
// block-melt title once its rain is at full strength (a hundred blocks falling, piling and
// melting, the shadow map, the GUI bar), and the effects viewer in show time (an effect every
// 0.7 s at a random point: flip-books, trails, lines, debris, lights). Split into simulation and
// drawing as the other cases are.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../play/LevelPlay.h"
#include "BenchmarkWindow.h"
#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/Window.h"
#include "effects/EFX_Camera.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/device/RecordingDevice.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr float frameTime = 1.0f / 60;

// A program's first scene drawn in the window, played into for `warmUpSeconds` before measuring.
class WindowedProgram {
public:
  WindowedProgram(bh::app::Program program, const std::filesystem::path& dataDir) {
    bh::LocalClock::pin(638'000'000'000'000'000);
    bh::app::Backends backends = bh::app::scriptedBackends(input_);
    backends.renderer = std::make_unique<bh::RenderSystem>();
    backends.hasGlContext = true;
    bh::app::Options options;
    options.program = program;
    const bh::app::GameSystems systems = bh::app::addGameSystems(engine_, options, dataDir, std::move(backends));
    scenes_ = &systems.scenes;
    renderer_ = engine_.findSystem<bh::RenderSystem>();
  }
  bool load() { return scenes_->loadNow(0); }
  void frame() { engine_.runFrame(frameTime); }
  void frames(float duration) {
    for (int step = 0; step < static_cast<int>(duration * 60); ++step) frame();
  }
  const bh::RenderSystem& renderer() const { return *renderer_; }

private:
  bh::Engine engine_;
  bh::ScriptedInput* input_ = nullptr;
  bh::SceneManager* scenes_ = nullptr;
  bh::RenderSystem* renderer_ = nullptr;
};

void measure(benchmark::State& state, WindowedProgram& program, bh::app::Window& window) {
  double simulation = 0, drawing = 0, drawCalls = 0, particles = 0, ribbons = 0;
  for (auto _ : state) {
    const bh::bench::FrameSplit split =
        bh::bench::timeDrawnFrame([&program] { program.frame(); }, window, program.renderer());
    state.SetIterationTime(split.simulation + split.drawing);
    simulation += split.simulation;
    drawing += split.drawing;
    const bh::RenderStats& stats = program.renderer().stats();
    drawCalls += stats.drawCalls;
    particles += stats.particles;
    ribbons += stats.ribbons;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["simulation_ms"] = simulation / frames * 1000;
  state.counters["drawing_ms"] = drawing / frames * 1000;
  state.counters["fps"] = frames / (simulation + drawing);
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["particles"] = particles / frames;
  state.counters["ribbons"] = ribbons / frames;
}

bool loaded(benchmark::State& state, WindowedProgram& program) {
  if (program.load()) return true;
  state.SkipWithError("the program's first scene does not load");
  return false;
}

void BlockMeltTitleRaining(benchmark::State& state) {
  const std::unique_ptr<bh::app::Window> window = bh::bench::openBenchmarkWindow(state);
  if (!window) return;
  bh::bench::ErrorCount errors;
  bh::bench::BenchDataFolder data("render-blockmelt-title");
  WindowedProgram title(bh::app::Program::BlockMelt, data.path());
  if (!loaded(state, title)) return;
  title.frames(20);  // the rain starts at 11 s and has all hundred blocks out by about 14 s
  measure(state, title, *window);
  errors.skip(state, "the puzzle");
}
BENCHMARK(BlockMeltTitleRaining)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

void EffectsViewerShowTime(benchmark::State& state) {
  const std::unique_ptr<bh::app::Window> window = bh::bench::openBenchmarkWindow(state);
  if (!window) return;
  bh::bench::ErrorCount errors;
  bh::bench::BenchDataFolder data("render-effects-viewer");
  WindowedProgram viewer(bh::app::Program::Effects, data.path());
  if (!loaded(state, viewer)) return;
  viewer.frame();
  for (bh::effects::EFX_Camera* camera : bh::findObjectsOfType<bh::effects::EFX_Camera>()) camera->epictime = true;
  viewer.frames(5);  // several effects alive at once, each of them lives 1–4 s
  measure(state, viewer, *window);
  errors.skip(state, "the viewer");
}
BENCHMARK(EffectsViewerShowTime)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

}  // namespace
