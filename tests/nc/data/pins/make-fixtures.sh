#!/bin/sh
# Makes the plate with low pins that the round grids' bull-nose table machines, with tools
# independent of Kelvora: openscad (Debian package openscad) renders pins.scad, admesh (Debian
# package admesh) checks it and writes it as binary STL. Run from this folder: sh make-fixtures.sh
set -eu
cd "$(dirname "$0")"
openscad -q -o pins-ascii.stl pins.scad
admesh --write-binary-stl=pins.stl pins-ascii.stl > /dev/null
rm pins-ascii.stl
