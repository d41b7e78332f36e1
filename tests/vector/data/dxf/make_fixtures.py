#!/usr/bin/python3
"""Writes the 2D DXF test fixtures with ezdxf (Debian package python3-ezdxf) and the values
ezdxf's own flattening gives for them (expected.txt). Run once with /usr/bin/python3; the
output is committed, so the tests need no python.

expected.txt: one line per fixture:
    <file> <curves> <closed curves> <min x> <min y> <max x> <max y>
where every DXF entity (and every block copy of one) is one curve, and the bounds are those of
ezdxf's flattening at a distance of 0.001.
"""
import math
import os

import ezdxf
from ezdxf import path as ezpath

HERE = os.path.dirname(os.path.abspath(__file__))
FLATTEN = 0.001


def curves_of(msp):
    """(closed, points) of every curve ezdxf makes of the model space, inserts expanded."""
    out = []

    def visit(entity):
        kind = entity.dxftype()
        if kind == "INSERT":
            for single in entity.multi_insert():
                for sub in single.virtual_entities():
                    visit(sub)
            return
        p = ezpath.make_path(entity)
        pts = list(p.flattening(FLATTEN))
        closed = kind == "CIRCLE" or (kind in ("LWPOLYLINE", "POLYLINE") and entity.is_closed)
        out.append((closed, pts))

    for e in msp:
        visit(e)
    return out


def expected_line(name, doc):
    curves = curves_of(doc.modelspace())
    xs = [v.x for _, pts in curves for v in pts]
    ys = [v.y for _, pts in curves for v in pts]
    closed = sum(1 for c, _ in curves if c)
    return "%s %d %d %.6f %.6f %.6f %.6f" % (name, len(curves), closed, min(xs), min(ys), max(xs), max(ys))


def r12_polyline():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    # x, y, bulge: a closed outline with a convex, a concave and a half-circle edge.
    msp.add_polyline2d([(0, 0, 0), (20, 0, 0.5), (20, 10, 0), (10, 15, -0.3), (0, 10, 1)], format="xyb",
                       close=True, dxfattribs={"layer": "Outline"})
    return doc


def r2000_lwpolyline():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0.25), (30, 0, 0), (30, 20, -0.5), (0, 20, 0)], format="xyb", close=True,
                       dxfattribs={"layer": "Pocket"})
    return doc


def circle_extrusion():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    # In its own (OCS) coordinates the center is (10, 0); seen from above it lies at (-10, 0).
    msp.add_circle((10, 0), radius=5, dxfattribs={"extrusion": (0, 0, -1)})
    return doc


def ellipse_arc():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_ellipse((5, 5), major_axis=(8, 6), ratio=0.4, start_param=0.3, end_param=4.0)
    return doc


def spline():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_open_spline([(0, 0), (10, 20), (20, -5), (35, 15), (50, 0), (60, 10)], degree=3)
    return doc


def block_array():
    doc = ezdxf.new("R2000")
    block = doc.blocks.new(name="Cell", base_point=(5, 5))
    block.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)
    block.add_circle((5, 5), radius=2)
    msp = doc.modelspace()
    insert = msp.add_blockref("Cell", (100, 50), dxfattribs={"layer": "Cells"})
    # 2 columns 30 apart, 3 rows 20 apart.
    insert.grid(size=(3, 2), spacing=(20, 30))
    return doc


FIXTURES = [
    ("r12_polyline_bulges.dxf", r12_polyline),
    ("r2000_lwpolyline_closed_bulges.dxf", r2000_lwpolyline),
    ("circle_extrusion.dxf", circle_extrusion),
    ("ellipse_arc.dxf", ellipse_arc),
    ("spline.dxf", spline),
    ("block_array.dxf", block_array),
]


def hostile():
    """Broken files, written as text: ezdxf refuses to write most of them."""
    entities = "0\nSECTION\n2\nENTITIES\n%s0\nENDSEC\n0\nEOF\n"
    files = {
        "hostile_nan.dxf": entities % (
            "0\nLINE\n8\n0\n10\nnan\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
            "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\nNaN\n"
            "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n0\n20\n0\n42\nnan\n10\n10\n20\n0\n"
            "0\nLINE\n8\n0\n10\n0\n20\n5\n30\n0\n11\n10\n21\n5\n31\n0\n"),
        "hostile_short_knots.dxf": entities % (
            "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n5\n73\n4\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n"
            "10\n0\n20\n0\n30\n0\n10\n10\n20\n10\n30\n0\n10\n20\n20\n0\n30\n0\n10\n30\n20\n10\n30\n0\n"
            "0\nSPLINE\n8\n0\n71\n1\n40\n0\n40\n1\n10\n5\n20\n5\n30\n0\n"
            "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"),
        "hostile_self_insert.dxf": "0\nSECTION\n2\nBLOCKS\n"
            "0\nBLOCK\n8\n0\n2\nLoop\n70\n0\n10\n0\n20\n0\n30\n0\n"
            "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
            "0\nINSERT\n8\n0\n2\nLoop\n10\n0\n20\n20\n30\n0\n"
            "0\nENDBLK\n8\n0\n0\nENDSEC\n" + entities % "0\nINSERT\n8\n0\n2\nLoop\n10\n0\n20\n0\n30\n0\n",
    }
    with open(os.path.join(HERE, "r2000_lwpolyline_closed_bulges.dxf")) as f:
        text = f.read()
    # Cut inside the LWPOLYLINE, after a group code whose value is missing (ezdxf pads group
    # codes to three characters).
    cut = text.index("LWPOLYLINE", text.index("ENTITIES"))
    cut = text.index("\n 20\n", cut) + len("\n 20\n")
    files["hostile_truncated.dxf"] = text[:cut]
    for name, body in files.items():
        with open(os.path.join(HERE, name), "w", newline="\n") as f:
            f.write(body)


def main():
    lines = []
    for name, make in FIXTURES:
        doc = make()
        doc.saveas(os.path.join(HERE, name))
        # Read back what was written so the expectations describe the file, not the objects.
        lines.append(expected_line(name, ezdxf.readfile(os.path.join(HERE, name))))
    with open(os.path.join(HERE, "expected.txt"), "w", newline="\n") as f:
        f.write("# file curves closed minX minY maxX maxY (ezdxf %s, flattening distance %g)\n"
                % (ezdxf.__version__, FLATTEN))
        f.write("\n".join(lines) + "\n")
    hostile()


if __name__ == "__main__":
    main()
