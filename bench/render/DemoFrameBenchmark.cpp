// One frame of the demo scene with 1,000 boxes added, at 540 × 960, in a real GL context. The
// scene's own bodies fall and settle as in the game; the added boxes are drawn only.
// "simulation" is everything the engine does in the frame but drawing; "drawing" is submitting
// the draw calls plus waiting for the GPU (llvmpipe's threads) to finish them and presenting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "BenchmarkWindow.h"
#include "app/EngineSetup.h"
#include "app/Window.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/device/RecordingDevice.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureAsset.h"

namespace {

using Clock = std::chrono::steady_clock;

void addBoxes(bh::Assets& assets, int count) {
  auto material = assets.load<bh::Material>("materials/block");
  const int perRow = 32;
  for (int i = 0; i < count; ++i) {
    bh::GameObject& box = bh::GameObject::create("Box");
    box.transform().setPosition({(static_cast<float>(i % perRow) - perRow / 2.0f) * 1.2f,
                                 0.5f + static_cast<float>(i / (perRow * perRow)) * 1.2f,
                                 static_cast<float>((i / perRow) % perRow) * 1.2f - 6});
    box.transform().setEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
    bh::MeshRenderer& renderer = box.addComponent<bh::MeshRenderer>();
    renderer.setSharedMaterial(material);
  }
}

void DemoSceneWithThousandBoxes(benchmark::State& state) {
  const std::unique_ptr<bh::app::Window> window = bh::bench::openBenchmarkWindow(state);
  if (!window) return;
  const int width = bh::Screen::width(), height = bh::Screen::height();

  // The game's own systems, so the frame is the one the player sees: physics, canvas and GUI too.
  bh::Engine engine;
  bh::app::Backends backends;
  backends.input = std::make_unique<bh::ScriptedInput>();
  backends.audio = std::make_unique<bh::RecordingAudio>();
  backends.device = std::make_unique<bh::RecordingDevice>();
  backends.renderer = std::make_unique<bh::RenderSystem>();
  backends.hasGlContext = true;
  const bh::app::Options options;
  auto [assets, scenes] = bh::app::addGameSystems(engine, options, "", std::move(backends));
  bh::RenderSystem& renderer = *engine.findSystem<bh::RenderSystem>();
  if (!scenes.loadNow("Demo")) {
    state.SkipWithError("the demo scene does not load");
    return;
  }
  addBoxes(assets, static_cast<int>(state.range(0)));
  for (int warmUp = 0; warmUp < 10; ++warmUp) engine.runFrame(1.0f / 60);
  bh::RenderSystem::finish();
  // To look at what is measured: BRIMHOLLOW_BENCHMARK_SCREENSHOT=frame.png
  if (const char* file = std::getenv("BRIMHOLLOW_BENCHMARK_SCREENSHOT"))
    bh::writePng(file, width, height, bh::RenderSystem::readScreen(width, height));

  double simulation = 0, drawing = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.runFrame(1.0f / 60);
    const auto framed = Clock::now();
    window->swap();
    bh::RenderSystem::finish();
    const auto finished = Clock::now();
    const double submit = renderer.stats().seconds;
    simulation += std::chrono::duration<double>(framed - start).count() - submit;
    drawing += submit + std::chrono::duration<double>(finished - framed).count();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["simulation_ms"] = simulation / frames * 1000;
  state.counters["drawing_ms"] = drawing / frames * 1000;
  state.counters["fps"] = frames / (simulation + drawing);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().instances;
}
BENCHMARK(DemoSceneWithThousandBoxes)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
