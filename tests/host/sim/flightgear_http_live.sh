#!/usr/bin/env bash
# With FlightGear installed: fly a c172p under a virtual display started with nothing but its
# web server (--httpd: no file of the panel's in FlightGear's folders), in the air and then,
# started again, cold on the ground, the panel linked through FlightGear's property WebSocket
# (aircraft flightgear-http), and check, reading FlightGear's properties back over its telnet
# server, that
#   - the panel's instruments follow FlightGear's (airspeed, altitude, heading, rev/min), and
#     connecting in flight moves none of FlightGear's shared controls;
#   - the throttle (0.5, then 0.2), one magneto click, one flap notch and the altimeter knob each
#     reach FlightGear within 3 s and stay there (within 0.02, switches exactly) for 20 s;
#   - the panel's cold start (view --take-controls, the README's steps) runs FlightGear's engine
#     (running, above 500 rev/min) within 30 s of the engage, and it keeps running.
# The same checks as the UDP link's (flightgear_live.sh; the steps are in
# flightgear_live_common.sh). The figures go to WORK_DIR/figures.txt and the link's traffic of
# the commands run to WORK_DIR/commands.recording. Skipped without FlightGear.
# Usage: flightgear_http_live.sh PANEL_HOST GAUGES SOURCE_DIR WORK_DIR
set -u
host=$1 gauges=$2 source=$(cd "$3" && pwd) work=$4
. "$source/tests/host/sim/flightgear_live_common.sh"
rm -rf "$work"
mkdir -p "$work"
figures=$work/figures.txt
: >"$figures"

# Four ports in a row that nothing here listens on: each FlightGear's web server and telnet.
port=$(free_ports $((24000 + ($$ % 1500) * 4)) 4)
air=$port ground=$((port + 2))  # web server; telnet +1
start_flightgear_http() {
  local name=$1 http=$2
  shift 2
  start_flightgear $name $((http + 1)) --httpd=$http "$@"
}

echo "waiting for FlightGear to fly in the air (its first start builds a navigation cache)"
start_flightgear_http air $air --in-air --altitude=3000 --vc=100 --heading=280
air_telnet=$((air + 1)) ground_telnet=$((ground + 1))
wait_flying $air_telnet air

echo "-- connecting in flight"
sleep 3
snapshot $air_telnet >"$work/controls.before"
fg_answers $air_telnet air
# The panel's instruments against FlightGear's, read as soon as the panel printed them.
instruments=(/instrumentation/airspeed-indicator/indicated-speed-kt /instrumentation/altimeter/indicated-altitude-ft
  /orientation/heading-magnetic-deg /engines/engine/rpm)
panel connect "flightgear-http:127.0.0.1:$air" "realtime 5\nprint token 1\nrealtime 10\nprint token 61\nprint token 74\nprint token 81\nprint token 390\nprint token 1" &
run=$!
for _ in $(seq 1200); do [ -n "$(mark connect 2)" ] || ! kill -0 $run 2>/dev/null && break; sleep 0.05; done
read -r fg_speed fg_altitude fg_heading fg_rpm < <(fg_get $air_telnet "${instruments[@]}" | paste -sd' ')
wait $run
shown() { awk -v t="$1" '$2 == "token" && $3 == t {print $4}' "$work/connect.out"; }
speed=$(shown 61) altitude=$(shown 74) heading=$(shown 81) rpm=$(shown 390)
echo "panel: ${speed:-?} kt, ${altitude:-?} m, heading ${heading:-?}, ${rpm:-?} rev/min; FlightGear: ${fg_speed:-?} kt, ${fg_altitude:-?} ft, heading ${fg_heading:-?}, ${fg_rpm:-?} rev/min"
echo "instruments: panel ${speed:-?} kt ${altitude:-?} m ${heading:-?} deg ${rpm:-?} rev/min, FlightGear ${fg_speed:-?} kt ${fg_altitude:-?} ft ${fg_heading:-?} deg ${fg_rpm:-?} rev/min" >>"$figures"
check "the link is live: the airspeed follows FlightGear's" "${speed:-0} > 30 && (${speed:-0} - ${fg_speed:-0})^2 < 25"
check "the altitude follows FlightGear's" "(${altitude:-0} / 0.3048 - ${fg_altitude:-0})^2 < 2500"
# (within 8 degrees: the aircraft turns while FlightGear is read after the panel; a true heading would be 13 off)
check "the heading follows FlightGear's" "((${heading:-0} - ${fg_heading:-0} + 540) % 360 - 180)^2 < 64"
check "the rev/min follow FlightGear's" "${rpm:-0} > 500 && (${rpm:-0} - ${fg_rpm:-0})^2 < 2500"
grep -q 'FlightGear has no' "$work/connect.err" && echo "the link says: $(grep 'FlightGear has no' "$work/connect.err" | head -1)"
snapshot $air_telnet >"$work/controls.after"
check_nothing_moved "$work/controls.before" "$work/controls.after"

fg_answers $air_telnet air
echo "-- the panel's commands, each watched for 20 s"
commands_run $air_telnet "flightgear-http:127.0.0.1:$air" "$work/commands.recording"
# Each set's round trip in the panel's recording: from the frame it went out to the frame that
# took FlightGear's first message showing the value set (so in steps of a panel frame, 56 ms).
round_trips=$(awk '
  function path_of(s, key,   m) { if (!match(s, "\"" key "\":\"[^\"]*\"")) return ""; m = substr(s, RSTART + length(key) + 4, RLENGTH - length(key) - 5); gsub(/\[0\]/, "", m); return m }
  function value_of(s,   m) { if (!match(s, /"value":[^,}]*/)) return ""; m = substr(s, RSTART + 8, RLENGTH - 8); return m == "true" ? 1 : m == "false" ? 0 : m + 0 }
  $3 == "out" && /"command":"set"/ { p = path_of($0, "node"); sent[p] = $2; wanted[p] = value_of($0) }
  $3 == "in" { p = path_of($0, "path"); if (p in sent) { d = value_of($0) - wanted[p]; if (d * d < 1e-12) { printf "%.0f\n", ($2 - sent[p]) * 1000; delete sent[p] } } }
  ' "$work/commands.recording" | sort -n)
r="each set to FlightGear's message showing it: $(echo "$round_trips" | grep -c .) sets, median $(echo "$round_trips" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }') ms, worst $(echo "$round_trips" | tail -1) ms"
echo "$r" >>"$figures"
check "$r" "$(echo "$round_trips" | grep -c .) >= 8"
kill -- -"${pids[0]}" 2>/dev/null  # done with the one in the air
wait "${pids[0]}" 2>/dev/null

echo "-- the panel's cold start, FlightGear cold on the ground"
start_flightgear_http ground $ground --runway=28R  # on the ground, cold: engine off, magnetos, mixture and throttle 0
wait_flying $ground_telnet ground
cold_start_run $ground_telnet "flightgear-http:127.0.0.1:$ground take-controls"
finish
