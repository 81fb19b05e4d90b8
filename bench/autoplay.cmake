# Levels played by the autoplayer headless, as --validate-levels plays them: game seconds per second.
brimhollow_benchmark(bench_autoplay ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/AutoplayBenchmark.cpp)
