#!/usr/bin/python3
"""Expected curves of the SVG fixtures, computed with svgelements (Debian python3-svgelements).

For every fixture below, every subpath of every shape (transforms applied) gives one line
  <file> <minx> <miny> <maxx> <maxy> <length>
in millimetres as the reader delivers them: one user unit is 0.25 mm (ppi 101.6, so that
1 mm = 4 user units), and y is mirrored about the centre of the file's total bounds. Lines of
one file are sorted by minx, then miny. Bounds and lengths come from dense samples of each
segment in its own coordinates, transformed exactly (the library's reified arcs under a skew
are off). Writes expected.txt beside this script.
Run with /usr/bin/python3 oracle.py.
"""
import math
import os
from svgelements import SVG, Matrix, Move, Path, Shape

FILES = ["shapes.svg", "paths.svg", "transforms.svg", "doctype_entities.svg", "icon_user_home.svg",
         "unexpected_attributes.svg"]
SCALE = 0.25

here = os.path.dirname(os.path.abspath(__file__))
out = ["# Written by oracle.py with svgelements; do not edit."]
SAMPLES = 4000
for name in FILES:
    # Shapes keep their transforms: each segment is sampled densely in its own coordinates and
    # the samples are transformed exactly (the library's own reified arcs under a skew are off).
    svg = SVG.parse(os.path.join(here, name), ppi=101.6, reify=False)
    curves = []
    for e in svg.elements():
        if not isinstance(e, Shape):
            continue
        m = Matrix(e.transform)
        path = Path(e)
        path.transform = Matrix()
        for sub in path.as_subpaths():
            pts = []
            for seg in Path(sub):
                if isinstance(seg, Move):
                    continue
                for k in range(SAMPLES + 1):
                    pts.append(m.point_in_matrix_space(seg.point(k / SAMPLES)))
            if len(pts) < 2:
                continue
            length = sum(math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(pts, pts[1:]))
            if length == 0:
                continue
            xs = [q[0] for q in pts]
            ys = [q[1] for q in pts]
            curves.append([min(xs) * SCALE, min(ys) * SCALE, max(xs) * SCALE, max(ys) * SCALE, length * SCALE])
    lo = min(c[1] for c in curves)
    hi = max(c[3] for c in curves)
    cy = (lo + hi) / 2
    mirrored = [[c[0], 2 * cy - c[3], c[2], 2 * cy - c[1], c[4]] for c in curves]
    mirrored.sort(key=lambda c: (round(c[0], 6), round(c[1], 6)))
    for c in mirrored:
        out.append("%s %.6f %.6f %.6f %.6f %.6f" % ((name,) + tuple(c)))
with open(os.path.join(here, "expected.txt"), "w") as f:
    f.write("\n".join(out) + "\n")
