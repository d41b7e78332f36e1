#!/bin/sh
# Makes the meshes the strategy tests machine, with tools independent of Kelvora: openscad
# (Debian package openscad) renders relief.scad, admesh (Debian package admesh) checks it and
# writes it as binary STL. Run from this folder: sh make-fixtures.sh
set -eu
openscad -o relief-ascii.stl relief.scad
admesh --write-binary-stl=relief.stl relief-ascii.stl
rm relief-ascii.stl
