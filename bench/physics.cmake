# Physics and navigation benchmarks share one binary.
brimhollow_benchmark(physics_benchmarks ${CMAKE_CURRENT_LIST_DIR}/PhysicsSceneBench.cpp)
