#!/usr/bin/env bash
# Everything the browser build needs, from Debian only: the emscripten toolchain, Chromium for the
# tests, and the game's libraries compiled to WebAssembly from Debian's own source packages into a
# prefix kept outside the repository. The prefix is built once and reused until the recipe changes.
# emcc would otherwise fetch its own "ports" of SDL and friends from the internet, which cannot
# work here, so the game links these by full path instead.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/web-env.sh"

# Bump when a library's configuration below changes, so cached prefixes are rebuilt.
recipe=3
stamp="$AIRCUP_WEB_PREFIX/.aircup-prefix-$recipe"
jobs="${JOBS:-$(nproc)}"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

apt_install() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The native packages give the header-only libraries and the font.
"$here/install-deps.sh"
# python3-munkres stands in for the far larger scipy among fonttools' alternatives.
apt_install emscripten chromium dpkg-dev xz-utils ca-certificates python3-munkres fonttools
# Node may come from elsewhere than Debian; only install Debian's when there is none.
command -v node >/dev/null || apt_install nodejs
command -v npm >/dev/null || apt_install npm

if [ ! -d "$EM_CACHE/sysroot" ]; then
    echo "Copying emscripten's cache to $EM_CACHE"
    mkdir -p "$(dirname "$EM_CACHE")"
    rm -rf "$EM_CACHE.tmp"
    cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
    chmod -R u+w "$EM_CACHE.tmp"
    rm -f "$EM_CACHE.tmp/cache.lock"
    mv "$EM_CACHE.tmp" "$EM_CACHE"
fi

[ -f "$stamp" ] && exit 0

# Source packages come from deb-src entries mirroring the machine's own binary entries.
enable_deb_src() {
    if apt-get source --print-uris -qq libsdl2 2>/dev/null | grep -q .; then return 0; fi
    local list=/etc/apt/sources.list.d/aircup-deb-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
    elif [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
        list=/etc/apt/sources.list.d/aircup-deb-src.list
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$list" >/dev/null
    else
        local codename
        codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$codename" "$codename" | $sudo tee "$list" >/dev/null
    fi
    $sudo apt-get update -qq
}
enable_deb_src

start=$SECONDS
work="$AIRCUP_WEB_CACHE/work"
rm -rf "$work" "$AIRCUP_WEB_PREFIX"
mkdir -p "$work" "$AIRCUP_WEB_PREFIX/include"
cd "$work"
apt-get source -qq libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype box2d >"$work/source.log" 2>&1 ||
    { tail -n 20 "$work/source.log"; exit 1; }

src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# Static libraries only, optimised, found by each other through the prefix. USE_SDL=0 keeps
# emscripten's built-in SDL 1 headers off the include path, where they would shadow SDL 2's.
build() {
    local dir="$1"
    shift
    echo "== $(basename "$dir")"
    local t0=$SECONDS
    emcmake cmake -S "$dir" -B "$dir/web-build" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="-sUSE_SDL=0" -DCMAKE_CXX_FLAGS="-sUSE_SDL=0" \
        -DCMAKE_INSTALL_PREFIX="$AIRCUP_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$AIRCUP_WEB_PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$AIRCUP_WEB_PREFIX" "$@" >"$dir/web-configure.log" 2>&1 ||
        { tail -n 40 "$dir/web-configure.log"; return 1; }
    cmake --build "$dir/web-build" -j "$jobs" >"$dir/web-build.log" 2>&1 ||
        { tail -n 40 "$dir/web-build.log"; return 1; }
    cmake --install "$dir/web-build" >/dev/null
    echo "== $(basename "$dir") done ($((SECONDS - t0)) s)"
}

# Configuring is slow (hundreds of one-at-a-time compiler checks), so the libraries that do
# not need each other configure side by side.
together() {
    local pids=() failed=0
    for step in "$@"; do
        $step &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    return $failed
}

# Phones download every byte: no joysticks, haptics or sensors, which the game does not use, and
# SDL's own small iconv instead of the C library's, whose tables for Asian encodings are large.
sdl2() {
    build "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
        -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_SYSTEM_ICONV=OFF
}
# Only hinted TrueType fonts are drawn: register just the modules they need (no autohinter and
# no PostScript glyph names, whose tables for every script are large).
freetype() {
    local dir
    dir="$(src freetype)"
    cat >"$dir/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
    build "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
box2d() { build "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF; }
sdl2_ttf() { build "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF; }
# Our sounds are synthesised: WAVE is the only format the mixer needs.
sdl2_mixer() {
    build "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= \
        -DSDL2MIXER_WAVE=ON
}
# Only saving screenshots as PNG is used (stb and miniz are in the source, no libpng needed).
sdl2_image() {
    local off=()
    for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
    build "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${off[@]}"
    # Its package file asks for libpng even though stb does the PNG work; drop that requirement.
    sed -i 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
        "$AIRCUP_WEB_PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}

together sdl2 freetype box2d
together sdl2_ttf sdl2_mixer sdl2_image

# Header-only libraries: copied on their own, so the native system headers stay out of the build.
cp /usr/include/SimpleIni.h "$AIRCUP_WEB_PREFIX/include/"
cp -r /usr/include/nlohmann "$AIRCUP_WEB_PREFIX/include/"
mkdir -p "$AIRCUP_WEB_PREFIX/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$AIRCUP_WEB_PREFIX/share/cmake/"

rm -rf "$work"
touch "$stamp"
echo "Browser prefix ready in $AIRCUP_WEB_PREFIX ($((SECONDS - start)) s)"
