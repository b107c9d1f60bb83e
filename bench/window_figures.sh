#!/bin/sh
# Figures of the real window under Xvfb: CPU while waiting in each screen and
# during the credits, peak resident memory over a session through every
# screen, the build-up of a run (at 100 % and at 200 %), a press during it,
# and the start-up time.
# Usage: window_figures.sh BUILD_DIR DATA_DIR
BUILD=$1
DATA_DIR=$2
. "$(dirname "$0")/../tests/window/lib.sh"
start_display 2200x2100
start_program "$BUILD/chaos-game"
SECONDS_PER_STATE=${SECONDS_PER_STATE:-5}


# The process's time on a CPU in nanoseconds (finer than the clock ticks).
cpu_ns() { awk '{print $1}' "/proc/$PROGRAM_PID/schedstat"; }

# cpu NAME: per cent of one core used over SECONDS_PER_STATE with the pointer still.
cpu() {
    sleep 0.5
    a=$(cpu_ns)
    sleep "$SECONDS_PER_STATE"
    b=$(cpu_ns)
    awk -v n="$1" -v t=$((b - a)) -v s="$SECONDS_PER_STATE" \
        'BEGIN { printf "cpu %-28s %6.3f %%\n", n, 100 * t / 1e9 / s }'
}

xdotool mousemove 700 700
cpu "main menu"
click_at 400 310
xdotool mousemove 200 510
cpu "chooser, pointer on a button"
click_at 200 210
click_at 300 300 0.1
cpu "point placement"
click_at 600 300 0.1
click_at 450 700 0.1
cpu "starting-point pick (3 points)"
click_at 450 500 2.5
cpu "press wait after a run"
click_at 10 10
click_at 200 360
cpu "number entry"
xdotool type 4
xdotool key Return
for p in "500 150" "850 500" "500 850" "150 500"; do
    # shellcheck disable=SC2086
    click_at $p 0.1
done
click_at 500 500 0.5
click_at 10 10
for b in "200 510" "200 660" "700 210" "700 360" "700 510" "700 660"; do
    # shellcheck disable=SC2086
    click_at $b
    click_at 500 200 0.6
    click_at 10 10
done
click_at 120 885
click_at 400 460
cpu "credits animation"
click_at 10 10
click_at 400 390
click_at 10 10
echo "peak resident memory $(awk '/VmHWM/ {printf "%.1f MiB", $2 / 1024}' "/proc/$PROGRAM_PID/status") (every screen visited)"
click_at 400 540
expect_exit 0

# median LABEL VALUES...: median and range of a list of numbers.
median() {
    label=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v l="$label" '{v[NR] = $1} END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%-45s median %7.1f  (min %.1f, max %.1f, %d runs)\n", l, m, v[1], v[NR], NR }'
}

cd "$DATA_DIR"
# field NAME LINE: the number after NAME in a probe's line.
field() { echo "$2" | awk -v n="$1" '{ for (i = 1; i < NF; ++i) if ($i == n) print $(i + 1) }'; }
frames="" gaps="" cpus="" lengths="" hurries=""
for _ in $(seq 10); do
    line=$("$BUILD/bench/window_probe" run)
    frames="$frames $(field frames "$line")"
    gaps="$gaps $(field gap "$line")"
    cpus="$cpus $(field cpu "$line")"
    lengths="$lengths $(field run "$line")"
    hurries="$hurries $("$BUILD/bench/window_probe" hurry)"
done
# shellcheck disable=SC2086
{
    median "square_1 build-up: frames shown" $frames
    median "build-up: longest gap between frames, ms" $gaps
    median "build-up: CPU, % of a core" $cpus
    median "build-up: press to last frame, ms" $lengths
    median "press during a build-up to chooser, ms" $hurries
}
# The same build-up on a desktop at 200 %: a 2000 x 2000 window, page pixels
# drawn as 2 x 2 blocks.
echo "Xft.dpi: 192" | xrdb -merge
frames="" gaps="" cpus=""
for _ in $(seq 10); do
    line=$("$BUILD/bench/window_probe" run)
    frames="$frames $(field frames "$line")"
    gaps="$gaps $(field gap "$line")"
    cpus="$cpus $(field cpu "$line")"
done
xrdb -remove
# shellcheck disable=SC2086
{
    median "at 200 %: square_1 build-up frames shown" $frames
    median "at 200 %: longest gap between frames, ms" $gaps
    median "at 200 %: build-up CPU, % of a core" $cpus
}
starts=""
for _ in $(seq 10); do
    t0=$(date +%s%N)
    t1=$("$BUILD/bench/window_probe" startup)
    starts="$starts $(((t1 - t0) / 100000))"
done
# shellcheck disable=SC2086
median "process start to first menu frame, ms" $(for s in $starts; do awk -v s="$s" 'BEGIN { print s / 10 }'; done)
