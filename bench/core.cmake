brimhollow_benchmark(bench_core ${CMAKE_CURRENT_LIST_DIR}/core/CoreFrameBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/SceneLifetimeBenchmark.cpp)
