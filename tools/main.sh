#!/usr/bin/env bash
# The main job: set up, build, and show the panel with the built-in aircraft: in windows when
# there is a display, otherwise a headless demonstration flight that prints its timed trace and
# a summary, writes snapshots of the panel every five seconds of flight, a page that shows them
# beside the phases with a plot of the flight, and a WAV of the cockpit sounds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && build/bin/panel-host view --panel panels/default.cfg --aircraft default; then
  exit 0
fi
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && echo "main.sh: the viewer could not run; running headless instead" >&2
rm -rf build/demo-flight && mkdir -p build/demo-flight
build/bin/panel-host --audio-out build/demo-flight/cockpit.wav run --report --script panels/demo_flight.script \
  --every 90 --frames 0 --out build/demo-flight
echo "main.sh: the demonstration flight's page (pictures, phases and a plot), snapshots and cockpit sound" \
     "are in build/demo-flight/ (open build/demo-flight/flight.html)"
