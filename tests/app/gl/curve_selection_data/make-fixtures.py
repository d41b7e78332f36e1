#!/usr/bin/python3
# Writes the vector file of the curve selection scenarios (curve_selection*_gl_test.cpp):
#  rects.svg  three closed 12 x 12 mm rectangles in a row (x 2-14, 18-30, 34-46; y 2-14) and one
#             open path above them (y 25-35), in mm, inside the tests' 50 x 40 mm block.
#  holes.svg  two drill holes of 6 mm between the rectangles and the path (y 19): a circle at
#             x 10 and, at x 30, a hole drawn as two arcs of which only the ends are kept: two
#             6 mm paths of two points each that cross at their middles (ends that met would
#             be joined into one curve on loading).
# Run from this folder: ./make-fixtures.py
svg = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="50mm" height="40mm" viewBox="0 0 50 40">
  <rect x="2" y="26" width="12" height="12" fill="none" stroke="black"/>
  <rect x="18" y="26" width="12" height="12" fill="none" stroke="black"/>
  <rect x="34" y="26" width="12" height="12" fill="none" stroke="black"/>
  <path d="M 5 15 L 45 15 L 45 5" fill="none" stroke="black"/>
</svg>
"""
with open("rects.svg", "w", newline="\n") as out:
    out.write(svg)

holes = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="50mm" height="40mm" viewBox="0 0 50 40">
  <circle cx="10" cy="21" r="3" fill="none" stroke="black"/>
  <path d="M 27 21 L 33 21" fill="none" stroke="black"/>
  <path d="M 30 18 L 30 24" fill="none" stroke="black"/>
</svg>
"""
with open("holes.svg", "w", newline="\n") as out:
    out.write(holes)
