#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/<name>.cpp) with clang in its own build folder and runs each
# for FUZZ_SECONDS, starting from the seed corpus in fuzz/corpus/<name>/. Inputs that widen the
# coverage collect in BUILD/fuzz/corpus/<name>/, anything that breaks a rule in
# BUILD/fuzz/artifacts/. Exit status 1 when any target found a fault.
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_WORKERS  fuzzing processes per target (default 1; more uses libFuzzer's -fork)
#   FUZZ_TARGETS  names to run (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BUILD:-build}/fuzz"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
jobs="${JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIRCUP_FUZZ=ON \
    -DAIRCUP_TESTS=OFF -DAIRCUP_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

targets="${FUZZ_TARGETS:-$(for f in fuzz/*.cpp; do basename "$f" .cpp; done)}"
failed=0
for name in $targets; do
    corpus="$build/corpus/$name"
    mkdir -p "$corpus" "$build/artifacts"
    log="$build/$name.log"
    extra=()
    [ "$workers" -gt 1 ] && extra=(-fork="$workers")
    echo "== fuzz_$name for ${seconds}s ($workers worker(s)), log in $log"
    status=0
    "$build/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -artifact_prefix="$build/artifacts/$name-" "${extra[@]}" "$corpus" "fuzz/corpus/$name" \
        >"$log" 2>&1 || status=$?
    # The last progress line holds the total, with -fork too (its workers count only their own).
    runs=$(grep -Eo '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
    echo "   executions: ${runs:-unknown}, corpus: $(ls "$corpus" | wc -l) inputs"
    if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|broken rule' "$log"; then
        echo "   FAULT found (exit $status): see $log and $build/artifacts/"
        grep -E 'broken rule|ERROR:|runtime error:|Test unit written' "$log" | head -5 | sed 's/^/   /'
        failed=1
    else
        echo "   no faults"
    fi
done
exit "$failed"
