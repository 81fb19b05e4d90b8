brimhollow_benchmark(bench_core ${CMAKE_CURRENT_SOURCE_DIR}/CoreFrameBenchmark.cpp)
