# SPDX-License-Identifier: GPL-3.0-or-later
# Functions to drive Virelda in a real window under a private Xvfb, for scripts that take
# screenshots or measure the game. Source it, then: start_display; start_game BIN; pass_startup;
# open_level FILE; press KEY; ... ; stop_all.
# Needs xvfb, xdotool and imagemagick (scripts/packages.txt).

xvfb_pid=
game_pid=

stop_all() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        game_pid=
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true # the display is free again when this returns
        xvfb_pid=
    fi
}

# A private Xvfb on a display number nobody uses; exports DISPLAY. It keeps running when its
# last client leaves (-noreset): the xdotool that asks whether it is up is such a client, and a
# program that connects while the server resets after it cannot open the display and aborts.
start_display() {
    local display=90
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 50); do
        xdotool getmouselocation >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "drive.sh: Xvfb did not start on $DISPLAY" >&2
    return 1
}

start_game() {
    "$1" >/dev/null 2>&1 &
    game_pid=$!
}

# True while a window with exactly this caption is visible. (A search can fail when a window
# vanishes in the middle of it; then it is asked again.)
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
    echo "drive.sh: no window \"$1\"" >&2
    return 1
}

# The title shows for 2.7 s, then the help window, which Ok closes; prints the main window.
pass_startup() {
    local help
    help=$(window 'Virelda Hilfe') || return 1
    xdotool windowfocus --sync "$help" key Return
    window 'Virelda'
}

# Neues Spiel (the head at 36, 328), the level's path into the file dialog, and the two
# seconds of the level-time window.
open_level() {
    local main=$1 file=$2 dialog
    xdotool mousemove --window "$main" 52 344 click 1
    dialog=$(window 'Level laden') || return 1
    xdotool windowfocus --sync "$dialog" key ctrl+a type "$file"
    xdotool key Return
    for _ in $(seq 50); do visible 'Info' && break; sleep 0.1; done
    while visible 'Info'; do sleep 0.1; done
}

# Spiel beenden (the blades at 400, 328), and the game's end.
quit_game() {
    local main=$1
    xdotool mousemove --window "$main" 416 344 click 1
    for _ in $(seq 30); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid" 2>/dev/null || true
            game_pid=
            return 0
        fi
        sleep 0.1
    done
    return 1
}
