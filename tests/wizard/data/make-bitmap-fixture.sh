#!/bin/sh
# Writes the bitmap wizard's picture (ImageMagick): a 200 x 100 px greyscale PNG at 96 dpi,
# its left half black and its right half white, so the relief's depth is the full black-white
# range.
set -e
cd "$(dirname "$0")"
convert -size 200x100 xc:white -fill black -draw 'rectangle 0,0 99,99' \
    -colorspace Gray -units PixelsPerInch -density 96 relief_200x100.png
