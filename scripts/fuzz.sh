#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for SECONDS (default 60),
# starting from seeds gathered from the game's scenes and templates, the test fixtures and the
# host's test scripts. Findings go to build/fuzz/artifacts; the grown corpora stay in fuzz-corpus/.
#   scripts/fuzz.sh [SECONDS]      (JOBS=N limits the build's parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"

seeds=build/fuzz/seeds
artifacts=build/fuzz/artifacts
rm -rf "$seeds"
mkdir -p "$seeds/objects" "$seeds/prefs" "$seeds/records" "$seeds/scripts" "$artifacts"
# Seeds are named by their path, so files of the same name in different folders all count.
gather() {
  local into=$1 pattern=$2 folder file
  shift 2
  for folder in "$@"; do
    [[ -d $folder ]] || continue
    while read -r file; do cp "$file" "$into/${file//\//_}"; done < <(find "$folder" -type f -name "$pattern")
  done
}
gather "$seeds/objects" '*.json' fuzz/corpus/objects assets/scenes assets/templates tests/assets/fixtures \
  tests/host/fixtures
gather "$seeds/prefs" '*' fuzz/corpus/prefs
gather "$seeds/records" '*.json' fuzz/corpus/records
gather "$seeds/scripts" '*.script' fuzz/corpus/scripts tests/host/fixtures/scripts

run() {
  local target=$1 corpus=fuzz-corpus/$1 seedFolder=$2 dictionary=$3
  mkdir -p "$corpus"
  echo "== $target for ${seconds}s"
  # Inputs up to 64 KiB reach the nesting and length limits; a hang fails after 30 s.
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=30 -dict="$dictionary" \
    -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$corpus" "$seedFolder"
}
run ObjectReaderFuzz "$seeds/objects" fuzz/json.dict
run PreferencesFuzz "$seeds/prefs" fuzz/json.dict
run RecordFuzz "$seeds/records" fuzz/json.dict
run ScriptFuzz "$seeds/scripts" fuzz/script.dict
