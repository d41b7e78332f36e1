#!/usr/bin/python3
"""Writes keyword_values.dxf with ezdxf (Debian package python3-ezdxf): one LINE and one CIRCLE,
plus entities whose values read like entity names: a LINE on layer "ARC", a TEXT "LINE" on
layer "CIRCLE" in style "LINE", an MTEXT "ARC" and a DIMENSION whose text override is "CIRCLE".
keyword_values.txt holds what ezdxf finds: the curves (LINE, CIRCLE, ARC entities of the model
space), the closed ones and their bounds, in the format of expected.txt.
Run once with /usr/bin/python3 from this folder; the output is committed.
"""
import ezdxf
from ezdxf import path as ezpath

doc = ezdxf.new("R2000")
doc.layers.add("ARC")
doc.layers.add("CIRCLE")
doc.styles.new("LINE", dxfattribs={"font": "DejaVuSans.ttf"})
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "ARC"})
msp.add_text("LINE", dxfattribs={"layer": "CIRCLE", "style": "LINE", "insert": (50, 80), "height": 5})
msp.add_circle((50, 50), 10)
msp.add_mtext("ARC", dxfattribs={"insert": (0, 70), "char_height": 4})
msp.add_linear_dim(base=(50, -20), p1=(0, 0), p2=(100, 0), text="CIRCLE").render()
doc.saveas("keyword_values.dxf")

check = ezdxf.readfile("keyword_values.dxf")
curves = [e for e in check.modelspace() if e.dxftype() in ("LINE", "CIRCLE", "ARC")]
points = [v for e in curves for v in ezpath.make_path(e).flattening(0.001)]
with open("keyword_values.txt", "w") as out:
    out.write("# file curves closed minX minY maxX maxY (ezdxf %s)\n" % ezdxf.__version__)
    out.write("keyword_values.dxf %d %d %.6f %.6f %.6f %.6f\n" % (
        len(curves), sum(1 for e in curves if e.dxftype() == "CIRCLE"),
        min(v.x for v in points), min(v.y for v in points), max(v.x for v in points), max(v.y for v in points)))
