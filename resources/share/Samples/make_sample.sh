#!/bin/sh
# Makes the mesh of the sample project with OpenSCAD: a 60 x 40 mm plaque, 6 mm thick, with
# a dome and a round-bottomed groove on its top, coarse enough that the sample calculates in
# moments. The project SampleRelief.kvj beside it is written by hand: the keys it leaves out take
# their defaults. The user's samples folder is filled from this folder at the first start.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/sample.scad" <<'SCAD'
$fn = 40;
difference() {
    union() {
        cube([60, 40, 6]);
        translate([20, 20, 6]) scale([1, 1, 0.5]) sphere(r = 12);
    }
    translate([42, 6, 6]) rotate([-90, 0, 0]) cylinder(h = 28, r = 3);
}
SCAD
openscad -q -o SampleRelief.stl "$tmp/sample.scad"
