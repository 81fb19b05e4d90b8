#include "BenchmarkWindow.h"

#include <cstdlib>
#include <exception>

#include "platform/core/Screen.h"

namespace bh::bench {

std::unique_ptr<app::Window> openBenchmarkWindow(benchmark::State& state) {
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

}  // namespace bh::bench
