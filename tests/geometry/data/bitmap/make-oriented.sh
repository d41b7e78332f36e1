#!/bin/sh
# Makes oriented.jpg: a 40 x 20 JPEG written by ImageMagick (Debian package imagemagick), black
# on its left half and white on its right, into which an EXIF segment with orientation 6 (the
# camera was turned: show it turned a quarter clockwise) is then inserted. Read upright it is
# 20 x 40 pixels, black on its top half.
# Run from this folder: sh make-oriented.sh
set -eu

convert -size 20x20 xc:black -size 20x20 xc:white +append -strip -quality 95 oriented.jpg
python3 - <<'PY'
import struct
data = open("oriented.jpg", "rb").read()
assert data[:2] == b"\xff\xd8", "no JPEG start"
# A little-endian TIFF header and one IFD entry: tag 0x0112 (orientation), SHORT, 1 value, 6.
tiff = b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", 1)
tiff += struct.pack("<HHIHH", 0x0112, 3, 1, 6, 0) + struct.pack("<I", 0)
exif = b"Exif\x00\x00" + tiff
segment = b"\xff\xe1" + struct.pack(">H", len(exif) + 2) + exif
open("oriented.jpg", "wb").write(data[:2] + segment + data[2:])
PY
