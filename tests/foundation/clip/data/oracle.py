#!/usr/bin/python3
"""Independent areas for the clipping adapter test, computed with shapely (GEOS).

Reads polygons.txt beside this script and writes oracle.txt:
  bool <op> <a> <b> <area> <minx> <miny> <maxx> <maxy>
  offset <join> <a> <delta> <area> <minx> <miny> <maxx> <maxy>
op is intersection, union, difference or xor; join is miter (limit 2) or round; delta, the
bounds and the areas are in units (square units). Empty results have zero bounds. Run with Debian's python3-shapely: /usr/bin/python3 oracle.py
"""
import os
from shapely.geometry import Polygon

here = os.path.dirname(os.path.abspath(__file__))
polys = {}
order = []
with open(os.path.join(here, "polygons.txt")) as f:
    for line in f:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, *pts = line.split()
        polys[name] = Polygon([tuple(int(v) for v in p.split(",")) for p in pts])
        order.append(name)

pairs = [("square", "shifted"), ("square", "diamond"), ("ell", "hexagon"), ("ell", "clockwise"),
         ("hexagon", "slanted"), ("diamond", "slanted"), ("clockwise", "square")]
ops = {
    "intersection": lambda a, b: a.intersection(b),
    "union": lambda a, b: a.union(b),
    "difference": lambda a, b: a.difference(b),
    "xor": lambda a, b: a.symmetric_difference(b),
}
def text(g):
    b = g.bounds if not g.is_empty else (0, 0, 0, 0)
    return "%.1f %.1f %.1f %.1f %.1f" % ((g.area,) + tuple(b))


lines = []
for a, b in pairs:
    for op, f in ops.items():
        lines.append("bool %s %s %s %s" % (op, a, b, text(f(polys[a], polys[b]))))
for name in order:
    for delta in (5000, 25000, -5000, -20000):
        mit = polys[name].buffer(delta, join_style=2, mitre_limit=2.0)
        lines.append("offset miter %s %d %s" % (name, delta, text(mit)))
        rnd = polys[name].buffer(delta, join_style=1, resolution=1024)
        lines.append("offset round %s %d %s" % (name, delta, text(rnd)))
with open(os.path.join(here, "oracle.txt"), "w") as f:
    f.write("# Written by oracle.py with shapely; do not edit.\n")
    f.write("\n".join(lines) + "\n")
