# Helpers for tests that drive the real program in a virtual X server.
# Usage: . lib.sh; start_display; start_program BINARY DATA_DIR; ...
set -eu

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_display [WIDTHxHEIGHT]: a virtual X server, 1280x1024 unless given.
start_display() {
    WORK=$(mktemp -d)
    trap cleanup EXIT
    # -displayfd picks a free display number and reports it.
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
}

cleanup() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}

# start_program BINARY [DIR]: runs BINARY with DIR (default: a copy of data/) as
# its working directory and waits for its window.
start_program() {
    RUN_DIR=${2:-$WORK/run}
    if [ -z "${2:-}" ]; then
        mkdir -p "$RUN_DIR"
        cp "$DATA_DIR"/illuminatti.in "$DATA_DIR"/nebunie.in "$RUN_DIR"/
    fi
    (cd "$RUN_DIR" && exec "$1") &
    PROGRAM_PID=$!
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --name '^Chaos Game$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && break
        sleep 0.05
    done
    [ -n "$WINDOW" ] || fail "no window titled Chaos Game"
    sleep 0.3
}

shot() { import -window root "$WORK/shot.png"; }

# pixel X Y: the colour of a pixel of the last shot, as RRGGBB.
pixel() { convert "$WORK/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }

# count COLOUR X Y W H: pixels of that colour (#RRGGBB) in a region of the last shot.
count() {
    # Marked with a colour outside the palette first, so that any colour works.
    convert "$WORK/shot.png" -crop "$4x$5+$2+$3" +repage -fill '#FF00FE' -opaque "$1" -fill black +opaque '#FF00FE' \
        -fill white -opaque '#FF00FE' -format '%[fx:round(mean*w*h)]' info:
}

click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; sleep "${3:-0.3}"; }

expect_pixel() {
    actual=$(pixel "$1" "$2")
    [ "$actual" = "$3" ] || fail "$4: pixel ($1, $2) is $actual, expected $3"
}

# Waits for the program to end and checks its status.
expect_exit() {
    for _ in $(seq 100); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program did not end"
    status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

CYAN=00FFFF
DARKGRAY=2F4F4F
