#!/usr/bin/env bash
# What the viewer costs on a virtual display: the CPU of the panel-host process (user and system
# time, as a share of one core) over SECONDS, at rest and flying, with the default panel's own
# windows; then its memory with every window of the panel open.
#
#   bash tools/viewer-cost.sh [HOST] [SECONDS]     (defaults: build-release/bin/panel-host, 30)
#
# At rest: the built-in aircraft on the runway, engine cold (what shows is what the panel does by
# itself: the clock). Flying: FlightGear's feed stands in for a flight that climbs, turns and
# changes speed all the time, sent 18 times a second by a small sender on the loopback address, so
# that every instrument fed by the flight moves every frame. Each figure starts after 5 s of
# warming up. The display is Xvfb (through xvfb-run), so SDL draws with what Mesa offers there.
# Memory: resident, and the process's own part (RssAnon: what no file or other process holds).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
host=$(realpath "${1:-$here/build-release/bin/panel-host}")
seconds=${2:-30}
if [ -z "${VIEWER_COST_INNER:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "viewer-cost.sh: xvfb-run is missing (tools/install-deps.sh installs it)" >&2; exit 2; }
  exec env VIEWER_COST_INNER=1 xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$host" "$seconds"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config  # no kept window places or open windows of the user's
mkdir -p "$XDG_CONFIG_HOME/panel-host"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# start NAME ARGS...: the viewer in the background, its id in $viewer
start() {
  "$host" view --mute --panel "$here/panels/default.cfg" "$@" >"$work/view.out" 2>&1 &
  viewer=$!
  pids+=("$viewer")
  sleep 5
  kill -0 "$viewer" 2>/dev/null || { echo "viewer-cost.sh: the viewer stopped:" >&2; cat "$work/view.out" >&2; exit 1; }
}

stop() {
  kill "$viewer"
  wait "$viewer" 2>/dev/null || true
}

# share NAME: the viewer's CPU over the next $seconds
share() {
  local before after
  before=$(cpu_ticks "$viewer")
  sleep "$seconds"
  after=$(cpu_ticks "$viewer")
  awk -v name="$1" -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" \
    'BEGIN { printf "%-34s %5.1f%% of a core (%.2f s of CPU in %d s)\n", name, 100 * t / hz / s, t / hz, s }'
}

memory() {
  awk -v name="$1" '/^VmRSS/ { rss = $2 } /^RssAnon/ { anon = $2 }
    END { printf "%-34s %5.1f MiB resident, %5.1f MiB its own (RssAnon)\n", name, rss / 1024, anon / 1024 }' "/proc/$viewer/status"
}

start
share "at rest (default panel, 2 windows)"
stop

port=$((20000 + RANDOM % 20000))
python3 - "$port" <<'PY' &
import math, socket, sys, time
port = int(sys.argv[1])
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
start = time.monotonic()
while True:
    t = time.monotonic() - start
    # a lively flight: every fed instrument moves a little each frame
    ias = 105 + 15 * math.sin(t / 2)
    alt = 1500 + 400 * math.sin(t / 5)
    vs = 400 * math.cos(t / 5) / 5 * 60
    roll = 20 * math.sin(t / 3)
    hdg = (t * 6) % 360
    rpm = 1900 + 80 * math.sin(t / 1.5)
    fields = [t, ias, alt, alt - 200, vs, 3 * math.sin(t / 4), roll, hdg, roll / 20, 0.1 * math.sin(t / 1.3),
              1 + 0.1 * math.sin(t / 0.9), rpm, 24 + 2 * math.sin(t / 1.7), 180 + 5 * math.sin(t / 6),
              60 + 3 * math.sin(t / 2.2), 350 + 10 * math.sin(t / 8), 30 - t / 600, 0.8, 0, 29.92]
    s.sendto((",".join("%.3f" % f for f in fields) + "\n").encode(), ("127.0.0.1", port))
    time.sleep(1 / 18)
PY
pids+=("$!")
start --aircraft "flightgear:127.0.0.1:$port"
share "flying (default panel, 2 windows)"
stop

# Every window open: the settings say so, as if the user had opened them last time.
ids=$(awk -F'[][]' '/^\[Window[0-9]+\]/ { sub("Window", "", $2); print $2 + 0 }' "$here/panels/default.cfg")
for id in $ids; do printf '[default.cfg window %d]\nopen=1\n' "$id"; done >"$XDG_CONFIG_HOME/panel-host/view.ini"
start
memory "every window open ($(echo $ids | wc -w))"
share "at rest, every window open"
stop
