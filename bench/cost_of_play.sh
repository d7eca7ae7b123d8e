#!/usr/bin/env bash
# Cost of play, measured on the whole process: the built-in player plays a match in a window
# under a private Xvfb, drawn by SDL's software path, and this script reports the game's and the
# X server's CPU seconds per second, the frames presented per second, the time from exec to the
# first presented frame and the game's peak resident memory.
#
#   bench/cost_of_play.sh BUILD_DIR [SECONDS] [WxH ...]      (default: 20 s at 1280x720 and 1920x1080)
#
# BUILD_DIR holds the game ("aircup"); the figures also go to BUILD_DIR/cost_of_play.txt.
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS] [WxH ...]}" && pwd)
seconds=${2:-20}
shift $(( $# > 1 ? 2 : 1 ))
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1280x720 1920x1080)
here=$(cd "$(dirname "$0")" && pwd)
game="$build/aircup"

# Goals: game + X server CPU, exec to first frame, peak resident memory.
goal_cpu=0.175
goal_first_ms=85
goal_rss_mib=48

for tool in Xvfb import cc; do
    if ! command -v "$tool" >/dev/null; then
        echo "cost of play: skipped, needs $tool (Debian: xvfb, imagemagick, gcc)"
        exit 0
    fi
done
[ -x "$game" ] || { echo "cost of play: no game at $game" >&2; exit 1; }

shim="$build/cost_of_play_present.so"
if [ ! -e "$shim" ] || [ "$here/cost_of_play_present.c" -nt "$shim" ]; then
    cc -O2 -shared -fPIC -Wall -Wextra -Werror -o "$shim" "$here/cost_of_play_present.c" -ldl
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
# The present counter's three numbers: presents, first and last present in ns.
presents() { od -An -t u8 -N 24 "$1" 2>/dev/null | awk '{ print $1, $2, $3 }'; }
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

measure() {
    local size=$1 w=${1%x*} h=${1#*x}
    local data="$work/data-$size" stats="$work/presents-$size"
    mkdir -p "$data"
    # A match longer than the measurement, so one match fills it.
    printf '[WC]\nplaysec = 60\n' > "$data/gameinfo.ini"
    rm -f "$stats"

    exec {ready}<> <(:)
    Xvfb -displayfd "$ready" -screen 0 "${w}x${h}x24" -nolisten tcp -noreset 2>"$work/xvfb-$size.log" &
    xpid=$!
    local number=""
    read -r -t 15 number <&"$ready" || true
    exec {ready}<&-
    [ -n "$number" ] || { echo "cost of play: Xvfb did not start" >&2; return 1; }
    display=":$number"

    local t0
    (
        t0=$(now_ns)
        echo "$t0" > "$work/t0-$size"
        exec env DISPLAY="$display" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
            SDL_FRAMEBUFFER_ACCELERATION=0 LD_PRELOAD="$shim" AIRCUP_PRESENT_STATS="$stats" \
            "$game" --window "$size" --data-dir "$data" --autoplay
    ) >"$work/game-$size.out" 2>&1 &
    gpid=$!

    local first="" deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        read -r n f _ < <(presents "$stats") || true
        if [ "${n:-0}" -gt 0 ]; then first=$f; break; fi
        sleep 0.005
    done
    [ -n "$first" ] || { echo "cost of play: the game presented nothing" >&2; return 1; }
    t0=$(cat "$work/t0-$size")
    local first_ms
    first_ms=$(awk -v a="$first" -v b="$t0" 'BEGIN { printf "%.1f", (a - b) / 1e6 }')

    deadline=$((SECONDS + 60))
    until on_pitch "$w" "$h"; do
        [ $SECONDS -lt $deadline ] || { echo "cost of play: no match within 60 s" >&2; return 1; }
        sleep 0.5
    done
    # Let the screen grabs settle out of the X server's account.
    sleep 1

    local ta ga xa pa tb gb xb pb
    ta=$(now_ns) ga=$(cpu_ticks "$gpid") xa=$(cpu_ticks "$xpid")
    read -r pa _ < <(presents "$stats")
    sleep "$seconds"
    tb=$(now_ns) gb=$(cpu_ticks "$gpid") xb=$(cpu_ticks "$xpid")
    read -r pb _ < <(presents "$stats")
    local still="yes"
    on_pitch "$w" "$h" || still="no (the match ended early)"
    local rss_kib xrss_kib
    rss_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$gpid/status")
    xrss_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$xpid/status")
    finish

    awk -v size="$size" -v dt="$(( tb - ta ))" -v g="$(( gb - ga ))" -v x="$(( xb - xa ))" \
        -v p="$(( pb - pa ))" -v tick="$tick" -v first="$first_ms" -v rss="$rss_kib" \
        -v xrss="$xrss_kib" -v still="$still" -v gcpu="$goal_cpu" -v gfirst="$goal_first_ms" \
        -v grss="$goal_rss_mib" '
        function verdict(v, goal) { return v <= goal ? "within goal" : sprintf("over by %.3g", v - goal) }
        BEGIN {
            s = dt / 1e9
            gs = g / tick / s; xs = x / tick / s
            printf "== cost of play, %s window, software path, %.1f s of a match (still on the pitch at the end: %s)\n", size, s, still
            printf "  game CPU          %.3f s/s\n", gs
            printf "  X server CPU      %.3f s/s\n", xs
            printf "  game + X server   %.3f s/s   (goal %.3f: %s)\n", gs + xs, gcpu, verdict(gs + xs, gcpu)
            printf "  frames presented  %.1f per s\n", p / s
            printf "  exec to 1st frame %.1f ms     (goal %d: %s)\n", first, gfirst, verdict(first, gfirst)
            printf "  game peak RSS     %.1f MiB    (goal %d at 1920x1080: %s)\n", rss / 1024, grss, verdict(rss / 1024, grss)
            printf "  X server peak RSS %.1f MiB\n", xrss / 1024
        }'
}

# Not in a pipeline: a measurement that fails must still end its X server and game.
report="$build/cost_of_play.txt"
: > "$report"
for size in "${sizes[@]}"; do
    measure "$size" > "$work/report" || { cat "$work/report"; exit 1; }
    tee -a "$report" < "$work/report"
done
