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
for name in menu chooser explanation credits sierpinski_3 sierpinski_N square_1 square_2 square_3 \
    pentagon_1 pentagon_2 nebunie; do
    size=$(identify -format '%wx%h' "$OUT/$name.png")
    [ "$size" = 1000x1000 ] || { echo "FAIL: $name.png is $size" >&2; status=1; continue; }
    differ=$(compare -metric AE "$IMAGES_DIR/$name.png" "$OUT/$name.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || { echo "FAIL: $name.png differs from the documentation's in $differ pixels" >&2; status=1; }
done
[ $status = 0 ] && echo "gallery test passed"
exit $status
