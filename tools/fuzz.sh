#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and runs each
# for SECONDS (default 60), printing its executions, coverage and any crash with its reproducer.
# tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/install-deps.sh
missing=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DPANEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz
status=0
for target in script panel_config bitmap wave module_file module_preload flightgear_feed property_message viewer_settings bindings \
    board_lines board_mapping client_message picture_tiles; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus" build-fuzz/crashes/$target
  dict=()
  [ -f fuzz/$target.dict ] && dict=(-dict=fuzz/$target.dict)
  echo "== fuzz_$target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 build-fuzz/bin/fuzz_$target "$corpus" fuzz/corpus/$target "${dict[@]}" \
      -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix=build-fuzz/crashes/$target/ -print_final_stats=1 2>build-fuzz/$target.log; then
    status=1
    echo "fuzz_$target found a fault; its reproducer is in build-fuzz/crashes/$target/:"
    grep -E 'ERROR|SUMMARY|Test unit written' build-fuzz/$target.log | head -5
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added|cov:' build-fuzz/$target.log | tail -3
done
exit $status
