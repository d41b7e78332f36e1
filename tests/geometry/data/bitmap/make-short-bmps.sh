#!/bin/sh
# Makes the BMPs whose pixel data the file does not hold, from small pictures ImageMagick
# (Debian package imagemagick) writes uncompressed:
# - declared-16384.bmp: a 4 x 4 24-bit picture (102 bytes) whose header is then patched to
#   declare 16384 x 16384 pixels, 768 MiB of rows the file does not have;
# - short-row.bmp: a 3 x 2 24-bit picture cut 4 bytes short of its last row.
# Run from this folder: sh make-short-bmps.sh
set -eu

convert -size 4x4 xc:grey50 -type TrueColor -compress None BMP3:declared-16384.bmp
convert -size 3x2 xc:grey50 -type TrueColor -compress None BMP3:short-row.bmp
python3 - <<'PY'
import struct
data = bytearray(open("declared-16384.bmp", "rb").read())
assert data[:2] == b"BM" and struct.unpack_from("<I", data, 14)[0] >= 40
# Width and height of the info header, little-endian.
struct.pack_into("<ii", data, 18, 16384, 16384)
open("declared-16384.bmp", "wb").write(data)
row = open("short-row.bmp", "rb").read()
open("short-row.bmp", "wb").write(row[:-4])
PY
