#!/usr/bin/env bash
# The main job: set up, build, and show the panel: in windows when there is a display, otherwise
# a headless run that prints the demo's trace and writes snapshots of its windows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && build/bin/panel-host view --panel panels/default.cfg; then
  exit 0
fi
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && echo "main.sh: the viewer could not run; running headless instead" >&2
build/bin/panel-host run --script panels/demo.script --out build/snapshots
