#!/bin/sh
# Makes the data transformation scenario's fixture with tools nobody here wrote: openscad draws
# a 10 x 20 x 5 mm box standing on the origin, admesh rewrites it as binary STL.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo 'cube([10, 20, 5]);' > "$tmp/box.scad"
openscad -o "$tmp/box.stl" "$tmp/box.scad"
admesh -b box_10x20x5.stl "$tmp/box.stl" > /dev/null
