#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the game as a player's desktop sees it, under a private Xvfb:
#   - launch until the title window is mapped (median of several warm starts), and the CPU
#     time the game has spent once the title is on the screen, painted (which other work on
#     the machine disturbs far less than the wall-clock time),
#   - peak resident memory after a minute of key presses in Level13, and at the end of that
#     minute the memory in play: resident, proportional (PSS) and private dirty, the last being
#     what the game itself costs beyond the pages it shares with every Qt program,
#   - CPU while a level waits for keys with its clock running,
#   - CPU spent during one transporter trip,
# and, beside them, the same launch and memory of the floor under them (QtFloor.cpp, if it was
# built): a bare Qt window with one label and Qt's own German file dialog, its memory measured
# once a level has been chosen in that dialog.
# Prints one JSON object.
#
#   bench/probe.sh [build folder]    (default: build-bench)
#   STARTS=15  PLAY_SECONDS=60  IDLE_SECONDS=20
set -eEuo pipefail
# Every step names itself, so that a probe that fails says where.
step="the set-up"
trap 'echo "probe.sh: $step failed (line $LINENO: $BASH_COMMAND)" >&2' ERR

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
game=$build/bin/virelda
floor=$build/bin/virelda_bench_floor
starts=${STARTS:-15}
play_seconds=${PLAY_SECONDS:-60}
idle_seconds=${IDLE_SECONDS:-20}
[ -x "$game" ] || { echo "probe.sh: no game at $game" >&2; exit 2; }
# The pages of a program just built wait in the page cache to be written to disk, and until
# they are the kernel counts every page of it that is mapped as the program's private dirty
# memory. (What made the game's figure move with the load was its heap: README, Performance.)
sync "$game" "$build"/bin/virelda_bench_floor 2>/dev/null || sync

# Records of their own: the player's records file neither grows by the probe's games nor
# changes what the game holds while it plays.
data=$(mktemp -d)
export XDG_DATA_HOME=$data

. "$root/tools/drive.sh"
xev_pid=
cleanup() {
    [ -n "$xev_pid" ] && kill "$xev_pid" 2>/dev/null || true
    stop_all
    rm -rf "$data"
}
trap cleanup EXIT
start_display

# CPU time of each thread of a process in nanoseconds, from the scheduler's own count, one
# "thread time" a line; cpu_between adds up what each thread spent between two such lists
# (a thread that ended in between is missed, a new one counts from its start).
thread_cpu() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(awk '{print $1}' "$task/schedstat" 2>/dev/null || echo 0)"
    done
}
cpu_between() { awk 'NR == FNR {before[$1] = $2; next} {sum += $2 - before[$1]} END {print sum}' <(echo "$1") <(echo "$2"); }
now_ns() { date +%s%N; }

# Resident, proportional and private dirty memory of a process in MiB, as "rss pss private".
memory_in_use() {
    awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_Dirty:/ {d = $2}
         END {printf "%.2f %.2f %.2f", r / 1024, p / 1024, d / 1024}' "/proc/$1/smaps_rollup"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# Launch to the first map of a window: the root window's MapNotify events, timestamped as
# they arrive. Sets last_map_ms, and last_cpu_ms, the CPU time all its threads have spent half
# a second later, when the window has painted and waits.
launch_once() {
    local program=$1 events t0 t1
    events=$(mktemp)
    (stdbuf -oL xev -root -event substructure | while read -r line; do
        case $line in MapNotify*) now_ns >> "$events" ;; esac
    done) 2>/dev/null &
    xev_pid=$!
    sleep 0.3
    t0=$(now_ns)
    start_game "$program"
    for _ in $(seq 300); do [ -s "$events" ] && break; sleep 0.01; done
    t1=$(head -n 1 "$events")
    last_map_ms=$(( (t1 - t0) / 1000000 ))
    sleep 0.5 # the title paints, then waits 2.7 s doing nothing
    last_cpu_ms=$(( $(cpu_between "" "$(thread_cpu "$game_pid")") / 1000000 ))
    kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null || true; game_pid=
    pkill -P "$xev_pid" 2>/dev/null || true; kill "$xev_pid" 2>/dev/null || true; wait "$xev_pid" 2>/dev/null || true
    xev_pid=
    rm -f "$events"
}

# The game's starts and the floor's take turns, so that both meet the same machine.
map_times=()
launch_cpu=()
floor_map_times=()
load_before=$(cut -d' ' -f1 /proc/loadavg)
step="the warm-up start of the game"
"$game" >/dev/null 2>&1 & warm=$!   # one start to warm the disk cache
window 'Virelda' >/dev/null 2>&1 || sleep 3
kill "$warm" 2>/dev/null; wait "$warm" 2>/dev/null || true
for start in $(seq "$starts"); do
    step="launch $start of $starts of the game"
    launch_once "$game"
    map_times+=("$last_map_ms")
    launch_cpu+=("$last_cpu_ms")
    if [ -x "$floor" ]; then
        step="launch $start of $starts of the floor"
        launch_once "$floor"
        floor_map_times+=("$last_map_ms")
    fi
done
map_ms=$(printf '%s\n' "${map_times[@]}" | median)
launch_cpu_ms=$(printf '%s\n' "${launch_cpu[@]}" | median)
floor_map_ms=null
[ ${#floor_map_times[@]} -gt 0 ] && floor_map_ms=$(printf '%s\n' "${floor_map_times[@]}" | median)

# The floor's memory once a level has been chosen in its file dialog.
floor_peak_mb=null
floor_memory=(null null null)
if [ -x "$floor" ]; then
    step="the floor's memory with a level chosen"
    start_game "$floor"
    if dialog=$(window 'Level laden'); then
        xdotool windowfocus --sync "$dialog" key ctrl+a type "$build/bin/levels/Level13.lev"
        xdotool key Return
        sleep 1
        floor_peak_mb=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game_pid/status")
        read -r -a floor_memory <<<"$(memory_in_use "$game_pid")"
    fi
    kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null || true; game_pid=
fi

# A minute of play in the largest level, then the peak resident memory.
step="the game's start before play"
start_game "$game"
main=$(pass_startup)
step="New game with Level13"
open_level "$main" "$build/bin/levels/Level13.lev"
step="the minute of play in Level13"
keys=(Left Right Up Down Left Right Up Down b space)
end=$(( $(date +%s) + play_seconds ))
while [ "$(date +%s)" -lt "$end" ]; do
    xdotool key --window "$main" "${keys[RANDOM % ${#keys[@]}]}"
    if visible 'Hinweis'; then
        xdotool windowfocus --sync "$(window 'Hinweis')" key Return 2>/dev/null || true
    fi
    sleep 0.05
done
step="the game's memory after play"
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
play_kb=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
read -r -a play_memory <<<"$(memory_in_use "$game_pid")"

# A level waiting for keys with its clock running.
step="the idle level"
open_level "$main" "$build/bin/levels/Level13.lev"
sleep 1
c0=$(thread_cpu "$game_pid"); t0=$(now_ns)
sleep "$idle_seconds"
c1=$(thread_cpu "$game_pid"); t1=$(now_ns)
idle_percent=$(awk -v c="$(cpu_between "$c0" "$c1")" -v t="$((t1 - t0))" 'BEGIN {printf "%.2f", 100 * c / t}')

# One transporter trip: ten frames of 0.2 s that serve no events.
step="the transporter trip"
open_level "$main" "$root/bench/probe-transporter.lev"
sleep 1
c0=$(thread_cpu "$game_pid"); t0=$(now_ns)
xdotool key --window "$main" Right
sleep 2.5
c1=$(thread_cpu "$game_pid"); t1=$(now_ns)
trip_percent=$(awk -v c="$(cpu_between "$c0" "$c1")" -v t="$((t1 - t0))" 'BEGIN {printf "%.2f", 100 * c / t}')

step="the game's end"
quit_game "$main" || true
load_after=$(cut -d' ' -f1 /proc/loadavg)
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
printf '{"launch_to_title_mapped_ms": %s, "launch_samples_ms": [%s], "floor_launch_samples_ms": [%s], "launch_cpu_ms_title_shown": %s, "peak_resident_mb_after_play": %s, "resident_mb_in_play": %s, "idle_cpu_percent_with_clock": %s, "transporter_trip_cpu_percent": %s, "floor_launch_to_window_mapped_ms": %s, "floor_peak_resident_mb_level_chosen": %s, "pss_mb_in_play": %s, "private_dirty_mb_in_play": %s, "floor_resident_mb_level_chosen": %s, "floor_pss_mb_level_chosen": %s, "floor_private_dirty_mb_level_chosen": %s, "load_average_before": %s, "load_average_after": %s}\n' \
    "$map_ms" "$(IFS=,; echo "${map_times[*]}")" "$(IFS=,; echo "${floor_map_times[*]}")" "$launch_cpu_ms" "$(mb "$peak_kb")" "$(mb "$play_kb")" \
    "$idle_percent" "$trip_percent" "$floor_map_ms" "$floor_peak_mb" "${play_memory[1]:-null}" "${play_memory[2]:-null}" \
    "${floor_memory[0]:-null}" "${floor_memory[1]:-null}" "${floor_memory[2]:-null}" "$load_before" "$load_after"
