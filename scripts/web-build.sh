#!/usr/bin/env bash
# Builds the game for the browser into build/web/dist: index.html, aircup.js, aircup.wasm,
# aircup.data (the fonts), the icons and manifest a phone installs it with, the service worker
# of its offline copy, and compressed twins of the files. Installs and builds what it needs
# first (scripts/web-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/web-env.sh"
out="${BUILD:-build}/web"
[[ "$out" = /* ]] || out="$root/$out"
jobs="${JOBS:-$(nproc)}"

"$root/scripts/web-deps.sh"

# A phone downloads every byte of the fonts: keep the scripts and signs a game of nation names
# and player names uses (Latin, Greek, Cyrillic, punctuation, arrows, shapes), drop the rest.
# SDL_ttf draws without a shaping engine here, so the OpenType layout tables would be dead weight,
# and so would the math table with the glyph variants that only it reaches: no code point draws
# them. The old kerning table it does read stays, so text is spaced as on the desktop. The hinting
# stays too: without it small text on a screen of one pixel per CSS pixel is visibly soft (an
# edge of about 4 pixels instead of 2.6), for 45 KB and a few tens of milliseconds of the first
# picture on a slow phone.
fonts="$out/fonts"
glyphs="U+0020-024F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF"
subset=(--unicodes="$glyphs" --layout-features='' --legacy-kern --drop-tables+=GSUB,GPOS,GDEF,MATH)
mkdir -p "$fonts"
[ "$(cat "$fonts/.subset" 2>/dev/null)" = "${subset[*]}" ] || rm -f "$fonts"/*.ttf
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf; do
    small="$fonts/$(basename "$font")"
    if [ ! -s "$small" ] || [ "$font" -nt "$small" ]; then
        pyftsubset "$font" "${subset[@]}" --output-file="$small"
    fi
done
echo "${subset[*]}" >"$fonts/.subset"

emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DAIRCUP_TESTS=OFF -DAIRCUP_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$AIRCUP_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$AIRCUP_WEB_PREFIX" \
    -DAIRCUP_WEB_FONT_DIR="$fonts" >"$out/configure.log" 2>&1 ||
    { tail -n 30 "$out/configure.log"; exit 1; }
cmake --build "$out" -j "$jobs"

dist="$out/dist"

# The icons are drawn by the game's own art code, so that tool is built for this machine; files
# that come out the same are left alone, so browsers keep their copies.
tools="$out-tools"
cmake -S "$root" -B "$tools" -DCMAKE_BUILD_TYPE=Release -DAIRCUP_TESTS=OFF -DAIRCUP_BENCH=OFF \
    >"$out/tools-configure.log" 2>&1 || { tail -n 30 "$out/tools-configure.log"; exit 1; }
cmake --build "$tools" -j "$jobs" --target aircup_make_icon >"$out/tools-build.log" 2>&1 ||
    { tail -n 30 "$out/tools-build.log"; exit 1; }
icons="$out/icons"
rm -rf "$icons"
"$tools/aircup_make_icon" --web "$icons"
for f in "$icons"/*; do
    cmp -s "$f" "$dist/$(basename "$f")" || cp "$f" "$dist/"
done

node "$root/web/make-dist.mjs" "$dist"
echo "Open it with: make serve-web"
