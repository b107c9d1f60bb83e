#!/bin/sh
# What desktops do to a window, at any time. Under a window manager: the
# press that focuses the window (another one focused) counts, on the menu and
# as a drawing's starting point; during a build-up, the window restored or
# uncovered is drawn again within a frame, and F11 acts at once instead of
# when the build-up ends. On a bare X server (a kiosk) F11 covers the screen
# and gives the window its size back.
BINARY=$1
DATA_DIR=$2
CLOSE_WINDOW=$3
. "$(dirname "$0")/lib.sh"
start_display 1280x1100
start_window_manager

# focus_elsewhere: another window has the focus, away from ours.
focus_elsewhere() {
    xmessage -geometry 200x100+1050+950 "elsewhere" >/dev/null 2>&1 &
    OTHER=$!
    for _ in $(seq 100); do
        other=$(xdotool search --pid "$OTHER" 2>/dev/null | tail -1 || true)
        [ -n "$other" ] && break
        sleep 0.05
    done
    xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
    sleep 0.2
    [ "$(xdotool getwindowfocus)" != "$WINDOW" ] || fail "our window kept the focus"
}
done_elsewhere() { kill "$OTHER" 2>/dev/null || true; }

start_program "$BINARY"
focus_elsewhere
click_in 400 310
until_seen "the press that focused the window did not open the chooser" inked "$DARKGRAY" 100 200 340 21 100
done_elsewhere
click_in 200 510
focus_elsewhere
click_in 500 500 0.3
until_seen "the press that focused the window started no build-up" inked "$DARKGRAY" 160 160 680 680 500
done_elsewhere
echo "a press that focuses the window counts, on the menu and as a starting point"
"$CLOSE_WINDOW" "$WINDOW"
expect_exit 0

# into_build_up: a fresh program, 0.3 s into square 1's build-up.
into_build_up() {
    start_program "$BINARY"
    click_in 400 310
    click_in 200 510
    click_in 500 500 0.3
}

# Minimised and restored, then another window over the square for 0.3 s, in
# the middle of a build-up: the picture is drawn again each time, within the
# build-up (looked at for about a second, well before its end).
no_black() { black=$(count "#000000" 0 0 1000 1000); [ "$black" -eq 0 ]; }
no_stray() {
    stray=$(($(count_other "#$CYAN" 560 250 200 200) - $(count "#$DARKGRAY" 560 250 200 200)))
    [ "$stray" -eq 0 ]
}
into_build_up
xdotool windowminimize --sync "$WINDOW"
sleep 0.2
xdotool windowactivate --sync "$WINDOW" 2>/dev/null
TRIES=10
until_seen "restored during a build-up, pixels are black" no_black
xmessage -geometry 200x200+560+250 "over the picture" >/dev/null 2>&1 &
cover=$!
sleep 0.3
kill "$cover"
until_seen "pixels of what covered the picture are left in the build-up" no_stray
TRIES=
"$CLOSE_WINDOW" "$WINDOW"
expect_exit 0
echo "during a build-up, the window restored or uncovered is drawn again"

# F11 0.3 s into a build-up acts at once: well before the build-up's end,
# some 1.7 s later.
into_build_up
before=$(geometry)
t0=$(date +%s%N)
xdotool key F11
for _ in $(seq 400); do [ "$(geometry)" != "$before" ] && break; sleep 0.005; done
ms=$((($(date +%s%N) - t0) / 1000000))
[ "$(geometry)" = 1280x1100 ] || fail "F11 during a build-up: the window is $(geometry)"
[ "$ms" -lt 1400 ] || fail "F11 during a build-up took $ms ms"
echo "F11 during a build-up: full screen after $ms ms"
"$CLOSE_WINDOW" "$WINDOW"
expect_exit 0

# No window manager: F11 covers the screen, and again gives the window back.
kill "$WM_PID"
WM_PID=
stop_display
start_display 1280x1100
start_program "$BINARY"
xdotool key F11
for _ in $(seq 100); do [ "$(geometry)" = 1280x1100 ] && break; sleep 0.02; done
[ "$(geometry)" = 1280x1100 ] || fail "F11 without a window manager: the window is $(geometry)"
band_cyan() { [ "$(count_other "#$CYAN" 1100 0 180 1100)" -eq 0 ]; }
SHOT=shot until_seen "without a window manager, the band beside the picture is not cyan" band_cyan
SHOT=
xdotool key F11
for _ in $(seq 100); do [ "$(geometry)" = 1000x1000 ] && break; sleep 0.02; done
[ "$(geometry)" = 1000x1000 ] || fail "F11 again without a window manager: the window is $(geometry)"
click_at 400 540 0
expect_exit 0
echo "without a window manager F11 covers the screen and gives the window back"
echo "build-up test passed"
