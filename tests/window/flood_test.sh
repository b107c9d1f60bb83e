#!/bin/sh
# A flood of clicks (each a move and a press, sent straight to the window) on
# the chooser's first drawing, which each click opens, starts, hurries and
# leaves: presses that come faster than the screens take them are coalesced,
# so the program is at rest soon after the flood, and a termination signal in
# the middle of one ends it at once. The bounds are far above what it takes
# (a fraction of a second) and far below what a queue of every press took.
BINARY=$1
DATA_DIR=$2
CLOSE_WINDOW=$3
SEND_CLICKS=$5
. "$(dirname "$0")/lib.sh"
start_display

cpu_ticks() { awk '{print $14 + $15}' "/proc/$PROGRAM_PID/stat"; }

# at_rest_within SECONDS: the program uses no CPU for 0.3 s within that time.
at_rest_within() {
    start=$(date +%s%N)
    while :; do
        before=$(cpu_ticks)
        sleep 0.3
        [ "$(cpu_ticks)" = "$before" ] && break
        [ $(($(date +%s%N) - start)) -lt $(($1 * 1000000000)) ] || fail "still busy $1 s after the flood"
    done
    echo $((($(date +%s%N) - start) / 1000000))
}

for rate in 1000 16000; do
    start_program "$BINARY"
    click_at 400 310
    "$SEND_CLICKS" "$WINDOW" "$rate" 3 200 510
    echo "$rate clicks a second for 3 s: at rest $(at_rest_within 5) ms after, $(grep VmHWM "/proc/$PROGRAM_PID/status")"
    "$CLOSE_WINDOW" "$WINDOW"
    expect_exit 0
done

start_program "$BINARY"
click_at 400 310
"$SEND_CLICKS" "$WINDOW" 16000 4 200 510 &
FLOOD=$!
sleep 1.5
t0=$(date +%s%N)
kill -TERM "$PROGRAM_PID"
for _ in $(seq 1500); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.005; done
ms=$((($(date +%s%N) - t0) / 1000000))
kill "$FLOOD" 2>/dev/null || true
expect_exit 0
[ "$ms" -lt "${CLOSE_LIMIT_MS:-1000}" ] || fail "a termination signal took $ms ms to end the program under a flood"
echo "terminated under a flood of 16000 clicks a second: ended after $ms ms"
echo "flood test passed"
