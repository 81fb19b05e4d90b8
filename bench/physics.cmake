# Physics and navigation share one binary: the engine against bare Bullet, mesh baking, agents.
brimhollow_benchmark(bench_physics ${CMAKE_CURRENT_LIST_DIR}/physics/PhysicsSceneBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav/NavBenchmarks.cpp)
