#!/usr/bin/env bash
# Builds the Debian package from a Release build: tools/package.sh [BUILD_DIR]
# Prints the package's path; `apt-get install ./<that path>` installs it, `apt-get remove panel-host`
# removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-release}
bash tools/install-deps.sh
bash tools/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release > /dev/null
(cd "$dir" && cpack -G DEB > cpack.log) || { cat "$dir/cpack.log"; exit 1; }
ls "$PWD/$dir"/panel-host_*.deb
