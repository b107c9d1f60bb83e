#!/bin/sh
# The render for print: square_1 at 4096 and 16384 pixels a side, RUNS times
# each, the seconds and the peak memory (median and spread).
# Usage: render_figures.sh BUILD_DIR DATA_DIR [RUNS]
set -eu
BUILD=$(cd "$1" && pwd)
DATA_DIR=$2
RUNS=${3:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$DATA_DIR"
stats() { sort -n | awk '{v[NR] = $1} END { printf "%.2f (%.2f-%.2f)", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'; }
for size in 4096 16384; do
    : >"$WORK/s"
    : >"$WORK/m"
    for _ in $(seq "$RUNS"); do
        /usr/bin/time -f "%e %M" -o "$WORK/t" "$BUILD/chaos-game" render square_1 --size "$size" -o "$WORK/a.png"
        awk '{print $1}' "$WORK/t" >>"$WORK/s"
        awk '{print $2 / 1024}' "$WORK/t" >>"$WORK/m"
    done
    echo "render square_1 at $size: $(stats <"$WORK/s") s, peak $(stats <"$WORK/m") MB"
done
