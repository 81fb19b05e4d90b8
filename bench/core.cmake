brimhollow_benchmark(bench_core ${CMAKE_CURRENT_LIST_DIR}/core/CoreFrameBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/InstantiateBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/core/SceneLifetimeBenchmark.cpp)
# The scene benchmarks set the same bodies up in bare Bullet beside the engine.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(bench_core PRIVATE PkgConfig::BULLET)
