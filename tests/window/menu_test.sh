#!/bin/sh
# The real window: position and size, the lit "+ Start" frame, drawn again
# once another window has covered it, the chooser, taps on it, "<- Back" and
# "+ Quit".
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display
start_program "$BINARY"

geometry=$(xdotool getwindowgeometry "$WINDOW")
echo "$geometry" | grep -q "Position: 0,0" || fail "window not at the top left: $geometry"
echo "$geometry" | grep -q "Geometry: 1000x1000" || fail "drawing area not 1000x1000: $geometry"
# Docks and task bars find its desktop entry and its icon at every size they show.
xprop -id "$WINDOW" WM_CLASS | grep -q '"org.chaosgame.ChaosGame"' || fail "WM_CLASS: $(xprop -id "$WINDOW" WM_CLASS)"
for _ in $(seq 50); do xprop -id "$WINDOW" _NET_WM_ICON | grep -q Icon && break; sleep 0.05; done
sizes=$(xprop -len 1000000 -id "$WINDOW" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | tr '\n' ' ')
[ "$sizes" = "16 32 48 64 128 256 " ] || fail "the window's icons are of sizes '$sizes'"

SHOT=shot
xdotool mousemove 400 310
until_seen "+ Start frame not lit under a resting pointer" pixel_is 400 280 "$DARKGRAY"
# The page may be drawn over a few frames, a band of rows each.
until_seen "+ What is this?! frame not dark" pixel_is 400 355 "$CYAN"
title_drawn() { [ "$(count "#$DARKGRAY" 330 190 300 50)" -gt 100 ]; }
until_seen "title not drawn" title_drawn

# Another window over it for a while, away from the pointer: what it covered
# is drawn again once it has gone.
xmessage -geometry 400x300+450+480 "over the window" >/dev/null 2>&1 &
cover=$!
sleep 0.5
kill "$cover"
uncovered() { [ "$(count_other "#$CYAN" 450 480 400 300)" -eq 0 ]; }
until_seen "what another window covered is not drawn again" uncovered

# The chooser's first text, which no drawing covers.
chooser_shown() { [ "$(count "#$DARKGRAY" 100 200 340 21)" -gt 100 ]; }
chooser_gone() { ! chooser_shown; }
click_at 400 310
until_seen "chooser not shown" chooser_shown
expect_pixel 400 280 "$CYAN" "menu gone"

# Taps: a jump and a press at once (as a touch screen or a remote desktop
# sends them) count where they are made. Resting on "Square 1", a tap on no
# button does nothing; a tap on "Square 1" from there opens it.
xdotool mousemove 200 510
sleep 0.3
xdotool mousemove 500 100 click 1
sleep 0.3
shot
chooser_shown || fail "a tap on no button left the chooser"
xdotool mousemove 200 510 click 1
until_seen "a tap on Square 1 did not open it" chooser_gone
xdotool mousemove 500 500 click 1
sleep 0.3
xdotool click 1
until_seen "a press during the build-up did not return to the chooser" chooser_shown

title_drawn() { [ "$(count "#$DARKGRAY" 330 190 300 50)" -gt 100 ]; }
click_at 120 885
until_seen "back to the menu" title_drawn

click_at 400 540
expect_exit 0
echo "menu window test passed"
