#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config help2man desktop-file-utils libgtest-dev libbenchmark-dev libsdl2-dev libpixman-1-dev
          libcairo2-dev libinih-dev libcli11-dev libpng-dev fonts-dejavu-core xvfb xauth)
# Serving the panel to browsers (Boost.Beast); the browser tests of the served page (driven
# from node) and of the flight report's page run in Chromium; the served page's also in Firefox.
packages+=(libboost-dev libdeflate-dev chromium firefox-esr)
# A home cockpit: boards on serial ports (libserialport), the example board's firmware (gcc-avr,
# avr-libc) and the simulator its end-to-end test runs it in (libsimavr-dev).
packages+=(libserialport-dev gcc-avr binutils-avr avr-libc libsimavr-dev)
command -v npm > /dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
