#!/usr/bin/env python3
"""Writes SamplePart.stl, the mesh the sample scripts load: a 40 x 30 x 8 mm plate with a
20 x 10 x 6 mm boss on its top, as one closed ASCII STL (two boxes sharing no faces, so the
boss stands on the plate)."""

import pathlib


def box(x0, y0, z0, x1, y1, z1):
    corners = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
    # Each face as two triangles, counter-clockwise seen from outside.
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    normals = [(-1, 0, 0), (1, 0, 0), (0, -1, 0), (0, 1, 0), (0, 0, -1), (0, 0, 1)]
    for (a, b, c, d), n in zip(quads, normals):
        yield n, (corners[a], corners[b], corners[c])
        yield n, (corners[a], corners[c], corners[d])


def main():
    lines = ["solid SamplePart"]
    for n, tri in list(box(0, 0, 0, 40, 30, 8)) + list(box(10, 10, 8, 30, 20, 14)):
        lines.append("  facet normal %g %g %g" % n)
        lines.append("    outer loop")
        lines.extend("      vertex %g %g %g" % v for v in tri)
        lines.append("    endloop")
        lines.append("  endfacet")
    lines.append("endsolid SamplePart")
    out = pathlib.Path(__file__).with_name("SamplePart.stl")
    out.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
