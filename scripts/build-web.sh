#!/bin/sh
# Builds the web page (build-web/page/: index.html, chaos-game.js, .wasm and
# .data) and the test suite as WebAssembly, with Debian's Emscripten, offline.
set -eu
cd "$(dirname "$0")/.."
# Emscripten's tools need acorn, which Debian installs for its own node.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_PATH
emcmake cmake -S . -B build-web -DCHAOS_WERROR=ON >/dev/null
cmake --build build-web -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p build-web/page
cp build-web/index.html build-web/chaos-game.js build-web/chaos-game.wasm build-web/chaos-game.data build-web/page/
