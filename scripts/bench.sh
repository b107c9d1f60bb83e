#!/bin/sh
# Builds and runs every benchmark: the headless ones, then the real-window
# figures under Xvfb, the render for print and the explorer's moves a
# second. Not part of the test command.
set -eu
cd "$(dirname "$0")/.."
. scripts/jobs.sh
scripts/install-deps.sh test
cmake --preset default
cmake --build --preset default -j "$JOBS"
xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/chaos_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
sh bench/window_figures.sh "$PWD/build" "$PWD/data"
sh bench/render_figures.sh "$PWD/build" "$PWD/data"
build/bench/explore_rate 15
build/bench/zoom_bench 9
