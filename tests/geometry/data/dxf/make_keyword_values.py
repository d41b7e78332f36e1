#!/usr/bin/python3
"""Writes keyword_values.dxf with ezdxf (Debian package python3-ezdxf): two 3D faces whose
layer, and a text between them, carry entity names as values ("3DFACE" as a layer name,
"POLYLINE" as a text string, "VERTEX" as a style name). A reader must find exactly the
triangles ezdxf itself lists; expected.txt holds their count and bounds.
Run once with /usr/bin/python3 from this folder; the output is committed.
"""
import ezdxf

doc = ezdxf.new("R2000")
doc.layers.add("3DFACE")
doc.styles.new("VERTEX", dxfattribs={"font": "DejaVuSans.ttf"})
msp = doc.modelspace()
msp.add_3dface([(0, 0, 0), (10, 0, 0), (0, 10, 5), (0, 10, 5)], dxfattribs={"layer": "3DFACE"})
msp.add_text("POLYLINE", dxfattribs={"style": "VERTEX", "insert": (0, 0, 0), "height": 2.5})
msp.add_3dface([(20, 0, 0), (30, 0, 0), (20, 10, 1), (20, 10, 1)])
doc.saveas("keyword_values.dxf")

check = ezdxf.readfile("keyword_values.dxf")
faces = [e for e in check.modelspace() if e.dxftype() == "3DFACE"]
corners = [v for f in faces for v in (f.dxf.vtx0, f.dxf.vtx1, f.dxf.vtx2)]
with open("expected.txt", "w") as out:
    out.write("# file triangles minX minY minZ maxX maxY maxZ (ezdxf %s)\n" % ezdxf.__version__)
    out.write("keyword_values.dxf %d %.6f %.6f %.6f %.6f %.6f %.6f\n" % (
        len(faces),
        min(v.x for v in corners), min(v.y for v in corners), min(v.z for v in corners),
        max(v.x for v in corners), max(v.y for v in corners), max(v.z for v in corners)))
