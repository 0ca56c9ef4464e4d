#!/usr/bin/env bash
# Installs the browser test's npm packages into DIR (npm ci from the committed lock file), once
# for each version of the lock file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
mkdir -p "$dir"
if cmp -s "$here/package-lock.json" "$dir/installed-package-lock.json" && [ -d "$dir/node_modules/puppeteer-core" ]; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dir/"
cd "$dir"
npm ci --no-audit --no-fund --ignore-scripts
cp package-lock.json installed-package-lock.json
