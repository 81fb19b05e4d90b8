#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Without a display it runs headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target brimhollow
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running the game headless (no window, no sound). Press Ctrl+C to stop."
  exec build/default/src/app/brimhollow --headless "$@"
fi
exec build/default/src/app/brimhollow "$@"
