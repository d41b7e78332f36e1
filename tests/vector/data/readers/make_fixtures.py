#!/usr/bin/python3
"""Writes the reader fixtures whose size or structure once cost the program gigabytes or lost
their geometry: huge circles in a DXF and an SVG, blocks of inserts nested in blocks (2D and
3D DXF), and VRML nodes placed again by USE (VRML 1.0 and 2.0). The DXF files are written by
hand, pair by pair, and ezdxf (Debian package python3-ezdxf) confirms what they ask for.
Run once with /usr/bin/python3 from this folder; the output is committed.

What each file holds, for the table test's expected values:
- huge_circles.dxf / huge_circles.svg: 100 circles of radius R_DXF / R_SVG, centres X_STEP apart
  along x, on y = 0: the box runs from -R to 99 * X_STEP + R in x and -R to R in y. The SVG gives no
  size: its user unit is the reader's quarter millimetre, so R_SVG is 4.75e7 mm, within reach.
- nested_panel.dxf: block DOT holds one circle of radius DOT_R at its origin; block ROW holds
  PANEL_COLUMNS inserts of DOT, PITCH apart along x; block PANEL holds PANEL_ROWS inserts of ROW,
  PITCH apart along y; model space inserts PANEL once at the origin: PANEL_ROWS * PANEL_COLUMNS
  circles.
- nested_faces.dxf: block L0 holds one 3DFACE (a triangle of legs FACE_LEG in x and y); block
  Lk holds FANOUT inserts of L(k-1), moved by FANOUT ** (k-1) * FACE_STEP along x, y, z in turn;
  model space inserts L4 once: FANOUT ** 4 triangles.
- use_cube_v1.wrl / use_cube_v2.wrl: a cube of CUBE metres defined once and placed twice more
  by USE, CUBE_STEP metres apart along x.
- shared_coord_v2.wrl: two shapes whose face sets share one Coordinate node (the second by
  coord USE), the second shape moved SHARED_UP metres up: two triangles.
"""
import ezdxf

R_DXF = 4.9e7
R_SVG = 1.9e8
X_STEP = 10
DOT_R = 0.5
PANEL_ROWS = 200
PANEL_COLUMNS = 300
PITCH = 2
FACE_LEG = 1
FACE_STEP = 2
FANOUT = 45
CUBE = 0.01
CUBE_STEP = 0.02
SHARED_UP = 0.005


def write_pairs(name, pairs):
    with open(name, "w") as out:
        for code, value in pairs:
            out.write("%d\n%s\n" % (code, value))


def insert(block, x, y, z=0):
    return [(0, "INSERT"), (8, "0"), (2, block), (10, x), (20, y), (30, z)]


def block(name, content):
    return [(0, "BLOCK"), (8, "0"), (2, name), (70, 0), (10, 0), (20, 0), (30, 0)] + content + [(0, "ENDBLK")]


def dxf(blocks, entities):
    return ([(0, "SECTION"), (2, "BLOCKS")] + blocks + [(0, "ENDSEC"), (0, "SECTION"), (2, "ENTITIES")] + entities +
            [(0, "ENDSEC"), (0, "EOF")])


def circle(x, y, r):
    return [(0, "CIRCLE"), (8, "0"), (10, x), (20, y), (30, 0), (40, r)]


# Huge circles.
write_pairs("huge_circles.dxf", dxf([], sum((circle(i * X_STEP, 0, R_DXF) for i in range(100)), [])))
doc = ezdxf.readfile("huge_circles.dxf")
circles = [e for e in doc.modelspace() if e.dxftype() == "CIRCLE"]
assert len(circles) == 100 and all(c.dxf.radius == R_DXF for c in circles)

with open("huge_circles.svg", "w") as out:
    out.write('<svg xmlns="http://www.w3.org/2000/svg">\n')
    for i in range(100):
        out.write('<circle cx="%d" cy="0" r="%g"/>\n' % (i * X_STEP, R_SVG))
    out.write("</svg>\n")

# A panel of inserts inside a block, inserted once.
row = sum((insert("DOT", column * PITCH, 0) for column in range(PANEL_COLUMNS)), [])
panel = sum((insert("ROW", 0, r * PITCH) for r in range(PANEL_ROWS)), [])
write_pairs("nested_panel.dxf",
            dxf(block("DOT", circle(0, 0, DOT_R)) + block("ROW", row) + block("PANEL", panel), insert("PANEL", 0, 0)))
doc = ezdxf.readfile("nested_panel.dxf")
assert len(doc.blocks.get("ROW").query("INSERT")) == PANEL_COLUMNS
assert len(doc.blocks.get("PANEL").query("INSERT")) == PANEL_ROWS
assert len(doc.modelspace().query("INSERT")) == 1

# Four levels of blocks over one triangle.
face = [(0, "3DFACE"), (8, "0"), (10, 0), (20, 0), (30, 0), (11, FACE_LEG), (21, 0), (31, 0),
        (12, 0), (22, FACE_LEG), (32, 0), (13, 0), (23, FACE_LEG), (33, 0)]
levels = block("L0", face)
for level in range(1, 5):
    step = FANOUT ** (level - 1) * FACE_STEP
    content = []
    for k in range(FANOUT):
        offset = [0, 0, 0]
        offset[(level - 1) % 3] = k * step
        content += insert("L%d" % (level - 1), *offset)
    levels += block("L%d" % level, content)
write_pairs("nested_faces.dxf", dxf(levels, insert("L4", 0, 0)))
doc = ezdxf.readfile("nested_faces.dxf")
assert all(len(doc.blocks.get("L%d" % k).query("INSERT")) == FANOUT for k in range(1, 5))

# A cube placed three times.
with open("use_cube_v1.wrl", "w") as out:
    out.write("#VRML V1.0 ascii\nSeparator {\n")
    out.write("  DEF cube Separator { Cube { width %g height %g depth %g } }\n" % (CUBE, CUBE, CUBE))
    for k in (1, 2):
        out.write("  Separator { Translation { translation %g 0 0 } USE cube }\n" % (k * CUBE_STEP))
    out.write("}\n")
with open("use_cube_v2.wrl", "w") as out:
    out.write("#VRML V2.0 utf8\n")
    out.write("DEF cube Transform { children [ Shape { geometry Box { size %g %g %g } } ] }\n" % (CUBE, CUBE, CUBE))
    for k in (1, 2):
        out.write("Transform { translation %g 0 0 children [ USE cube ] }\n" % (k * CUBE_STEP))
with open("shared_coord_v2.wrl", "w") as out:
    out.write("#VRML V2.0 utf8\n")
    out.write("Shape { geometry IndexedFaceSet { coord DEF corners Coordinate { point [ 0 0 0, 0.01 0 0, 0 0.01 0 ] }"
              " coordIndex [ 0 1 2 -1 ] } }\n")
    out.write("Transform { translation 0 0 %g children [ Shape { geometry IndexedFaceSet { coord USE corners"
              " coordIndex [ 0 1 2 -1 ] } } ] }\n" % SHARED_UP)
