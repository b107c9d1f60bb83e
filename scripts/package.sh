#!/bin/sh
# Builds the Debian package in build-deb/: the program alone, installed under
# /usr, with Debian's build flags, then `cpack -G DEB`. Prints the package's path.
set -eu
cd "$(dirname "$0")/.."
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DCHAOS_BENCH=OFF -DCHAOS_TOOLS=OFF >/dev/null
cmake --build build-deb -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
(cd build-deb && cpack -G DEB >/dev/null)
ls "$PWD"/build-deb/chaos-game_*.deb
