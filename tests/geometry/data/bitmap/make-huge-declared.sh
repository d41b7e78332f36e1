#!/bin/sh
# Makes huge-declared.jpg: a 64 x 64 grey JPEG written by ImageMagick (Debian package
# imagemagick) whose frame header is then patched to declare 30000 x 30000 pixels. The
# loader must refuse it from the declared size, before decoding a single row.
# Run from this folder: sh make-huge-declared.sh
set -eu

convert -size 64x64 gradient:black-white -strip -quality 90 huge-declared.jpg
python3 - <<'PY'
import struct
data = bytearray(open("huge-declared.jpg", "rb").read())
sof = data.find(b"\xff\xc0")
assert sof > 0, "no baseline frame header"
# Marker, length (2), precision (1), then height and width, big-endian.
struct.pack_into(">HH", data, sof + 5, 30000, 30000)
open("huge-declared.jpg", "wb").write(data)
PY
