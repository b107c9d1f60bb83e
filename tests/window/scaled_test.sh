#!/bin/sh
# On a desktop smaller than the drawing area the window opens scaled down to
# fit, and pointer positions map back to the 1000 x 1000 drawing area. The
# desktop has 16-bit colour, so the window's pixels are converted to its
# surface's format: the colours come out as near as 16 bits hold them.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 800x600 16
start_program "$BINARY"
geometry=$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 600x600 ] || fail "window is $geometry on an 800x600 desktop, expected 600x600"
# "+ Start" at (400, 310) of the drawing area is at (240, 186) of the window.
SHOT=shot
# The title's dark grey (2F4F4F) as 16 bits hold it, read back as 294C4A.
title_drawn() { [ "$(count "#294C4A" 204 122 150 20)" -gt 50 ]; }
until_seen "the title is not the 16-bit colour nearest dark grey" title_drawn
# The page may be drawn over a few frames, a band of rows each.
until_seen "+ Start frame not dark before the pointer comes" pixel_is 240 168 "$CYAN"
xdotool mousemove 240 186
# The one-pixel frame, scaled smoothly, shows as a darker blend of cyan.
lit() { [ "$(pixel "$1" "$2")" != "$CYAN" ]; }
until_seen "+ Start frame not lit through the scaled pointer" lit 240 168
# Its bottom and right edges too, the last row and column of what the
# frame's change wrote.
until_seen "the bottom of + Start's frame is not lit" lit 240 207
until_seen "the right side of + Start's frame is not lit" lit 330 188
click_at 240 186
chooser_shown() { [ "$(count_other "#$CYAN" 60 120 204 13)" -gt 50 ]; }
until_seen "chooser not reached by a scaled click" chooser_shown
click_at 72 531
click_at 240 324
expect_exit 0
echo "scaled window test passed"
