#!/usr/bin/env bash
# Every test: set up, then build and run the suites in a plain and in a sanitizer build, with
# warnings as errors; and a Release build, so that optimised code builds warning-free as well.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
bash tools/build.sh build -DPANEL_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"
bash tools/build.sh build-sanitize -DPANEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPANEL_WERROR=ON
# The live FlightGear link (where FlightGear is installed) runs once, in the plain build.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE live
bash tools/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DPANEL_WERROR=ON
