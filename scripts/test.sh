#!/bin/sh
# Installs what is missing, then builds with warnings as errors and runs every
# test, one stage a preset (CMakePresets.json):
#   default     the suite, the real-window tests (Xvfb, weston), the install
#   package     the Debian package: built, validated, installed and purged
#   sanitizers  the suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   web         the suite as WebAssembly under Node, the page in headless Chromium
#   fuzz        each data reader fuzzed for FUZZ_SECONDS (default 30)
# Usage: scripts/test.sh [STAGE...]   (all stages, in this order, by default)
# CHAOS_JOBS sets how many jobs run at once (default: the number of cores).
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
. scripts/jobs.sh
FUZZ_SECONDS=${FUZZ_SECONDS:-30}
STAGES=${*:-default package sanitizers web fuzz}

scripts/install-deps.sh test

stage_default() {
    cmake --preset default
    cmake --build --preset default -j "$JOBS"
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

# The browser test compares the page with the desktop's own pages.
stage_web() {
    scripts/build-web.sh >/dev/null
    ctest --preset web
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$JOBS" --target reference_pages
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
    REFERENCE=$(mktemp -d)
    trap 'rm -rf "$REFERENCE"' EXIT
    (cd data && ../build/tests/reference_pages "$REFERENCE")
    node tests/web/browser_test.mjs build-web/page "$REFERENCE"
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
for stage in $STAGES; do
    echo "== $stage"
    "stage_$stage"
done
