#!/bin/sh
# Every way out ends with status 0 and prints nothing: "+ Quit" (QUITS times,
# 10 unless given), and the window destroyed from outside, in the menu and
# in a drawing's press wait.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display

i=0
while [ "$i" -lt "${QUITS:-10}" ]; do
    start_program "$BINARY"
    click_at 400 540 0
    expect_exit 0
    i=$((i + 1))
done
echo "$i quits: status 0, nothing printed"

start_program "$BINARY"
xdotool windowclose "$WINDOW"
expect_exit 0
start_program "$BINARY"
click_at 400 310
click_at 200 510
click_at 500 500 0.5
xdotool windowclose "$WINDOW"
expect_exit 0
echo "exit window test passed"
