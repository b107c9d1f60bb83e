#!/bin/sh
# The window draws on a display of every colour depth a desktop has: 8-bit
# true colour (3-3-2), 15, 16, 24 and 30 bits (10 bits a channel, which SDL's
# window surface does not take). The menu shows its cyan page and its texts,
# a press opens the chooser and "+ Quit" ends the program with status 0.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"

# Read back from a display of fewer bits, a channel may be a few steps off.
FUZZ=4%

for depth in 8 15 16 24 30; do
    start_display 1280x1024 "$depth"
    start_program "$BINARY"
    shot_window
    cyan=$(count "#$CYAN" 0 0 1000 1000)
    [ "$cyan" -gt 950000 ] || fail "depth $depth: the menu shows $cyan cyan pixels"
    title=$(count_other "#$CYAN" 330 200 300 50)
    [ "$title" -gt 500 ] || fail "depth $depth: the title is not drawn ($title pixels)"
    click_at 400 310
    shot_window
    labels=$(count_other "#$CYAN" 100 200 340 21)
    [ "$labels" -gt 100 ] || fail "depth $depth: the chooser is not drawn ($labels pixels)"
    click_at 120 885
    click_at 400 540 0
    expect_exit 0
    stop_display
    echo "depth $depth: the menu and the chooser drawn, + Quit ends it"
done
echo "depths test passed"
