#!/bin/sh
# F11 makes the window fill the desktop, the picture scaled with its aspect
# kept and cyan bands beside it, presses mapped through the scaling; F11 again
# gives the 1000 x 1000 window back. F11 types nothing: the number entry
# still reads only the digits typed, Backspace taking one back.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1600x1200
# Full screen is the window manager's to give.
start_window_manager

# wait_geometry SIZE: the window reaches that size, within 10 s.
wait_geometry() {
    for _ in $(seq 200); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.05; done
    fail "window is $(geometry), expected $1"
}

start_program "$BINARY"
wait_geometry 1000x1000
xdotool key F11
wait_geometry 1600x1200
sleep 0.3
# The 1200 x 1200 picture at x 200-1399; the bands beside it are cyan.
xdotool mousemove --window "$WINDOW" 680 372
all_cyan() { [ "$(count_other "#$CYAN" "$@")" -eq 0 ]; }
until_seen "the left band is not all cyan" all_cyan 0 0 200 1200
until_seen "the right band is not all cyan" all_cyan 1400 0 200 1200
until_seen "the title is not drawn scaled into the picture" inked "$DARKGRAY" 610 240 300 50 150
start_lit() { ! pixel_is 680 336 "$CYAN"; }
until_seen "+ Start is not lit under the pointer through the scaling" start_lit
# "+ Start", then the drawing on N points.
click_in 680 372
click_in 440 432 0.5
xdotool key F11
wait_geometry 1000x1000
# 9 taken back with Backspace, then 5; Tab adds nothing.
xdotool type 9
xdotool key BackSpace
xdotool type 5
xdotool key Tab Return
until_seen "the number field is still shown: F11 or the typing went wrong" all_cyan 480 600 40 24
until_seen "no placement prompt after 5 and Enter" inked "$DARKGRAY" 350 800 300 24 100
xdotool key F11
wait_geometry 1600x1200
xdotool key F11
wait_geometry 1000x1000
for p in 1 2 3 4 5; do click_in $((100 * p + 100)) 300 0.2; done
click_in 500 500 3
click_in 10 10
click_in 120 885
click_in 400 540 0
expect_exit 0
echo "full screen test passed"
