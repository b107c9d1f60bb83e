#!/bin/sh
# Builds and installs into a fresh prefix whose path holds a space and a
# dollar sign, then starts the installed program the way a desktop does, from
# its entry (gio launch): the credits show the installed art.
SOURCE=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display
PREFIX="$WORK/pre\$fix with space"
cmake -S "$SOURCE" -B "$WORK/build" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_TESTING=OFF -DCHAOS_BENCH=OFF \
    -DCHAOS_TOOLS=OFF >/dev/null || fail "configure"
cmake --build "$WORK/build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null || fail "build"
cmake --install "$WORK/build" >/dev/null || fail "install"
ENTRY="$PREFIX/share/applications/org.chaosgame.ChaosGame.desktop"
[ -f "$ENTRY" ] || fail "no desktop entry"
grep -qxF "$ENTRY" "$WORK/build/install_manifest.txt" || fail "the desktop entry is not in install_manifest.txt"
for size in 48x48 128x128 256x256 scalable; do
    ls "$PREFIX/share/icons/hicolor/$size/apps/org.chaosgame.ChaosGame."* >/dev/null 2>&1 || fail "no $size icon"
done
report=$(desktop-file-validate "$ENTRY" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

launch_entry "$ENTRY" "$PREFIX/bin/chaos-game" "$PREFIX/share/chaos-game"
echo "install test passed"
