#pragma once
// The window the render benchmarks draw into: 540 × 960 under llvmpipe with two threads (unless the
// environment says otherwise), offscreen when there is no display; the game's screen size is its
// drawable size.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "app/Window.h"

namespace bh {
class RenderSystem;
}

namespace bh::bench {

// Null, with the benchmark skipped and the reason given, when no window can be opened.
std::unique_ptr<app::Window> openBenchmarkWindow(benchmark::State& state);

// One frame run and presented. Drawing is the cameras' pass plus waiting for llvmpipe and presenting;
// simulation is the rest of the frame (the canvas's and the GUI's submission count with it, their
// rasterising with the drawing).
struct FrameSplit {
  double simulation = 0, drawing = 0;
};
FrameSplit timeDrawnFrame(const std::function<void()>& runFrame, app::Window& window, const RenderSystem& renderer);

}  // namespace bh::bench
