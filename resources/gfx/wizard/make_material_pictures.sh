#!/bin/sh
# Draws the pictures of the 3D material steps (ImageMagick), large and then scaled down to fit
# the steps' rows: the block and the cylinder whose sizes the edits beside them set, the milling
# depth from the block's top (flat and about the rotation axis, from above and from the side),
# and the views the zero-point buttons sit on.
set -e
cd "$(dirname "$0")"
BLOCK='#c8ccd2'
SIDE='#aab0b8'
TOP='#dde1e6'
EDGE='#505a64'
CUT='#d2691e'
PART='#2d6ea8'
# no time stamps, so that drawing again gives the same files
PNG='-define png:exclude-chunks=date,time'

# A block seen at an angle, with the three edges its sizes measure.
convert -size 140x100 xc:none -stroke "$EDGE" -strokewidth 1 \
    -fill "$BLOCK" -draw 'polygon 20,40 100,40 100,88 20,88' \
    -fill "$SIDE" -draw 'polygon 100,40 124,22 124,70 100,88' \
    -fill "$TOP" -draw 'polygon 20,40 44,22 124,22 100,40' \
    -stroke "$CUT" -strokewidth 2 -draw 'line 20,94 100,94' -draw 'line 106,92 130,74' -draw 'line 12,40 12,88' \
    -resize 50% $PNG dimensions_block.png

# A cylinder lying along X: its length and its extent in Z.
convert -size 140x100 xc:none -stroke "$EDGE" -strokewidth 1 \
    -fill "$BLOCK" -draw 'rectangle 30,20 110,80' \
    -fill "$SIDE" -draw 'ellipse 110,50 12,30 0,360' \
    -fill "$TOP" -draw 'ellipse 30,50 12,30 0,360' \
    -stroke "$CUT" -strokewidth 2 -draw 'line 30,92 110,92' -draw 'line 10,20 10,80' \
    -resize 50% $PNG dimensions_cilinder.png

# The block from the front with the part inside: each side is machined from the top down to
# the depth (the dashed line).
convert -size 140x100 xc:none -stroke "$EDGE" -strokewidth 1 \
    -fill "$BLOCK" -draw 'rectangle 10,20 130,80' \
    -fill "$PART" -stroke none -draw 'ellipse 70,50 44,22 0,360' \
    -stroke "$CUT" -strokewidth 1 -fill none -draw 'stroke-dasharray 4 3 line 10,50 130,50' \
    -strokewidth 2 -draw 'line 136,20 136,50' -draw 'line 132,24 136,20' -draw 'line 140,24 136,20' \
    -draw 'line 132,46 136,50' -draw 'line 140,46 136,50' \
    -resize 60% $PNG milling_depth.png

# The cylinder's cross-section about the rotation axis: the depth is measured from its top
# towards the axis.
convert -size 100x100 xc:none -stroke "$EDGE" -strokewidth 1 \
    -fill "$BLOCK" -draw 'circle 50,50 50,10' \
    -fill "$PART" -stroke none -draw 'circle 50,50 50,28' \
    -stroke "$CUT" -strokewidth 1 -fill none -draw 'stroke-dasharray 4 3 circle 50,50 50,30' \
    -strokewidth 2 -draw 'line 50,10 50,30' -draw 'line 46,14 50,10' -draw 'line 54,14 50,10' \
    -draw 'line 46,26 50,30' -draw 'line 54,26 50,30' \
    -stroke "$EDGE" -strokewidth 1 -fill "$EDGE" -draw 'circle 50,50 50,52' \
    -resize 40% $PNG milling_depth_rotational.png

# The same cross-section turned a quarter: the depth of the sides between, from the side.
convert -size 100x100 xc:none -stroke "$EDGE" -strokewidth 1 \
    -fill "$BLOCK" -draw 'rectangle 14,10 86,90' \
    -fill "$PART" -stroke none -draw 'rectangle 30,22 70,78' \
    -stroke "$CUT" -strokewidth 1 -fill none -draw 'stroke-dasharray 4 3 line 30,10 30,90' \
    -strokewidth 2 -draw 'line 14,50 30,50' -draw 'line 18,46 14,50' -draw 'line 18,54 14,50' \
    -draw 'line 26,46 30,50' -draw 'line 26,54 30,50' \
    -stroke "$EDGE" -strokewidth 1 -fill "$EDGE" -draw 'circle 50,50 50,52' \
    -resize 40% $PNG milling_depth_rotational_sidewards.png

# The views the zero-point buttons sit on: the block from above, from the front, and the
# cylinder from the side with its rotation axis (dash-dot).
convert -size 120x80 xc:none -stroke "$EDGE" -strokewidth 1 -fill "$TOP" \
    -draw 'rectangle 10,10 110,70' $PNG zeropoint_top.png
convert -size 120x56 xc:none -stroke "$EDGE" -strokewidth 1 -fill "$BLOCK" \
    -draw 'rectangle 10,10 110,46' $PNG zeropoint_front.png
convert -size 120x56 xc:none -stroke "$EDGE" -strokewidth 1 -fill "$BLOCK" \
    -draw 'rectangle 10,9 110,47' \
    -fill none -draw 'stroke-dasharray 8 3 2 3 line 2,28 118,28' $PNG zeropoint_rotation.png
