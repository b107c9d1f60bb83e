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
# number of cores).
#
# The stages run side by side. The real-window tests and the browsers spend
# most of their time waiting on paced build-ups; the checks that only compute
# run at a lower priority, and below 4 jobs the builds too, at the idle
# priority, so that the waiting tests get a core whenever they ask and the
# computing work fills the rest. Below 4 jobs the builds also take turns
# (web, default, sanitizers, package, fuzz), so that the browsers, the
# longest, start first, and the fuzzers wait for the other stages to end, to
# have the cores to themselves.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
. scripts/jobs.sh
FUZZ_SECONDS=${FUZZ_SECONDS:-30}
STAGES=${*:-default package sanitizers web fuzz}

scripts/install-deps.sh test

BEGUN=$(date +%s)
SYNC=$(mktemp -d)
trap 'rm -rf "$SYNC"' EXIT

SMALL=
[ "$JOBS" -ge 4 ] || SMALL=1
# building CMD...: a build; on a small machine at the idle priority, so that
# any test that asks for a core takes it at once (a low nice value alone
# still makes a test wait out the build's time slice, at every step). On a
# larger one at the normal priority: there are cores to spare, and an idle
# build would wait for whatever else the machine runs.
building() {
    if [ -n "$SMALL" ]; then chrt --idle 0 "$@"; else "$@"; fi
}
# checks CMD...: tests that only compute, below the waiting tests.
checks() { nice -n 10 "$@"; }
# build_turn STAGE: on a small machine, waits until the stages before STAGE
# in BUILD_ORDER (those run) have built or ended.
BUILD_ORDER="web default sanitizers package fuzz"
build_turn() {
    [ -n "$SMALL" ] || return 0
    for earlier in $BUILD_ORDER; do
        [ "$earlier" = "$1" ] && return 0
        case " $STAGES " in *" $earlier "*) ;; *) continue ;; esac
        while [ ! -e "$SYNC/$earlier-built" ] && [ ! -e "$SYNC/$earlier-ended" ]; do sleep 1; done
    done
}
built() {
    touch "$SYNC/$1-built"
    echo "== $1: built after $(($(date +%s) - BEGUN)) s"
}

stage_default() {
    build_turn default
    building cmake --preset default
    building cmake --build --preset default -j "$JOBS"
    built default
    ctest --preset default -j "$JOBS"
}

stage_package() {
    build_turn package
    DEB=$(building scripts/package.sh)
    built package
    sh tests/package_test.sh "$DEB" "$ROOT/data"
}

# On a small machine the suite's real-window tests run at the normal
# priority and the rest beside them as computing work; on a larger one all
# in one run, as many at once as there are jobs (the two runs side by side
# there put twice as many at once, which slowed a sanitized program's exit
# beyond the window tests' bounds on a busy machine).
stage_sanitizers() {
    build_turn sanitizers
    building cmake --preset sanitizers
    building cmake --build --preset sanitizers -j "$JOBS"
    built sanitizers
    [ -n "$SMALL" ] || { ctest --preset sanitizers -j "$JOBS"; return; }
    checks ctest --preset sanitizers -j "$JOBS" -LE window >"$SYNC/sanitizers-suite.log" 2>&1 &
    suite=$!
    status=0
    ctest --preset sanitizers -j "$JOBS" -L window || status=1
    wait $suite || status=1
    cat "$SYNC/sanitizers-suite.log"
    return $status
}

# The browser test compares the page with the desktop's own pages, made in
# the default stage's tree: on a small machine first of all (the browsers
# take longest), before that stage builds the rest of its tree; else once
# that stage has built it, or here without that stage. The suite as
# WebAssembly runs beside the browsers; each browser's cases run in
# BROWSER_SHARDS processes (more on a larger machine).
stage_web() {
    build_turn web
    building scripts/build-web.sh >/dev/null
    if [ -n "$WITH_DEFAULT" ] && [ -z "$SMALL" ]; then
        while [ ! -e "$SYNC/default-built" ] && [ ! -e "$SYNC/default-ended" ]; do sleep 1; done
    else
        building cmake --preset default >/dev/null
    fi
    building cmake --build --preset default -j "$JOBS" --target reference_pages
    built web
    checks ctest --preset web >"$SYNC/web-suite.log" 2>&1 &
    suite=$!
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
    mkdir "$SYNC/reference"
    (cd data && ../build/tests/reference_pages "$SYNC/reference")
    shards=${BROWSER_SHARDS:-$(if [ "$JOBS" -ge 8 ]; then echo 3; else echo 1; fi)}
    pids=
    for browser in chrome firefox; do
        shard=0
        while [ $shard -lt "$shards" ]; do
            SHARD=$shard/$shards node tests/web/browser_test.mjs build-web/page "$SYNC/reference" $browser \
                >"$SYNC/$browser-$shard.log" 2>&1 &
            pids="$pids $!"
            shard=$((shard + 1))
        done
    done
    status=0
    for pid in $pids; do wait "$pid" || status=1; done
    wait $suite || status=1
    cat "$SYNC/web-suite.log"
    for browser in chrome firefox; do
        shard=0
        while [ $shard -lt "$shards" ]; do
            cat "$SYNC/$browser-$shard.log"
            shard=$((shard + 1))
        done
    done
    return $status
}

stage_fuzz() {
    build_turn fuzz
    building cmake --preset fuzz
    building cmake --build --preset fuzz -j "$JOBS"
    built fuzz
    # The fuzzers have the cores to themselves: on a small machine once the
    # other stages have ended.
    if [ -n "$SMALL" ]; then
        for other in $STAGES; do
            [ "$other" = fuzz ] && continue
            while [ ! -e "$SYNC/$other-ended" ]; do sleep 1; done
        done
    fi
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
    touch "$SYNC/$1-ended"
    echo "$result" >"$SYNC/$1.result"
    { echo "== $1: $result after $(($(date +%s) - started)) s"; cat "$SYNC/$1.log"; } >"$SYNC/$1.out"
    cat "$SYNC/$1.out"
}
for stage in $STAGES; do
    (run_stage "$stage") &
done
wait
failed=
for stage in $STAGES; do
    [ "$(cat "$SYNC/$stage.result" 2>/dev/null)" = passed ] || failed="$failed $stage"
done
[ -z "$failed" ] || { echo "== failed:$failed after $(($(date +%s) - BEGUN)) s" >&2; exit 1; }
echo "== every stage passed after $(($(date +%s) - BEGUN)) s"
