#!/bin/sh
# The explorer in the real window: it opens with its game drawn, and a key
# that changes the game draws the new one with no Start; a preset chosen is
# undone by u; a vertex is dragged by the pointer, the starting point moved
# by the keyboard.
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

# A preset, then u: the picture as it was before, once filled in (two looks
# in a row the same).
settled() {
    convert "$WORK/shot.png" -crop 700x700+10+10 +repage "$WORK/now.png"
    if [ -f "$WORK/last.png" ] && [ "$(compare -metric AE "$WORK/last.png" "$WORK/now.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]; then
        return 0
    fi
    cp "$WORK/now.png" "$WORK/last.png"
    return 1
}
until_seen "the new game is never filled in" settled
cp "$WORK/now.png" "$WORK/before.png"
key p
until_seen "the preset did not draw its game" changed
key u
same() { ! changed; }
until_seen "u did not take the preset back" same

# Vertex A of the pentagon at page (500, 100), at 360, 80 in the view:
# dragged 70 pixels down, its disc goes with it and the picture changes.
disc_at() { inked FFFFFF "$1" "$2" 12 12 8; }
until_seen "no disc at vertex A" disc_at 354 74
xdotool mousemove --window "$WINDOW" 360 80 mousedown 1
for y in 100 120 140 150; do xdotool mousemove --window "$WINDOW" 360 "$y"; sleep 0.05; done
xdotool mouseup 1
until_seen "the dragged vertex's disc is not where it was dropped" disc_at 354 144
disc_at 354 74 && fail "vertex A's disc is still where it was"

# V picks the starting point (page 500, 500, at 360, 360); Shift and the
# right arrow three times move it 30 page pixels, 21 in the view.
until_seen "no disc at the starting point" disc_at 354 354
key v shift+Right shift+Right shift+Right Escape
until_seen "the starting point did not move by the keys" disc_at 375 354
echo "explorer window test passed"
