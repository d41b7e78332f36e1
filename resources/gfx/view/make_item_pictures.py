#!/usr/bin/env python3
"""Draws the small pictures beside the check boxes of the Items Visible dialogs (gfx/view/obj_*
and supports_*, 32 x 24). Each picture is one list of shapes; a name ending in .svg is written as
SVG, one ending in .png is painted from the same shapes (4 x 4 samples a pixel) and written with
zlib, so no imaging library is needed. Run in this folder: python3 make_item_pictures.py"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 32, 24

INK = "#2c3e50"
BLUE = "#1f618d"
MAGENTA = "#c0399e"
YELLOW = "#d4ac0d"
CYAN = "#17a2b8"
AZURE = "#2e86de"
GREY = "#808080"
BLOCK = "#d5c4a1"

# Shapes: ("rect", x, y, w, h, fill, stroke, opacity), ("poly", points, fill, stroke, opacity),
# ("line", points, colour, width, dashed), ("dot", x, y, r, colour).
# An isometric box: front face, top face and right face.
BOX_FRONT = [(4, 9), (20, 9), (20, 21), (4, 21)]
BOX_TOP = [(4, 9), (12, 3), (28, 3), (20, 9)]
BOX_RIGHT = [(20, 9), (28, 3), (28, 15), (20, 21)]
BOX_VISIBLE_EDGES = [[(4, 9), (20, 9), (20, 21), (4, 21), (4, 9)], [(4, 9), (12, 3), (28, 3), (20, 9)],
                     [(28, 3), (28, 15), (20, 21)]]
BOX_HIDDEN_EDGES = [[(12, 3), (12, 15), (4, 21)], [(12, 15), (28, 15)]]
BOX_CORNERS = [(4, 9), (20, 9), (20, 21), (4, 21), (12, 3), (28, 3), (28, 15), (12, 15)]
ZIGZAG = [(3, 19), (3, 5), (11, 5), (11, 19), (19, 19), (19, 5), (27, 5), (27, 19)]
CURVE = [(3, 18), (8, 6), (14, 4), (20, 12), (24, 19), (29, 8)]


def box(fill_front, fill_top, fill_right, edge=INK, opacity=1.0):
    return [("poly", BOX_FRONT, fill_front, edge, opacity), ("poly", BOX_TOP, fill_top, edge, opacity),
            ("poly", BOX_RIGHT, fill_right, edge, opacity)]


def axes(colours, origin=(9, 16)):
    x, y = origin
    return [("line", [(x, y), (x + 14, y)], colours[0], 2, False), ("line", [(x, y), (x - 5, y + 5)], colours[1], 2, False),
            ("line", [(x, y), (x, y - 12)], colours[2], 2, False), ("dot", x, y, 2.5, INK)]


def arrow_heads(points, colour):
    shapes = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        a = math.atan2(y1 - y0, x1 - x0)
        tip = (mx + 3 * math.cos(a), my + 3 * math.sin(a))
        left = (mx - 3 * math.cos(a) + 3 * math.sin(a), my - 3 * math.sin(a) - 3 * math.cos(a))
        right = (mx - 3 * math.cos(a) - 3 * math.sin(a), my - 3 * math.sin(a) + 3 * math.cos(a))
        shapes.append(("poly", [tip, left, right], colour, None, 1.0))
    return shapes


def grid_lines(colour):
    shapes = []
    for i in range(5):
        shapes.append(("line", [(4 + 6 * i, 4), (4 + 6 * i, 20)], colour, 1, False))
    for j in range(4):
        shapes.append(("line", [(4, 4 + 16 / 3 * j), (28, 4 + 16 / 3 * j)], colour, 1, False))
    return shapes


def grid_cells():
    shapes = []
    for i in range(4):
        for j in range(3):
            tone = 110 + 30 * ((i + j) % 3)
            shapes.append(("rect", 4 + 6 * i, 4 + 16 / 3 * j, 6, 16 / 3,
                           "#%02x%02x%02x" % (20, tone, tone), "#0b5345", 1.0))
    return shapes


def tabs(filled):
    base = [("rect", 2, 17, 28, 4, BLOCK, INK, 1.0)]
    for x in (6, 20):
        base.append(("rect", x, 9, 6, 8, "#7fb3d5" if filled else "none", BLUE, 1.0))
    return base


PICTURES = {
    "obj_orientator.png": axes(["#c0392b", "#27ae60", "#2e86de"]),
    "obj_proj_machinearea.svg": [("line", [(2, 2), (30, 2), (30, 22), (2, 22), (2, 2)], GREY, 1.5, True),
                                 ("rect", 9, 9, 12, 8, BLOCK, INK, 1.0)],
    "obj_vector.svg": [("line", CURVE, BLUE, 2, False)],
    "obj_vector_points.svg": [("line", CURVE, BLUE, 1, False)] + [("dot", x, y, 2, INK) for x, y in CURVE],
    "obj_geo_rendered.png": box("#a9a9a9", "#dcdcdc", "#7f7f7f"),
    "obj_geo_downward.png": box("#a9a9a9", "#dcdcdc", "#7f7f7f")
    + [("poly", [(4, 21), (12, 15), (28, 15), (20, 21)], "#c0392b", INK, 0.8)],
    "obj_geo_wireframe.svg": [("line", e, INK, 1, False) for e in BOX_VISIBLE_EDGES + BOX_HIDDEN_EDGES],
    "obj_geo_wireframe_hidden.svg": [("line", e, INK, 1, False) for e in BOX_VISIBLE_EDGES],
    "obj_geo_points.svg": [("dot", x, y, 1.8, INK) for x, y in BOX_CORNERS],
    "obj_bitmap.svg": [("rect", 4 + 6 * i, 3 + 6 * j, 6, 6, "#%02x%02x%02x" % ((60 + 50 * ((i * 3 + j) % 4),) * 3),
                        None, 1.0) for i in range(4) for j in range(3)],
    "obj_oper_toolpath.svg": [("line", ZIGZAG, MAGENTA, 2, False)],
    "obj_oper_toolpath_points.svg": [("line", ZIGZAG, MAGENTA, 1, False)]
    + [("dot", x, y, 2, INK) for x, y in ZIGZAG],
    "obj_oper_toolpath_arrows.svg": [("line", ZIGZAG, MAGENTA, 1, False)] + arrow_heads(ZIGZAG, INK),
    "obj_oper_toolpath_rapid.svg": [("line", [(3, 2), (3, 19)], GREY, 1.5, True), ("line", ZIGZAG[1:], MAGENTA, 2, False),
                                    ("line", [(27, 19), (27, 2)], GREY, 1.5, True)],
    "obj_part_segment.svg": [("line", e, "#7d6608", 1.5, False) for e in BOX_VISIBLE_EDGES],
    "obj_part_segment_translucent.svg": box(BLOCK, "#e8dcc3", "#bfa980", "#7d6608", 0.55),
    "supports_rendered.svg": tabs(True),
    "supports_wireframe.svg": tabs(False),
    "obj_part_zeropoint.png": [("rect", 4, 13, 24, 9, BLOCK, None, 1.0)] + axes(["#c0392b", "#27ae60", "#2e86de"], (8, 13)),
    "obj_cad_zeropoint.png": [("rect", 4, 13, 24, 9, BLOCK, None, 1.0)] + axes([GREY, GREY, GREY], (14, 18)),
    "obj_oper_segment.svg": [("line", [(3, 3), (29, 3), (29, 21), (3, 21), (3, 3)], AZURE, 2, True)],
    "obj_oper_segment_translucent.svg": [("rect", 3, 3, 26, 18, AZURE, AZURE, 0.45)],
    "obj_oper_zgrid.svg": grid_lines(YELLOW),
    "obj_oper_zgrid_rendered.svg": grid_cells(),
}


# ---- SVG ----

def svg_shape(s):
    kind = s[0]
    if kind == "rect":
        _, x, y, w, h, fill, stroke, opacity = s
        return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" fill-opacity="%g"/>' % (
            x, y, w, h, fill or "none", stroke or "none", opacity)
    if kind == "poly":
        _, points, fill, stroke, opacity = s
        return '<polygon points="%s" fill="%s" stroke="%s" fill-opacity="%g" stroke-linejoin="round"/>' % (
            " ".join("%g,%g" % p for p in points), fill or "none", stroke or "none", opacity)
    if kind == "line":
        _, points, colour, width, dashed = s
        dash = ' stroke-dasharray="3,2"' if dashed else ""
        return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%g"%s/>' % (
            " ".join("%g,%g" % p for p in points), colour, width, dash)
    _, x, y, r, colour = s
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, colour)


def write_svg(path, shapes):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (W, H, W, H))
        for s in shapes:
            f.write(svg_shape(s) + "\n")
        f.write("</svg>\n")


# ---- PNG ----

def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def inside(points, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def near_segment(x, y, a, b, half):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
    px, py = x0 + t * dx, y0 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half * half, t * math.sqrt(length2)


def coverage(s, x, y):
    """(colour, alpha) of the shape at a sample point, or None."""
    kind = s[0]
    if kind in ("rect", "poly"):
        if kind == "rect":
            _, rx, ry, rw, rh, fill, stroke, opacity = s
            points = [(rx, ry), (rx + rw, ry), (rx + rw, ry + rh), (rx, ry + rh)]
        else:
            _, points, fill, stroke, opacity = s
        if stroke and any(near_segment(x, y, a, b, 0.5)[0] for a, b in zip(points, points[1:] + points[:1])):
            return rgb(stroke), 1.0
        if fill and fill != "none" and inside(points, x, y):
            return rgb(fill), opacity
        return None
    if kind == "line":
        _, points, colour, width, dashed = s
        walked = 0.0
        for a, b in zip(points, points[1:]):
            hit, along = near_segment(x, y, a, b, width / 2)
            if hit and (not dashed or (walked + along) % 5 < 3):
                return rgb(colour), 1.0
            walked += math.dist(a, b)
        return None
    _, cx, cy, r, colour = s
    return (rgb(colour), 1.0) if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else None


def write_png(path, shapes):
    rows = []
    n = 4
    for py in range(H):
        row = bytearray([0])  # filter: none
        for px in range(W):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    x, y = px + (sx + 0.5) / n, py + (sy + 0.5) / n
                    colour, alpha = (0, 0, 0), 0.0
                    for s in shapes:  # painted in order, later over earlier
                        hit = coverage(s, x, y)
                        if hit:
                            c, a = hit
                            colour = tuple(c[i] * a + colour[i] * (1 - a) for i in range(3))
                            alpha = a + alpha * (1 - a)
                    for i in range(3):
                        acc[i] += colour[i] * alpha
                    acc[3] += alpha
            a = acc[3] / (n * n)
            c = [int(round(acc[i] / acc[3])) if acc[3] > 0 else 0 for i in range(3)]
            row += bytes(c + [int(round(a * 255))])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    for name, shapes in PICTURES.items():
        path = os.path.join(HERE, name)
        if name.endswith(".png"):
            write_png(path, shapes)
        else:
            write_svg(path, shapes)
