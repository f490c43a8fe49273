#!/usr/bin/env bash
# Takes a screenshot of Virelda in play: starts the game on a private Xvfb display, opens a
# shipped level through "Neues Spiel" and its file dialog, plays the first presses of the
# level's solution (found by virelda-levelcheck) with real key presses, and captures the
# main window.
#
#   tools/screenshot.sh [build folder]       (default: build)
#
#   LEVEL=Level10.lev  the shipped level to play
#   PRESSES=150        how many presses of its solution to play before the picture
#   OUT=docs/screenshot.png
#
# Needs xvfb, xdotool and imagemagick (scripts/packages.txt) and a build of the game.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd || echo "${1:-$root/build}")
level=${LEVEL:-Level10.lev}
presses=${PRESSES:-150}
out=${OUT:-$root/docs/screenshot.png}

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (scripts/packages.txt)" >&2; exit 2; }
done
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" >/dev/null
fi
cmake --build "$build" --target virelda virelda-levelcheck virelda_levels >/dev/null

game=$build/bin/virelda
levelfile=$build/bin/levels/$level
[ -f "$levelfile" ] || { echo "screenshot.sh: no level $levelfile" >&2; exit 2; }
solution=$("$build/bin/virelda-levelcheck" --solution "$levelfile" | sed -n '2{s/^ *//;p}')
[ -n "$solution" ] || { echo "screenshot.sh: no solution for $level" >&2; exit 1; }

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

xvfb_pid=
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true # the display is free again when this returns
    fi
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done
kill -0 "$xvfb_pid" 2>/dev/null || { echo "screenshot.sh: Xvfb did not start on :$display" >&2; exit 1; }

"$game" >/dev/null 2>&1 &
game_pid=$!

# True while a window with this caption is visible. (A search can fail when a window vanishes
# in the middle of it; then it is asked again.)
visible() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}
# Waits up to 20 s for a visible window with exactly this caption and prints its id.
window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "screenshot.sh: no window \"$1\"" >&2
    return 1
}

main=$(window 'Virelda')

# Neues Spiel: the head at 36, 328 (32 x 32), then the level's path into the file dialog.
xdotool mousemove --window "$main" 52 344 click 1
dialog=$(window 'Level laden')
xdotool windowfocus --sync "$dialog" key ctrl+a type "$levelfile"
xdotool key Return

# The level-time window shows for two seconds.
for _ in $(seq 50); do visible 'Info' && break; sleep 0.1; done
while visible 'Info'; do sleep 0.1; done

for ((i = 0; i < presses && i < ${#solution}; i++)); do
    case ${solution:i:1} in
    L) key=Left ;;
    R) key=Right ;;
    U) key=Up ;;
    D) key=Down ;;
    B) key=b ;;
    _) key=space ;;
    *) continue ;;
    esac
    xdotool key --window "$main" "$key"
    sleep 0.15
    [ "$key" = b ] && sleep 2.5 # the explosion takes keys only once it is over
    # A sign's hint is read and closed.
    if visible 'Hinweis'; then
        xdotool windowfocus --sync "$(window 'Hinweis')" key Return 2>/dev/null || true
        while visible 'Hinweis'; do sleep 0.1; done
    fi
done
sleep 0.5

mkdir -p "$(dirname "$out")"
import -window "$main" "$out"
convert "$out" -strip "$out" # no time stamps in the file
echo "screenshot.sh: $out ($level after $i presses)"

# Spiel beenden: the blades at 400, 328.
xdotool mousemove --window "$main" 416 344 click 1
for _ in $(seq 30); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        wait "$game_pid" 2>/dev/null || true
        game_pid=
        break
    fi
    sleep 0.1
done
