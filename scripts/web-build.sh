#!/usr/bin/env bash
# Builds the game for the browser into build/web/dist: index.html, aircup.js, aircup.wasm and
# aircup.data (the fonts). Installs and builds what it needs first (scripts/web-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/web-env.sh"
out="${BUILD:-build}/web"
[[ "$out" = /* ]] || out="$root/$out"
jobs="${JOBS:-$(nproc)}"

"$root/scripts/web-deps.sh"

# A phone downloads every byte of the fonts: keep the scripts and signs a game of nation names
# and player names uses (Latin, Greek, Cyrillic, punctuation, arrows, shapes), drop the rest.
fonts="$out/fonts"
glyphs="U+0020-024F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF"
mkdir -p "$fonts"
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
    small="$fonts/$(basename "$font")"
    if [ ! -s "$small" ] || [ "$font" -nt "$small" ]; then
        pyftsubset "$font" --unicodes="$glyphs" --layout-features='*' --output-file="$small"
    fi
done

emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DAIRCUP_TESTS=OFF -DAIRCUP_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$AIRCUP_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$AIRCUP_WEB_PREFIX" \
    -DAIRCUP_WEB_FONT_DIR="$fonts" >"$out/configure.log" 2>&1 ||
    { tail -n 30 "$out/configure.log"; exit 1; }
cmake --build "$out" -j "$jobs"

dist="$out/dist"
size() { stat -c %s "$1"; }
total=0
for f in aircup.wasm aircup.js aircup.data; do
    total=$((total + $(size "$dist/$f")))
    printf '%-12s %8d bytes\n' "$f" "$(size "$dist/$f")"
done
printf '%-12s %8d bytes\n' "together" "$total"
echo "Open it with: make serve-web"
