#pragma once
// The window the render benchmarks draw into: 540 × 960 under llvmpipe with two threads (unless the
// environment says otherwise), offscreen when there is no display; the game's screen size is its
// drawable size.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Window.h"

namespace bh::bench {

// Null, with the benchmark skipped and the reason given, when no window can be opened.
std::unique_ptr<app::Window> openBenchmarkWindow(benchmark::State& state);

}  // namespace bh::bench
