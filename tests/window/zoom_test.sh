#!/bin/sh
# The explorer's picture zoomed in the real window: the wheel magnifies it
# around the pointer, each view drawn at once as dense as the whole; a drag
# pans it; 0 goes back to the whole, drawn too.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1100x1100
start_program "$BINARY"
menu_shown() { inked "$DARKGRAY" 350 525 80 24 50; }
# The explorer's picture: 10-709 across and down.
picture_ink() { count "#$DARKGRAY" 10 10 700 700; }
dense() { [ "$(picture_ink)" -gt 20000 ]; }
# The disc of the triangle's top, page pixel 500, 100.
top_disc() { inked FFFFFF 355 75 10 10 10; }
whole() { dense && top_disc; }

until_seen "no menu" menu_shown
key e
until_seen "E did not open the explorer on its triangle, drawn" whole
# The triangle's lower left corner, page pixel 154, 700, is at 117, 500.
xdotool mousemove --window "$WINDOW" 117 500
sleep 0.1
xdotool click --window "$WINDOW" 4
until_seen "a turn of the wheel did not draw the view" dense
top_disc && fail "the view is not magnified"
xdotool click --window "$WINDOW" --repeat 3 --delay 150 4
until_seen "the wheel did not go on" dense
# Dragged 200 pixels left, the corner goes with it, off the picture.
corner_disc() { inked FFFFFF 105 480 50 40 10; }
until_seen "the corner's disc is not under the pointer" corner_disc
xdotool mousemove --window "$WINDOW" 300 400 mousedown 1
for x in 250 200 150 100; do xdotool mousemove --window "$WINDOW" "$x" 400; sleep 0.1; done
xdotool mouseup 1
corner_gone() { ! corner_disc && dense; }
until_seen "a drag did not pan the picture" corner_gone
key 0
until_seen "0 did not show the whole again, drawn" whole
key Escape
until_seen "Escape did not leave the explorer" menu_shown
echo "zoom test passed"
