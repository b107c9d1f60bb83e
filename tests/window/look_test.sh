#!/bin/sh
# What a person sees: a run building up over about two seconds, text with
# smooth edges, and a maximised window that keeps the picture square, with
# presses in the bands around it outside the drawing area.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1280x1024
start_program "$BINARY"

# Smooth text: the title's edges shade between dark grey and cyan.
shot
edges=$(($(count_other "#$CYAN" 330 190 300 50) - $(count "#$DARKGRAY" 330 190 300 50)))
[ "$edges" -gt 100 ] || fail "the title has only $edges shaded edge pixels"

click_at 400 310
click_at 200 510
click_at 500 500 0.9
shot
early=$(count "#$DARKGRAY" 160 160 680 680)
sleep 2
shot
late=$(count "#$DARKGRAY" 160 160 680 680)
[ "$early" -gt 2000 ] || fail "nothing drawn 0.9 s into the run ($early pixels)"
[ "$((early * 10))" -lt "$((late * 8))" ] || fail "the run did not build up: $early pixels early, $late at the end"

# Maximised: the square stays square, centred, with cyan bands at the sides.
xdotool windowsize "$WINDOW" 1280 1024
sleep 0.5
shot
expect_pixel 60 500 "$CYAN" "left band"
expect_pixel 1220 500 "$CYAN" "right band"
# Vertex A at (150, 150) of the drawing area, scaled by 1.024 from x = 128.
[ "$(count "#FFFFFF" 278 150 8 8)" -gt 10 ] || fail "disc marker A not where a square picture puts it"
# A press in a band is outside the drawing area: the finished run stays.
click_at 60 500
shot
[ "$(count_other "#$CYAN" 300 200 600 600)" -gt 20000 ] || fail "a press in the band left the drawing"
click_at 640 500
shot
[ "$(count_other "#$CYAN" 230 200 400 30)" -gt 100 ] || fail "chooser not shown after a press on the picture"
echo "look window test passed"
