#!/bin/sh
# Installs what is missing, builds with warnings as errors and runs every
# test: the normal build, the Debian package, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the web page (the suite as
# WebAssembly, the page in headless Chromium), and a short run of each fuzzer.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=$(nproc 2>/dev/null || echo 2)
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

scripts/install-deps.sh

cmake -S . -B build -DCHAOS_WERROR=ON
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

DEB=$(scripts/package.sh)
sh tests/package_test.sh "$DEB" "$ROOT/data"

cmake -S . -B build-asan -DCHAOS_WERROR=ON -DCHAOS_SANITIZE=ON -DCHAOS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-asan -j "$JOBS"
LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS"

# The web page: the suite as WebAssembly under Node, then the page in
# headless Chromium against the desktop's pages.
scripts/build-web.sh >/dev/null
ctest --test-dir build-web --output-on-failure
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
REFERENCE=$(mktemp -d)
trap 'rm -rf "$REFERENCE"' EXIT
(cd data && ../build/tests/reference_pages "$REFERENCE")
node tests/web/browser_test.mjs build-web/page "$REFERENCE"

CXX=clang++ cmake -S . -B build-fuzz -DCHAOS_WERROR=ON -DCHAOS_FUZZ=ON -DBUILD_TESTING=OFF -DCHAOS_BENCH=OFF -DCHAOS_TOOLS=OFF
cmake --build build-fuzz -j "$JOBS" --target art_reader_fuzz region_reader_fuzz
scripts/fuzz.sh "$FUZZ_SECONDS"
