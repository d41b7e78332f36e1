#!/bin/sh
# Makes the two standard support-tab shapes with OpenSCAD: the program scales every shape
# into the unit cube and lays a tab's length along the shape's Z axis, so the cylinder's axis
# is Z. The user's data folder is filled from these at the first start.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo 'cube(1, center = true);' > "$tmp/block.scad"
echo 'cylinder(h = 1, d = 1, center = true, $fn = 36);' > "$tmp/cylinder.scad"
openscad -q -o Block.stl "$tmp/block.scad"
openscad -q -o Cylinder.stl "$tmp/cylinder.scad"
