#!/bin/sh
# The gallery draws every screen and finished drawing exactly as the pictures
# in the documentation show them, pixel for pixel: a change to how anything
# looks shows here, and the pictures are then made again with the gallery.
set -eu
GALLERY=$1
DATA_DIR=$2
IMAGES_DIR=$3
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
"$GALLERY" "$DATA_DIR" "$OUT"
status=0
# Every picture of the documentation is drawn, and nothing else.
for made in "$OUT"/*.png; do
    [ -e "$IMAGES_DIR/${made##*/}" ] || { echo "FAIL: ${made##*/} is not in the documentation's pictures" >&2; status=1; }
done
for kept in "$IMAGES_DIR"/*.png; do
    name=${kept##*/}
    [ -e "$OUT/$name" ] || { echo "FAIL: the gallery drew no $name" >&2; status=1; continue; }
    size=$(identify -format '%wx%h' "$OUT/$name")
    [ "$size" = 1000x1000 ] || { echo "FAIL: $name is $size" >&2; status=1; continue; }
    differ=$(compare -metric AE "$kept" "$OUT/$name" null: 2>&1 || true)
    [ "$differ" = 0 ] || { echo "FAIL: $name differs from the documentation's in $differ pixels" >&2; status=1; }
done
[ $status = 0 ] && echo "gallery test passed"
exit $status
