#!/usr/bin/python3
# Writes the vector files of the freeform area scenarios (freeform_editor_gl_test.cpp), in mm,
# inside the tests' 50 x 40 mm block:
#  open-polylines.dxf  two open polylines (their ends well apart) and a line: no
#                      closed curve at all.
#  one-closed.dxf      a closed 20 x 10 mm rectangle (x 10-30, y 10-20) and one open polyline.
#  three-closed.dxf    three closed polylines (a rectangle, a triangle, a pentagon) and one open
#                      polyline that the import leaves out.
#  two-paths.svg       two closed paths (a square and a triangle), 50 x 40 mm page, one user
#                      unit a millimetre.
# Run from this folder with Debian's python3-ezdxf: ./make-fixtures.py
import ezdxf


def new_document():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4  # millimetres
    return doc


doc = new_document()
msp = doc.modelspace()
msp.add_lwpolyline([(5, 5), (25, 5), (25, 25)], close=False)
msp.add_lwpolyline([(30, 5), (45, 5), (45, 35), (30, 35)], close=False)
msp.add_line((5, 35), (20, 35))
doc.saveas("open-polylines.dxf")

doc = new_document()
msp = doc.modelspace()
msp.add_lwpolyline([(10, 10), (30, 10), (30, 20), (10, 20)], close=True)
msp.add_lwpolyline([(35, 5), (45, 5), (45, 30)], close=False)
doc.saveas("one-closed.dxf")

# The closed outlines of three-closed.dxf; the scenario reads them from here as well
# (copied into freeform_editor_gl_test.cpp).
CLOSED_OUTLINES = [
    [(4, 4), (18, 4), (18, 14), (4, 14)],
    [(24, 4), (40, 4), (31.5, 17.25)],
    [(10, 22), (20, 22), (23, 30), (15, 36), (7, 30)],
]
doc = new_document()
msp = doc.modelspace()
for outline in CLOSED_OUTLINES:
    msp.add_lwpolyline(outline, close=True)
msp.add_lwpolyline([(30, 25), (45, 25), (45, 35)], close=False)
doc.saveas("three-closed.dxf")

with open("two-paths.svg", "w") as svg:
    svg.write('''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="50mm" height="40mm" viewBox="0 0 50 40">
  <path d="M 5 5 L 15 5 L 15 15 L 5 15 Z" fill="none" stroke="black"/>
  <path d="M 25 25 L 40 25 L 32 35 Z" fill="none" stroke="black"/>
</svg>
''')
