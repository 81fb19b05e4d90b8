# Physics and navigation share one binary: the engine against bare Bullet, mesh baking, agents.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
brimhollow_benchmark(bench_physics ${CMAKE_CURRENT_LIST_DIR}/physics/PhysicsSceneBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav/NavBenchmarks.cpp)
target_link_libraries(bench_physics PRIVATE PkgConfig::BULLET)
