#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every measurement of the game in one go, on a release build (make bench builds it):
#   - the Google benchmarks of the rules and of the main window (offscreen),
#   - the level checker on Level13, and on a family of generated stress levels,
#   - the start-up, memory and idle probe under Xvfb (probe.sh), with the floor under the
#     game's figures beside them (QtFloor.cpp),
# and one JSON file with each figure beside its budget. Nothing here fails on a missed
# budget: the figures depend on the machine and on what else runs on it, so they are for
# reading, not for judging in CI.
#
#   bench/run.sh [build folder] [json file]   (defaults: build-bench, <build folder>/bench.json)
#   REPETITIONS=9  CHECKER_RUNS=7  and probe.sh's STARTS, PLAY_SECONDS, IDLE_SECONDS
set -eEuo pipefail
step="the set-up"
trap 'echo "run.sh: $step failed (line $LINENO: $BASH_COMMAND)" >&2' ERR

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
out=${2:-$build/bench.json}
repetitions=${REPETITIONS:-9}
checker_runs=${CHECKER_RUNS:-7}
for program in virelda virelda-levelcheck virelda_bench_game virelda_bench_ui virelda_bench_checker_stress; do
    [ -x "$build/bin/$program" ] || { echo "run.sh: no $program in $build/bin" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step="the benchmarks of the rules"
echo "Benchmarks of the rules ..." >&2
"$build/bin/virelda_bench_game" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/game.json" --benchmark_out_format=json >&2

step="the benchmarks of the main window"
echo "Benchmarks of the main window ..." >&2
QT_QPA_PLATFORM=offscreen "$build/bin/virelda_bench_ui" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_out="$work/ui.json" --benchmark_out_format=json >&2

step="the level checker on Level13"
echo "The level checker on Level13, $checker_runs runs ..." >&2
: >"$work/checker.txt"
for _ in $(seq "$checker_runs"); do
    t0=$(date +%s%N)
    "$build/bin/virelda-levelcheck" "$root/levels/Level13.lev" >"$work/checker-verdict.txt"
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000 ))" >>"$work/checker.txt" # microseconds
done

step="the level checker on its stress levels"
echo "The level checker on its stress levels ..." >&2
"$build/bin/virelda_bench_checker_stress" >"$work/checker-stress.jsonl"

step="the start-up, memory and idle probe"
echo "Start-up, memory and idle probe under Xvfb (a few minutes) ..." >&2
"$root/bench/probe.sh" "$build" >"$work/probe.json"

step="the summary"
python3 "$root/bench/summarize.py" --game "$work/game.json" --ui "$work/ui.json" \
    --checker "$work/checker.txt" --checker-verdict "$work/checker-verdict.txt" --probe "$work/probe.json" \
    --checker-stress "$work/checker-stress.jsonl" \
    --out "$out"
echo "Figures written to $out" >&2
