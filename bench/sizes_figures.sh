#!/bin/sh
# The explorer in the real window under Xvfb at each size the desktop's
# scale gives (1000, 1040, 1170, 1500 and 2000 pixels a side), for the
# pentagon at 10^6, 10^7 and 10^8 moves: its live fill (window_probe fill: D
# pressed, the next seed) and Start's build-up (window_probe explore). For
# each, the main thread's CPU: its longest stretch of work without a rest or a
# frame shown, its median and longest from one frame shown to the next (rests
# asleep), and frames shown a second; beside each size its bare twin (bare_window canvas:
# a plain SDL window of that size, the moves written into its surface, the
# whole of it presented every frame). RUNS rounds (default 5): median
# (lowest-highest). Usage: sizes_figures.sh BUILD_DIR DATA_DIR
BUILD=$1
DATA_DIR=$2
. "$(dirname "$0")/../tests/window/lib.sh"
start_display 2200x2100
RUNS=${RUNS:-5}
SIDES=${SIDES:-1000 1040 1170 1500 2000}
GAMES=${GAMES:-1e6 1e7 1e8}
field() { echo "$2" | awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }
spread() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f (%.1f-%.1f)", m, v[1], v[NR] }'; }
for side in $SIDES; do
    echo "Xft.dpi: $((96 * side / 1000)).$((96 * side % 1000))" | xrdb -merge
    for moves in $GAMES; do
        for mode in fill explore; do
            longest="" median="" frame="" fps=""
            for _ in $(seq "$RUNS"); do
                line=$(cd "$DATA_DIR" && "$BUILD/bench/window_probe" "$mode" "preset=pentagon-phi moves=$moves")
                longest="$longest $(field longest_work "$line")"
                median="$median $(field median_frame "$line")"
                frame="$frame $(field longest_frame "$line")"
                fps="$fps $(field fps "$line")"
            done
            [ "$mode" = fill ] && what="live fill" || what="build-up"
            # shellcheck disable=SC2086
            echo "$side, $moves $what: longest work ms $(spread $longest), frame median ms $(spread $median), longest $(spread $frame), frames a second $(spread $fps)"
        done
    done
    xrdb -remove
    longest="" median="" fps=""
    for _ in $(seq "$RUNS"); do
        line=$("$BUILD/bench/bare_window" canvas "$side")
        longest="$longest $(field longest_work "$line")"
        median="$median $(field median_work "$line")"
        fps="$fps $(field fps "$line")"
    done
    # shellcheck disable=SC2086
    echo "$side, bare twin: longest frame ms $(spread $longest), median frame ms $(spread $median), frames a second $(spread $fps)"
done
