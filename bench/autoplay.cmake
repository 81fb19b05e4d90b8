# Levels played by the autoplayer headless, as --validate-levels plays them: game seconds per second;
# and the soak: 200 levels in a row, with the resident memory at the 10th and the 200th.
brimhollow_benchmark(bench_autoplay ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/AutoplayBenchmark.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/SoakBenchmark.cpp ${CMAKE_CURRENT_SOURCE_DIR}/play/LevelPlay.cpp)
