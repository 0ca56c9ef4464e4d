# flightgear_live_common.sh - what the live tests against FlightGear share (sourced, after
# `host gauges source work` are set): finding fgfs (or exiting 77, skipped, with the reason on one
# line), starting a c172p cheaply under a virtual display, reading and watching its properties
# over its telnet server, running panel-host on a script, and judging what FlightGear did.
# (FGFS names the fgfs binary when it is not on the PATH or in /usr/games.)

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

# The first of COUNT ports in a row, from BASE on, that nothing here listens on.
free_ports() {
  local port=$1 count=$2 busy
  while :; do
    busy=0
    for i in $(seq 0 $((count - 1))); do
      ss -Htuln 2>/dev/null | awk '{print $5}' | grep -qE ":$((port + i))\$" && busy=1
    done
    [ $busy -eq 0 ] && break
    port=$((port + count))
  done
  echo $port
}

pids=()
# Starts FlightGear with its telnet server on TELNET and its other options. It draws nothing
# (the draw masks off: drawn in software on a busy machine, its scene held it to one or two
# frames a second, a second of flight taking several) and runs 30 frames a second. timeout runs
# it in a process group of its own and ends the whole group (the virtual display too) when its
# time is up, even if this script is killed first.
start_flightgear() {
  local name=$1 telnet=$2
  shift 2
  timeout -k 10 1500 dbus-run-session -- xvfb-run -a -s "-screen 0 320x240x24" "$fgfs" --aircraft=c172p --airport=KSFO \
    --geometry=320x240 --timeofday=noon --disable-sound --disable-terrasync --disable-ai-traffic --disable-ai-models \
    --disable-real-weather-fetch --disable-clouds --disable-random-objects --disable-splash-screen --telnet=$telnet \
    --prop:/sim/rendering/draw-mask/terrain=false --prop:/sim/rendering/draw-mask/models=false \
    --prop:/sim/rendering/draw-mask/aircraft=false --prop:/sim/rendering/draw-mask/clouds=false \
    --prop:/sim/frame-rate-throttle-hz=30 "$@" >"$work/fgfs-$name.log" 2>&1 &
  pids+=($!)
}
stop_all() { for p in "${pids[@]}"; do kill -- -"$p" 2>/dev/null; kill "$p" 2>/dev/null; done; }
trap stop_all EXIT

# Properties of the FlightGear with its telnet server on TELNET, one value a line, read in one
# session (nothing for one it does not answer).
fg_get() {
  local telnet=$1
  shift
  timeout 60 bash -c 'port=$1; shift; exec 3<>/dev/tcp/127.0.0.1/$port || exit 1
    { printf "data\r\n"; for p in "$@"; do printf "get %s\r\n" "$p"; done; } >&3
    for p in "$@"; do IFS= read -r value <&3 || exit 1; printf "%s\n" "${value%$'"'"'\r'"'"'}"; done' _ $telnet "$@" 2>/dev/null
}
fg_set() {  # fg_set TELNET PROPERTY VALUE
  timeout 60 bash -c 'exec 3<>/dev/tcp/127.0.0.1/$1 || exit 1; printf "data\r\nset %s %s\r\nget %s\r\n" "$2" "$3" "$2" >&3; read -r _ <&3' \
    _ $1 "$2" "$3" 2>/dev/null
}
# Samples one property as fast as the telnet server answers, for SECONDS, in the background:
# "TIME VALUE" lines (TIME in seconds of the epoch) to FILE.
watch_property() {
  local telnet=$1 property=$2 seconds=$3 file=$4
  timeout $((seconds + 30)) bash -c 'exec 3<>/dev/tcp/127.0.0.1/$1 || exit 1; printf "data\r\n" >&3
    end=$(( ${EPOCHREALTIME%.*} + $3 ))
    while [ "${EPOCHREALTIME%.*}" -lt "$end" ]; do
      printf "get %s\r\n" "$2" >&3; IFS= read -r value <&3 || exit 1; printf "%s %s\n" "$EPOCHREALTIME" "${value%$'"'"'\r'"'"'}"
    done' _ $telnet "$property" "$seconds" >"$file" 2>/dev/null &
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
# Waits (up to 60 s) for the panel run RUN (a pid) to print its first mark.
wait_mark() {
  for _ in $(seq 600); do [ -n "$(mark $1 1)" ] || ! kill -0 $2 2>/dev/null && break; sleep 0.1; done
}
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
judge() {  # judge WHAT SAMPLES START WANTED TOLERANCE: a settling() line to the figures, and its check
  local r
  read -r reached spread covered <<<"$(settling "$work/$2.samples" "$3" "$4" "$5")"
  r="$1 -> $4: reached FlightGear in ${reached} s, then within ${spread:-?} for ${covered:-?} s"
  echo "$r" >>"$figures"
  check "$r" "\"$reached\" != \"none\" && $reached <= 3 && ${spread:-9} <= $5 && ${covered:-0} >= 20"
}

# Waits for the FlightGear with its telnet server on TELNET to fly with its scenery loaded (a
# FlightGear still loading it stops for many seconds at a time on a busy machine): up to ten
# minutes, for a first start builds its navigation cache. NAME names its log.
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

# Ends the test at once, failed, when the FlightGear with its telnet server on TELNET (NAME
# names its log) no longer answers: it crashed or was ended from outside, and every check after
# would fail for that alone.
fg_answers() {
  if ! is_true "$(fg_get $1 /sim/fdm-initialized)"; then
    echo "FAILED: FlightGear stopped answering (see $work/fgfs-$2.log; its process $(kill -0 "${pids[-1]}" 2>/dev/null && echo "still runs" || echo "is gone"))"
    exit 1
  fi
}

# The properties the panel can command: every node of the UDP input protocol but the line number
# (the web-server link sets the same ones).
shared_controls=$(grep -o '<relative>true</relative>.*<node>[^<]*</node>' "$source/flightgear/panelcontrols.xml" | sed 's/.*<node>\(.*\)<\/node>/\1/')
snapshot() { paste -d' ' <(printf '%s\n' $shared_controls) <(fg_get $1 $shared_controls); }  # snapshot TELNET
# Checks that none of the shared controls moved between two snapshots (files BEFORE and AFTER).
check_nothing_moved() {
  local moved
  moved=$(paste -d' ' "$1" "$2" | awk '{ d = $2 - $4; if (d < 0) d = -d; if ($2 != $4 && d > 0.001) print $1 " " $2 " -> " $4 }')
  [ -n "$moved" ] && echo "$moved"
  check "connecting moved none of FlightGear's $(echo $shared_controls | wc -w) shared controls" "$(echo -n "$moved" | grep -c .) == 0"
}

# The panel's commands run (the throttle 0.5 then 0.2, one magneto click, one flap notch, three
# clicks of the altimeter knob), against the FlightGear in the air with its telnet server on
# TELNET, flown as AIRCRAFT: each command watched for 20 s and judged (judge above).
# RECORDING, when given, is where the panel writes the link's traffic.
commands_run() {
  local telnet=$1 aircraft=$2 recording=${3:-} flaps inhg notch knob shown first second name
  read -r flaps inhg < <(fg_get $telnet /controls/flight/flaps /instrumentation/altimeter/setting-inhg | paste -sd' ')
  notch=$(awk -v f="${flaps:-0}" 'BEGIN { print (f >= 0.25 ? f - 0.25 : f + 0.25) }')
  knob=$(awk -v s="${inhg:-29.92}" 'BEGIN { printf "%.4f", s + 0.03 }')  # the panel takes FlightGear's setting; 0.01 inHg a click
  declare -A watched=(
    [throttle]=/controls/engines/current-engine/throttle [jsbsim_throttle]=/fdm/jsbsim/fcs/throttle-cmd-norm
    [magnetos]=/controls/switches/magnetos [engine_magnetos]=/controls/engines/engine/magnetos
    [flaps]=/controls/flight/flaps [altimeter]=/instrumentation/altimeter/setting-inhg)
  for name in "${!watched[@]}"; do watch_property $telnet "${watched[$name]}" 75 "$work/$name.samples"; done
  PANEL_HOST_FLIGHTGEAR_RECORD=$recording panel commands "$aircraft" \
    "realtime 5\nprint token 1\nthrottle 0.5\nclick Magneto_switch 40 100\ncontrol flaps $notch\nclick Altimeter 85 150\nclick Altimeter 85 150\nclick Altimeter 85 150\nrealtime 25\nprint token 1\nthrottle 0.2\nrealtime 25\nprint token 76"
  wait_watchers
  first=$(mark commands 1) second=$(mark commands 2)
  shown=$(awk '$2 == "token" && $3 == 76 {print $4}' "$work/commands.out")
  echo "the panel's altimeter setting ${shown:-?} inHg (FlightGear's was ${inhg:-?})"
  judge "throttle 0.5" throttle "$first" 0.5 0.02
  judge "throttle 0.5 (JSBSim's command)" jsbsim_throttle "$first" 0.5 0.02
  judge "one magneto click (both to left)" magnetos "$first" 2 0
  judge "one magneto click (the engine's)" engine_magnetos "$first" 2 0
  judge "one flap notch" flaps "$first" "$notch" 0.02
  judge "the altimeter knob, 3 clicks" altimeter "$first" "$knob" 0.02
  judge "throttle 0.2" throttle "$second" 0.2 0.02
  judge "throttle 0.2 (JSBSim's command)" jsbsim_throttle "$second" 0.2 0.02
}

# The panel's cold start (view --take-controls, the README's steps) against the FlightGear cold
# on the ground with its telnet server on TELNET, flown as AIRCRAFT (with take-controls): checks
# that FlightGear's engine runs (above 500 rev/min) within 30 s of the engage, and keeps running.
cold_start_run() {
  local telnet=$1 aircraft=$2 running rpm run engage runs_at running_at peak after r mixture
  read -r running rpm < <(fg_get $telnet /engines/engine/running /engines/engine/rpm | paste -sd' ')
  echo "before: running ${running:-?}, ${rpm:-?} rev/min"
  watch_property $telnet /engines/engine/rpm 75 "$work/rpm.samples"
  watch_property $telnet /engines/engine/running 75 "$work/running.samples"
  watch_property $telnet /controls/engines/current-engine/mixture 75 "$work/mixture.samples"
  # The README's steps: battery, start breaker, throttle a little, magnetos to both, fuel cock to
  # both tanks; the starter spun up 8 s, then engaged 4 s.
  panel cold "$aircraft" "realtime 3\nclick AZS_Pult 45 10\nclick AZS_zapusk 8 10\nthrottle 0.2\nclick Magneto_switch 150 100\nclick Magneto_switch 150 100\nclick Magneto_switch 150 100\nclick FuelSelector 35 5\nrealtime 7\nprint token 1\npress Starter 0 8\nrealtime 8\nrelease\nprint token 1\npress Starter 20 8\nrealtime 4\nrelease\nrealtime 30" &
  run=$!
  # The primer is FlightGear's (the panel has none): three strokes as the starter spins up, as a
  # pilot primes a cold engine (the c172p clears it 5 s after its start and after each start).
  wait_mark cold $run
  fg_set $telnet /controls/engines/engine/primer 3
  wait $run
  wait_watchers
  engage=$(mark cold 2)
  # The first moment both samplers agree the engine runs above 500 rev/min, from the engage on.
  runs_at=$(awk -v start="$engage" '$1 >= start && $2 > 500 { print $1; exit }' "$work/rpm.samples")
  running_at=$(awk -v start="$engage" '$1 >= start && ($2 == "true" || $2 == "1") { print $1; exit }' "$work/running.samples")
  read -r running rpm < <(fg_get $telnet /engines/engine/running /engines/engine/rpm | paste -sd' ')
  peak=$(awk -v start="$engage" '$1 >= start && $2 > peak { peak = $2 } END { printf "%.0f", peak }' "$work/rpm.samples")
  after=$(awk -v a="${runs_at:-0}" -v b="${running_at:-0}" -v e="$engage" 'BEGIN { m = a > b ? a : b; printf "%.1f", m - e }')
  r="cold start: FlightGear's engine running above 500 rev/min ${after} s after the engage (peak ${peak} rev/min; at the end: running ${running:-?}, ${rpm:-?} rev/min)"
  echo "$r" >>"$figures"
  check "$r" "\"${runs_at}\" != \"\" && \"${running_at}\" != \"\" && $after <= 30"
  check "the engine keeps running" "$(is_true "${running:-}" && echo 1 || echo 0) == 1 && ${rpm:-0} > 500"
  mixture=$(tail -1 "$work/mixture.samples" | awk '{print $2}')
  check "the panel's mixture reached FlightGear (full rich)" "${mixture:-0} > 0.99"
}

# The figures, and the test's result.
finish() {
  echo "-- figures"
  cat "$figures"
  [ "$failures" -eq 0 ] && exit 0
  echo "$failures checks failed (see $work)"
  exit 1
}
