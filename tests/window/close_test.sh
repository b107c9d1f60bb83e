#!/bin/sh
# Closing the real window ends the program with status 0 at once, in the menu
# and in the middle of a drawing's press wait.
BINARY=$1
DATA_DIR=$2
CLOSE=$3
. "$(dirname "$0")/lib.sh"
start_display

close_and_time() {
    t0=$(date +%s%N)
    "$CLOSE" "$WINDOW"
    for _ in $(seq 200); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.005; done
    t1=$(date +%s%N)
    expect_exit 0
    ms=$(((t1 - t0) / 1000000))
    [ "$ms" -lt "${CLOSE_LIMIT_MS:-100}" ] || fail "$1: the program took $ms ms to end after the close"
    echo "$1: ended $ms ms after the close"
}

start_program "$BINARY"
close_and_time "menu"

start_program "$BINARY"
click_at 400 310
click_at 200 510
click_at 500 500 0.5
close_and_time "press wait after a run"
echo "close window test passed"
