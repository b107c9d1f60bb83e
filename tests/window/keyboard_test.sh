#!/bin/sh
# The keyboard alone in the real window: Tab and the arrows light the menu's
# buttons, Enter opens the lit one, Escape leaves the chooser, Shift+Tab
# goes round to "<- Back"; in a drawing the arrows move the cursor and Enter starts
# the game there; Enter leaves the finished drawing.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1100x1100
start_program "$BINARY"
# The pointer far from every button, so that only the keys light one.
xdotool mousemove 1090 1090
sleep 0.3

# wait_lit X Y: the frame at (X, Y) is lit.
wait_lit() {
    for _ in $(seq 40); do shot_window; [ "$(pixel "$1" "$2")" = "$DARKGRAY" ] && return 0; sleep 0.05; done
    fail "no lit frame at $1,$2"
}

xdotool key --window "$WINDOW" Tab Tab
wait_lit 550 387
[ "$(pixel 550 312)" = "$CYAN" ] || fail "+ Start still lit after the second Tab"
xdotool key --window "$WINDOW" Up Return
sleep 0.4
shot_window
[ "$(count "#$DARKGRAY" 100 870 80 21)" -gt 30 ] || fail "Enter on + Start did not open the chooser"
xdotool key --window "$WINDOW" Escape
sleep 0.4
shot_window
[ "$(count "#$DARKGRAY" 350 525 80 24)" -gt 50 ] || fail "Escape did not go back to the menu"
xdotool key --window "$WINDOW" Down Return
sleep 0.4
# Square 1, from the fourth button down of the first column.
xdotool key --window "$WINDOW" Down Down Down space
sleep 0.4
xdotool key --window "$WINDOW" Right Right Right Right Right
sleep 0.3
shot_window
[ "$(pixel 313 515)" = DB7093 ] || fail "no cursor 50 pixels right of the button's middle"
xdotool key --window "$WINDOW" Return
sleep 0.2
shot_window
[ "$(count "#FFFFFF" 305 510 11 11)" -gt 20 ] || fail "the starting point's disc is not where the cursor was"
# Enter, once the picture is finished, leaves it.
sleep 3
xdotool key --window "$WINDOW" Return
sleep 0.4
# The pointer rests on Square 1, the third button: three back is the last.
xdotool key --window "$WINDOW" shift+Tab shift+Tab shift+Tab Return
sleep 0.4
shot_window
[ "$(count "#$DARKGRAY" 350 525 80 24)" -gt 50 ] || fail "Shift+Tab and Enter did not reach <- Back"
# From no button, up is the last: "+ Quit".
# From no button, up is the last: "+ Quit". Its key is not let go: the
# window has gone by then.
xdotool key --window "$WINDOW" Up
xdotool keydown --window "$WINDOW" Return
expect_exit 0
echo "keyboard test passed"
