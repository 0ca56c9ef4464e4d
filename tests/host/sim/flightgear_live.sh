#!/usr/bin/env bash
# With FlightGear installed: fly the c172p under a virtual display with the shipped protocols and
# check, reading FlightGear's properties back over its telnet server, that
#   - the panel's link goes live (FlightGear's airspeed reaches the panel);
#   - connecting in flight moves none of FlightGear's controls;
#   - the panel's throttle changes JSBSim's throttle command and the engine's rev/min;
#   - the panel's magnetos off stop the engine, and both start it again.
# Each step is a panel-host run of its own, connecting afresh to the FlightGear still flying.
# Skipped without FlightGear. Usage: flightgear_live.sh PANEL_HOST GAUGES SOURCE_DIR WORK_DIR
# (FGFS names the fgfs binary when it is not on the PATH or in /usr/games.)
set -u
host=$1 gauges=$2 source=$3 work=$4
fgfs=${FGFS:-$(command -v fgfs || { [ -x /usr/games/fgfs ] && echo /usr/games/fgfs; })}  # Debian puts it in /usr/games
if [ -z "$fgfs" ] || [ ! -x "$fgfs" ]; then
  echo "FlightGear (fgfs) is not installed: the live-link test is skipped"
  exit 77
fi
for tool in xvfb-run dbus-run-session timeout; do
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
cp "$source/flightgear/panelfeed.xml" "$source/flightgear/panelcontrols.xml" "$fg_root/Protocol/"
mkdir -p "$work"
port=$((30000 + $$ % 20000))
telnet=$((port + 2))
# timeout runs FlightGear in a process group of its own and ends the whole group (the virtual
# display too) when its time is up, even if this script is killed first.
timeout -k 10 1500 dbus-run-session -- xvfb-run -a "$fgfs" --aircraft=c172p --airport=KSFO --in-air --altitude=3000 --vc=100 \
  --disable-sound --disable-terrasync --disable-ai-traffic --disable-real-weather-fetch --telnet=$telnet \
  --generic=socket,out,18,127.0.0.1,$port,udp,panelfeed \
  --generic=socket,in,18,127.0.0.1,$((port + 1)),udp,panelcontrols >"$work/fgfs.log" 2>&1 &
fg=$!
trap 'kill -- -$fg 2>/dev/null; kill $fg 2>/dev/null' EXIT

# Properties of FlightGear's, one value a line, read over its telnet server in one session
# (nothing for one it does not answer).
fg_get() {
  timeout 30 bash -c 'port=$1; shift; exec 3<>/dev/tcp/127.0.0.1/$port || exit 1
    { printf "data\r\n"; for p in "$@"; do printf "get %s\r\n" "$p"; done; } >&3
    for p in "$@"; do IFS= read -r value <&3 || exit 1; printf "%s\n" "${value%$'"'"'\r'"'"'}"; done' _ "$telnet" "$@" 2>/dev/null
}
# The properties the panel can command: every node of the input protocol but the line number.
controls=$(grep -o '<relative>true</relative>.*<node>[^<]*</node>' "$source/flightgear/panelcontrols.xml" | sed 's/.*<node>\(.*\)<\/node>/\1/')
snapshot() { paste -d' ' <(printf '%s\n' $controls) <(fg_get $controls); }
# Runs panel-host connected to FlightGear: the default panel, a few seconds to connect and
# settle, then the script lines given, then SECONDS more.
panel() {
  local seconds=$1 lines=$2
  printf 'aircraft flightgear:%s\npanel %s/panels/default.cfg\nrealtime 4\n%b\nrealtime %s\nprint token 61\nprint token 390\n' \
    "$port" "$source" "$lines" "$seconds" >"$work/step.script"
  "$host" --gauges "$gauges" script "$work/step.script" 2>&1 | grep '^token '
}
failures=0
check() {  # check WHAT CONDITION: prints the result, counts a failure
  if awk "BEGIN{exit !($2)}"; then echo "ok: $1"; else echo "FAILED: $1 ($2)"; failures=$((failures + 1)); fi
}

# FlightGear's first start builds its navigation cache: wait up to ten minutes for it to fly (longer on a busy machine).
echo "waiting for FlightGear to fly (its first start builds a navigation cache)"
for _ in $(seq 120); do
  up=$(fg_get /sim/fdm-initialized)
  [ "$up" = "true" ] || [ "$up" = "1" ] && break
  sleep 5
done
if [ "$up" != "true" ] && [ "$up" != "1" ]; then
  echo "FlightGear did not start flying (see $work/fgfs.log)"
  exit 1
fi
sleep 5
snapshot >"$work/controls.before"

echo "-- connecting in flight"
out=$(panel 6 "")
echo "$out"
speed=$(echo "$out" | awk '/^token 61 /{print $3}')
check "the link is live: FlightGear's airspeed reached the panel" "${speed:-0} > 1"
snapshot >"$work/controls.after"
moved=$(paste -d' ' "$work/controls.before" "$work/controls.after" |
  awk '{ d = $2 - $4; if (d < 0) d = -d; if ($2 != $4 && d > 0.001) print $1 " " $2 " -> " $4 }')
[ -n "$moved" ] && echo "$moved"
check "connecting moved none of FlightGear's controls" "$(echo -n "$moved" | grep -c .) == 0"

echo "-- the panel's throttle"
rpm_full=$(fg_get /engines/engine/rpm)
panel 15 "throttle 0.2"
command=$(fg_get /fdm/jsbsim/fcs/throttle-cmd-norm)
rpm_low=$(fg_get /engines/engine/rpm)
echo "throttle command ${command:-?}, rev/min ${rpm_full:-?} -> ${rpm_low:-?}"
check "JSBSim's throttle command follows the panel's throttle" "${command:-9} > 0.18 && ${command:-9} < 0.22"
check "the rev/min fall with the throttle" "${rpm_low:-0} < ${rpm_full:-0} - 200"

echo "-- the panel's magnetos"
# Off for four seconds, then both again while the propeller still windmills (once it stops, only
# the starter turns it): the engine is read while off, during the run.
panel 15 "throttle 0.6\nrealtime 5\nclick Magneto_switch 40 100\nclick Magneto_switch 40 100\nclick Magneto_switch 40 100\nrealtime 4\nclick Magneto_switch 160 100\nclick Magneto_switch 160 100\nclick Magneto_switch 160 100" &
run=$!
for _ in $(seq 40); do  # until the magnetos are off in FlightGear (or the run is over)
  magnetos=$(fg_get /controls/engines/engine/magnetos)
  [ "$magnetos" = 0 ] || ! kill -0 $run 2>/dev/null && break
  sleep 0.5
done
running=$(fg_get /engines/engine/running) rpm_off=$(fg_get /engines/engine/rpm)
echo "magnetos ${magnetos:-?}, running ${running:-?}, rev/min ${rpm_off:-?}"
check "magnetos off reach the engine" "${magnetos:-9} == 0"
check "magnetos off stop the engine" "\"${running:-}\" == \"false\" || \"${running:-}\" == \"0\""
wait $run
magnetos=$(fg_get /controls/engines/engine/magnetos) running=$(fg_get /engines/engine/running) rpm_on=$(fg_get /engines/engine/rpm)
echo "magnetos ${magnetos:-?}, running ${running:-?}, rev/min ${rpm_on:-?}"
check "both magnetos reach the engine" "${magnetos:-0} == 3"
check "both magnetos start the engine again" "(\"${running:-}\" == \"true\" || \"${running:-}\" == \"1\") && ${rpm_on:-0} > ${rpm_off:-0}"

[ "$failures" -eq 0 ] && exit 0
echo "$failures checks failed (see $work/fgfs.log)"
exit 1
