#!/usr/bin/python3
"""Writes minsert_circles.dxf by hand: a block holding one circle of radius 10, placed by one
MINSERT of 2000 columns by 1000 rows (two million circles), and a LINE beside it. ezdxf
(Debian package python3-ezdxf) then confirms what the file asks for; the test expects the
expansion to stop within its point budget with a warning, and the LINE to load.
Run once with /usr/bin/python3 from this folder; the output is committed.
"""
import ezdxf

PAIRS = [
    (0, "SECTION"), (2, "BLOCKS"),
    (0, "BLOCK"), (2, "C"), (70, "0"), (10, "0"), (20, "0"), (30, "0"),
    (0, "CIRCLE"), (8, "0"), (10, "0"), (20, "0"), (30, "0"), (40, "10"),
    (0, "ENDBLK"),
    (0, "ENDSEC"),
    (0, "SECTION"), (2, "ENTITIES"),
    (0, "LINE"), (8, "Lines"), (10, "-50"), (20, "-50"), (30, "0"), (11, "-20"), (21, "-50"), (31, "0"),
    (0, "INSERT"), (2, "C"), (10, "0"), (20, "0"), (30, "0"),
    (70, "2000"), (71, "1000"), (44, "25"), (45, "25"),
    (0, "ENDSEC"),
    (0, "EOF"),
]

with open("minsert_circles.dxf", "w") as out:
    for code, value in PAIRS:
        out.write("%d\n%s\n" % (code, value))

doc = ezdxf.readfile("minsert_circles.dxf")
insert = next(e for e in doc.modelspace() if e.dxftype() == "INSERT")
assert insert.mcount == 2000 * 1000, insert.mcount
assert len(doc.blocks.get("C")) == 1
