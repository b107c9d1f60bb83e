#!/bin/sh
# Runs each reader's fuzzer (the data files', the settings') for SECONDS (default 600) on a copy of its corpus.
# A sanitizer's report, a crash or an input that takes longer than a second fails it.
# The fuzzers run side by side (CHAOS_JOBS: scripts/jobs.sh, below 3 each for longer).
# Needs build-fuzz (see scripts/test.sh). Usage: scripts/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_EACH=${1:-600}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
. scripts/jobs.sh
# fuzz TARGET: its fuzzer, its output in TARGET.log, TARGET.failed if it found a fault.
fuzz() {
    mkdir -p "$WORK/$1"
    (cd "$WORK" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$ROOT/build-fuzz/fuzz/${1}_reader_fuzz" -max_total_time="$SECONDS_EACH" -timeout=1 \
        -rss_limit_mb=2048 -print_final_stats=1 "$1" "$ROOT/fuzz/corpus/$1") 2>"$WORK/$1.log" || touch "$WORK/$1.failed"
}
# All side by side; with fewer jobs than fuzzers, each runs for longer, so
# that each still has SECONDS of a core's time.
TARGETS="art region settings"
[ "$JOBS" -ge 3 ] || SECONDS_EACH=$((SECONDS_EACH * 3 / JOBS))
for target in $TARGETS; do
    fuzz "$target" &
done
wait
status=0
for target in $TARGETS; do
    if [ -e "$WORK/$target.failed" ]; then
        tail -n 40 "$WORK/$target.log" >&2
        echo "fuzzing the $target reader found a fault" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units" "$WORK/$target.log" | sed "s/^/$target reader: /"
    fi
done
exit $status
