#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60).
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
run() {
  local target=$1 seeds=$2
  local corpus=fuzz-corpus/$target
  mkdir -p "$corpus"
  echo "== $target for ${seconds}s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -dict=fuzz/json.dict -print_final_stats=1 "$corpus" "fuzz/corpus/$seeds"
}
run ObjectReaderFuzz objects
run PreferencesFuzz prefs
