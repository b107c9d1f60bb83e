#!/bin/sh
# Pausing and stepping a build-up in the real window, by the keys the window
# hands the run: Space stops the counter, the right arrow draws each step's
# jump over the picture, the left arrow takes one back, Space goes on to the
# end with no mark left, and a press leaves.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1100x1100
start_program "$BINARY"
xdotool mousemove 1090 1090

# The steps' marks, in the keyboard cursor's colour (no cursor is shown here).
marks() { count "#DB7093" 0 0 1000 1000; }
counter() { convert "$WORK/shot.png" -crop 200x24+100+50 -depth 8 rgb:- | md5sum; }
# Checks on the window's last shot, for until_seen.
marked() { [ "$(marks)" -gt 30 ]; }
other_marks() { [ "$(marks)" -ne "$1" ]; }
# The counter no longer moves between two shots: the build-up has ended.
finished() {
    now=$(counter)
    [ "$now" = "$(cat "$WORK/counter" 2>/dev/null)" ] && return 0
    echo "$now" >"$WORK/counter"
    sleep 0.3
    return 1
}

until_seen "no menu" inked "$DARKGRAY" 350 525 80 24 50
key Down Return
until_seen "no chooser" inked "$DARKGRAY" 100 870 80 21 30
key Down Down Down space
until_seen "no starting-point prompt" inked "$DARKGRAY" 370 900 200 24 100
key Return
key space
sleep 0.5
shot_window
before=$(counter)
sleep 0.5
shot_window
[ "$(counter)" = "$before" ] || fail "Space did not stop the counter"
[ "$(marks)" -eq 0 ] || fail "marks before any step"
key Right
sleep 0.2
key Right
sleep 0.2
key Right
until_seen "no step drawn over the picture" marked
[ "$(counter)" != "$before" ] || fail "the counter did not count the steps"
three=$(marks)
key Left
until_seen "the left arrow took no step back" other_marks "$three"
key space
sleep 2.5
until_seen "the build-up did not finish" finished
[ "$(marks)" -eq 0 ] || fail "marks left on the finished picture"
click_in 500 500
until_seen "a press did not leave the finished drawing" inked "$DARKGRAY" 100 870 80 21 30
echo "stepping test passed"
