#!/bin/sh
# Builds the web page into build-web/ with Debian's Emscripten and serves it
# on 127.0.0.1 (port 8000 unless given). Usage: scripts/web.sh [PORT]
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
scripts/build-web.sh
PORT=${1:-8000}
exec node src/platform/web/serve.mjs build-web/page "$PORT"
