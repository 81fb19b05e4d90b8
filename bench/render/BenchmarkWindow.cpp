/*
 * Opens the render benchmarks' window and splits the time of a frame drawn into it. The
 * environment is set before the window is created, and Screen takes its size afterwards. Timing
 * needs the renderer that `runFrame` drives, whose stats supply the pass time.
 */
#include "BenchmarkWindow.h"

#include <chrono>
#include <cstdlib>
#include <exception>

#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"

namespace bh::bench {

std::unique_ptr<app::Window> openBenchmarkWindow(benchmark::State& state) {
  // The final 0 keeps a value the caller has already set.
  setenv("LP_NUM_THREADS", "2", 0);
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<app::Window> window;
  try {
    window = std::make_unique<app::Window>("Brimhollow benchmark", 540, 960, false);
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
    return nullptr;
  }
  int width = 0, height = 0;
  window->drawableSize(width, height);
  Screen::setSize(width, height);
  return window;
}

FrameSplit timeDrawnFrame(const std::function<void()>& runFrame, app::Window& window, const RenderSystem& renderer) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration span) { return std::chrono::duration<double>(span).count(); };
  const auto start = Clock::now();
  runFrame();
  const auto framed = Clock::now();
  window.swap();
  RenderSystem::finish();
  const auto finished = Clock::now();
  const double pass = renderer.stats().seconds;
  // If `runFrame` takes 10 ms, 3 of them the pass, and presenting 4, this gives 7 and 7.
  return {seconds(framed - start) - pass, pass + seconds(finished - framed)};
}

}  // namespace bh::bench
