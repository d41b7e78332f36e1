#!/bin/sh
# Makes the bitmap fixtures with ImageMagick (Debian package imagemagick). The pixel values
# are written out as plain PPM/PGM text here, so the expected grey values can be read off.
# Run from this folder: sh make-fixtures.sh
set -eu

# 3 x 2 colours at 300 dpi. Top row: red, green, blue; bottom row: white, black, grey 100.
cat > colours.ppm <<'PPM'
P3
3 2
255
255 0 0   0 255 0   0 0 255
255 255 255   0 0 0   100 100 100
PPM
convert colours.ppm -units PixelsPerInch -density 300 PNG24:colours-300dpi.png
# The same pixels as a 24-bit BMP at 150 dpi.
convert colours.ppm -units PixelsPerInch -density 150 -type TrueColor BMP3:colours-150dpi.bmp
# And as a GIF (palette image).
convert colours.ppm colours.gif
rm colours.ppm

# 4 x 2 greys as an 8-bit greyscale TIFF at 72 dpi. Top row 0, 64, 128, 255; bottom row 32, 96, 160, 224.
cat > greys.pgm <<'PGM'
P2
4 2
255
0 64 128 255
32 96 160 224
PGM
convert greys.pgm -units PixelsPerInch -density 72 -type Grayscale -depth 8 -compress None greys-72dpi.tif
# The same greys as a 16-bit greyscale PNG.
convert greys.pgm -depth 16 -define png:color-type=0 -define png:bit-depth=16 greys-16bit.png
rm greys.pgm

# 2 x 1 RGBA PNG without resolution: a fully transparent pixel, then black at alpha 128.
convert -size 2x1 xc:none -fill 'rgba(0,0,0,0.502)' -draw 'point 1,0' -strip PNG32:transparent.png
