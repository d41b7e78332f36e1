#!/bin/sh
# Makes the 3D CAD fixtures with tools independent of Kelvora: admesh (Debian package admesh)
# writes DXF and VRML, "assimp export" (Debian package assimp-utils) writes 3MF, each from an
# STL source kept beside them. The cube is the STL fixture folder's admesh cube; the sphere is
# a UV sphere written here. Run from this folder: sh make-fixtures.sh
set -eu

cp ../stl/cube-ascii.stl cube.stl

# UV sphere of radius 10 about (5, -3, 12): 12 rings of 24 segments, caps as triangle fans.
awk 'BEGIN {
    pi = atan2(0, -1); r = 10; cx = 5; cy = -3; cz = 12; rings = 12; segs = 24
    print "solid sphere"
    for (i = 0; i < rings; i++) {
        t0 = pi * i / rings; t1 = pi * (i + 1) / rings
        for (j = 0; j < segs; j++) {
            p0 = 2 * pi * j / segs; p1 = 2 * pi * (j + 1) / segs
            ax = cx + r * sin(t0) * cos(p0); ay = cy + r * sin(t0) * sin(p0); az = cz + r * cos(t0)
            bx = cx + r * sin(t1) * cos(p0); by = cy + r * sin(t1) * sin(p0); bz = cz + r * cos(t1)
            qx = cx + r * sin(t1) * cos(p1); qy = cy + r * sin(t1) * sin(p1); qz = cz + r * cos(t1)
            dx = cx + r * sin(t0) * cos(p1); dy = cy + r * sin(t0) * sin(p1); dz = cz + r * cos(t0)
            if (i > 0) tri(ax, ay, az, bx, by, bz, dx, dy, dz)
            if (i < rings - 1) tri(dx, dy, dz, bx, by, bz, qx, qy, qz)
        }
    }
    print "endsolid sphere"
}
function tri(x1, y1, z1, x2, y2, z2, x3, y3, z3) {
    print "facet normal 0 0 0"
    print "outer loop"
    printf "vertex %.6f %.6f %.6f\n", x1, y1, z1
    printf "vertex %.6f %.6f %.6f\n", x2, y2, z2
    printf "vertex %.6f %.6f %.6f\n", x3, y3, z3
    print "endloop"
    print "endfacet"
}' > sphere.stl

for shape in cube sphere; do
    # admesh writes the STL numbers unchanged (no metres in its VRML).
    admesh --write-vrml=$shape-admesh.wrl --write-dxf=$shape-admesh.dxf $shape.stl > /dev/null
    assimp export $shape.stl $shape-assimp.3mf -f 3mf > /dev/null
done
