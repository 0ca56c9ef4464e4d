#!/usr/bin/env bash
# The installed host stands on its own: `cmake --install` into a scratch prefix, then from
# another folder, with nothing in the environment pointing at the build, the installed
# panel-host finds its ten modules and its demonstration flight, flies it, and says its version;
# its manual page and desktop entry are in place.
#   installed_host.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "installed host: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || { cat "$scratch/install.log"; fail "cmake --install failed"; }
host=$prefix/bin/panel-host
mkdir "$scratch/elsewhere" && cd "$scratch/elsewhere"
unset PANEL_GAUGES

# The ten deliverables, and only those (no example or test module).
expected=$(cd "$build/gauges" && ls -- *.gau | sed 's/\.gau$//' | sort)
[ "$(echo "$expected" | wc -l)" -eq 10 ] || fail "the build holds $(echo "$expected" | wc -l) modules, not 10"
installed=$(cd "$prefix/lib/panel-host/gauges" && ls -- *.gau | sed 's/\.gau$//' | sort)
[ "$installed" = "$expected" ] || fail "installed modules differ from the build's: $(echo $installed)"
"$host" list > list.txt 2> list.err || { cat list.err; fail "panel-host list failed"; }
for module in $expected; do
  grep -qF -- "$module  ($prefix/lib/panel-host/gauges/$module.gau)" list.txt \
    || fail "panel-host list does not find $module in the prefix (it printed: $(head -c 400 list.txt))"
done
libraries=$(ldd "$host")  # read whole: grep -q stopping early would break ldd's pipe
grep -qF "libpanel_platform.so => $prefix/bin/../lib/panel-host/" <<< "$libraries" \
  || fail "the installed host does not take its platform library from the prefix: $(grep panel_platform <<< "$libraries")"

# With neither --panel nor --script, run flies the installed demonstration flight.
"$host" run --report --out flight > run.txt 2> run.err || { tail -20 run.txt; cat run.err; fail "panel-host run --report failed"; }
grep -q "flying the demonstration flight, $prefix/share/panel-host/panels/demo_flight.script" run.err \
  || fail "run did not fly the installed demonstration flight: $(cat run.err)"
grep -Eq 'checks +([0-9]+) of \1 held' run.txt || fail "the demonstration flight's checks did not all hold: $(grep -A4 checks run.txt)"
[ -s flight/flight.html ] || fail "no flight page written"

version=$("$host" --version)
grep -Eq '^panel-host [0-9]+\.[0-9]+\.[0-9]+ \(commit ([0-9a-f]{7,}(-dirty)?|unknown)\)$' <<< "$version" \
  || fail "--version says: $version"

# The manual page holds every command's help; the desktop entry is valid and names an installed icon.
man_page=$prefix/share/man/man1/panel-host.1.gz
[ -s "$man_page" ] || fail "no manual page at share/man/man1"
page=$(gzip -dc "$man_page")
for command in script run view serve bench list soak; do
  grep -q "^\.SS panel-host $command\$" <<< "$page" || fail "the manual page lacks the $command command"
done
desktop=$prefix/share/applications/panel-host.desktop
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
[ -s "$prefix/share/icons/hicolor/256x256/apps/panel-host.png" ] || fail "no icon installed"
echo "installed host: the ten modules found, the demonstration flown, version, manual page and desktop entry in place"
