#!/usr/bin/env bash
# With FlightGear installed: start it under a virtual display with the shipped protocols and
# check that the panel's link goes live (the engine's rev/min arrives). Skipped without it.
# Usage: flightgear_live.sh PANEL_HOST GAUGES SOURCE_DIR WORK_DIR
set -u
host=$1 gauges=$2 source=$3 work=$4
fgfs=$(command -v fgfs || { [ -x /usr/games/fgfs ] && echo /usr/games/fgfs; })  # Debian puts it in /usr/games
if [ -z "$fgfs" ]; then
  echo "FlightGear (fgfs) is not installed: the live-link test is skipped"
  exit 77
fi
for tool in xvfb-run dbus-run-session; do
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
dbus-run-session -- xvfb-run -a "$fgfs" --aircraft=c172p --airport=KSFO --in-air --altitude=3000 --vc=100 \
  --disable-sound --disable-terrasync --disable-ai-traffic --disable-real-weather-fetch \
  --generic=socket,out,18,127.0.0.1,$port,udp,panelfeed \
  --generic=socket,in,18,127.0.0.1,$((port + 1)),udp,panelcontrols >"$work/fgfs.log" 2>&1 &
fg=$!
trap 'kill $fg 2>/dev/null; pkill -P $fg 2>/dev/null' EXIT
# FlightGear's first start builds its navigation cache: wait up to three minutes of host time.
cat >"$work/live.script" <<SCRIPT
aircraft flightgear:$port
realtime 180
print token 61
SCRIPT
out=$("$host" --gauges "$gauges" script "$work/live.script" 2>&1)
echo "$out" | tail -3
speed=$(echo "$out" | awk '/^token 61 /{print $3}')
if awk -v s="${speed:-0}" 'BEGIN{exit !(s > 1)}'; then
  echo "the link is live: FlightGear's airspeed reached the panel"
  exit 0
fi
echo "no FlightGear data reached the panel (see $work/fgfs.log)"
exit 1
