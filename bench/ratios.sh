#!/bin/sh
# What runs cost against their bare twins, each built and run here side by
# side: the headless run of square_1 against the bare loop of the same moves
# and rand() calls, CPU per build-up frame in the window against a plain SDL
# window presenting the same rectangles at the same pace, and a press during
# the build-up to the chooser against the bare window doing the moves and a
# fill, and the CPU of a ten-million-move explorer build-up (the plain
# triangle, the pentagon at 1/phi with no neighbour) against the bare window
# making the same moves at the same pace. Medians with the spread (min-max).
# With CPU, each program measured runs pinned to that core (the display
# server does not).
# Usage: ratios.sh BUILD_DIR DATA_DIR [RUNS [CPU]]
BUILD=$(cd "$1" && pwd)
DATA_DIR=$2
RUNS=${3:-10}
PIN=${4:+taskset -c $4}
. "$(dirname "$0")/../tests/window/lib.sh"

# stats: "median min max" of the numbers on standard input.
stats() { sort -n | awk '{v[NR] = $1} END { printf "%.3f %.3f %.3f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'; }
# report LABEL UNIT OURS BARE: both figures and the ratio of the medians.
report() {
    echo "$3" "$4" | awk -v l="$1" -v u="$2" '{ printf "%-34s %8.3f %s (%.3f-%.3f)  bare %8.3f %s (%.3f-%.3f)  ratio %.2f\n", l, $1, u, $2, $3, $4, u, $5, $6, $1 / $4 }'
}

json=$($PIN "$BUILD/bench/chaos_bench" --benchmark_filter='BM_square_1_(bare_loop|run)$' \
    --benchmark_repetitions="$RUNS" --benchmark_format=json 2>/dev/null)
# The real time of each repetition of benchmark $1, in ms.
real_times() {
    echo "$json" | awk -v n="\"$1\"," '$1 == "\"run_name\":" { name = $2 } $1 == "\"run_type\":" { type = $2 }
        $1 == "\"real_time\":" && name == n && type == "\"iteration\"," { print $2 + 0 }'
}
report "headless run of square_1" ms "$(real_times BM_square_1_run | stats)" "$(real_times BM_square_1_bare_loop | stats)"

start_display 1280x1024
cd "$DATA_DIR"
field() { awk -v n="$1" '{ for (i = 1; i < NF; ++i) if ($i == n) print $(i + 1) }'; }
ours_cpu="" bare_cpu="" ours_press="" bare_press="" ours_tri="" bare_tri="" ours_pent="" bare_pent=""
triangle="v=3 moves=1e7"
pentagon="v=5 r=1/phi rule=not-neighbour colour=target moves=1e7"
for _ in $(seq "$RUNS"); do
    ours_tri="$ours_tri $($PIN "$BUILD/bench/window_probe" explore "$triangle" | field cpu)"
    bare_tri="$bare_tri $($PIN "$BUILD/bench/bare_window" explore "$triangle" | field cpu)"
    ours_pent="$ours_pent $($PIN "$BUILD/bench/window_probe" explore "$pentagon" | field cpu)"
    bare_pent="$bare_pent $($PIN "$BUILD/bench/bare_window" explore "$pentagon" | field cpu)"
    ours_cpu="$ours_cpu $($PIN "$BUILD/bench/window_probe" run | field cpu_per_frame)"
    bare_cpu="$bare_cpu $($PIN "$BUILD/bench/bare_window" run | field cpu_per_frame)"
    ours_press="$ours_press $($PIN "$BUILD/bench/window_probe" hurry)"
    bare_press="$bare_press $($PIN "$BUILD/bench/bare_window" hurry)"
done
list() { printf '%s\n' "$@"; }
# shellcheck disable=SC2086
{
    report "window: CPU per build-up frame" ms "$(list $ours_cpu | stats)" "$(list $bare_cpu | stats)"
    report "window: press in a build-up to chooser" ms "$(list $ours_press | stats)" "$(list $bare_press | stats)"
    report "window: CPU, 10^7 triangle build-up" % "$(list $ours_tri | stats)" "$(list $bare_tri | stats)"
    report "window: CPU, 10^7 pentagon build-up" % "$(list $ours_pent | stats)" "$(list $bare_pent | stats)"
}
