#!/usr/bin/env bash
# The main job: set up, build, and show the panel with the built-in aircraft: in windows when
# there is a display, otherwise a headless demonstration flight that prints its trace, writes
# snapshots of the panel every five seconds of flight and a WAV of the cockpit sounds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && build/bin/panel-host view --panel panels/default.cfg --aircraft default; then
  exit 0
fi
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && echo "main.sh: the viewer could not run; running headless instead" >&2
rm -rf build/demo-flight && mkdir -p build/demo-flight
build/bin/panel-host --audio-out build/demo-flight/cockpit.wav run --script panels/demo_flight.script \
  --every 90 --frames 0 --out build/demo-flight
echo "main.sh: the demonstration flight's snapshots and cockpit sound are in build/demo-flight/"
