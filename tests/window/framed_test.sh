#!/bin/sh
# Under a window manager the whole frame fits the desktop: on one 1000 pixels
# tall, the window shrinks by its title bar and borders as soon as they are
# known, the picture scaled into it and presses mapped back. A size the user
# gives it afterwards stays, with bands beside the picture in the colour of
# each screen's background.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1200x1000
start_window_manager

# frame: sets LEFT RIGHT TOP BOTTOM (the frame's extents), X Y (the window's
# place on the desktop) and W H (its size).
frame() {
    set -- $(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
    [ $# -eq 4 ] || fail "the window manager gave the window no frame"
    LEFT=$1 RIGHT=$2 TOP=$3 BOTTOM=$4
    info=$(xwininfo -id "$WINDOW")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    W=$(echo "$info" | sed -n 's/.*Width: *//p')
    H=$(echo "$info" | sed -n 's/.*Height: *//p')
}

start_program "$BINARY"
side=0
for _ in $(seq 40); do
    frame
    side=$((1000 - TOP - BOTTOM))
    [ "$W" -eq "$side" ] && [ "$H" -eq "$side" ] && break
    sleep 0.05
done
[ "$TOP" -gt 0 ] || fail "the frame has no title bar"
[ "$W" -eq "$side" ] && [ "$H" -eq "$side" ] || fail "window is ${W}x$H under a frame of $TOP + $BOTTOM, expected ${side}x$side"
[ $((Y - TOP)) -ge 0 ] && [ $((Y + H + BOTTOM)) -le 1000 ] || fail "the frame runs off the desktop: $Y - $TOP .. $Y + $H + $BOTTOM"
[ $((X - LEFT)) -ge 0 ] && [ $((X + W + RIGHT)) -le 1200 ] || fail "the frame runs off the desktop: $X - $LEFT .. $X + $W + $RIGHT"

# Page position to desktop position through the scaling.
at() { echo $((X + $1 * side / 1000)) $((Y + $2 * side / 1000)); }
# A page drawn anew may take a few frames, a band of rows each.
SHOT=shot
title_drawn() { [ "$(count_other "#$CYAN" $(at 340 220) 260 40)" -gt 1000 ]; }
until_seen "the title is not drawn scaled into the window" title_drawn
# The last rows of the page are on the desktop: the bottom of the window
# shows cyan.
until_seen "the window's last row is not cyan" pixel_is $((X + side / 2)) $((Y + side - 1)) "$CYAN"
SHOT=
click_at $(at 400 310)
chooser_shown() { [ "$(count_other "#$CYAN" $(at 100 200) 300 20)" -gt 50 ]; }
SHOT=shot until_seen "the chooser is not reached by a press in the shrunk window" chooser_shown
SHOT=

# Larger than the fitted size, the frame running off the desktop: the
# user's choice, kept.
xdotool windowsize "$WINDOW" 990 990
sleep 0.5
frame
[ "${W}x$H" = 990x990 ] || fail "a size the user gave became ${W}x$H"
side=990
click_at $(at 120 885)
# Wider than tall: bands beside the picture, in each screen's background.
xdotool windowsize "$WINDOW" 1100 990
sleep 0.5
frame
[ "${W}x$H" = 1100x990 ] || fail "a size the user gave became ${W}x$H"
# band_is RRGGBB: the band left of the picture has that colour.
band_is() { pixel_is $((X + 20)) $((Y + 500)) "$1"; }
SHOT=shot
until_seen "the band beside the menu is not its cyan" band_is "$CYAN"
X=$((X + 55))
click_at $(at 400 460) 0.5
X=$((X - 55))
until_seen "the band beside the credits is not their black" band_is 000000
click_at $((X + 75)) $((Y + 10)) 0.5
until_seen "the band beside the menu again is not cyan" band_is "$CYAN"
X=$((X + 55))
click_at $(at 400 540)
expect_exit 0
echo "framed window test passed: ${side}x$side under a frame of $LEFT, $RIGHT, $TOP, $BOTTOM"
