#!/usr/bin/env bash
# Every test: set up, then build and run the suites in a plain and in a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
bash tools/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"
bash tools/build.sh build-sanitize -DPANEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
