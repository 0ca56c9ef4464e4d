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
. "$source/tests/host/sim/flightgear_live_common.sh"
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
port=$(free_ports $((30000 + ($$ % 4000) * 6)) 6)
air=$port ground=$((port + 3))  # feed port; commands +1, telnet +2

# Starts FlightGear feeding FEED_PORT (commands on +1, telnet on +2), with its other options.
start_flightgear_udp() {
  local name=$1 feed=$2
  shift 2
  start_flightgear $name $((feed + 2)) --generic=socket,out,18,127.0.0.1,$feed,udp,$feed_protocol \
    --generic=socket,in,18,127.0.0.1,$((feed + 1)),udp,$controls_protocol "$@"
}

echo "waiting for FlightGear to fly in the air (its first start builds a navigation cache)"
start_flightgear_udp air $air --in-air --altitude=3000 --vc=100 --heading=280
air_telnet=$((air + 2)) ground_telnet=$((ground + 2))
wait_flying $air_telnet air

echo "-- connecting in flight, a second sender feeding the same port"
sleep 3
snapshot $air_telnet >"$work/controls.before"
fg_answers $air_telnet air
# The second sender: another aircraft's feed line, from a socket of its own, some 18 times a second.
other_line=$(awk 'NR == 1000' "$source/tests/host/sim/data/flightgear_flight.csv" | awk -F, -v OFS=, '{ $2 = 444; $12 = 4444; print }')
# It starts once the panel follows FlightGear (the first sender is followed), and sends for 8 s.
panel connect "flightgear:$air" "realtime 5\nprint token 1\nrealtime 10\nprint token 61\nprint token 390" &
run=$!
wait_mark connect $run
(exec 5>/dev/udp/127.0.0.1/$air; end=$((${EPOCHREALTIME%.*} + 8)); while [ "${EPOCHREALTIME%.*}" -lt "$end" ]; do
  printf '%s\n' "$other_line" >&5; sleep 0.05; done) 2>/dev/null &
other=$!
wait $run $other
speed=$(awk '$2 == "token" && $3 == 61 {print $4}' "$work/connect.out")
rpm=$(awk '$2 == "token" && $3 == 390 {print $4}' "$work/connect.out")
fg_rpm=$(fg_get $air_telnet /engines/engine/rpm)
echo "panel: airspeed ${speed:-?} kt, ${rpm:-?} rev/min; FlightGear ${fg_rpm:-?} rev/min; the second sender's 444 kt, 4444 rev/min"
named=$(grep -c 'datagrams from 127.0.0.1:[0-9]* are dropped: the feed follows 127.0.0.1:' "$work/connect.err")
check "the link is live: FlightGear's airspeed reached the panel" "${speed:-0} > 30 && ${speed:-0} < 300"
check "the second sender's lines are not shown" "${rpm:-4444} != 4444 && ${speed:-444} != 444"
check "the second sender is named once" "$named == 1"
echo "second sender: $(grep 'are dropped' "$work/connect.err" | head -1)" >>"$figures"
snapshot $air_telnet >"$work/controls.after"
check_nothing_moved "$work/controls.before" "$work/controls.after"

fg_answers $air_telnet air
echo "-- the panel's commands, each watched for 20 s"
commands_run $air_telnet "flightgear:$air" "$work/commands.recording"
kill -- -"${pids[0]}" 2>/dev/null  # done with the one in the air
wait "${pids[0]}" 2>/dev/null

echo "-- the panel's cold start, FlightGear cold on the ground"
start_flightgear_udp ground $ground --runway=28R  # on the ground, cold: engine off, magnetos, mixture and throttle 0
wait_flying $ground_telnet ground
cold_start_run $ground_telnet "flightgear:$ground take-controls"
finish
