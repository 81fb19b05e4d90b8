brimhollow_benchmark(nav_benchmarks ${CMAKE_CURRENT_LIST_DIR}/nav/NavBenchmarks.cpp)
