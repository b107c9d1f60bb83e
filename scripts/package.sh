#!/bin/sh
# Builds the Debian package in build-deb/ (the `package` preset: the program
# alone, installed under /usr) with Debian's build flags, then
# `cpack -G DEB`. Prints the package's path.
set -eu
cd "$(dirname "$0")/.."
. scripts/jobs.sh
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --preset package >/dev/null
cmake --build --preset package -j "$JOBS" >/dev/null
(cd build-deb && cpack -G DEB >/dev/null)
ls "$PWD"/build-deb/chaos-game_*.deb
