#!/bin/sh
# A prefix whose path holds every character that desktop entries reserve in
# Exec (%, ", `, $, \ and a space): the entry's Exec key, unquoted the way a
# launcher reads it, names the program there. CMake cannot install under a
# path with a backslash or a double quote, and GLib's launcher refuses a % in
# a program's path, so the program is installed into a prefix with the
# others ($, `, a space) and started from its entry (gio launch) the way a
# desktop does: the credits show the installed art.
SOURCE=$1
DATA_DIR=$2
. "$(dirname "$0")/lib.sh"
start_display

# exec_program ENTRY [N]: the program the Nth Exec key (the entry's, or an
# action's) names, unquoted the way a launcher reads it: string escapes
# first, then the quoting of arguments, then %%; and its arguments after it.
exec_program() {
    python3 - "$1" "${2:-0}" <<'PY'
import sys
line = [l for l in open(sys.argv[1], encoding='utf-8') if l.startswith('Exec=')][int(sys.argv[2])][5:].rstrip('\n')
value, i = '', 0
while i < len(line):  # the escapes of every string value
    if line[i] == '\\' and i + 1 < len(line):
        value += {'s': ' ', 'n': '\n', 't': '\t', 'r': '\r', '\\': '\\'}.get(line[i + 1], '\\' + line[i + 1])
        i += 2
    else:
        value += line[i]
        i += 1
assert value.startswith('"'), 'the program path is not quoted: ' + value
arg, i = '', 1
while value[i] != '"':  # inside quotes: \" \` \$ \\ stand for the character
    if value[i] == '\\':
        assert value[i + 1] in '"`$\\', 'a stray backslash in ' + value
        i += 1
    arg += value[i]
    i += 1
assert '%' not in arg.replace('%%', ''), 'an undoubled % (a field code) in ' + arg
print(arg.replace('%%', '%') + value[i + 1:])
PY
}

# configure PREFIX: configures the build for PREFIX and checks its entry.
configure() {
    # A STRING, so that CMake keeps a backslash rather than read it as a separator.
    cmake -S "$SOURCE" -B "$WORK/build" -DCMAKE_INSTALL_PREFIX:STRING="$1" -DBUILD_TESTING=OFF -DCHAOS_BENCH=OFF \
        -DCHAOS_TOOLS=OFF >/dev/null || fail "configure"
    check_entry "$WORK/build/packaging/org.chaosgame.ChaosGame.desktop" "$1"
}

# check_entry ENTRY PREFIX: a valid entry whose Exec names PREFIX's program.
check_entry() {
    report=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate: $report"
    [ -z "$report" ] || fail "desktop-file-validate: $report"
    program=$(exec_program "$1") || fail "Exec in $1"
    [ "$program" = "$2/bin/chaos-game" ] || fail "Exec names $program, not $2/bin/chaos-game"
    explore=$(exec_program "$1" 1) || fail "the Explore action's Exec in $1"
    [ "$explore" = "$2/bin/chaos-game --explore" ] || fail "the Explore action runs $explore"
}

configure "$WORK/100% \"quoted\" \`tick\` \$dollar \\back slash"
echo "install: every reserved character in the prefix, Exec unquotes to the program"

PREFIX="$WORK/pre\$fix \`tick\` with space"
configure "$PREFIX"
# At a low priority, so that the tests beside it keep their pace.
nice -n 10 cmake --build "$WORK/build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null || fail "build"
cmake --install "$WORK/build" >/dev/null || fail "install"
ENTRY="$PREFIX/share/applications/org.chaosgame.ChaosGame.desktop"
[ -f "$ENTRY" ] || fail "no desktop entry"
grep -qxF "$ENTRY" "$WORK/build/install_manifest.txt" || fail "the desktop entry is not in install_manifest.txt"
check_entry "$ENTRY" "$PREFIX"
# The installed manual page lists every rule, colouring, preset and key the
# program's tables hold, each a bold tag of its own, as --help lists them.
"$PREFIX/bin/chaos-game" --help | sed -n '/^Rules/,$p' | sed -n 's/^  \(.[^ ]*\( [^ ][^ ]*\)*\)  .*/\1/p' >"$WORK/listed"
[ "$(wc -l <"$WORK/listed")" -gt 40 ] || fail "--help lists too little: $(cat "$WORK/listed")"
gzip -dc "$PREFIX/share/man/man6/chaos-game.6.gz" | sed -n 's/^\.B //p' | sed 's/\\-/-/g; s/\\e/\\/g' >"$WORK/tagged"
while IFS= read -r name; do
    grep -qxF -- "$name" "$WORK/tagged" || fail "the manual page does not list $name"
done <"$WORK/listed"
echo "install: the manual page lists every rule, colouring, preset and key"
[ -x "$PREFIX/bin/chaos-game" ] || fail "no program in the prefix"
for size in 48x48 128x128 256x256 scalable; do
    ls "$PREFIX/share/icons/hicolor/$size/apps/org.chaosgame.ChaosGame."* >/dev/null 2>&1 || fail "no $size icon"
done
launch_entry "$ENTRY" "$PREFIX/bin/chaos-game" "$PREFIX/share/chaos-game"
echo "install: started from its entry, the credits show the installed art"

# started_elsewhere PROGRAM MIN_ART [OUTPUT]: started in an empty folder, the
# credits show at least MIN_ART pixels of art and "+ Quit" ends it, with
# OUTPUT printed.
mkdir "$WORK/home"
started_elsewhere() {
    start_program "$1" "$WORK/home"
    art=$(credits_art)
    [ "$art" -ge "$2" ] || fail "started from another folder, the credits show $art art pixels"
    [ "$2" -gt 0 ] || [ "$art" -eq 0 ] || fail "without data files, the credits show $art art pixels"
    click_at 400 540 0
    expect_exit 0 "${3:-}"
}
started_elsewhere "$PREFIX/bin/chaos-game" 3000
echo "install: started from another folder, the data is found in the installed folder"
mv "$PREFIX" "$WORK/moved"
started_elsewhere "$WORK/moved/bin/chaos-game" 3000
echo "install: moved elsewhere, the data is found beside the program"
rm "$WORK/moved/share/chaos-game/"*.in
looked="the working folder, $PREFIX/share/chaos-game, $WORK/moved/share/chaos-game"
started_elsewhere "$WORK/moved/bin/chaos-game" 0 "chaos-game: illuminatti.in not found (looked in $looked); the credits show no art
chaos-game: nebunie.in not found (looked in $looked); the region game runs without its region"
echo "install: without its data files, one line names each and where it was looked for"
echo "install test passed"
