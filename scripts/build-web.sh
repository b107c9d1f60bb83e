#!/bin/sh
# Builds the web page (build-web/page/: index.html, chaos-game.js, .wasm and
# .data, the service worker, the manifest, the icons, compressed copies) and
# the test suite as WebAssembly, with Debian's Emscripten, offline
# (the `web` preset).
set -eu
cd "$(dirname "$0")/.."
. scripts/jobs.sh
# Emscripten's tools need acorn, which Debian installs for its own node.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_PATH
cmake --preset web >/dev/null
cmake --build --preset web -j "$JOBS"
