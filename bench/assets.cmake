brimhollow_benchmark(bench_assets ${CMAKE_CURRENT_LIST_DIR}/assets/DeepTemplateBenchmark.cpp)
