#!/bin/sh
# What a person sees: a run building up over about two seconds, text with
# smooth edges, and a maximised window that keeps the picture square, with
# presses in the bands around it outside the drawing area.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1280x1024
start_program "$BINARY"

SHOT=shot
# Smooth text: the title's edges shade between dark grey and cyan.
title_shaded() {
    edges=$(($(count_other "#$CYAN" 330 190 300 50) - $(count "#$DARKGRAY" 330 190 300 50)))
    [ "$edges" -gt 100 ]
}
until_seen "the title has fewer than 100 shaded edge pixels" title_shaded

click_at 400 310
click_at 200 510
# The first shot with points drawn (0.9 s into the run on an idle machine)
# holds less than four fifths of what the run ends with.
click_at 500 500 0.9
drawn_early() { early=$(count "#$DARKGRAY" 160 160 680 680); [ "$early" -gt 2000 ]; }
until_seen "nothing drawn 10 s into the run" drawn_early
sleep 2
built_up() { late=$(count "#$DARKGRAY" 160 160 680 680); [ "$((early * 10))" -lt "$((late * 8))" ]; }
until_seen "the run did not build up: $early pixels early, fewer than a quarter more later" built_up

# Maximised: the square stays square, centred, with cyan bands at the sides.
xdotool windowsize "$WINDOW" 1280 1024
# The right band first: before the window grows, that is the desktop's.
until_seen "right band" pixel_is 1220 500 "$CYAN"
until_seen "left band" pixel_is 60 500 "$CYAN"
# Vertex A at (150, 150) of the drawing area, scaled by 1.024 from x = 128.
marker_a() { [ "$(count "#FFFFFF" 278 150 8 8)" -gt 10 ]; }
until_seen "disc marker A not where a square picture puts it" marker_a
# A press in a band is outside the drawing area: the finished run stays.
click_at 60 500
shot
[ "$(count_other "#$CYAN" 300 200 600 600)" -gt 20000 ] || fail "a press in the band left the drawing"
click_at 640 500
chooser_shown() { [ "$(count_other "#$CYAN" 230 200 400 30)" -gt 100 ]; }
until_seen "chooser not shown after a press on the picture" chooser_shown
echo "look window test passed"
