#!/usr/bin/python3
# Prints the polylines of a DXF file as ezdxf reads them, one line each:
# "closed|open x1 y1 x2 y2 ...". The freeform scenario checks its export with it.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("LWPOLYLINE POLYLINE"):
    if e.dxftype() == "LWPOLYLINE":
        points = [(p[0], p[1]) for p in e.get_points("xy")]
        closed = e.closed
    else:
        points = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        closed = e.is_closed
    print("closed" if closed else "open", " ".join(f"{x:.9f} {y:.9f}" for x, y in points))
