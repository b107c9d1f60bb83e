#!/bin/sh
# The gallery tool writes every image at 1000 x 1000.
set -eu
GALLERY=$1
DATA_DIR=$2
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
"$GALLERY" "$DATA_DIR" "$OUT"
for name in menu chooser explanation credits sierpinski_3 sierpinski_N square_1 square_2 square_3 \
    pentagon_1 pentagon_2 nebunie; do
    size=$(identify -format '%wx%h' "$OUT/$name.png")
    [ "$size" = 1000x1000 ] || { echo "FAIL: $name.png is $size" >&2; exit 1; }
done
echo "gallery test passed"
