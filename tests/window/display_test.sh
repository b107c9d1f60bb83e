#!/bin/sh
# Losing the display is a failure: the X connection killed from outside
# (what xkill does) at the menu, the X server ended during a build-up and at
# the menu, each print one line and end with status 1. An X error about a
# window that is not the program's (a drag from a source that has gone) is
# ignored: the program goes on and "+ Quit" still ends it with status 0.
BINARY=$1
DATA_DIR=$2
SEND_DROP=$4
. "$(dirname "$0")/lib.sh"
LOST="chaos-game: lost the connection to the display"

start_display
start_program "$BINARY"
xdotool windowkill "$WINDOW"
expect_exit 1 "$LOST"
echo "connection killed at the menu: status 1, one line"

# The chooser's "<- Back".
chooser_shown() { inked "$DARKGRAY" 100 870 80 21 30; }
start_program "$BINARY"
"$SEND_DROP" "$WINDOW"
sleep 0.5
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "a drag from a dead window ended the program: $(cat "$WORK/program.out")"
# Taken for a close, it would end the program at the next press, quietly.
click_at 400 310
until_seen "after a drag from a dead window, + Start did not open the chooser" chooser_shown
click_at 120 885
click_at 400 540 0
expect_exit 0
echo "a drag from a dead window: ignored, and + Quit ends the program"

start_program "$BINARY"
click_at 400 310
click_at 200 510
click_at 500 500 0.8
stop_display
expect_exit 1 "$LOST"
echo "X server ended during a build-up: status 1, one line"

start_display
start_program "$BINARY"
stop_display
expect_exit 1 "$LOST"
echo "X server ended at the menu: status 1, one line"
echo "display test passed"
