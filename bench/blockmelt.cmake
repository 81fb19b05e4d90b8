# The block-melt puzzle headless: the title's block rain at full strength, and level 1 from its
# first throw to its result. Run it on one core: taskset -c 0.
brimhollow_benchmark(bench_blockmelt ${CMAKE_CURRENT_LIST_DIR}/blockmelt/BlockMeltBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play/LevelPlay.cpp)
