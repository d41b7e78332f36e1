#!/usr/bin/python3
# Writes the vector files the vector operation dialog tests load:
#  drillholes.dxf  an R12 DXF (ezdxf): three circles r = 3 mm, a cross of two 6 mm lines and one
#                  point, so that a 6 mm cutter finds five drill holes and an 8 mm one only the point;
#  groups.svg      layer "A" with two closed rectangles and layer "B" with one open path, in mm.
# Run from this folder: ./make-fixtures.py
import ezdxf

doc = ezdxf.new("R12")
msp = doc.modelspace()
for cx in (10.0, 30.0, 50.0):
    msp.add_circle((cx, 10.0), radius=3.0)
msp.add_line((67.0, 10.0), (73.0, 10.0))
msp.add_line((70.0, 7.0), (70.0, 13.0))
msp.add_point((90.0, 10.0))
doc.saveas("drillholes.dxf")

svg = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="60mm" viewBox="0 0 100 60">
  <g id="A">
    <rect x="5" y="5" width="30" height="20" fill="none" stroke="black"/>
    <rect x="45" y="5" width="40" height="20" fill="none" stroke="black"/>
  </g>
  <g id="B">
    <path d="M 5 45 L 50 45 L 50 55" fill="none" stroke="black"/>
  </g>
</svg>
"""
with open("groups.svg", "w", newline="\n") as out:
    out.write(svg)
