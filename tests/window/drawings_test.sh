#!/bin/sh
# Every kind of drawing end to end in the real window, and the pages around them.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display
start_program "$BINARY"
BLUE=0000FF
SHOT=shot

chooser_drawn() { [ "$(count "#$DARKGRAY" 100 200 340 21)" -gt 100 ]; }
chooser_shown() { until_seen "$1: chooser not shown" chooser_drawn; }
# quick_chooser WHAT: the chooser is back within about 1.5 s, well before a
# build-up left alone would end.
quick_chooser() { TRIES=15; until_seen "$1: chooser not shown" chooser_drawn; TRIES=; }
square_drawn() { inside=$(count "#$DARKGRAY" 160 160 680 680); [ "$inside" -gt 20000 ]; }

click_at 400 310
chooser_shown "menu to chooser"

# Square 1: the fractal inside the square, nothing outside it; a click during
# the moves returns as soon as they are done.
click_at 200 510
click_at 500 500 0.05
xdotool click 1
sleep 0.5
quick_chooser "square 1 left on the click made during its moves"
click_at 200 510
click_at 500 500 2.6
until_seen "square 1: fewer than 20000 fractal pixels" square_drawn
[ "$(count "#$DARKGRAY" 0 80 110 920)" -eq 0 ] || fail "square 1: pixels left of the square"
[ "$(count "#$DARKGRAY" 895 80 105 920)" -eq 0 ] || fail "square 1: pixels right of the square"
cp "$WORK/shot.png" "$WORK/square_1.png"
click_at 10 10
chooser_shown "square 1 back"

# Three placed points and a start: Sierpinski's triangle.
click_at 200 210
click_at 500 150 0.1
click_at 150 850 0.1
click_at 850 850 0.1
click_at 500 600 2.6
until_seen "triangle not drawn" inked "$DARKGRAY" 300 500 400 300 10000
[ "$(count "#$DARKGRAY" 460 580 80 40)" -lt 100 ] || fail "the triangle's middle hole is filled"
[ "$(count "#$DARKGRAY" 0 0 140 700)" -eq 0 ] || fail "pixels outside the triangle"
click_at 10 10
chooser_shown "triangle back"

# Five typed and placed points.
click_at 200 360
xdotool type 5
xdotool key Return
sleep 0.2
for p in "500 150" "850 400" "700 850" "300 850" "150 400"; do
    # shellcheck disable=SC2086
    click_at $p 0.1
done
click_at 500 500 2.6
five_colours() {
    for c in FF0000 FF00FF A52A2A D3D3D3 2F4F4F; do
        inked "$c" 150 150 700 700 1000 || return 1
    done
}
until_seen "five points: not all 5 vertex colours seen" five_colours
click_at 10 10
chooser_shown "five points back"

# The forbidden region, drawn in blue, and its smaller copies left empty.
click_at 700 660
click_at 700 200 4.6
shot
forbidden=$(tr -cd 1 < "$DATA_DIR/nebunie.in" | wc -c)
blue=$(count "#$BLUE" 370 360 201 301)
[ "$forbidden" -gt 5000 ] || fail "the region file forbids only $forbidden cells"
[ "$blue" -eq "$forbidden" ] || fail "$blue blue pixels for $forbidden forbidden cells: moves landed on the region"
[ "$(count "#$CYAN" 250 250 100 100)" -gt 500 ] || fail "no smaller copy of the region left empty"
cp "$WORK/shot.png" "$WORK/nebunie.png"
click_at 10 10
chooser_shown "region game back"

# Credits: the picture changes colour from frame to frame; a click returns to
# a menu that works on the other page.
click_at 120 885
click_at 400 460 0.25
credits_texts() { pixel_is 400 210 00FF00 || inked 00FF00 390 200 200 36 100; }
until_seen "credits texts" credits_texts
first=$(pixel 490 428)
colour_changed() { ! pixel_is 490 428 "$first"; }
until_seen "credits colour never changed from $first" colour_changed
click_at 10 10 0.5
title_drawn() { inked "$DARKGRAY" 330 190 300 50 100; }
until_seen "menu after the credits" title_drawn
click_at 400 310
chooser_shown "chooser after the credits"
click_at 200 510
click_at 500 500 2.6
until_seen "square 1 after the credits" square_drawn
click_at 10 10

# During a build-up the right button finishes it and returns to the
# chooser, as the left does; the middle button does nothing.
click_at 200 510
click_at 500 500 0.5
xdotool click 3
sleep 0.4
quick_chooser "a right press during a build-up"
[ "$(count "#$DARKGRAY" 100 50 200 24)" -eq 0 ] || fail "a right press during a build-up left the drawing shown"
click_at 200 510
click_at 500 500 0.5
xdotool click 2
sleep 0.1
shot
[ "$(count "#$DARKGRAY" 100 50 200 24)" -gt 50 ] || fail "a middle press during a build-up left the drawing"
halfway=$(count "#$DARKGRAY" 160 160 680 680)
sleep 2.2
until_seen "the build-up stopped after a middle press" square_drawn
[ "$inside" -gt $((halfway + 3000)) ] || fail "a middle press hurried the build-up ($halfway, then $inside)"
click_at 10 10
chooser_shown "the chooser after the finished drawing"
click_at 120 885

# The explanation page, left with the right button.
click_at 400 390
until_seen "explanation text" inked "$DARKGRAY" 50 800 900 21 500
xdotool click 3
until_seen "menu after the explanation" title_drawn
click_at 400 540
expect_exit 0
echo "drawings window test passed"
