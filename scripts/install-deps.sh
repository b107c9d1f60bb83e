#!/bin/sh
# Installs the Debian packages that are missing.
#   scripts/install-deps.sh        what building and running the program need
#                                  (the `run` preset: no tests, tools or
#                                  benchmarks)
#   scripts/install-deps.sh web    what building and serving the web page need:
#                                  Emscripten and Node.js
#   scripts/install-deps.sh test   all of that, and what the tests, tools and
#                                  benchmarks need besides: GoogleTest, Google
#                                  Benchmark, the font and image libraries of
#                                  the generators, virtual displays, the
#                                  sanitizer and fuzzer runtimes, packaging
#                                  checks and the browsers
set -eu

RUN="cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev gzip"
WEB="cmake make gzip emscripten node-acorn brotli"
case ${1:-run} in
    run) PACKAGES=$RUN ;;
    web) PACKAGES=$WEB ;;
    test)
        PACKAGES="$RUN $WEB libfreetype-dev libpng-dev fonts-dejavu-core fonts-dancingscript libgtest-dev \
libbenchmark-dev clang libclang-rt-dev xvfb xdotool xclip x11-utils imagemagick weston libdecor-0-plugin-1-cairo \
stress-ng openbox x11-xserver-utils libglib2.0-bin dpkg-dev file lintian desktop-file-utils appstream chromium \
firefox-esr python3"
        ;;
    *) echo "usage: scripts/install-deps.sh [run|web|test]" >&2; exit 2 ;;
esac
if [ "${1:-run}" != run ]; then
    # Node.js and npm from Debian, unless a Node.js is there already.
    command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
    command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"
fi

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "apt-get not found; install these packages:$missing" >&2
    exit 1
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
