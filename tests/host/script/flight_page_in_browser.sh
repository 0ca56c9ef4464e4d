#!/usr/bin/env bash
# The page of `panel-host run --report` in a real browser: headless Chromium opens it from the
# folder and every picture on it loads (each marks itself data-loaded="yes", the body counts
# them), one for every snapshot the run wrote; the plot has its six curves.
# Usage: flight_page_in_browser.sh HOST GAUGES SCRIPT WORK. Exit 77 (skipped) only when there is
# no Chromium that can run at all.
set -euo pipefail
host=$1 gauges=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
"$host" --gauges "$gauges" run --report --script "$script" --every 18 --frames 9 --out "$work/out" > "$work/trace.txt"

browser=""
for candidate in chromium chromium-browser google-chrome; do
  if command -v "$candidate" > /dev/null; then browser=$(command -v "$candidate"); break; fi
done
if [ -z "$browser" ]; then
  echo "SKIPPED: no Chromium installed (tools/install-deps.sh installs Debian's chromium)"
  exit 77
fi
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --virtual-time-budget=10000)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)  # Chromium's sandbox refuses to run as root
if ! timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$work/out/flight.html" > "$work/dom.html" 2> "$work/browser.log" \
   || ! [ -s "$work/dom.html" ]; then
  if ! timeout 60 "$browser" "${flags[@]}" --dump-dom "data:text/html,<p>alive</p>" 2>> "$work/browser.log" | grep -q alive; then
    echo "SKIPPED: Chromium cannot run here:"; tail -5 "$work/browser.log"
    exit 77
  fi
  echo "FAILED: Chromium runs but did not show the page:"; tail -20 "$work/browser.log"
  exit 1
fi

fail() { echo "FAILED: $*"; exit 1; }
pictures=$(find "$work/out" -name '*.png' | wc -l)
[ "$pictures" -ge 4 ] || fail "the run wrote $pictures snapshots, expected at least 4"
loaded=$(grep -o 'data-loaded="yes"' "$work/dom.html" | wc -l)
[ "$loaded" -eq "$pictures" ] || fail "$loaded of $pictures pictures loaded in the browser"
! grep -q 'data-loaded="broken"' "$work/dom.html" || fail "a picture did not load"
grep -q "data-pictures-loaded=\"$pictures of $pictures\"" "$work/dom.html" || fail "the page's own count differs"
for png in "$work"/out/*.png; do
  grep -q "src=\"$(basename "$png")\"" "$work/dom.html" || fail "$(basename "$png") is not on the page"
done
curves=$(grep -o '<polyline' "$work/dom.html" | wc -l)
[ "$curves" -eq 6 ] || fail "the plot has $curves curves, expected 6 (airspeed, height, vertical speed, revs, heading, bank)"
echo "the browser loaded all $pictures pictures and the plot's $curves curves"
