#!/bin/sh
# Installs into a fresh prefix and starts the installed program from its
# desktop entry's working directory: the credits show the installed art.
BUILD=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display
PREFIX="$WORK/prefix with space"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
ENTRY="$PREFIX/share/applications/chaos-game.desktop"
[ -f "$ENTRY" ] || fail "no desktop entry"
[ -f "$PREFIX/share/icons/hicolor/256x256/apps/chaos-game.png" ] || fail "no icon"
grep -q '^Icon=chaos-game$' "$ENTRY" || fail "entry names no icon"
dir=$(sed -n 's/^Path=//p' "$ENTRY")
exe=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$ENTRY")
[ -f "$dir/illuminatti.in" ] && [ -f "$dir/nebunie.in" ] || fail "the entry's Path holds no data files: $dir"
[ -x "$exe" ] || fail "the entry's Exec is not the installed program: $exe"
start_program "$exe" "$dir"
click_at 400 460 0.5
shot
art=$((72000 - $(count "#000000" 340 400 300 240)))
[ "$art" -gt 3000 ] || fail "the credits show no art: the data files were not found"
click_at 10 10 0.5
click_at 400 540
expect_exit 0
echo "install test passed"
