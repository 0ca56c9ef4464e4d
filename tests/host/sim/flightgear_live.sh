#!/usr/bin/env bash
# With FlightGear installed: fly a c172p under a virtual display with the shipped protocols, in
# the air and then, started again, cold on the ground (one FlightGear at a time: each takes some
# 2 GB), and check, reading FlightGear's properties back over its
# telnet server, that
#   - connecting in flight moves none of FlightGear's shared controls, and the panel shows
#     FlightGear's flight while a second sender feeds the same port: that one is named and dropped;
#   - the throttle (0.5, then 0.2), one magneto click, one flap notch and the altimeter knob each
#     reach FlightGear within 3 s and stay there (within 0.02, switches exactly) for 20 s;
#   - the panel's cold start (view --take-controls, the README's steps) runs FlightGear's engine
#     (running, above 500 rev/min) within 30 s of the engage, and it keeps running.
# Each step is a panel-host run of its own; the figures go to WORK_DIR/figures.txt and the link's
# traffic of the commands run to WORK_DIR/commands.recording. Skipped without FlightGear.
# Usage: flightgear_live.sh PANEL_HOST GAUGES SOURCE_DIR WORK_DIR
# (FGFS names the fgfs binary when it is not on the PATH or in /usr/games.)
set -u
host=$1 gauges=$2 source=$(cd "$3" && pwd) work=$4
fgfs=${FGFS:-$(command -v fgfs || { [ -x /usr/games/fgfs ] && echo /usr/games/fgfs; })}  # Debian puts it in /usr/games
if [ -z "$fgfs" ] || [ ! -x "$fgfs" ]; then
  echo "FlightGear (fgfs) is not installed: the live-link test is skipped"
  exit 77
fi
for tool in xvfb-run dbus-run-session timeout stdbuf; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "$tool is missing: the live-link test is skipped"
    exit 77
  fi
done
fg_root=${FG_ROOT:-/usr/share/games/flightgear}
if [ ! -w "$fg_root/Protocol" ]; then
  echo "FlightGear's Protocol folder ($fg_root/Protocol) is not writable: the live-link test is skipped"
  exit 77
fi
# The protocol files under names of their own content, so that a run of another version beside
# this one (another checkout's tests) cannot change them under this run's FlightGear.
tag=$(cat "$source/flightgear/panelfeed.xml" "$source/flightgear/panelcontrols.xml" | cksum | cut -d' ' -f1)
feed_protocol=panelfeed-$tag controls_protocol=panelcontrols-$tag
cp "$source/flightgear/panelfeed.xml" "$fg_root/Protocol/$feed_protocol.xml"
cp "$source/flightgear/panelcontrols.xml" "$fg_root/Protocol/$controls_protocol.xml"
rm -rf "$work"
mkdir -p "$work"
figures=$work/figures.txt
: >"$figures"

# Six ports in a row that nothing here listens on: each FlightGear's feed, commands and telnet.
port=$((30000 + ($$ % 4000) * 6))
while ss -Htuln 2>/dev/null | awk '{print $5}' | grep -qE ":($port|$((port + 1))|$((port + 2))|$((port + 3))|$((port + 4))|$((port + 5)))\$"; do
  port=$((port + 6))
done
air=$port ground=$((port + 3))  # feed port; commands +1, telnet +2

pids=()
# Starts FlightGear feeding FEED_PORT (commands on +1, telnet on +2), with its other options. It
# draws nothing (the draw masks off: drawn in software on a busy machine, its scene held it to one
# or two frames a second, a second of flight taking several) and runs 30 frames a second.
# timeout runs it in a process group of its own and ends the whole group (the virtual display
# too) when its time is up, even if this script is killed first.
start_flightgear() {
  local name=$1 feed=$2
  shift 2
  timeout -k 10 1500 dbus-run-session -- xvfb-run -a -s "-screen 0 320x240x24" "$fgfs" --aircraft=c172p --airport=KSFO \
    --geometry=320x240 --timeofday=noon --disable-sound --disable-terrasync --disable-ai-traffic --disable-ai-models \
    --disable-real-weather-fetch --disable-clouds --disable-random-objects --disable-splash-screen --telnet=$((feed + 2)) \
    --prop:/sim/rendering/draw-mask/terrain=false --prop:/sim/rendering/draw-mask/models=false \
    --prop:/sim/rendering/draw-mask/aircraft=false --prop:/sim/rendering/draw-mask/clouds=false \
    --prop:/sim/frame-rate-throttle-hz=30 \
    --generic=socket,out,18,127.0.0.1,$feed,udp,$feed_protocol \
    --generic=socket,in,18,127.0.0.1,$((feed + 1)),udp,$controls_protocol "$@" >"$work/fgfs-$name.log" 2>&1 &
  pids+=($!)
}
stop_all() { for p in "${pids[@]}"; do kill -- -"$p" 2>/dev/null; kill "$p" 2>/dev/null; done; }
trap stop_all EXIT

# Properties of a FlightGear's (by its feed port), one value a line, read over its telnet server
# in one session (nothing for one it does not answer).
fg_get() {
  local feed=$1
  shift
  timeout 60 bash -c 'port=$1; shift; exec 3<>/dev/tcp/127.0.0.1/$port || exit 1
    { printf "data\r\n"; for p in "$@"; do printf "get %s\r\n" "$p"; done; } >&3
    for p in "$@"; do IFS= read -r value <&3 || exit 1; printf "%s\n" "${value%$'"'"'\r'"'"'}"; done' _ $((feed + 2)) "$@" 2>/dev/null
}
fg_set() {  # fg_set FEED PROPERTY VALUE
  timeout 60 bash -c 'exec 3<>/dev/tcp/127.0.0.1/$1 || exit 1; printf "data\r\nset %s %s\r\nget %s\r\n" "$2" "$3" "$2" >&3; read -r _ <&3' \
    _ $(($1 + 2)) "$2" "$3" 2>/dev/null
}
# Samples one property of a FlightGear's as fast as its telnet server answers, for SECONDS, in
# the background: "TIME VALUE" lines (TIME in seconds of the epoch) to FILE.
watch_property() {
  local feed=$1 property=$2 seconds=$3 file=$4
  timeout $((seconds + 30)) bash -c 'exec 3<>/dev/tcp/127.0.0.1/$1 || exit 1; printf "data\r\n" >&3
    end=$(( ${EPOCHREALTIME%.*} + $3 ))
    while [ "${EPOCHREALTIME%.*}" -lt "$end" ]; do
      printf "get %s\r\n" "$2" >&3; IFS= read -r value <&3 || exit 1; printf "%s %s\n" "$EPOCHREALTIME" "${value%$'"'"'\r'"'"'}"
    done' _ $((feed + 2)) "$property" "$seconds" >"$file" 2>/dev/null &
  watchers+=($!)
}
watchers=()
# Once the run they watch is over, and a few seconds more for a late answer.
wait_watchers() { sleep 4; kill "${watchers[@]}" 2>/dev/null; wait "${watchers[@]}" 2>/dev/null; watchers=(); }
# Runs panel-host on a script (the default panel; LINES after it), each output line stamped with
# the time it was printed: NAME.out, and its warnings in NAME.err.
panel() {
  local name=$1 aircraft=$2 lines=$3
  printf 'aircraft %s\npanel %s/panels/default.cfg\n%b\n' "$aircraft" "$source" "$lines" >"$work/$name.script"
  timeout 600 stdbuf -oL "$host" --gauges "$gauges" script "$work/$name.script" 2>"$work/$name.err" |
    while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$work/$name.out"
}
# The time of the Nth "token 1" line a panel run printed (its marks).
mark() { awk -v n="$2" '$2 == "token" && $3 == 1 { if (++seen == n) print $1 }' "$work/$1.out"; }
failures=0
check() {  # check WHAT CONDITION: prints the result, counts a failure
  if awk "BEGIN{exit !($2)}"; then echo "ok: $1"; else echo "FAILED: $1 ($2)"; failures=$((failures + 1)); fi
}
is_true() { [ "$1" = true ] || [ "$1" = 1 ]; }
# Judges a watched property against a command given at time START: when it first came within
# TOLERANCE of WANTED, and its largest distance over the 20 s from then, up to the first sample
# past them (a busy FlightGear answers late). Prints "REACHED SPREAD COVERED" (seconds, the
# distance, the seconds of samples from reaching), or "none" when it never came.
settling() {
  awk -v start="$2" -v wanted="$3" -v tolerance="$4" '
    function distance(v) { if (v == "true") v = 1; if (v == "false") v = 0; d = v - wanted; return d < 0 ? -d : d }
    $1 >= start && reached == "" && distance($2) <= tolerance + 1e-9 { reached = $1 }
    reached != "" && !done { if (distance($2) > spread) spread = distance($2); last = $1; done = $1 >= reached + 20 }
    END { if (reached == "") print "none"; else printf "%.2f %.4f %.1f\n", reached - start, spread + 0, last - reached }' "$1"
}

# Waits for the FlightGear feeding FEED to fly with its scenery loaded (a FlightGear still
# loading it stops for many seconds at a time on a busy machine): up to ten minutes, for a first
# start builds its navigation cache.
wait_flying() {
  local started=$EPOCHREALTIME up
  for _ in $(seq 120); do
    up=$(fg_get $1 /sim/fdm-initialized /sim/sceneryloaded | sort -u)
    is_true "$up" && break
    sleep 5
  done
  if ! is_true "$up"; then
    echo "FlightGear did not start flying (see $work/fgfs-$2.log)"
    exit 1
  fi
  echo "FlightGear flies, $(awk "BEGIN{printf \"%.0f\", $EPOCHREALTIME - $started}") s after the start, $(fg_get $1 /sim/frame-rate) frames a second"
}

echo "waiting for FlightGear to fly in the air (its first start builds a navigation cache)"
start_flightgear air $air --in-air --altitude=3000 --vc=100 --heading=280
wait_flying $air air
# The properties the panel can command: every node of the input protocol but the line number.
controls=$(grep -o '<relative>true</relative>.*<node>[^<]*</node>' "$source/flightgear/panelcontrols.xml" | sed 's/.*<node>\(.*\)<\/node>/\1/')
snapshot() { paste -d' ' <(printf '%s\n' $controls) <(fg_get $air $controls); }

echo "-- connecting in flight, a second sender feeding the same port"
sleep 3
snapshot >"$work/controls.before"
# The second sender: another aircraft's feed line, from a socket of its own, some 18 times a second.
other_line=$(awk 'NR == 1000' "$source/tests/host/sim/data/flightgear_flight.csv" | awk -F, -v OFS=, '{ $2 = 444; $12 = 4444; print }')
# It starts once the panel follows FlightGear (the first sender is followed), and sends for 8 s.
panel connect "flightgear:$air" "realtime 5\nprint token 1\nrealtime 10\nprint token 61\nprint token 390" &
run=$!
for _ in $(seq 300); do [ -n "$(mark connect 1)" ] || ! kill -0 $run 2>/dev/null && break; sleep 0.1; done
(exec 5>/dev/udp/127.0.0.1/$air; end=$((${EPOCHREALTIME%.*} + 8)); while [ "${EPOCHREALTIME%.*}" -lt "$end" ]; do
  printf '%s\n' "$other_line" >&5; sleep 0.05; done) 2>/dev/null &
other=$!
wait $run $other
speed=$(awk '$2 == "token" && $3 == 61 {print $4}' "$work/connect.out")
rpm=$(awk '$2 == "token" && $3 == 390 {print $4}' "$work/connect.out")
fg_rpm=$(fg_get $air /engines/engine/rpm)
echo "panel: airspeed ${speed:-?} kt, ${rpm:-?} rev/min; FlightGear ${fg_rpm:-?} rev/min; the second sender's 444 kt, 4444 rev/min"
named=$(grep -c 'datagrams from 127.0.0.1:[0-9]* are dropped: the feed follows 127.0.0.1:' "$work/connect.err")
check "the link is live: FlightGear's airspeed reached the panel" "${speed:-0} > 30 && ${speed:-0} < 300"
check "the second sender's lines are not shown" "${rpm:-4444} != 4444 && ${speed:-444} != 444"
check "the second sender is named once" "$named == 1"
echo "second sender: $(grep 'are dropped' "$work/connect.err" | head -1)" >>"$figures"
snapshot >"$work/controls.after"
moved=$(paste -d' ' "$work/controls.before" "$work/controls.after" |
  awk '{ d = $2 - $4; if (d < 0) d = -d; if ($2 != $4 && d > 0.001) print $1 " " $2 " -> " $4 }')
[ -n "$moved" ] && echo "$moved"
check "connecting moved none of FlightGear's $(echo $controls | wc -w) shared controls" "$(echo -n "$moved" | grep -c .) == 0"

echo "-- the panel's commands, each watched for 20 s"
read -r flaps inhg < <(fg_get $air /controls/flight/flaps /instrumentation/altimeter/setting-inhg | paste -sd' ')
notch=$(awk -v f="${flaps:-0}" 'BEGIN { print (f >= 0.25 ? f - 0.25 : f + 0.25) }')
knob=$(awk -v s="${inhg:-29.92}" 'BEGIN { printf "%.4f", s + 0.03 }')  # the panel takes FlightGear's setting; 0.01 inHg a click
declare -A watched=(
  [throttle]=/controls/engines/current-engine/throttle [jsbsim_throttle]=/fdm/jsbsim/fcs/throttle-cmd-norm
  [magnetos]=/controls/switches/magnetos [engine_magnetos]=/controls/engines/engine/magnetos
  [flaps]=/controls/flight/flaps [altimeter]=/instrumentation/altimeter/setting-inhg)
for name in "${!watched[@]}"; do watch_property $air "${watched[$name]}" 75 "$work/$name.samples"; done
PANEL_HOST_FLIGHTGEAR_RECORD=$work/commands.recording panel commands "flightgear:$air" \
  "realtime 5\nprint token 1\nthrottle 0.5\nclick Magneto_switch 40 100\ncontrol flaps $notch\nclick Altimeter 85 150\nclick Altimeter 85 150\nclick Altimeter 85 150\nrealtime 25\nprint token 1\nthrottle 0.2\nrealtime 25\nprint token 76"
wait_watchers
first=$(mark commands 1) second=$(mark commands 2)
shown=$(awk '$2 == "token" && $3 == 76 {print $4}' "$work/commands.out")
echo "the panel's altimeter setting ${shown:-?} inHg (FlightGear's was ${inhg:-?})"
judge() {  # judge WHAT SAMPLES START WANTED TOLERANCE
  local r
  read -r reached spread covered <<<"$(settling "$work/$2.samples" "$3" "$4" "$5")"
  r="$1 -> $4: reached FlightGear in ${reached} s, then within ${spread:-?} for ${covered:-?} s"
  echo "$r" >>"$figures"
  check "$r" "\"$reached\" != \"none\" && $reached <= 3 && ${spread:-9} <= $5 && ${covered:-0} >= 20"
}
judge "throttle 0.5" throttle "$first" 0.5 0.02
judge "throttle 0.5 (JSBSim's command)" jsbsim_throttle "$first" 0.5 0.02
judge "one magneto click (both to left)" magnetos "$first" 2 0
judge "one magneto click (the engine's)" engine_magnetos "$first" 2 0
judge "one flap notch" flaps "$first" "$notch" 0.02
judge "the altimeter knob, 3 clicks" altimeter "$first" "$knob" 0.02
judge "throttle 0.2" throttle "$second" 0.2 0.02
judge "throttle 0.2 (JSBSim's command)" jsbsim_throttle "$second" 0.2 0.02
kill -- -"${pids[0]}" 2>/dev/null  # done with the one in the air
wait "${pids[0]}" 2>/dev/null

echo "-- the panel's cold start, FlightGear cold on the ground"
start_flightgear ground $ground --runway=28R  # on the ground, cold: engine off, magnetos, mixture and throttle 0
wait_flying $ground ground
read -r running rpm < <(fg_get $ground /engines/engine/running /engines/engine/rpm | paste -sd' ')
echo "before: running ${running:-?}, ${rpm:-?} rev/min"
watch_property $ground /engines/engine/rpm 75 "$work/rpm.samples"
watch_property $ground /engines/engine/running 75 "$work/running.samples"
watch_property $ground /controls/engines/current-engine/mixture 75 "$work/mixture.samples"
# The README's steps: battery, start breaker, throttle a little, magnetos to both, fuel cock to
# both tanks; the starter spun up 8 s, then engaged 4 s.
panel cold "flightgear:$ground take-controls" "realtime 3\nclick AZS_Pult 45 10\nclick AZS_zapusk 8 10\nthrottle 0.2\nclick Magneto_switch 150 100\nclick Magneto_switch 150 100\nclick Magneto_switch 150 100\nclick FuelSelector 35 5\nrealtime 7\nprint token 1\npress Starter 0 8\nrealtime 8\nrelease\nprint token 1\npress Starter 20 8\nrealtime 4\nrelease\nrealtime 30" &
run=$!
# The primer is FlightGear's (the panel has none): three strokes as the starter spins up, as a
# pilot primes a cold engine (the c172p clears it 5 s after its start and after each start).
for _ in $(seq 600); do [ -n "$(mark cold 1)" ] || ! kill -0 $run 2>/dev/null && break; sleep 0.1; done
fg_set $ground /controls/engines/engine/primer 3
wait $run
wait_watchers
engage=$(mark cold 2)
# The first moment both samplers agree the engine runs above 500 rev/min, from the engage on.
runs_at=$(awk -v start="$engage" '$1 >= start && $2 > 500 { print $1; exit }' "$work/rpm.samples")
running_at=$(awk -v start="$engage" '$1 >= start && ($2 == "true" || $2 == "1") { print $1; exit }' "$work/running.samples")
read -r running rpm < <(fg_get $ground /engines/engine/running /engines/engine/rpm | paste -sd' ')
peak=$(awk -v start="$engage" '$1 >= start && $2 > peak { peak = $2 } END { printf "%.0f", peak }' "$work/rpm.samples")
after=$(awk -v a="${runs_at:-0}" -v b="${running_at:-0}" -v e="$engage" 'BEGIN { m = a > b ? a : b; printf "%.1f", m - e }')
r="cold start: FlightGear's engine running above 500 rev/min ${after} s after the engage (peak ${peak} rev/min; at the end: running ${running:-?}, ${rpm:-?} rev/min)"
echo "$r" >>"$figures"
check "$r" "\"${runs_at}\" != \"\" && \"${running_at}\" != \"\" && $after <= 30"
check "the engine keeps running" "$(is_true "${running:-}" && echo 1 || echo 0) == 1 && ${rpm:-0} > 500"
mixture=$(tail -1 "$work/mixture.samples" | awk '{print $2}')
check "the panel's mixture reached FlightGear (full rich)" "${mixture:-0} > 0.99"

echo "-- figures"
cat "$figures"
[ "$failures" -eq 0 ] && exit 0
echo "$failures checks failed (see $work)"
exit 1
