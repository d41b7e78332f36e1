#!/bin/sh
# Makes the meshes of the strategy sweep with tools independent of Kelvora: openscad (Debian
# package openscad) renders each recipe, admesh (Debian package admesh) checks it and writes it
# as binary STL. Run from this folder: sh make-fixtures.sh
set -eu
cd "$(dirname "$0")"
for name in pocket stepped bracket shaft walls menger slots bosses slotted_plate crossed_slots small_bosses cone; do
    openscad -o "$name-ascii.stl" "$name.scad"
    admesh --write-binary-stl="$name.stl" "$name-ascii.stl" > /dev/null
    rm "$name-ascii.stl"
done
