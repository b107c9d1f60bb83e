#!/bin/sh
# The Debian package: built, silent under lintian, desktop-file-validate and
# appstreamcli, installed with dpkg, started from its installed desktop
# entry with the credits art shown, and purged leaving nothing behind.
# Usage: package_test.sh DEB DATA_DIR   (installing needs root)
DEB=$1
DATA_DIR=$2
. "$(dirname "$0")/window/lib.sh"
start_display

tags=$(lintian --allow-root --fail-on error,warning "$DEB" 2>&1) || fail "lintian: $tags"
echo "$tags" | grep -q '^[EW]: ' && fail "lintian: $tags"
dpkg-deb -x "$DEB" "$WORK/contents"
entry="$WORK/contents/usr/share/applications/org.chaosgame.ChaosGame.desktop"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net "$WORK/contents/usr/share/metainfo/org.chaosgame.ChaosGame.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $report"
echo "$report" | grep -q '^[EW]: ' && fail "appstreamcli: $report"
echo "package: lintian, desktop-file-validate and appstreamcli silent"

if [ "$(id -u)" -ne 0 ]; then
    echo "package: not root, so not installed"
    exit 0
fi
# The installed package is the machine's own: two runs of this test at once
# take turns from installing to purging, else one purges what the other runs.
exec 9>/run/lock/chaos-game-package-test.lock
flock -w 600 9 || fail "another run held the package's lock for 10 minutes"
dpkg-deb -c "$DEB" | awk '{print substr($6, 2)}' | grep -v '/$' >"$WORK/files"
DEBIAN_FRONTEND=noninteractive dpkg -i "$DEB" >/dev/null || fail "dpkg -i"
launch_entry /usr/share/applications/org.chaosgame.ChaosGame.desktop /usr/bin/chaos-game /usr/share/chaos-game
# Started from a shell in another folder, it finds its installed data.
mkdir "$WORK/home"
start_program /usr/bin/chaos-game "$WORK/home"
[ "$(credits_art)" -gt 3000 ] || fail "started from another folder, the installed program shows no art"
click_at 400 540 0
expect_exit 0
echo "package: started from another folder, the credits show the installed art"
dpkg --purge chaos-game >/dev/null || fail "dpkg --purge"
while read -r f; do [ -e "$f" ] && fail "left behind after purging: $f"; done <"$WORK/files"
for d in /usr/share/chaos-game /usr/share/doc/chaos-game; do [ -e "$d" ] && fail "left behind: $d"; done
echo "package test passed: installed, started from its entry, purged clean"
