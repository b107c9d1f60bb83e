#!/bin/sh
# Runs each reader's fuzzer (the data files', the settings') for SECONDS (default 600) on a copy of its corpus.
# A sanitizer's report, a crash or an input that takes longer than a second fails it.
# Needs build-fuzz (see scripts/test.sh). Usage: scripts/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_EACH=${1:-600}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for target in art region settings; do
    mkdir -p "$WORK/$target"
    (cd "$WORK" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$ROOT/build-fuzz/fuzz/${target}_reader_fuzz" -max_total_time="$SECONDS_EACH" -timeout=1 \
        -rss_limit_mb=2048 -print_final_stats=1 "$target" "$ROOT/fuzz/corpus/$target") 2>"$WORK/$target.log" || {
        tail -n 40 "$WORK/$target.log" >&2
        echo "fuzzing the $target reader found a fault" >&2
        exit 1
    }
    grep -E "stat::number_of_executed_units" "$WORK/$target.log" | sed "s/^/$target reader: /"
done
