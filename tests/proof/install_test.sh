#!/usr/bin/env bash
# What `make install` puts in place, installed from the build folder $1 into a scratch DESTDIR:
# every file where a desktop looks for it, the menu entry and AppStream data valid, the icon a
# real PNG of each size, the manual page made from --help, and the installed game runnable.
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix=/opt/aircup-test
root="$scratch$prefix"

fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/aircup share/applications/aircup.desktop share/metainfo/org.aircup.aircup.metainfo.xml \
    share/man/man6/aircup.6; do
    [ -s "$root/$f" ] || fail "$f is not installed"
done
for size in 256 128 64 48 32; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/aircup.png"
    [ -s "$icon" ] || fail "no ${size}x${size} icon"
    # The PNG signature, then the width and height of the header chunk.
    head=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    [ "${head:0:16}" = 89504e470d0a1a0a ] || fail "${size}x${size} icon is not a PNG"
    [ $((16#${head:32:8})) -eq "$size" ] && [ $((16#${head:40:8})) -eq "$size" ] ||
        fail "${size}x${size} icon has the wrong size"
done

grep -q '^Categories=Game;SportsGame;$' "$root/share/applications/aircup.desktop" ||
    fail "the menu entry is not in Game and SportsGame"
grep -q '^\.SH OPTIONS' "$root/share/man/man6/aircup.6" || fail "the manual page lists no options"
grep -q 'data\\-dir' "$root/share/man/man6/aircup.6" || fail "the manual page misses --data-dir"
"$root/bin/aircup" --version | grep -q '^aircup ' || fail "the installed game does not run"

skipped=""
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/aircup.desktop" || fail "menu entry invalid"
else
    skipped+=" desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.aircup.aircup.metainfo.xml" >/dev/null ||
        fail "AppStream data invalid: $(appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.aircup.aircup.metainfo.xml")"
else
    skipped+=" appstreamcli"
fi
if [ -n "$skipped" ]; then
    echo "installed files fine; not validated without:$skipped (scripts/install-deps.sh brings them)"
    exit 77
fi
echo "installed files fine and valid"
