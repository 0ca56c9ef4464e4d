#!/usr/bin/env bash
# The Debian package CPack makes of the build: it names the shared libraries' packages and the
# fonts as dependencies, holds the host, the ten modules, the manual page and the desktop entry
# under /usr, and its host runs from where the package puts it (unpacked into a scratch folder,
# as apt-get would put it under /).
#   debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "debian package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" > "$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/out/panel-host_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libpixman-1-0 libcairo2 libpng16-16 libinih1 libdeflate0 fonts-dejavu-core; do
  [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/panel-host ./usr/lib/panel-host/libpanel_platform.so ./usr/share/man/man1/panel-host.1.gz \
            ./usr/share/applications/panel-host.desktop ./usr/share/panel-host/panels/demo_flight.script; do
  grep -qxF -- "$file" <<< "$contents" || fail "the package lacks $file"
done
[ "$(grep -c '^\./usr/lib/panel-host/gauges/.*\.gau$' <<< "$contents")" -eq 10 ] || fail "the package does not hold the ten modules"

dpkg-deb -x "$deb" "$scratch/root"
mkdir "$scratch/elsewhere" && cd "$scratch/elsewhere"
env -u PANEL_GAUGES "$scratch/root/usr/bin/panel-host" list > list.txt || fail "the packaged host's list failed"
[ "$(grep -c "^[^ ].*($scratch/root/usr/lib/panel-host/gauges/" list.txt)" -eq 10 ] \
  || fail "the packaged host does not find its ten modules: $(head -c 400 list.txt)"
echo "debian package: $(basename "$deb"), its dependencies named, its host finding its ten modules"
