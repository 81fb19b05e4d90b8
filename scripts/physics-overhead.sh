#!/usr/bin/env bash
# Steps the benchmark scene through the engine and through bare Bullet, interleaved so that a busy
# machine slows both alike, and fails when the engine takes more than 1.15 times as long.
# Usage: scripts/physics-overhead.sh [build folder, default build/default]
set -euo pipefail
build=${1:-build/default}
limit=1.15
"$build/bench/bench_physics" --benchmark_filter='BM_PhysicsScene_' --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, -v limit="$limit" '
    $1 ~ /BM_PhysicsScene_Engine_median/ { engine = $3 }
    $1 ~ /BM_PhysicsScene_RawBullet_median/ { raw = $3 }
    END {
      if (!engine || !raw) { print "the benchmarks did not run"; exit 2 }
      ratio = engine / raw
      printf "engine %.1f ms, bare Bullet %.1f ms, overhead %.3fx (limit %.2fx)\n", engine, raw, ratio, limit
      exit ratio <= limit ? 0 : 1
    }'
