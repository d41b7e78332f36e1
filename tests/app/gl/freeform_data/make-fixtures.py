#!/usr/bin/python3
# Writes the vector files of the freeform area scenarios (freeform_editor_gl_test.cpp), in mm,
# inside the tests' 50 x 40 mm block:
#  open-polylines.dxf  two open polylines (their ends well apart) and a line: no
#                      closed curve at all.
#  one-closed.dxf      a closed 20 x 10 mm rectangle (x 10-30, y 10-20) and one open polyline.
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
