#!/bin/sh
# On a desktop scaled to 200 % (Xft.dpi 192, or GDK_SCALE=2 without it) the
# window is 2000 x 2000 device pixels: each page pixel a sharp 2 x 2 block
# (the lit frame two rows thick, no blended rows beside it, every plotted
# point four pixels of its colour), presses mapped back to the page. The
# desktop is just as wide as the window: it fits with no pixel to spare.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
SHOT=shot
start_display 2000x2100

# check_dense HOW: a window of 2000 x 2000 showing the page at factor 2.
check_dense() {
    geometry=$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = 2000x2000 ] || fail "$1: window is $geometry, expected 2000x2000"
    xdotool mousemove 800 620
    until_seen "$1: the + Start frame never lit" pixel_is 800 560 "$DARKGRAY"
    for y in 560 561; do expect_pixel 800 "$y" "$DARKGRAY" "$1: the lit + Start frame at device row $y"; done
    for y in 559 562; do expect_pixel 800 "$y" "$CYAN" "$1: beside the frame, device row $y"; done
    click_at 800 620
    click_at 400 1020
    click_at 1000 1000 3
    shot
    # Inside the square, where the points fall: every 2 x 2 block of device
    # pixels is one colour, so that sampling each block's corner and
    # blowing it up again gives the same picture.
    convert "$WORK/shot.png" -crop 400x400+800+800 +repage "$WORK/points.png"
    convert "$WORK/points.png" -sample 200x200 -sample 400x400 "$WORK/blocks.png"
    differ=$(compare -metric AE "$WORK/points.png" "$WORK/blocks.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "$1: $differ device pixels are not part of a sharp 2 x 2 block"
    [ "$(count "#$DARKGRAY" 800 800 400 400)" -gt 1000 ] || fail "$1: no points plotted in the square"
    [ "$(count "#$DARKGRAY" 200 100 260 48)" -gt 800 ] || fail "$1: no counter at the top left"
    click_at 20 20
    click_at 240 1770
    click_at 800 1080 0
    expect_exit 0
    echo "$1: 2000 x 2000, sharp blocks, presses mapped"
}

echo "Xft.dpi: 192" | xrdb -merge
start_program "$BINARY"
check_dense "Xft.dpi 192"
xrdb -remove
PROGRAM_ENV="GDK_SCALE=2" start_program "$BINARY"
check_dense "GDK_SCALE=2"
echo "dense window test passed"
