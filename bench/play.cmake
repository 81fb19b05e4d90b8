# Level play of the game's three levels, headless: simulated seconds per wall second of play with
# presses at the zombies, and the reload of the game screen. Run it on one core: taskset -c 0.
brimhollow_benchmark(bench_play ${CMAKE_CURRENT_LIST_DIR}/play/LevelPlayBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play/LevelPlay.cpp)
