#!/bin/sh
# Photographs each block-melt level at its start and writes the title grid's pictures:
#   xvfb-run -a -s "-screen 0 1400x1100x24" tools/blockmelt/level_pictures.sh [BUILD_DIR]
# writes assets/textures/blockmelt/level1.png ... level6.png (240 x 160). The game takes the
# screenshots itself (a windowed automation script of --blockmelt at 720 x 540, from an empty data
# folder) a moment after each level loads; shrink_png drops the level's bar (the top 60 rows) and
# shrinks what is left, 720 x 480, by three (a box filter), so the small pictures stay smooth.
# Then run tools/blockmelt/make_title.py so the title lists them all.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/default}
game=$build/src/app/brimhollow
shrink=$build/tools/blockmelt/shrink_png
for tool in "$game" "$shrink"; do
  [ -x "$tool" ] || { echo "level_pictures.sh: $tool is not built" >&2; exit 1; }
done
out=$root/assets/textures/blockmelt
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
echo '{"initLatencySeconds": 0}' > "$work/data/ads.json"
{
  echo "screen 720 540"
  for level in 1 2 3 4 5 6; do
    # Half a second lets the bodies settle on their surfaces and the first shadows draw.
    echo "load blockmelt/Level$level"
    echo "advance 0.5"
    echo "screenshot $work/level$level.png"
  done
} > "$work/script.txt"
"$game" --blockmelt --window --script "$work/script.txt" --data-dir "$work/data" > "$work/log.txt" || {
  cat "$work/log.txt" >&2
  exit 1
}
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt" >&2; exit 1; fi
for level in 1 2 3 4 5 6; do
  "$shrink" "$work/level$level.png" "$out/level$level.png" 3 60
done
echo "level_pictures.sh: wrote $out/level1.png ... level6.png"
