#!/usr/bin/env python3
"""The cost-of-play table: medians of the rounds that bench/cost_of_play.sh measured, each beside
its goal and its ratio to the goal (at most 1 is within the goal).

    cost_of_play_table.py RESULTS SECONDS ROUNDS [GL_PITCH_MS]

RESULTS holds lines "ROUND SIZE KIND key=value"."""
import statistics
import sys
from collections import defaultdict

# Goals by figure and window size; None: reported without a goal.
GOALS = {
    ("ms_per_present_mp", "software"): {"*": 0.40},
    ("ms_per_present_mp", "two-cores"): {"*": 0.60},
    ("first_picture_ms", "software"): {"*": 40},
    ("rss_mib", "software"): {"1280x720": 40, "1920x1080": 48},
}
ROWS = [
    ("ms_per_present_mp", "software", "game + X CPU per present per MP, software (ms)"),
    ("ms_per_present_mp", "two-cores", "  the same on 2 cores (ms)"),
    ("ms_per_present_mp", "chosen", "  the same with the renderer the game chose (ms)"),
    ("game_cpu", "software", "game CPU (s/s)"),
    ("x_cpu", "software", "X server CPU (s/s)"),
    ("presents", "software", "frames presented (per s)"),
    ("shown_share", "software", "share of the window sent per present"),
    ("first_picture_ms", "software", "exec to first picture (ms)"),
    ("first_picture_ms", "chosen", "  the same with the renderer the game chose (ms)"),
    ("blank_presents", "software", "blank presents before it"),
    ("rss_mib", "software", "peak resident memory (MiB)"),
    ("rss_mib", "chosen", "  the same with the renderer the game chose (MiB)"),
]


def main():
    path, seconds, rounds = sys.argv[1], sys.argv[2], sys.argv[3]
    gl = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] else None
    values = defaultdict(list)
    texts = defaultdict(set)
    sizes = []
    with open(path) as f:
        for line in f:
            _, size, kind, pair = line.split(maxsplit=3)
            key, value = pair.strip().split("=", 1)
            if size not in sizes:
                sizes.append(size)
            try:
                values[(key, kind, size)].append(float(value))
            except ValueError:
                texts[(key, kind, size)].add(value)

    width = 52
    print(f"== cost of play: medians of {rounds} rounds of {seconds} s of a match by the built-in "
          "player, in a window under Xvfb; (ratio to the goal)")
    print("".ljust(width) + "".join(s.rjust(20) for s in sizes) + "goal".rjust(14))
    for key, kind, label in ROWS:
        goals = GOALS.get((key, kind), {})
        cells = []
        for size in sizes:
            v = values.get((key, kind, size))
            if not v:
                cells.append("-".rjust(20))
                continue
            m = statistics.median(v)
            goal = goals.get(size, goals.get("*"))
            cell = f"{m:.3g}" + (f" ({m / goal:.2f})" if goal else "")
            cells.append(cell.rjust(20))
        goal_text = "/".join(f"{g:g}" for g in dict.fromkeys(goals.values())) if goals else ""
        print(label.ljust(width) + "".join(cells) + goal_text.rjust(14))
    chosen = "".join(
        ",".join(sorted(texts.get(("renderer", "chosen", s), {"-"}))).rjust(20) for s in sizes)
    print("renderer the game chose".ljust(width) + chosen)
    left = [s for s in sizes if min(values.get(("still_on_pitch", "software", s), [1])) < 1]
    if left:
        print("  (a match ended early at " + ", ".join(left) + ")")
    if gl is not None:
        print("OpenGL pitch frame at 1920x1080, benchmark (ms)".ljust(width) +
              f"{gl:.3g} ({gl / 4:.2f})".rjust(20 * len(sizes)) + "4".rjust(14))
    else:
        print("OpenGL pitch frame at 1920x1080: no OpenGL here")


if __name__ == "__main__":
    main()
