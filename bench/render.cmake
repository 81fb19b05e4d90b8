# Frame time of the demo scene with 1,000 boxes, of the game screen mid-play, and of the block-melt
# title and the effects viewer, at 540 × 960, split into simulation and drawing.
# Run it under Mesa llvmpipe with two threads: LP_NUM_THREADS=2 (the default it sets when unset).
find_package(SDL2 REQUIRED)
brimhollow_benchmark(render_benchmark render/BenchmarkWindow.cpp render/DemoFrameBenchmark.cpp
  render/LevelFrameBenchmark.cpp render/ProgramFrameBenchmark.cpp play/LevelPlay.cpp)
# It opens the app's window.
target_link_libraries(render_benchmark PRIVATE SDL2::SDL2)
