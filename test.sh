#!/usr/bin/env bash
# Installs what is missing, builds the optimised and the sanitizer builds, and runs every test in
# both, the threaded tests under ThreadSanitizer, then each fuzz target briefly. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/include-graph.py
jobs=$(nproc)
for preset in default asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ctest --preset "$preset" -j "$jobs" --timeout 600
done
echo "== tsan: the threads of the ad network and the game's ad components"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs" --timeout 600
echo "== fuzz: build the targets and run each for a few seconds, so they keep working"
JOBS=$jobs scripts/fuzz.sh 5
echo "== all tests passed"
