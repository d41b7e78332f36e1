#!/usr/bin/python3
"""Reads a 2D DXF file with ezdxf (Debian package python3-ezdxf) and prints what its polylines
hold, for the vector export test:
    polylines <count of POLYLINE and LWPOLYLINE entities>
    bounds <min x> <min y> <max x> <max y>   (over every vertex, two decimals)
Usage: /usr/bin/python3 ezdxf_polyline_facts.py FILE.dxf
"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
count = 0
xs = []
ys = []
for entity in doc.modelspace().query("POLYLINE LWPOLYLINE"):
    count += 1
    if entity.dxftype() == "LWPOLYLINE":
        points = [(p[0], p[1]) for p in entity.get_points()]
    else:
        points = [(v.dxf.location.x, v.dxf.location.y) for v in entity.vertices]
    for x, y in points:
        xs.append(x)
        ys.append(y)
print("polylines %d" % count)
if xs:
    print("bounds %.2f %.2f %.2f %.2f" % (min(xs), min(ys), max(xs), max(ys)))
