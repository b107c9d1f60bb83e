#!/bin/sh
# The render for print beside its bare twin (bench/bare_render: the same
# moves into a byte a pixel, written by libpng at the same level), run in
# turn, each pinned to one core: square_1 at 4096 and 16384 pixels a side,
# and the carpet, coloured by hits, at 16384. RUNS runs each; the seconds
# and the peak memory, median and spread, and the ratios of the medians.
# Usage: render_figures.sh BUILD_DIR DATA_DIR [RUNS] [CORE]
set -eu
BUILD=$(cd "$1" && pwd)
DATA_DIR=$2
RUNS=${3:-5}
CORE=${4:-0}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$DATA_DIR"
median() { sort -n | awk '{v[NR] = $1} END { printf "%.2f %.2f %.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'; }
# measure NAME COMMAND...: the seconds and MB of one run, appended to NAME.s and NAME.m.
measure() {
    name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$WORK/t" taskset -c "$CORE" "$@"
    awk '{print $1}' "$WORK/t" >>"$WORK/$name.s"
    awk '{print $2 / 1024}' "$WORK/t" >>"$WORK/$name.m"
}
for job in "square_1 4096" "square_1 16384" "carpet 16384"; do
    set -- $job
    rm -f "$WORK"/*.s "$WORK"/*.m
    for _ in $(seq "$RUNS"); do
        measure ours "$BUILD/chaos-game" render "$1" --size "$2" -o "$WORK/a.png"
        measure bare "$BUILD/bench/bare_render" "preset=$1" "$2" "$WORK/b.png"
    done
    echo "$(median <"$WORK/ours.s") $(median <"$WORK/bare.s") $(median <"$WORK/ours.m") $(median <"$WORK/bare.m")" |
        awk -v job="render $1 at $2" '{ printf "%-26s %6.2f s (%.2f-%.2f), bare %6.2f s (%.2f-%.2f), %.2fx; peak %4.0f MB (%.0f-%.0f), bare %4.0f MB (%.0f-%.0f), %.2fx\n",
            job, $1, $2, $3, $4, $5, $6, $1 / $4, $7, $8, $9, $10, $11, $12, $7 / $10 }'
    echo "  PNG $(stat -c %s "$WORK/a.png") bytes, bare $(stat -c %s "$WORK/b.png")"
done
