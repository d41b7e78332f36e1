#!/usr/bin/python3
"""Writes minsert_array.dxf for the many-curves bench: a block holding one circle of radius 3,
placed by one MINSERT of 400 columns by 250 rows, 10 mm apart (100,000 circles, the same lattice
as the bench's SVG drawings). Run once with /usr/bin/python3 (Debian package python3-ezdxf) from
this folder; the output is committed.
"""
import ezdxf

COLUMNS, ROWS, SPACING, RADIUS = 400, 250, 10.0, 3.0

doc = ezdxf.new("R2000")
block = doc.blocks.new(name="C")
block.add_circle((0, 0), RADIUS)
doc.modelspace().add_blockref("C", (5, 5)).grid(size=(ROWS, COLUMNS), spacing=(SPACING, SPACING))
doc.saveas("minsert_array.dxf")

check = ezdxf.readfile("minsert_array.dxf")
insert = next(e for e in check.modelspace() if e.dxftype() == "INSERT")
assert insert.mcount == COLUMNS * ROWS, insert.mcount
assert len(check.blocks.get("C")) == 1
