#!/bin/sh
# Draws the geometry step's top-surface picture (67 x 88, ImageMagick): a block seen at an
# angle with its top face marked, the face the orientation buttons around it name.
set -e
cd "$(dirname "$0")"
convert -size 67x88 xc:none \
    -fill '#c8ccd2' -stroke '#505a64' -strokewidth 1 -draw 'polygon 8,34 40,34 40,80 8,80' \
    -fill '#aab0b8' -draw 'polygon 40,34 58,22 58,68 40,80' \
    -fill '#2d6ea8' -draw 'polygon 8,34 26,22 58,22 40,34' \
    -fill white -stroke none -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 8 \
    -annotate +24+31 'top' top_surface.png
