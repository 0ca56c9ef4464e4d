#!/usr/bin/env bash
# Every test: set up, then build and run the suites in a plain and in a sanitizer build, with
# warnings as errors; and a Release build, so that optimised code builds warning-free as well.
# Lines fit the terminal; the last one adds up both runs: "N passed, N failed, N skipped".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
width=$(tput cols 2> /dev/null || echo 100)
[[ "$width" =~ ^[0-9]+$ ]] && [ "$width" -ge 40 ] || width=100
counts=$(mktemp)
trap 'rm -f "$counts"' EXIT
passed=0 failed=0 skipped=0 status=0
# One build tree: what the compiler says, without ninja's progress lines.
build() {
  echo "== building $1"
  bash tools/build.sh "$@" | { grep -v '^\[[0-9]*/[0-9]*\] ' || true; }
}
# One tree's suites, a short line a test; the counts are added up.
suites() {
  local dir=$1
  shift
  echo "== testing $dir"
  "$@" ctest --test-dir "$dir" --output-on-failure -j "$jobs" "${ctest_options[@]}" 2>&1 \
    | awk -v width="$width" -v counts="$counts" -f tools/ctest_lines.awk || status=1
  read -r p f s < "$counts"
  passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
}
build build -DPANEL_WERROR=ON
ctest_options=()
suites build
build build-sanitize -DPANEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPANEL_WERROR=ON
# The live FlightGear link (where FlightGear is installed) runs once, in the plain build.
ctest_options=(-LE live)
suites build-sanitize env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
build build-release -DCMAKE_BUILD_TYPE=Release -DPANEL_WERROR=ON
[ "$failed" -eq 0 ] || status=1
echo "$passed passed, $failed failed, $skipped skipped (plain and sanitizer builds; Release built)"
exit "$status"
