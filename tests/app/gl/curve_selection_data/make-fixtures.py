#!/usr/bin/python3
# Writes the vector file of the curve selection scenarios (curve_selection*_gl_test.cpp):
#  rects.svg  three closed 12 x 12 mm rectangles in a row (x 2-14, 18-30, 34-46; y 2-14) and one
#             open path above them (y 25-35), in mm, inside the tests' 50 x 40 mm block.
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
