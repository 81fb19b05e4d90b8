# Frame time of the demo scene with 1,000 boxes at 540 × 960, split into simulation and drawing.
# Run it under Mesa llvmpipe with two threads: LP_NUM_THREADS=2 (the default it sets when unset).
brimhollow_benchmark(render_benchmark render/DemoFrameBenchmark.cpp)
