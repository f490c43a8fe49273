#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

. "$root/tools/drive.sh"
trap stop_all EXIT
start_display
start_game "$game"
main=$(pass_startup)
open_level "$main" "$levelfile"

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
    # Keys go to the focused window: after a sign's hint has closed, the main window has to be
    # focused again or the next presses are lost.
    xdotool windowfocus --sync "$main" key "$key" 2>/dev/null || xdotool key --window "$main" "$key"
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

quit_game "$main" || true
