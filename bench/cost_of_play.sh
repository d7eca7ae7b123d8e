#!/usr/bin/env bash
# Cost of play, measured on the whole process: the built-in player plays a match in a window
# under a private Xvfb, and this script reports, per window size, the game's and the X server's
# CPU per frame presented and per megapixel of the window, on SDL's software path, on two cores
# only, and with the renderer the game chooses by itself; the time from exec to the first
# picture on screen (not merely the first present); the game's peak resident memory; and the
# OpenGL pitch frame of the benchmarks. Every figure is the median of the rounds, beside its goal
# and its ratio to the goal.
#
#   bench/cost_of_play.sh BUILD_DIR [SECONDS] [WxH ...]      (default: 10 s at 1280x720 and 1920x1080)
#
# COST_ROUNDS (default 3) rounds, each size and kind in turn within a round, so that a busy
# machine weighs on all alike. BUILD_DIR holds the game ("aircup"); the table also goes to
# BUILD_DIR/cost_of_play.txt.
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS] [WxH ...]}" && pwd)
seconds=${2:-10}
shift $(( $# > 1 ? 2 : 1 ))
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1280x720 1920x1080)
rounds=${COST_ROUNDS:-3}
here=$(cd "$(dirname "$0")" && pwd)
game="$build/aircup"

for tool in Xvfb import cc python3 taskset; do
    if ! command -v "$tool" >/dev/null; then
        echo "cost of play: skipped, needs $tool (Debian: xvfb, imagemagick, gcc, python3, util-linux)"
        exit 0
    fi
done
[ -x "$game" ] || { echo "cost of play: no game at $game" >&2; exit 1; }

shim="$build/cost_of_play_present.so"
if [ ! -e "$shim" ] || [ "$here/cost_of_play_present.c" -nt "$shim" ]; then
    # shellcheck disable=SC2046
    cc -O2 -shared -fPIC -Wall -Wextra -Werror $(sdl2-config --cflags) -o "$shim" \
        "$here/cost_of_play_present.c" -ldl
fi

tick=$(getconf CLK_TCK)
work=$(mktemp -d "${TMPDIR:-/tmp}/aircup_cost_XXXXXX")
xpid="" gpid=""
# Ends only what this script started, by its id.
finish() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    gpid="" xpid=""
}
trap 'finish; rm -rf "$work"' EXIT

# utime + stime of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# The present counter: presents, first and last present in ns, first picture in ns, blank
# presents before it, pixels sent.
presents() { od -An -t u8 -N 48 -w48 "$1" 2>/dev/null | awk '{ print $1, $2, $3, $4, $5, $6 }'; }
now_ns() { local t=$EPOCHREALTIME; echo "${t/./}000"; }

# The average colour of a small patch of the screen, as "r g b".
patch() {
    DISPLAY=$display import -window root -crop "$1" +repage -depth 8 ppm:- 2>/dev/null |
        convert ppm:- -scale '1x1!' -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: (\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p'
}
# Grass on both halves of the pitch: the match is on.
on_pitch() {
    local w=$1 h=$2 left right
    left=$(patch "20x20+$((w / 8))+$((h * 3 / 4))")
    right=$(patch "20x20+$((w * 7 / 8))+$((h * 3 / 4))")
    for c in "$left" "$right"; do
        # shellcheck disable=SC2086
        set -- $c
        [ $# -eq 3 ] || return 1
        awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN { exit !(g > r + 40 && g > b + 40) }' || return 1
    done
}

# One match: measure SIZE KIND, KIND being software (SDL's software path), two-cores (the same
# on processors 0 and 1 only) or chosen (the renderer the game picks by itself). Prints
# key=value lines.
measure() {
    local size=$1 kind=$2 w=${1%x*} h=${1#*x}
    local data="$work/data-$size-$kind" stats="$work/presents-$size-$kind"
    rm -rf "$data" "$stats"
    mkdir -p "$data"
    # A match longer than the measurement, so one match fills it.
    printf '[WC]\nplaysec = 60\n' > "$data/gameinfo.ini"

    exec {ready}<> <(:)
    Xvfb -displayfd "$ready" -screen 0 "${w}x${h}x24" -nolisten tcp -noreset 2>"$work/xvfb.log" &
    xpid=$!
    local number=""
    read -r -t 15 number <&"$ready" || true
    exec {ready}<&-
    [ -n "$number" ] || { echo "cost of play: Xvfb did not start" >&2; return 1; }
    display=":$number"

    local flags=(--window "$size" --data-dir "$data" --autoplay) pin=()
    [ "$kind" = chosen ] || flags+=(--renderer software)
    "$game" --help | grep -q -- --verbose && flags+=(--verbose)
    [ "$kind" = two-cores ] && pin=(taskset -c 0,1)
    (
        now_ns > "$work/t0"
        exec env DISPLAY="$display" SDL_AUDIODRIVER=dummy LD_PRELOAD="$shim" \
            AIRCUP_PRESENT_STATS="$stats" "${pin[@]}" "$game" "${flags[@]}"
    ) >"$work/game.out" 2>&1 &
    gpid=$!

    local picture="" deadline=$((SECONDS + 15)) n f l p b px
    while [ $SECONDS -lt $deadline ]; do
        read -r n f l p b px < <(presents "$stats") || true
        if [ "${p:-0}" -gt 0 ]; then picture=$p; break; fi
        sleep 0.005
    done
    [ -n "$picture" ] || { echo "cost of play: the game showed no picture" >&2; return 1; }
    local t0 blanks=$b
    t0=$(cat "$work/t0")

    deadline=$((SECONDS + 60))
    until on_pitch "$w" "$h"; do
        [ $SECONDS -lt $deadline ] || { echo "cost of play: no match within 60 s" >&2; return 1; }
        sleep 0.5
    done
    # Let the screen grabs settle out of the X server's account.
    sleep 1

    local ta ga xa pa pxa tb gb xb pb pxb
    ta=$(now_ns) ga=$(cpu_ticks "$gpid") xa=$(cpu_ticks "$xpid")
    read -r pa _ _ _ _ pxa < <(presents "$stats")
    sleep "$seconds"
    tb=$(now_ns) gb=$(cpu_ticks "$gpid") xb=$(cpu_ticks "$xpid")
    read -r pb _ _ _ _ pxb < <(presents "$stats")
    local still=1
    on_pitch "$w" "$h" || still=0
    local rss_kib
    rss_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$gpid/status")
    finish
    local renderer
    renderer=$(sed -n 's/^aircup: drawing with the \([a-z0-9]*\) renderer.*/\1/p' "$work/game.out" | head -1)

    awk -v dt="$(( tb - ta ))" -v g="$(( gb - ga ))" -v x="$(( xb - xa ))" -v p="$(( pb - pa ))" \
        -v px="$(( pxb - pxa ))" -v tick="$tick" -v first="$(( picture - t0 ))" -v blanks="$blanks" \
        -v rss="$rss_kib" -v still="$still" -v mp="$(( w * h ))" -v renderer="${renderer:-unknown}" '
        BEGIN {
            s = dt / 1e9
            gs = g / tick / s; xs = x / tick / s
            printf "game_cpu=%.4f\nx_cpu=%.4f\npresents=%.2f\n", gs, xs, p / s
            per = p > 0 ? (gs + xs) / (p / s) * 1000 / (mp / 1e6) : 0
            share = p > 0 ? px / p / mp : 0
            printf "ms_per_present_mp=%.4f\nshown_share=%.4f\n", per, share
            printf "first_picture_ms=%.1f\nblank_presents=%d\nrss_mib=%.1f\n", first / 1e6, blanks, rss / 1024
            printf "still_on_pitch=%d\nrenderer=%s\n", still, renderer
        }'
}

# The OpenGL pitch frame at 1920x1080 from the benchmarks, in ms (nothing without OpenGL).
gl_pitch_frame() {
    [ -x "$build/bench_match" ] || return 0
    "$build/bench_match" --benchmark_filter='RenderPitchFrame/opengl' --benchmark_format=json \
        2>/dev/null | python3 -c '
import json, sys
try:
    runs = [b for b in json.load(sys.stdin)["benchmarks"] if not b.get("error_occurred")]
except ValueError:
    runs = []
for b in runs:
    print(b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]])
' || true
}

# Not in a pipeline: a measurement that fails must still end its X server and game.
results="$work/results"
: > "$results"
for round in $(seq 1 "$rounds"); do
    for size in "${sizes[@]}"; do
        for kind in ${COST_KINDS:-software two-cores chosen}; do
            measure "$size" "$kind" > "$work/one" || { cat "$work/one"; exit 1; }
            sed "s/^/$round $size $kind /" "$work/one" >> "$results"
        done
    done
done
gl=$(gl_pitch_frame | head -1)

report="$build/cost_of_play.txt"
python3 "$here/cost_of_play_table.py" "$results" "$seconds" "$rounds" "${gl:-}" | tee "$report"
