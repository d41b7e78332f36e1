#!/bin/sh
# Makes the view dialogs' fixture with tools nobody here wrote: openscad draws a 20 mm cube
# standing on the origin, admesh rewrites it as binary STL.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo 'cube([20, 20, 20]);' > "$tmp/cube20.scad"
openscad -o "$tmp/cube20.stl" "$tmp/cube20.scad"
admesh -b cube20.stl "$tmp/cube20.stl" > /dev/null
