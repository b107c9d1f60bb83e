#!/bin/sh
# Installs what is missing, then builds with warnings as errors and runs every
# test, one stage a preset (CMakePresets.json), the stages side by side:
#   default     the suite, the real-window tests (Xvfb, weston), the install
#   package     the Debian package: built, validated, installed and purged
#   sanitizers  the suite and the real-window tests under AddressSanitizer and UBSan
#   web         the suite as WebAssembly under Node, the page in headless Chromium
#   fuzz        each data reader and the settings reader fuzzed for FUZZ_SECONDS (default 30)
# Usage: scripts/test.sh [STAGE...]   (all stages by default)
# Each stage's output is shown when it ends; the command fails if any stage
# does. CHAOS_JOBS sets how many jobs a stage runs at once (default: the
# number of cores); below 4 the stages run one after another.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
. scripts/jobs.sh
FUZZ_SECONDS=${FUZZ_SECONDS:-30}
STAGES=${*:-default package sanitizers web fuzz}

scripts/install-deps.sh test

SYNC=$(mktemp -d)
trap 'rm -rf "$SYNC"' EXIT

stage_default() {
    cmake --preset default
    cmake --build --preset default -j "$JOBS"
    touch "$SYNC/default-built"
    ctest --preset default -j "$JOBS"
}

stage_package() {
    DEB=$(scripts/package.sh)
    sh tests/package_test.sh "$DEB" "$ROOT/data"
}

stage_sanitizers() {
    cmake --preset sanitizers
    cmake --build --preset sanitizers -j "$JOBS"
    ctest --preset sanitizers -j "$JOBS"
}

# The browser test compares the page with the desktop's own pages, made in
# the default stage's tree once it is built (or here, without that stage).
stage_web() {
    scripts/build-web.sh >/dev/null
    ctest --preset web
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
    if [ -n "$WITH_DEFAULT" ]; then
        while [ ! -e "$SYNC/default-built" ] && [ ! -e "$SYNC/default-ended" ]; do sleep 1; done
    else
        cmake --preset default >/dev/null
    fi
    cmake --build --preset default -j "$JOBS" --target reference_pages
    mkdir "$SYNC/reference"
    (cd data && ../build/tests/reference_pages "$SYNC/reference")
    # The two browsers side by side.
    node tests/web/browser_test.mjs build-web/page "$SYNC/reference" chrome >"$SYNC/chrome.log" 2>&1 &
    chrome=$!
    status=0
    node tests/web/browser_test.mjs build-web/page "$SYNC/reference" firefox || status=1
    wait $chrome || status=1
    cat "$SYNC/chrome.log"
    return $status
}

stage_fuzz() {
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$JOBS"
    scripts/fuzz.sh "$FUZZ_SECONDS"
}

for stage in $STAGES; do
    case $stage in
        default | package | sanitizers | web | fuzz) ;;
        *) echo "unknown stage: $stage (default, package, sanitizers, web, fuzz)" >&2; exit 2 ;;
    esac
done
WITH_DEFAULT=
for stage in $STAGES; do [ "$stage" = default ] && WITH_DEFAULT=1; done
run_stage() {
    set +e
    started=$(date +%s)
    (set -e; "stage_$1") >"$SYNC/$1.log" 2>&1
    if [ $? = 0 ]; then result=passed; else result=FAILED; fi
    [ "$1" = default ] && touch "$SYNC/default-ended"
    echo "$result" >"$SYNC/$1.result"
    { echo "== $1: $result after $(($(date +%s) - started)) s"; cat "$SYNC/$1.log"; } >"$SYNC/$1.out"
    cat "$SYNC/$1.out"
}
# Side by side where there are cores to spare; on a small machine one after
# another, in the order given, so that no stage starves the real-window tests.
for stage in $STAGES; do
    if [ "$JOBS" -ge 4 ]; then (run_stage "$stage") & else (run_stage "$stage"); fi
done
wait
failed=
for stage in $STAGES; do
    [ "$(cat "$SYNC/$stage.result" 2>/dev/null)" = passed ] || failed="$failed $stage"
done
[ -z "$failed" ] || { echo "== failed:$failed" >&2; exit 1; }
echo "== every stage passed"
