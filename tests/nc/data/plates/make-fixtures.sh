#!/bin/sh
# Makes the seeded slotted plates the default job's plate table machines, with tools independent
# of Kelvora: openscad (Debian package openscad) renders random_plate.scad for each seed, admesh
# (Debian package admesh) checks it and writes it as binary STL. Run from this folder with the
# seeds to make: sh make-fixtures.sh 8 16
set -eu
cd "$(dirname "$0")"
for seed in "$@"; do
    openscad -q -D "seed=$seed" -o "plate_$seed-ascii.stl" random_plate.scad
    admesh --write-binary-stl="plate_$seed.stl" "plate_$seed-ascii.stl" > /dev/null
    rm "plate_$seed-ascii.stl"
done
