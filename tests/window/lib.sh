# Helpers for tests that drive the real program in a virtual X server.
# Usage: . lib.sh; start_display; start_program BINARY DATA_DIR; ...
set -eu

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_display [WIDTHxHEIGHT [DEPTH]]: a virtual X server, 1280x1024 with
# 24-bit colour unless given. It picks a free display number itself (the X
# server's lock files keep two suites at once apart), or the first free one
# of CHAOS_TEST_DISPLAYS=FIRST-LAST.
start_display() {
    if [ -z "${WORK:-}" ]; then
        WORK=$(mktemp -d)
        trap cleanup EXIT
    fi
    if [ -n "${CHAOS_TEST_DISPLAYS:-}" ]; then
        for n in $(seq "${CHAOS_TEST_DISPLAYS%-*}" "${CHAOS_TEST_DISPLAYS#*-}"); do
            try_display ":$n" "${1:-1280x1024}x${2:-24}" && return 0
        done
        fail "no free display in $CHAOS_TEST_DISPLAYS"
    fi
    try_display "" "${1:-1280x1024}x${2:-24}" || fail "Xvfb did not start"
}

# try_display [:N] WIDTHxHEIGHTxDEPTH: starts Xvfb on :N (any free display
# when empty); -noreset keeps it from resetting, and so refusing clients,
# between clients.
try_display() {
    rm -f "$WORK/display"
    # shellcheck disable=SC2086
    Xvfb $1 -displayfd 3 -noreset -screen 0 "$2" -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
        [ -s "$WORK/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if ! [ -s "$WORK/display" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
        return 1
    fi
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
}

# stop_display: ends the X server, as a desktop session ending would.
stop_display() {
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}

# start_window_manager: openbox frames the windows from now on.
start_window_manager() {
    openbox --sm-disable >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    sleep 0.5
}

cleanup() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null || true
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}

# start_program BINARY [DIR]: runs BINARY with DIR (default: a copy of data/) as
# its working directory and waits for its window.
start_program() {
    launch_program "$@"
    wait_for_window "no window titled Chaos Game"
    sleep 0.3
}

# wait_for_window MESSAGE: sets WINDOW once a window titled Chaos Game is up;
# fails with MESSAGE and the program's output when none comes.
wait_for_window() {
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --name '^Chaos Game$' 2>/dev/null | head -1 || true)
        [ -n "$WINDOW" ] && return 0
        sleep 0.05
    done
    fail "$1: $(cat "$WORK/program.out")"
}

# launch_program BINARY [DIR]: the same without waiting; PROGRAM_ENV holds
# arguments of env(1) to run it with, PROGRAM_ARGS the program's own.
launch_program() {
    RUN_DIR=${2:-$WORK/run}
    if [ -z "${2:-}" ]; then
        mkdir -p "$RUN_DIR"
        cp "$DATA_DIR"/illuminatti.in "$DATA_DIR"/nebunie.in "$RUN_DIR"/
    fi
    # shellcheck disable=SC2086
    (cd "$RUN_DIR" && exec env ${PROGRAM_ENV:-} "$1" ${PROGRAM_ARGS:-}) >"$WORK/program.out" 2>&1 &
    PROGRAM_PID=$!
}

# launch_entry ENTRY EXE DIR: starts a desktop entry the way a desktop does
# (gio launch), checks that it ran EXE in DIR, that the credits show the art
# of DIR, and that "+ Quit" ends it.
launch_entry() {
    gio launch "$1" >"$WORK/program.out" 2>&1 &
    wait_for_window "the entry started no window"
    PROGRAM_PID=$(xdotool getwindowpid "$WINDOW")
    [ "$(readlink "/proc/$PROGRAM_PID/exe")" = "$2" ] || fail "the entry started another program"
    [ "$(readlink "/proc/$PROGRAM_PID/cwd")" = "$3" ] || fail "not started in the data folder"
    sleep 0.3
    [ "$(credits_art)" -gt 3000 ] || fail "the credits show no art: the data files were not found"
    click_at 400 540 0
    # Not our child: ended once it is gone or a zombie waiting for its reaper.
    for _ in $(seq 100); do
        state=$(awk '{print $3}' "/proc/$PROGRAM_PID/stat" 2>/dev/null || true)
        [ -z "$state" ] || [ "$state" = Z ] && break
        sleep 0.05
    done
    [ -z "$state" ] || [ "$state" = Z ] || fail "the program did not end on + Quit"
    PROGRAM_PID=
}

# credits_art: from the menu, the number of the credits' art pixels, once the
# credits are shown (their black corner, within 30 s: a busy machine can take
# seconds; the menu, not yet left, has no black there and would count as all
# art), looked at until there are more than 3000, for up to 10 s; back at the
# menu after.
credits_art() {
    click_at 400 460 0.2
    for _ in $(seq 150); do
        shot
        pixel_is 10 10 000000 && break
        sleep 0.2
    done
    pixel_is 10 10 000000 || fail "the credits were not shown"
    for _ in $(seq 50); do
        art=$((72000 - $(count "#000000" 340 400 300 240)))
        [ "$art" -gt 3000 ] && break
        sleep 0.2
        shot
    done
    echo "$art"
    click_at 10 10 0.5
}

shot() { import -window root -depth 8 "$WORK/shot.png"; }

# pixel X Y: the colour of a pixel of the last shot, as RRGGBB.
pixel() { convert "$WORK/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }

# until_seen WHAT TEST...: the window shows what TEST checks, within 30 s
# (the whole screen is looked at where SHOT=shot; TRIES looks that many
# times, a tenth of a second apart, in place). A window not yet shown again,
# which gives no shot, is looked at again. Looked at again and again: a
# sanitized build on a busy machine can take seconds where one takes a frame.
until_seen() {
    what=$1
    shift
    end=$(($(date +%s) + 30))
    tries=${TRIES:-0}
    while :; do
        ${SHOT:-shot_window} 2>/dev/null && "$@" && return 0
        if [ "$tries" -gt 0 ]; then
            tries=$((tries - 1))
            [ "$tries" -gt 0 ] || fail "$what"
        else
            [ "$(date +%s)" -lt "$end" ] || fail "$what"
        fi
        sleep 0.1
    done
}
# inked RRGGBB X Y W H MIN: more than MIN pixels of that colour there.
inked() { [ "$(count "#$1" "$2" "$3" "$4" "$5")" -gt "$6" ]; }
key() { xdotool key --window "$WINDOW" "$@"; }

# count COLOUR X Y W H: pixels of that colour (#RRGGBB) in a region of the last
# shot; with FUZZ set (a percentage), of colours that close to it.
count() {
    # Marked with a colour outside the palette first, so that any colour works.
    # shellcheck disable=SC2086
    convert "$WORK/shot.png" -crop "$4x$5+$2+$3" +repage ${FUZZ:+-fuzz $FUZZ} -fill '#FF00FE' -opaque "$1" \
        -fuzz 0 -fill black +opaque '#FF00FE' \
        -fill white -opaque '#FF00FE' -format '%[fx:round(mean*w*h)]' info:
}

# count_other COLOUR X Y W H: pixels of any other colour in that region.
count_other() { echo $(($4 * $5 - $(count "$@"))); }

click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; sleep "${3:-0.3}"; }

# Positions, shots and the size of the window's own area, wherever a window
# manager put it.
click_in() { xdotool mousemove --window "$WINDOW" "$1" "$2"; sleep 0.1; xdotool click 1; sleep "${3:-0.3}"; }
shot_window() { import -window "$WINDOW" -depth 8 "$WORK/shot.png"; }
geometry() { xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p'; }

# pixel_is X Y RRGGBB: that pixel of the last shot has that colour.
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
expect_pixel() {
    actual=$(pixel "$1" "$2")
    [ "$actual" = "$3" ] || fail "$4: pixel ($1, $2) is $actual, expected $3"
}

# expect_exit STATUS [OUTPUT]: waits for the program to end (within 30 s: a
# sanitized program's exit on a busy machine can take seconds; the tests of
# how soon it ends time it themselves) and checks its status and that it
# printed OUTPUT (nothing unless given).
expect_exit() {
    for _ in $(seq 600); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program did not end"
    status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1: $(cat "$WORK/program.out")"
    [ "$(cat "$WORK/program.out")" = "${2:-}" ] || fail "the program printed: $(cat "$WORK/program.out")"
    return 0
}

CYAN=00FFFF
DARKGRAY=2F4F4F
