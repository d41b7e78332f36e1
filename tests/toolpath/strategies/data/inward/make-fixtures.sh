#!/bin/sh
# Makes three copies of one solid whose facets face inward, with tools independent of Kelvora:
# openscad (Debian package openscad) renders roof.scad, admesh (Debian package admesh) checks
# that it is one closed solid with its facets facing outward and writes it as binary STL
# (roof.stl), and turn_facets.py turns it inward:
#   normals-in-ascii.stl  ASCII, every normal negated, the corners in their outward order
#   normals-in.stl        binary, the same
#   inside-out.stl        binary, normals negated and corners reversed: wound inward throughout
# Run from this folder: sh make-fixtures.sh
set -eu
cd "$(dirname "$0")"
openscad -o roof-ascii.stl roof.scad
admesh --write-binary-stl=roof.stl roof-ascii.stl > admesh.log
grep -q 'Number of parts *: *1 ' admesh.log
grep -q 'Facets reversed *: *0$' admesh.log
grep -q 'Backwards edges *: *0$' admesh.log
python3 turn_facets.py roof-ascii.stl normals-in-ascii.stl --normals
python3 turn_facets.py roof-ascii.stl normals-in.stl --normals --binary
python3 turn_facets.py roof-ascii.stl inside-out.stl --normals --corners --binary
rm roof-ascii.stl admesh.log
