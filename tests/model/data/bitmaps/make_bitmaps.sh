#!/bin/sh
# Makes the bitmap fixtures of the model tests with ImageMagick (convert). Run from this folder.
set -e
# A 4 x 1 relief: three pixels of grey 128 (0.502) and one white, 8-bit greyscale.
printf '\200\200\200\377' | convert -size 4x1 -depth 8 gray:- -define png:color-type=0 relief_4x1.png
# A 4 x 1 picture of grey 64 (0.251) for the laser power.
printf '\100\100\100\100' | convert -size 4x1 -depth 8 gray:- -define png:color-type=0 grey25_4x1.png
# A 6 x 4 field of grey 128 for the dithering.
convert -size 6x4 xc:'gray(128)' -depth 8 -define png:color-type=0 half_6x4.png
# Black text on white: the letter O has an outer and an inner outline.
convert -size 40x40 xc:white -font DejaVu-Sans-Bold -pointsize 32 -fill black -gravity center \
    -annotate +0+0 'O' -threshold 50% -depth 8 -define png:color-type=0 text_o.png
# Plain pictures of given pixel sizes and resolutions for the picture sizing methods.
convert -size 200x100 xc:'gray(128)' -depth 8 -units PixelsPerInch -density 96 -define png:color-type=0 plain_200x100.png
convert -size 300x150 xc:'gray(128)' -depth 8 -units PixelsPerInch -density 150 -define png:color-type=0 plain_300x150_150dpi.png
convert -size 1000x500 xc:'gray(128)' -depth 8 -units PixelsPerInch -density 96 -define png:color-type=0 plain_1000x500.png
# A 2 x 1 relief: one black and one white pixel.
printf '\000\377' | convert -size 2x1 -depth 8 gray:- -define png:color-type=0 black_white_2x1.png
# A 60 x 1 picture: 10 black pixels, a gap of 40 white ones, 10 black.
convert -size 10x1 xc:black -size 40x1 xc:white -size 10x1 xc:black +append +repage -depth 8 -define png:color-type=0 stripes_60x1.png
# A 300 x 1 ramp from black on the left to white on the right: pixel i is grey 255 i / 299.
convert -size 1x300 gradient:black-white -rotate -90 +repage -depth 8 -define png:color-type=0 ramp_300x1.png
# A 7 x 5 picture with hard edges, the same upside down: white, a black 3 x 3 block and a single
# black pixel apart.
convert -size 7x5 xc:white -fill black -draw 'rectangle 1,1 3,3' -draw 'point 5,2' -depth 8 \
    -define png:color-type=0 edges_7x5.png
# A 200 x 200 cone: white in the middle falling evenly to black at the rim, in 8-bit steps.
convert -size 200x200 radial-gradient:white-black -depth 8 -define png:color-type=0 cone_200x200.png
