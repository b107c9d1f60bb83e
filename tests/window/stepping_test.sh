#!/bin/sh
# Pausing and stepping a build-up in the real window, by the keys the window
# hands the run: P at the starting point starts it paused before its first
# move, the right arrow makes each move with its jump drawn over the
# picture however many other keys wait before it, the left arrow takes one
# back, Ctrl+S saves at once what the window shows, marks and all, Ctrl+C
# copies settings that pause on that very window, Space
# goes on to the end with no mark left, and a press leaves. Enter during a
# build-up finishes it and leaves at once; Escape leaves the explorer's game
# page, running or finished.
BINARY=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display 1100x1100
mkdir -p "$WORK/home"
PROGRAM_ENV="HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config" start_program "$BINARY"
xdotool mousemove 1090 1090

# The steps' marks, in their own colour (brown: nothing else on this page is).
marks() { count "#A52A2A" 0 0 1000 1000; }
counter() { convert "$WORK/shot.png" -crop 200x24+100+50 -depth 8 rgb:- | md5sum; }
# Checks on the window's last shot, for until_seen.
marked() { [ "$(marks)" -gt 30 ]; }
other_marks() { [ "$(marks)" -ne "$1" ]; }
# The counter no longer moves between two shots: the build-up has ended.
finished() {
    now=$(counter)
    [ "$now" = "$(cat "$WORK/counter" 2>/dev/null)" ] && return 0
    echo "$now" >"$WORK/counter"
    sleep 0.3
    return 1
}
saved() { find "$WORK/home" -name 'chaos-game-*.png' | head -1; }
chooser() { inked "$DARKGRAY" 100 870 80 21 30; }

until_seen "no menu" inked "$DARKGRAY" 350 525 80 24 50
key Down Return
until_seen "no chooser" chooser
key Down Down Down space
until_seen "no starting-point prompt" inked "$DARKGRAY" 370 900 200 24 100
key p Return
sleep 0.8
shot_window
[ "$(count_other "#$CYAN" 100 50 200 24)" -eq 0 ] || fail "started paused, the counter was drawn"
# Seventy keys that are not the run's come first.
for _ in $(seq 70); do key Up; done
key Right
until_seen "a step after seventy other keys was not taken" marked
before=$(counter)
sleep 0.2
key Right
sleep 0.2
key Right
until_seen "no further step" other_marks "$(marks)"
counted() { [ "$(counter)" != "$before" ]; }
until_seen "the counter did not count the steps" counted
three=$(marks)
key Left
until_seen "the left arrow took no step back" other_marks "$three"
sleep 0.3
shot_window
key ctrl+s
for _ in $(seq 50); do [ -n "$(saved)" ] && identify "$(saved)" >/dev/null 2>&1 && break; sleep 0.1; done
[ -n "$(saved)" ] || fail "Ctrl+S while paused saved nothing"
differ=$(compare -metric AE "$(saved)" "$WORK/shot.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "the saved picture differs from the window in $differ pixels"
# Ctrl+C while paused: the settings text, said in the title, names the move shown.
cp "$WORK/shot.png" "$WORK/paused.png"
key ctrl+c
copied() { xdotool getwindowname "$WINDOW" | grep -q '^Chaos Game: copied preset=square_1 .*pause-at='; }
until_seen "Ctrl+C while paused copied no text that pauses where it is" copied
settings=$(xdotool getwindowname "$WINDOW" | sed -n 's/^Chaos Game: copied //p')
key space
sleep 2.5
until_seen "the build-up did not finish" finished
[ "$(marks)" -eq 0 ] || fail "marks left on the finished picture"
click_in 500 500
until_seen "a press did not leave the finished drawing" chooser

# Enter during the forbidden-region game's four seconds: the chooser at once.
click_in 700 665 0.8
click_in 300 300 0.5
key Return
started=$(date +%s%N)
until_seen "Enter did not finish the build-up and leave" chooser
took=$((($(date +%s%N) - started) / 1000000))
[ "$took" -lt 3000 ] || fail "Enter waited for the build-up's end ($took ms)"

# The explorer's game page: Escape leaves it building up, and finished.
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_ARGS="--explore v=5 moves=1e7" start_program "$BINARY"
controls() { inked "$DARKGRAY" 10 966 590 24 200; }
until_seen "no explorer" controls
no_controls() { ! controls; }
key g
until_seen "Start did not draw the game over the window" no_controls
key Escape
until_seen "Escape did not leave the game building up" controls
key g
sleep 2.5
rm -f "$WORK/counter"
until_seen "the game did not finish" finished
controls && fail "the finished game's page was left before Escape"
key Escape
until_seen "Escape did not leave the finished game" controls

# The text copied while paused, given to the explorer and started: paused
# on the same window, marks and log too.
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_ARGS="--explore $settings" start_program "$BINARY"
until_seen "no explorer" controls
key g
same_as_paused() { [ "$(compare -metric AE "$WORK/shot.png" "$WORK/paused.png" null: 2>&1 || true)" = 0 ]; }
until_seen "the copied settings did not pause on the picture copied ($settings)" same_as_paused

echo "stepping test passed"
