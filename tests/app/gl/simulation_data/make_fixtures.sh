#!/bin/sh
# Makes the simulation scenarios' fixture with tools nobody here wrote: openscad renders its
# example002 (a cone cut from a cube with a cross of holes, box -15..15 in X and Y, so its
# geometry lies off the origin), admesh rewrites it as binary STL.
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
openscad -o "$tmp/example002.stl" example002.scad
admesh -b example002.stl "$tmp/example002.stl" > /dev/null
