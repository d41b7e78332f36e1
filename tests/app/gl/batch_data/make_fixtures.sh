#!/bin/sh
# Makes the batch-output fixtures with tools nobody here wrote: openscad draws a dome on a
# plinth (40 x 30 mm, 12 mm high), admesh rewrites it as binary STL.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/dome.scad" <<'SCAD'
$fn = 48;
translate([-20, -15, 0]) cube([40, 30, 4]);
translate([0, 0, 4]) scale([1, 0.7, 0.5]) sphere(r = 14);
SCAD
openscad -o "$tmp/dome.stl" "$tmp/dome.scad"
admesh -b dome.stl "$tmp/dome.stl" > /dev/null

# The dome at a tenth of its size as VRML, which is read in metres: a part 4 m by 3 m, whose
# grids take far more memory than the memory test lets the program have.
admesh --scale=0.1 --write-vrml=dome-metres.wrl dome.stl > /dev/null
# And at a fortieth, a part 1 m by 0.75 m: its grids would fit, the movements of its roughing
# layers would not.
admesh --scale=0.025 --write-vrml=dome-one-metre.wrl dome.stl > /dev/null
