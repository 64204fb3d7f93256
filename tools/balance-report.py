#!/usr/bin/env python3
"""Balance figures from the autoplay bot's per-level tables.

    tools/balance-report.py report-seed1.csv report-seed2.csv report-seed3.csv

Each CSV is what `icerub --headless --autoplay --report FILE.csv` writes (level, seconds, gold,
glove, items_used). The hit points and glove powers come from assets/data (or --data DIR), so run
it against the tables the bot played. It prints, per seed, the figures the top README's "Autoplay"
section quotes, over all seeds the two tables of assets/data/README.md's "Balance" section, and
the seconds of each level of the first band by seed (the table the casual profile is held to; its
runs may stop there, with --until 15).
"""

import argparse
import csv
import json
import statistics
import sys
from pathlib import Path

BAND_LEVELS = 15
FEVER_FROM_LEVEL = 4  # the fever's tutorial is shown at level 4; before it the bot only rubs
GLOVE_NAMES = ["basic", "star", "Santa", "witch", "iron", "golden", "lightning", "mystery", "snack", "unicorn"]


def load_rows(path):
    try:
        with open(path, newline="") as f:
            rows = [
                {
                    "level": int(r["level"]),
                    "seconds": float(r["seconds"]),
                    "gold": int(r["gold"]),
                    "glove": int(r["glove"]),
                    "items": int(r["items_used"]),
                }
                for r in csv.DictReader(f)
            ]
    except OSError as e:
        sys.exit(f"{path}: {e.strerror}; write it with icerub --headless --autoplay --report {path}")
    except (KeyError, ValueError, TypeError) as e:
        sys.exit(f"{path}: not an autoplay table ({e}); its header is level,seconds,gold,glove,items_used")
    if not rows:
        sys.exit(f"{path}: no levels in the table; was the run cut short?")
    return rows


def load_json(folder, name):
    path = folder / name
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"{path}: {e}; pass --data with the folder of the tables the bot played")


def percentile(values, p):
    """Linear interpolation between the closest ranks, as a spreadsheet's PERCENTILE does."""
    ordered = sorted(values)
    if len(ordered) == 1:
        return ordered[0]
    k = (len(ordered) - 1) * p
    low = int(k)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (k - low)


def group_key(row):
    """Levels grouped by the glove in use at the clear; the basic glove's levels before fever apart."""
    if row["glove"] == 0 and row["level"] < FEVER_FROM_LEVEL:
        return (0, False)
    return (row["glove"], True)


def group_label(key):
    glove, fever = key
    name = GLOVE_NAMES[glove] if glove < len(GLOVE_NAMES) else f"glove {glove}"
    if glove == 0:
        return name + (" (fever)" if fever else " (no fever)")
    return name


def seed_summary(name, rows):
    seconds = [r["seconds"] for r in rows]
    bands = {}
    for r in rows:
        bands.setdefault((r["level"] - 1) // BAND_LEVELS, []).append(r["seconds"])
    first = {}
    for r in rows:
        first.setdefault(r["glove"], r["level"])
    print(f"{name}: {len(rows)} levels, {sum(seconds):.0f} s = {sum(seconds) / 60:.1f} min")
    print(
        f"  level seconds min / median / max: {min(seconds):.1f} / {statistics.median(seconds):.1f} / {max(seconds):.1f}"
    )
    print("  band medians: " + ", ".join(f"{statistics.median(bands[b]):.0f}" for b in sorted(bands)))
    print("  first level cleared with glove: " + ", ".join(f"{g}: {first[g]}" for g in sorted(first)))
    print(f"  gold peak: {max(r['gold'] for r in rows)}")
    slow = [f"{r['level']} ({r['seconds']:.0f} s)" for r in rows if r["seconds"] >= 120]
    quick = [f"{r['level']} ({r['seconds']:.1f} s)" for r in rows if r["seconds"] < 10]
    print("  levels of 120 s or more: " + (", ".join(slow) or "none"))
    print("  levels under 10 s: " + (", ".join(quick) or "none"))


def glove_tables(runs, hp, power):
    groups = {}
    for rows in runs:
        for r in rows:
            groups.setdefault(group_key(r), []).append(r)
    print()
    print("| levels | glove | power | bot's rate (power x per s) | damage per s | x previous | seconds p10, median, p90 | levels |")
    print("|---|---|---|---|---|---|---|---|")
    previous = None
    for key in sorted(groups, key=lambda k: (k[0], k[1])):
        rows = groups[key]
        levels = [r["level"] for r in rows]
        p = power[key[0]]
        # Summed over the levels, so a long level weighs by its length, as it does for the player.
        rate = sum(hp[r["level"] - 1] for r in rows) / p / sum(r["seconds"] for r in rows)
        s = [r["seconds"] for r in rows]
        gain = f"{rate * p / previous:.2f}" if previous else "-"
        previous = rate * p
        print(
            f"| {min(levels)}..{max(levels)} | {group_label(key)} | {p} | {rate:.0f} | {rate * p:.0f} | {gain} | "
            f"{percentile(s, 0.1):.0f}, {statistics.median(s):.0f}, {percentile(s, 0.9):.0f} | {len(rows)} |"
        )


def first_band_table(paths, runs):
    """Seconds per level of the first band, a column per table and the slowest of them."""
    names = [Path(p).stem for p in paths]
    print()
    print("| level | " + " | ".join(names) + " | slowest |")
    print("|---" * (len(names) + 2) + "|")
    for level in range(1, BAND_LEVELS + 1):
        seconds = [next((r["seconds"] for r in rows if r["level"] == level), None) for rows in runs]
        known = [s for s in seconds if s is not None]
        if not known:
            break
        cells = [f"{s:.1f}" if s is not None else "-" for s in seconds]
        print(f"| {level} | " + " | ".join(cells) + f" | {max(known):.1f} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", nargs="+", help="the bot's --report tables, one per seed")
    parser.add_argument("--data", type=Path, default=Path(__file__).resolve().parent.parent / "assets" / "data")
    args = parser.parse_args()
    hp = load_json(args.data, "levels.json")["hp"]
    power = [g["power"] for g in load_json(args.data, "gloves.json")["gloves"]]
    runs = [load_rows(path) for path in args.csv]
    for path, rows in zip(args.csv, runs):
        seed_summary(path, rows)
    totals = [sum(r["seconds"] for r in rows) / 60 for rows in runs]
    print(f"\ntotal minutes: {', '.join(f'{t:.1f}' for t in totals)}")
    glove_tables(runs, hp, power)
    first_band_table(args.csv, runs)


if __name__ == "__main__":
    main()
