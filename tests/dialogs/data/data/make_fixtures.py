#!/usr/bin/python3
"""Writes the data dialogs' DXF fixture with ezdxf (Debian package python3-ezdxf). Run once
with /usr/bin/python3; the output is committed, so the tests need no python.

vector_info_r12.dxf (R12): an open polyline of 2 points, a closed polyline of 4 points and a
point: 3 curves (1 open, 1 closed, 1 single point) and 7 points, extent 0..40 x -5..20.
"""
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))

doc = ezdxf.new("R12")
msp = doc.modelspace()
msp.add_polyline2d([(0, 0), (30, 0)])
msp.add_polyline2d([(10, 5), (40, 5), (40, 20), (10, 20)], close=True)
msp.add_point((5, -5))
doc.saveas(os.path.join(HERE, "vector_info_r12.dxf"))
