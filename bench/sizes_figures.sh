#!/bin/sh
# The explorer's build-up in the real window under Xvfb at each size the
# desktop's scale gives (1000, 1040, 1170, 1500 and 2000 pixels a side):
# frames shown and the longest gap between two (the longest frame), for a
# game of 10^6 moves and one of 10^8, five runs each: median (lowest-highest).
# Beside them the bare twin (a plain SDL window of 1000, no layer) with the
# same games. Usage: sizes_figures.sh BUILD_DIR DATA_DIR
BUILD=$1
DATA_DIR=$2
. "$(dirname "$0")/../tests/window/lib.sh"
start_display 2200x2100
RUNS=${RUNS:-5}
field() { echo "$2" | awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }
spread() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f (%.1f-%.1f)", m, v[1], v[NR] }'; }
for game in "preset=pentagon-phi" "preset=pentagon-phi moves=1e8"; do
    for side in 1000 1040 1170 1500 2000; do
        echo "Xft.dpi: $((96 * side / 1000)).$((96 * side % 1000))" | xrdb -merge
        frames="" gaps=""
        for _ in $(seq "$RUNS"); do
            line=$(cd "$DATA_DIR" && "$BUILD/bench/window_probe" explore "$game")
            frames="$frames $(field frames "$line")"
            gaps="$gaps $(field gap "$line")"
        done
        # shellcheck disable=SC2086
        echo "$game at $side: frames $(spread $frames), longest frame ms $(spread $gaps)"
    done
    xrdb -remove
    cpus=""
    for _ in $(seq "$RUNS"); do cpus="$cpus $(field cpu_per_frame "$("$BUILD/bench/bare_window" explore "$game")")"; done
    # shellcheck disable=SC2086
    echo "$game bare twin at 1000: CPU a frame ms $(spread $cpus)"
done
