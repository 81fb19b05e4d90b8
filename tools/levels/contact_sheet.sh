#!/bin/sh
# Photographs every level of the game screen at its start and lays the pictures out on one PNG:
#   xvfb-run -a -s "-screen 0 1400x1100x24" tools/levels/contact_sheet.sh [BUILD_DIR] [OUT.png]
# BUILD_DIR defaults to build/default, OUT.png to BUILD_DIR/contact-sheet.png. The game takes the
# screenshots itself (a windowed automation script at 540 x 960, from an empty data folder, so no
# saved progress changes what is shown); the tool contact_sheet composes them, six to a row at half
# size, each labelled with its level number. Needs a display (a window server or xvfb-run).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/default}
out=${2:-$build/contact-sheet.png}
game=$build/src/app/brimhollow
compose=$build/tools/levels/contact_sheet
for tool in "$game" "$compose"; do
  [ -x "$tool" ] || { echo "contact_sheet.sh: $tool is not built" >&2; exit 1; }
done
count=$(grep -c '"templates/levels/level' "$root/assets/scenes/Game.json")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
{
  echo "screen 540 960"
  level=1
  while [ "$level" -le "$count" ]; do
    # Ten frames let the crates settle on their belts and the first shadows draw.
    echo "setpref int CurrentLevel $level"
    echo "load Game"
    echo "frames 10"
    echo "screenshot $work/level$level.png"
    level=$((level + 1))
  done
} > "$work/script.txt"
"$game" --window --script "$work/script.txt" --data-dir "$work/data" > "$work/log.txt" || {
  cat "$work/log.txt" >&2
  exit 1
}
if grep -q '^\[error\]' "$work/log.txt"; then grep '^\[error\]' "$work/log.txt" >&2; exit 1; fi
set --
level=1
while [ "$level" -le "$count" ]; do
  set -- "$@" "$work/level$level.png"
  level=$((level + 1))
done
"$compose" "$out" 6 2 1 "$@"
echo "$count levels: $out"
