#!/bin/sh
# The keyboard alone in the real window: Tab and the arrows light the menu's
# buttons, Enter opens the lit one, Escape leaves the chooser, Shift+Tab goes
# round to "<- Back"; in a drawing the arrows move the cursor and Enter starts
# the game there; Enter leaves the finished drawing.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1100x1100
start_program "$BINARY"
# The pointer far from every button, so that only the keys light one.
xdotool mousemove 1090 1090

lit() { [ "$(pixel "$1" "$2")" = "$DARKGRAY" ]; }
unlit() { [ "$(pixel "$1" "$2")" = "$CYAN" ]; }
menu_shown() { inked "$DARKGRAY" 350 525 80 24 50 && ! inked "$DARKGRAY" 100 870 80 21 0; }
chooser_shown() { inked "$DARKGRAY" 100 870 80 21 30; }

until_seen "no menu" menu_shown
key Tab Tab
until_seen "Tab, Tab did not light + What is this?!" lit 550 387
unlit 550 312 || fail "+ Start still lit after the second Tab"
key Up Return
until_seen "Up and Enter did not open the chooser from + Start" chooser_shown
key Escape
until_seen "Escape did not go back to the menu" menu_shown
key Down Return
until_seen "Down and Enter did not open the chooser" chooser_shown
# Square 1, the fourth button down the first column, then five steps right.
key Down Down Down space
until_seen "no starting-point prompt" inked "$DARKGRAY" 370 900 200 24 100
key Right Right Right Right Right
until_seen "no cursor 50 pixels right of the button's middle" inked DB7093 306 511 15 9 15
key Return
until_seen "the starting point's disc is not where the cursor was" inked FFFFFF 305 510 11 11 20
until_seen "the drawing does not finish" inked "$DARKGRAY" 100 50 200 24 100
# Enter leaves the finished drawing; the pointer rests on Square 1, the third
# button: three back is the last, "<- Back".
key Return
until_seen "Enter did not leave the finished drawing" chooser_shown
key shift+Tab shift+Tab shift+Tab Return
until_seen "Shift+Tab three times and Enter did not reach <- Back" menu_shown
# From no button, up is the last: "+ Quit". Its key is not let go: the window
# has gone by then.
key Up
until_seen "Up did not light + Quit" lit 550 537
xdotool keydown --window "$WINDOW" Return
expect_exit 0
echo "keyboard test passed"
