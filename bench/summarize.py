#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gathers what bench/run.sh measured into one JSON file, each figure beside its budget,
and prints the same as a table. The budgets are the game's performance goals; a missed one
is reported, and only the gated figures (GATED) fail: this program then ends with status 1.

With --probe alone it judges the probe's figures only, as CI does with the memory figure."""

import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys

# (key, what it measures, unit, budget); probe.sh measures some of them also for the floor
# under the game (QtFloor.cpp), a bare Qt window with one label and Qt's German file dialog.
# A budget is a number, or a rule on the floor measured in the same run: ("x", 1.05) allows
# 1.05 times the floor, ("+", 0.5) the floor plus 0.5.
BUDGETS = [
    ("keydown_model_us", "one arrow key through KeyDown in the model", "us", 10.0),
    ("key_press_until_painted_us", "one key press into the main window until its play area is painted", "us", 1000.0),
    ("load_level13_us", "LoadLevel of Level13 without the level-time window", "us", 1000.0),
    ("levelcheck_level13_s", "the level checker on Level13", "s", 0.1),
    ("levelcheck_stress_worst_s", "the level checker's slowest verdict on its stress levels", "s", 10.0),
    ("levelcheck_stress_worst_total_s", "the level checker's slowest whole search on its stress levels, "
     "the shortest route proven or the 10 s budget spent", "s", None),
    ("levelcheck_stress_peak_mb", "the level checker's peak memory on its stress levels", "MB", 1024.0),
    ("launch_to_title_mapped_ms", "launch until the title window is mapped, under Xvfb", "ms", ("x", 1.05)),
    ("private_dirty_mb_in_play", "private dirty memory a minute into Level13: what the game itself holds", "MiB",
     ("+", 0.5)),
    ("idle_cpu_percent_with_clock", "CPU while a level waits for keys with its clock running", "% of a core", 0.5),
    ("transporter_trip_cpu_percent", "CPU during one transporter trip", "% of its wall time", 5.0),
]


# The figures that fail `make bench` and CI when they miss their budget or were not measured.
# Only a figure whose spread between runs, at any load, lies well inside its budget belongs
# here: private dirty memory moves by a few tens of kB between runs (README, Performance); the
# times move with the load and are only reported.
GATED = ("private_dirty_mb_in_play",)


def budget_of(rule, floor):
    """The budget a rule allows, and the rule as text; None where it needs a floor that is missing."""
    if not isinstance(rule, tuple):
        return rule, None
    kind, amount = rule
    text = f"{amount:g} x floor" if kind == "x" else f"floor + {amount:g}"
    if floor is None:
        return None, text
    return (floor * amount if kind == "x" else floor + amount), text


TO_MICROSECONDS = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def benchmark_medians(path):
    """Median real time of each benchmark in microseconds, from Google Benchmark's JSON."""
    with open(path) as f:
        report = json.load(f)
    medians = {}
    runs = {}
    for entry in report["benchmarks"]:
        name = entry["run_name"]
        value = entry["real_time"] * TO_MICROSECONDS[entry["time_unit"]]
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median":
                medians[name] = value
        else:
            runs.setdefault(name, []).append(value)
    for name, values in runs.items():  # a single repetition reports no aggregates
        medians.setdefault(name, statistics.median(values))
    return medians


def qt_version():
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libqt6core6"], capture_output=True,
                             text=True, check=False)
        return out.stdout.split("+")[0] or None
    except OSError:
        return None


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game")
    parser.add_argument("--ui")
    parser.add_argument("--checker")
    parser.add_argument("--checker-verdict")
    parser.add_argument("--probe", required=True)
    parser.add_argument("--checker-stress")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    game = benchmark_medians(args.game) if args.game else {}
    ui = benchmark_medians(args.ui) if args.ui else {}
    checker_us = []
    if args.checker:
        with open(args.checker) as f:
            checker_us = [int(line) for line in f if line.strip()]
    verdict = None
    if args.checker_verdict:
        with open(args.checker_verdict) as f:
            verdict = f.read().strip()
    with open(args.probe) as f:
        probe = json.load(f)
    stress = []
    if args.checker_stress:
        with open(args.checker_stress) as f:
            stress = [json.loads(line) for line in f if line.strip()]
    # The verdict comes before the proof of the shortest route: a level is decided once a win
    # that fits is found (older runs give only the whole search's time).
    stress_seconds = [s.get("decided_seconds", s["seconds"]) for s in stress if s.get("seconds") is not None]
    stress_total = [s["seconds"] for s in stress if s.get("seconds") is not None]
    stress_unproven = [s["level"] for s in stress if s.get("shortest") is False]
    stress_undecided = [s["level"] for s in stress if s.get("verdict") in (None, "unknown")]
    # Every stress level's verdict is known from how it was built: a different one is a fault.
    stress_wrong = [s["level"] for s in stress
                    if s.get("verdict") not in (None, "unknown") and s.get("expected") not in (None, s["verdict"])]

    figures = {
        "keydown_model_us": game.get("BM_KeyDownArrow"),
        "key_press_until_painted_us": ui.get("BM_KeyPressUntilPainted"),
        "load_level13_us": game.get("BM_LoadLevel13"),
        "levelcheck_level13_s": statistics.median(checker_us) / 1e6 if checker_us else None,
        "levelcheck_stress_worst_s": max(stress_seconds) if stress_seconds else None,
        "levelcheck_stress_worst_total_s": max(stress_total) if stress_total else None,
        "levelcheck_stress_peak_mb": max(s.get("peak_mb", 0) for s in stress) if stress else None,
        "launch_to_title_mapped_ms": probe.get("launch_to_title_mapped_ms"),
        "private_dirty_mb_in_play": probe.get("private_dirty_mb_in_play"),
        "idle_cpu_percent_with_clock": probe.get("idle_cpu_percent_with_clock"),
        "transporter_trip_cpu_percent": probe.get("transporter_trip_cpu_percent"),
    }
    floors = {
        "launch_to_title_mapped_ms": probe.get("floor_launch_to_window_mapped_ms"),
        "private_dirty_mb_in_play": probe.get("floor_private_dirty_mb_level_chosen"),
    }
    budgets = []
    for key, what, unit, rule in BUDGETS:
        value = figures[key]
        budget, rule_text = budget_of(rule, floors.get(key))
        row = {
            "name": key,
            "what": what,
            "median": None if value is None else round(value, 3),
            "budget": None if budget is None else round(budget, 3),
            "unit": unit,
            "within_budget": None if value is None or budget is None else value <= budget,
        }
        if rule_text:
            row["budget_rule"] = rule_text
        if floors.get(key) is not None:
            row["qt_floor"] = floors[key]
        if key == "levelcheck_stress_worst_s" and stress_undecided:
            row["within_budget"] = False  # a level left undecided misses the budget whatever the time
            row["undecided"] = stress_undecided
        if key == "levelcheck_stress_worst_total_s" and stress_unproven:
            row["shortest_not_proven"] = stress_unproven
        if key == "levelcheck_stress_worst_s" and stress_wrong:
            row["within_budget"] = False
            row["wrong_verdict"] = stress_wrong
        budgets.append(row)
    # Memory that counts the pages shared with Qt and the system libraries: for reading beside
    # the floor, not a budget.
    memory = {
        "peak_resident_mb_after_play": probe.get("peak_resident_mb_after_play"),
        "floor_peak_resident_mb_level_chosen": probe.get("floor_peak_resident_mb_level_chosen"),
        "resident_mb_in_play": probe.get("resident_mb_in_play"),
        "floor_resident_mb_level_chosen": probe.get("floor_resident_mb_level_chosen"),
        "pss_mb_in_play": probe.get("pss_mb_in_play"),
        "floor_pss_mb_level_chosen": probe.get("floor_pss_mb_level_chosen"),
    }

    result = {
        "command": "make bench",
        "measured_at": datetime.datetime.now().astimezone().isoformat(timespec="seconds"),
        "machine": {
            "cpu": cpu_model(),
            "cpus": os.cpu_count(),
            "kernel": platform.release(),
            "qt": qt_version(),
            "load_average_during_probe": [probe.get("load_average_before"), probe.get("load_average_after")],
        },
        "budgets": budgets,
        "more": {
            "benchmarks_us": {**game, **ui},
            "levelcheck_level13_runs_s": [round(us / 1e6, 4) for us in checker_us],
            "levelcheck_level13_verdict": verdict,
            "levelcheck_stress_levels": stress,
            "launch_samples_ms": probe.get("launch_samples_ms"),
            "floor_launch_samples_ms": probe.get("floor_launch_samples_ms"),
            "launch_cpu_ms_title_shown": probe.get("launch_cpu_ms_title_shown"),
        },
        "memory_mb": memory,
    }
    with open(args.out, "w") as f:
        json.dump(result, f, indent=2, ensure_ascii=False)
        f.write("\n")

    print(f"{'what':<30} {'median':>9} {'budget':>8} {'Qt floor':>9}  unit")
    for row in budgets:
        value = "-" if row["median"] is None else f"{row['median']:.3g}"
        budget = "-" if row["budget"] is None else f"{row['budget']:.3g}"
        floor = f"{row['qt_floor']:.3g}" if "qt_floor" in row else ""
        mark = "" if row["within_budget"] is None else ("" if row["within_budget"] else "  (over budget)")
        rule = f"  ({row['budget_rule']})" if "budget_rule" in row else ""
        print(f"{row['name']:<30} {value:>9} {budget:>8} {floor:>9}  {row['unit']}{rule}{mark}")
    for key, value in memory.items():
        print(f"{key:<40} {'-' if value is None else value}  MiB, for information")

    failed = False
    for row in budgets:
        if row["name"] in GATED and row["within_budget"] is not True:
            failed = True
            told = "was not measured" if row["median"] is None else \
                f"is {row['median']:g} {row['unit']}, over its budget of {row['budget']:g} {row['unit']} ({row.get('budget_rule')})"
            print(f"summarize.py: {row['what']} {told}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
