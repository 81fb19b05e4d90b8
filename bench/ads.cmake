# The simulated ad network's delivery between frames, against a bare condition-variable handoff.
brimhollow_benchmark(bench_ads ${CMAKE_CURRENT_SOURCE_DIR}/ads/DeliveryBenchmark.cpp)
