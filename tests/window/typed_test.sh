#!/bin/sh
# The explorer's settings field in the real window: T opens it, the text
# typed goes in (Backspace takes the last), Enter applies it; Ctrl+V pastes
# the desktop's clipboard. Each game is then drawn over the window.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1100x1100
controls() { inked "$DARKGRAY" 10 966 590 24 200; }
# A fern's fronds are blue, its second map's colour; a dragon's first half is red.
fronds() { inked 0000FF 0 0 1000 1000 20000; }
red() { inked FF0000 0 0 1000 1000 20000; }

PROGRAM_ARGS="--explore v=5" start_program "$BINARY"
until_seen "no explorer" controls
key t
sleep 0.3
xdotool type --window "$WINDOW" --delay 30 ' preset=fern moves=1e5x'
key BackSpace Return
sleep 0.3
key g
until_seen "the typed preset=fern was not drawn" fronds
red && fail "the fern has a dragon's red"
key Escape
until_seen "Escape did not leave the fern" controls
printf ' preset=dragon moves=1e5' | xclip -selection clipboard -display "$DISPLAY"
key t
sleep 0.3
key ctrl+v Return
sleep 0.3
key g
until_seen "the pasted preset=dragon was not drawn" red
echo "typed test passed"
