#!/usr/bin/env bash
# The main job: set up, build, and show the panel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh build
build/bin/panel-host script panels/demo.script
