#!/bin/sh
# Installs the Debian packages that building, running and testing chaos-game need.
set -eu

PACKAGES="cmake g++ clang libclang-rt-dev pkg-config make libsdl2-dev libx11-dev libfreetype-dev \
fonts-dejavu-core fonts-dancingscript libgtest-dev libbenchmark-dev \
libpng-dev xvfb xdotool x11-utils imagemagick weston libdecor-0-plugin-1-cairo stress-ng libglib2.0-bin \
gzip dpkg-dev file lintian desktop-file-utils appstream emscripten node-acorn chromium"
# Node.js and npm from Debian, unless a Node.js is there already.
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"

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
