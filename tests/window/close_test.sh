#!/bin/sh
# Closing the real window ends the program with status 0 at once, in the menu,
# in the middle of a build-up and in a drawing's press wait.
BINARY=$1
DATA_DIR=$2
CLOSE=$3
. "$(dirname "$0")/lib.sh"
start_display

# close_and_time WHERE [COMMAND...]: the window closed (or COMMAND run) now.
close_and_time() {
    where=$1
    shift
    t0=$(date +%s%N)
    if [ $# -gt 0 ]; then "$@"; else "$CLOSE" "$WINDOW"; fi
    for _ in $(seq 1000); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.005; done
    t1=$(date +%s%N)
    expect_exit 0
    ms=$(((t1 - t0) / 1000000))
    # Well under the 1.7 s a build-up has left, yet loose enough for a busy machine.
    [ "$ms" -lt "${CLOSE_LIMIT_MS:-1000}" ] || fail "$where: the program took $ms ms to end after the close"
    echo "$where: ended $ms ms after the close"
}

start_program "$BINARY"
close_and_time "menu"

start_program "$BINARY"
click_at 400 310
click_at 200 510
click_at 500 500 0.5
close_and_time "press wait after a run"

# In the middle of a build-up (2 s of moves): the close, and a termination
# signal (which the desktop delivers as a quit), each end it at once.
start_program "$BINARY"
click_at 400 310
click_at 200 510
click_at 500 500 0.3
close_and_time "a build-up"
start_program "$BINARY"
click_at 400 310
click_at 200 510
click_at 500 500 0.3
close_and_time "a build-up, terminated" kill -TERM "$PROGRAM_PID"
echo "close window test passed"
