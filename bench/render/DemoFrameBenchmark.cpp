// One frame of the demo scene with 1,000 boxes added, or with 50 trails and 50 lines, at 540 × 960,
// in a real GL context. The scene's own bodies fall and settle as in the game; the added boxes are
// drawn only, the trails' heads circle.
// "simulation" is everything the engine does in the frame but drawing; "drawing" is submitting
// the draw calls plus waiting for the GPU (llvmpipe's threads) to finish them and presenting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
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
#include "platform/core/Time.h"
#include "platform/device/RecordingDevice.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureAsset.h"
#include "platform/render/TrailRenderer.h"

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

// Each head runs round a circle of its own, a turn every two seconds.
class Comets {
public:
  void add(bh::Assets& assets, int count) {
    auto glow = assets.load<bh::Material>("materials/comet-trail");
    auto line = assets.load<bh::Material>("materials/ring-line");
    for (int i = 0; i < count; ++i) {
      const float across = (static_cast<float>(i % 10) - 4.5f) * 1.6f, deep = static_cast<float>(i / 10) * 1.6f - 4;
      bh::GameObject& head = bh::GameObject::create("Comet");
      bh::TrailRenderer& trail = head.addComponent<bh::TrailRenderer>();
      trail.startWidth = 0.3f;
      trail.setSharedMaterial(glow);
      heads_.push_back({&head.transform(), {across, 1.5f, deep}, static_cast<float>(i)});
      bh::LineRenderer& zigzag = bh::GameObject::create("Zigzag").addComponent<bh::LineRenderer>();
      for (int point = 0; point < 20; ++point)
        zigzag.positions.push_back(
            {across + static_cast<float>(point % 2) * 0.5f, 0.2f + static_cast<float>(point) * 0.15f, deep + 0.8f});
      zigzag.startWidth = zigzag.endWidth = 0.08f;
      zigzag.setSharedMaterial(line);
    }
  }
  void move() const {
    const float angle = bh::Time::time() * 3.14159265f;
    for (const Head& head : heads_)
      head.transform->setPosition(head.centre +
                                  bh::Vector3(std::cos(angle + head.phase), 0, std::sin(angle + head.phase)) * 0.6f);
  }

private:
  struct Head {
    bh::Transform* transform;
    bh::Vector3 centre;
    float phase;
  };
  std::vector<Head> heads_;
};

// The demo's frame with `populate` adding to the scene and `beforeFrame` run ahead of each frame.
void measureDemoFrames(benchmark::State& state, int warmUpFrames, const std::function<void(bh::Assets&)>& populate,
                       const std::function<void()>& beforeFrame) {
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
  populate(assets);
  for (int warmUp = 0; warmUp < warmUpFrames; ++warmUp) {
    beforeFrame();
    engine.runFrame(1.0f / 60);
  }
  bh::RenderSystem::finish();
  // To look at what is measured: BRIMHOLLOW_BENCHMARK_SCREENSHOT=frame.png
  if (const char* file = std::getenv("BRIMHOLLOW_BENCHMARK_SCREENSHOT"))
    bh::writePng(file, width, height, bh::RenderSystem::readScreen(width, height));

  double simulation = 0, drawing = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    beforeFrame();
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
  state.counters["ribbons"] = renderer.stats().ribbons;
}

void DemoSceneWithThousandBoxes(benchmark::State& state) {
  measureDemoFrames(
      state, 10, [&](bh::Assets& assets) { addBoxes(assets, static_cast<int>(state.range(0))); }, [] {});
}

// Against Arg(0), the same demo without them: what 50 trails of about 60 points and 50 lines of
// 20 cost a frame.
void DemoSceneWithTrailsAndLines(benchmark::State& state) {
  Comets comets;
  // 70 frames of warm-up let the trails reach their full length.
  measureDemoFrames(
      state, 70, [&](bh::Assets& assets) { comets.add(assets, static_cast<int>(state.range(0))); },
      [&] { comets.move(); });
}
BENCHMARK(DemoSceneWithTrailsAndLines)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

BENCHMARK(DemoSceneWithThousandBoxes)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
