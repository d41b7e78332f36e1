#!/bin/sh
# Makes the part dialog's fixtures with independent tools: an ASCII STL box of 100 x 50 x 20 mm
# (openscad, checked with admesh) and a grey ramp of 1000 x 500 pixels at 96 DPI (ImageMagick).
set -e
cd "$(dirname "$0")"
printf 'cube([100, 50, 20]);\n' > box.scad
openscad --export-format asciistl -o box_100x50x20.stl box.scad
rm box.scad
admesh box_100x50x20.stl | grep -E 'Min X|Min Y|Min Z|Number of facets'
# PNG keeps its resolution per metre: 3780 dots per metre is 96 DPI to the nearest dot.
convert -size 500x1000 gradient:white-black -rotate 90 -depth 8 -type Grayscale \
    -define png:exclude-chunks=date,time,tEXt,zTXt -set units PixelsPerInch -set density 96 ramp_1000x500_96dpi.png
identify -format '%w x %h, %x x %y %U\n' ramp_1000x500_96dpi.png
