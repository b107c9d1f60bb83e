#!/bin/sh
# The explorer in the real window: it opens with its game drawn, and a key
# that changes the game draws the new one with no Start.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1100x1100
RUN_DIR=$WORK/run
mkdir -p "$RUN_DIR"
cp "$DATA_DIR"/illuminatti.in "$DATA_DIR"/nebunie.in "$RUN_DIR"/
(cd "$RUN_DIR" && exec "$BINARY" --explore "preset=pentagon-phi") >"$WORK/program.out" 2>&1 &
PROGRAM_PID=$!
wait_for_window "no explorer window"
xdotool mousemove 1090 1090

# The view is the page at 7/10: the pentagon's top copies lie about 50
# pixels under its corner A at (360, 80).
drawn() { inked "$DARKGRAY" 10 10 700 700 20000; }
until_seen "the explorer's game is not drawn" drawn
convert "$WORK/shot.png" -crop 700x700+10+10 +repage "$WORK/before.png"
# More than 1000 pixels of the view differ from before.png.
changed() {
    convert "$WORK/shot.png" -crop 700x700+10+10 +repage "$WORK/now.png"
    [ "$(compare -metric AE "$WORK/before.png" "$WORK/now.png" null: 2>&1 | cut -d' ' -f1)" -gt 1000 ]
}
key j
until_seen "the jump's key did not draw the new game" changed
until_seen "the new game is not drawn whole" drawn
echo "explorer window test passed"
