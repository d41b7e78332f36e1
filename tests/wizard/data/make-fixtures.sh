#!/bin/sh
# Writes the wizard suite's mesh: an ASCII STL box of 80 x 40 x 25 mm (openscad).
set -e
cd "$(dirname "$0")"
printf 'cube([80, 40, 25]);\n' > box.scad
openscad --export-format asciistl -o box_80x40x25.stl box.scad
rm box.scad
