#!/usr/bin/env python3
"""Soak: the built-in player plays whole cups, one after another, in one headless process.

Checks, for a build with AddressSanitizer and UndefinedBehaviorSanitizer:
  - no sanitizer report, and the run ends with exit status 0 (leaks are reported at exit);
  - every cup reaches its podium: the cup is finished (final and bronze match decided, medals
    given) on the tournament screen in the last frame before the game restarts;
  - the peak memory of the last cup is within 5 % of the tenth (no growth from cup to cup).

The podium lasts only the frames of the built-in player's two taps, too short to catch with a
script that cannot branch. So the cups are played twice with the same seed: a first run learns the
frame at which each cup ends, and the measured run dumps the state just before it (and checks
that every cup ends on the same frame again: the game is repeatable).

Usage: soak.py --binary PATH [--cups N] [--out DIR] [--seed N]
Exit status 0 when every check passed, 1 when one failed, 2 on a bad command line.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time

SANITIZER_MARKS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "runtime error:",
    "SUMMARY: UndefinedBehaviorSanitizer",
)
MAX_FRAMES_PER_CUP = 200000  # a cup of seven 25-second matches is about 12 000 frames
MEMORY_TOLERANCE = 0.05
REFERENCE_CUP = 10
POLL_SECONDS = 0.005


def sanitizer_env():
    env = dict(os.environ)
    # A small quarantine keeps freed memory from piling up for a while in every cup, which would
    # read as growth; use-after-free is still caught for recently freed blocks.
    env["ASAN_OPTIONS"] = "detect_leaks=1:halt_on_error=1:quarantine_size_mb=16:" + env.get(
        "ASAN_OPTIONS", "")
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1:" + env.get("UBSAN_OPTIONS", "")
    env["SDL_AUDIODRIVER"] = "dummy"
    return env


def start_game(binary, seed, data_dir, script_path, err_path):
    args = [binary, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data_dir,
            "--script", script_path]
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=open(err_path, "wb"),
                            env=sanitizer_env())


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def reset_peak(pid):
    """Starts a new peak-memory count for the process; False where the kernel does not allow it."""
    try:
        with open(f"/proc/{pid}/clear_refs", "w") as f:
            f.write("5")
        return True
    except OSError:
        return False


def sanitizer_reports(err_path):
    with open(err_path, errors="replace") as f:
        text = f.read()
    return [line for line in text.splitlines() if any(m in line for m in SANITIZER_MARKS)], text


def learn_cup_ends(args, out):
    """First run: the frame on which each cup's restart lands on the main menu."""
    script = os.path.join(out, "learn.script")
    with open(script, "w") as f:
        for cup in range(1, args.cups + 1):
            f.write(f"until wcpick {MAX_FRAMES_PER_CUP}\n")
            f.write(f"until wcmainmenu {MAX_FRAMES_PER_CUP}\n")
            f.write(f"dump {out}/learn-{cup}.json\n")
    err = os.path.join(out, "learn.stderr")
    data = os.path.join(out, "learn-data")
    shutil.rmtree(data, ignore_errors=True)
    game = start_game(args.binary, args.seed, data, script, err)
    status = game.wait()
    ends = []
    for cup in range(1, args.cups + 1):
        path = os.path.join(out, f"learn-{cup}.json")
        if not os.path.exists(path):
            break
        ends.append(read_json(path)["frame"])
    reports, text = sanitizer_reports(err)
    return status, ends, reports, text


def podium_problem(state):
    """Why the dump does not show a finished cup on the tournament screen, or None."""
    if state.get("screen") != "wcmain":
        return f"the screen is {state.get('screen')!r}, not the tournament screen"
    planner = state.get("planner")
    if not planner:
        return "there is no tournament"
    if not planner.get("finalsscores"):
        return "the final is not decided"
    if planner.get("bronze1score", 0) + planner.get("bronze2score", 0) <= 0:
        return "the bronze match is not decided"
    medals = [state["globals"].get("winnerteam"), state["globals"].get("secteam"),
              planner.get("bronzewinner")]
    if not all(medals):
        return f"a medal has no nation: {medals}"
    return None


def soak(args, out, ends):
    """Measured run: a dump just before every restart, and the peak memory of every cup."""
    script = os.path.join(out, "soak.script")
    with open(script, "w") as f:
        previous = 0
        for cup, end in enumerate(ends, start=1):
            f.write(f"frames {end - previous - 1}\n")
            f.write(f"dump {out}/podium-{cup}.json\n")
            f.write("until wcmainmenu 1\n")
            f.write(f"dump {out}/end-{cup}.json\n")
            previous = end
    for cup in range(1, len(ends) + 1):
        for name in (f"podium-{cup}.json", f"end-{cup}.json"):
            if os.path.exists(os.path.join(out, name)):
                os.remove(os.path.join(out, name))
    err = os.path.join(out, "soak.stderr")
    data = os.path.join(out, "soak-data")
    shutil.rmtree(data, ignore_errors=True)
    game = start_game(args.binary, args.seed, data, script, err)
    exact = reset_peak(game.pid)
    peaks = []
    sampled = 0
    cup = 1
    sample = None
    while True:
        running = game.poll() is None
        if exact:
            # A game that ended since the poll has no status left: its last reading stands.
            sample = status_kib(game.pid, "VmHWM") or sample
        else:
            sample = status_kib(game.pid, "VmRSS")
            if sample:
                sampled = max(sampled, sample)
        while cup <= len(ends) and os.path.exists(os.path.join(out, f"end-{cup}.json")):
            peaks.append(sample if exact else sampled)
            sampled = 0
            if exact:
                reset_peak(game.pid)
            cup += 1
        if not running:
            break
        time.sleep(POLL_SECONDS)
    status = game.wait()
    reports, text = sanitizer_reports(err)
    return status, peaks, exact, reports, text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--cups", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", default="soak")
    args = parser.parse_args()
    if args.cups < 1:
        parser.error("--cups must be at least 1")
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    failures = []

    started = time.monotonic()
    status, ends, reports, text = learn_cup_ends(args, out)
    print(f"first run: {len(ends)} of {args.cups} cups ended, exit status {status}, "
          f"{time.monotonic() - started:.0f} s")
    if reports or status != 0 or len(ends) != args.cups:
        if reports:
            failures.append(f"sanitizer reports in the first run: {reports[:3]}")
        if len(ends) != args.cups:
            failures.append(f"cup {len(ends) + 1} did not come back to the main menu within "
                            f"{MAX_FRAMES_PER_CUP} frames (see {out}/learn.stderr)")
        if status != 0:
            failures.append(f"the first run ended with status {status}: {text.strip()[-500:]}")
        return report(failures)

    started = time.monotonic()
    status, peaks, exact, reports, text = soak(args, out, ends)
    print(f"measured run: exit status {status}, {time.monotonic() - started:.0f} s, "
          f"peak memory per cup {'exact' if exact else f'sampled every {POLL_SECONDS}s'}")
    if reports:
        failures.append(f"sanitizer reports: {reports[:3]} (see {out}/soak.stderr)")
    if status != 0:
        failures.append(f"the measured run ended with status {status}: {text.strip()[-500:]}")

    podiums = 0
    for cup, end in enumerate(ends, start=1):
        podium = os.path.join(out, f"podium-{cup}.json")
        after = os.path.join(out, f"end-{cup}.json")
        if not os.path.exists(podium) or not os.path.exists(after):
            failures.append(f"cup {cup}: the measured run stopped before its end")
            break
        problem = podium_problem(read_json(podium))
        if problem:
            failures.append(f"cup {cup}: no podium before the restart: {problem}")
        else:
            podiums += 1
        state = read_json(after)
        if state["frame"] != end or state["screen"] != "wcmainmenu":
            failures.append(f"cup {cup}: ended on frame {state['frame']} ({state['screen']}) "
                            f"instead of frame {end}: the run is not repeatable")
    lengths = [b - a for a, b in zip([0] + ends, ends)]
    print(f"podiums: {podiums} of {len(ends)} cups; frames per cup: {min(lengths)} to "
          f"{max(lengths)}")

    if peaks:
        print("peak memory (MiB) by cup: " + ", ".join(
            f"{i}: {p / 1024:.1f}" for i, p in enumerate(peaks, start=1)
            if i in (1, 2, REFERENCE_CUP, len(peaks)) or i % 25 == 0))
    if len(peaks) > REFERENCE_CUP:
        reference, last = peaks[REFERENCE_CUP - 1], peaks[-1]
        growth = (last - reference) / reference
        print(f"last cup against cup {REFERENCE_CUP}: {growth * 100:+.1f} %")
        if abs(growth) > MEMORY_TOLERANCE:
            failures.append(f"peak memory of the last cup is {last / 1024:.1f} MiB, cup "
                            f"{REFERENCE_CUP} had {reference / 1024:.1f} MiB ({growth * 100:+.1f} %)")
    else:
        print(f"memory growth not judged: fewer than {REFERENCE_CUP + 1} cups")
    return report(failures)


def report(failures):
    for f in failures:
        print("FAIL: " + f)
    print("soak passed" if not failures else f"soak failed: {len(failures)} problem(s)")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
