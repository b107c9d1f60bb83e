#!/bin/sh
# Installs the Debian packages that are missing.
#   scripts/install-deps.sh        what building and running chaos-game need
#                                  (the whole build/ tree: program, tests,
#                                  tools and benchmarks)
#   scripts/install-deps.sh test   that and what the test command needs
#                                  besides: virtual displays, the sanitizer
#                                  and fuzzer runtimes, packaging checks,
#                                  Emscripten and the browsers
set -eu

PACKAGES="cmake g++ make pkg-config gzip libsdl2-dev libx11-dev libfreetype-dev libpng-dev \
fonts-dejavu-core fonts-dancingscript libgtest-dev libbenchmark-dev"
if [ "${1:-run}" = test ]; then
    PACKAGES="$PACKAGES clang libclang-rt-dev xvfb xdotool x11-utils imagemagick weston \
libdecor-0-plugin-1-cairo stress-ng openbox x11-xserver-utils libglib2.0-bin brotli dpkg-dev file lintian desktop-file-utils \
appstream emscripten node-acorn chromium firefox-esr"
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
