#!/bin/sh
# The program in Wayland sessions, under weston nested on a virtual X server:
# with only WAYLAND_DISPLAY it is a Wayland client (menu, a finished run,
# "+ Quit"); with DISPLAY also set it opens an X11 window, even when the
# compositor has no input seat. A compositor that goes away is the display
# lost: one line, status 1.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 2400x2300
XDG_RUNTIME_DIR="$WORK/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
WESTON_PIDS=""
trap 'for p in $WESTON_PIDS; do kill "$p" 2>/dev/null || true; done; cleanup' EXIT

# start_weston BACKEND SOCKET [OPTIONS...]
start_weston() {
    backend=$1
    socket=$2
    shift 2
    weston --backend="$backend" --socket="$socket" --idle-time=0 --use-pixman "$@" >"$WORK/$socket.log" 2>&1 &
    WESTON_PIDS="$WESTON_PIDS $!"
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0; sleep 0.05; done
    fail "weston ($backend) did not start: $(cat "$WORK/$socket.log")"
}

# The drawing area's top-left corner on the screen: where the cyan page
# starts, looked for until there is one.
page_found() {
    corner=$(convert "$WORK/shot.png" -fill black +opaque "#$CYAN" -fill white -opaque "#$CYAN" -trim \
        -format '%X %Y %w %h' info: 2>/dev/null)
    set -- $corner
    [ "${3:-0}" -ge 990 ] && [ "${4:-0}" -ge 990 ]
}
find_page() {
    SHOT=shot until_seen "no 1000 x 1000 page on the screen" page_found
    SHOT=
    set -- $corner
    PAGE_X=${1#+}
    PAGE_Y=${2#+}
}
click_page() { click_at $((PAGE_X + $1)) $((PAGE_Y + $2)) "${3:-0.4}"; }
count_page() { count "$1" $((PAGE_X + $2)) $((PAGE_Y + $3)) "$4" "$5"; }

# A run of square_1 to its end, then back to the menu and "+ Quit".
page_inked() { [ "$(count_page "#$1" "$2" "$3" "$4" "$5")" -gt "$6" ]; }
finished_run_and_quit() {
    SHOT=shot
    until_seen "$1: menu title not drawn" page_inked "$DARKGRAY" 330 190 300 50 100
    xdotool mousemove $((PAGE_X + 400)) $((PAGE_Y + 310))
    until_seen "$1: + Start not lit under the pointer" pixel_is $((PAGE_X + 400)) $((PAGE_Y + 280)) "$DARKGRAY"
    click_page 400 310
    click_page 200 510
    click_page 500 500 3
    until_seen "$1: no fractal after the run" page_inked "$DARKGRAY" 150 150 700 700 20000
    SHOT=
    [ "$(count_page "#$DARKGRAY" 100 50 200 24)" -gt 50 ] || fail "$1: no counter"
    cp "$WORK/shot.png" "${WAYLAND_SHOT_DIR:-$WORK}/$2.png" 2>/dev/null || true
    click_page 10 10
    click_page 120 885
    click_page 400 540 0
    expect_exit 0
    echo "$1: menu, finished run and quit"
}

start_weston x11-backend.so chaos-nested --width=1200 --height=1100
# Into weston's window from outside it, so that weston sees the pointer enter.
xdotool mousemove 1350 1150
sleep 0.2
xdotool mousemove 600 600
PROGRAM_ENV="-u DISPLAY WAYLAND_DISPLAY=chaos-nested" launch_program "$BINARY"
sleep 1.5
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/program.out")"
find_page
xdotool search --name '^Chaos Game$' >/dev/null 2>&1 && fail "a Wayland client should have no X window"
finished_run_and_quit "Wayland only" wayland

# start_program_both SOCKET: DISPLAY and WAYLAND_DISPLAY both set.
start_program_both() {
    PROGRAM_ENV="WAYLAND_DISPLAY=$1" start_program "$BINARY"
    xdotool windowraise "$WINDOW"
    sleep 0.5
    find_page
}

start_program_both chaos-nested
finished_run_and_quit "DISPLAY and WAYLAND_DISPLAY" both

start_weston headless-backend.so chaos-seatless
start_program_both chaos-seatless
finished_run_and_quit "a seatless compositor and DISPLAY" seatless

# An output at scale 2: the window keeps its size on screen and is drawn at
# the screen's pixels, a 2000 x 2000 page whose lit frame is two rows thick
# under the pointer and whose text is drawn at those pixels, not doubled.
set -- $WESTON_PIDS
kill "$1"  # the first nested compositor's window would cover this one's
start_weston x11-backend.so chaos-scaled --width=1150 --height=1100 --scale=2
scaled=${WESTON_PIDS##* }
PROGRAM_ENV="-u DISPLAY WAYLAND_DISPLAY=chaos-scaled" launch_program "$BINARY"
# page_corner: the cyan page's place and size in the last shot, as X Y W H.
page_corner() {
    convert "$WORK/shot.png" -fill black +opaque "#$CYAN" -fill white -opaque "#$CYAN" -trim \
        -format '%X %Y %w %h' info: 2>/dev/null
}
page_shown() {
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/program.out")"
    set -- $(page_corner)
    [ "${3:-0}" -ge 1990 ] && [ "${4:-0}" -ge 1990 ]
}
SHOT=shot until_seen "at scale 2 the page is not 2000 x 2000 device pixels" page_shown
SHOT=
set -- $(page_corner)
PAGE_X=${1#+}
PAGE_Y=${2#+}
xdotool mousemove 2350 2250
sleep 0.2
xdotool mousemove $((PAGE_X + 800)) $((PAGE_Y + 620))
SHOT=shot until_seen "scale 2: the + Start frame never lit" pixel_is $((PAGE_X + 800)) $((PAGE_Y + 560)) "$DARKGRAY"
SHOT=
for y in 560 561; do expect_pixel $((PAGE_X + 800)) $((PAGE_Y + y)) "$DARKGRAY" "scale 2: the lit frame at row $y"; done
for y in 559 562; do expect_pixel $((PAGE_X + 800)) $((PAGE_Y + y)) "$CYAN" "scale 2: beside the frame, row $y"; done
# Text drawn at the output's pixels: in the title many device pixels differ
# from the rest of their 2 x 2 block, where a doubled picture has none.
convert "$WORK/shot.png" -crop 600x100+$((PAGE_X + 660))+$((PAGE_Y + 380)) +repage "$WORK/title.png"
convert "$WORK/title.png" -sample 300x50 -sample 600x100 "$WORK/title-blocks.png"
mixed=$(compare -metric AE "$WORK/title.png" "$WORK/title-blocks.png" null: 2>&1 || true)
[ "$mixed" -gt 200 ] || fail "scale 2: the title is a doubled picture ($mixed device pixels off their 2 x 2 block)"
cp "$WORK/shot.png" "${WAYLAND_SHOT_DIR:-$WORK}/scaled.png" 2>/dev/null || true
# A terminate signal ends it as a close does, the compositor still there.
kill "$PROGRAM_PID"
expect_exit 0
kill "$scaled"
echo "Wayland at scale 2: a 2000 x 2000 page, sharp, the pointer mapped; ended by a signal with status 0"

start_weston x11-backend.so chaos-doomed --width=1100 --height=1100
doomed=${WESTON_PIDS##* }
PROGRAM_ENV="-u DISPLAY WAYLAND_DISPLAY=chaos-doomed" launch_program "$BINARY"
sleep 1.5
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/program.out")"
kill "$doomed"
expect_exit 1 "chaos-game: lost the connection to the display"
echo "Wayland compositor gone: status 1, one line"
echo "wayland window test passed"
