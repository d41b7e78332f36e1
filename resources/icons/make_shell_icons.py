#!/usr/bin/env python3
"""Draws the icons of the main window's menus and toolbar from a few flat shapes on a 32-unit
grid: PNG files at 128 x 128 pixels (the size the window composes overlays at) and SVG files
from the same shapes. Run in this folder: python3 make_shell_icons.py"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from png_picture import write_png  # noqa: E402

PIXELS = 128
SCALE = PIXELS / 32.0
SAMPLES = 3  # per pixel and axis, for smooth edges

INK = (40, 48, 60)
PAPER = (252, 252, 248)
GREY = (150, 156, 164)
LIGHT = (208, 212, 218)
BLUE = (46, 110, 196)
SKY = (120, 176, 236)
GREEN = (48, 160, 72)
RED = (208, 58, 48)
ORANGE = (236, 140, 40)
YELLOW = (244, 204, 60)
BROWN = (176, 132, 72)


def hexcolour(c):
    return "#%02x%02x%02x" % c


class Shape:
    def __init__(self, colour, box):
        self.colour = colour
        self.box = box  # x0, y0, x1, y1 in grid units

    def covers(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x <= x1 and y0 <= y <= y1 and self.inside(x, y)


class Rect(Shape):
    def __init__(self, x0, y0, x1, y1, colour, radius=0.0):
        super().__init__(colour, (x0, y0, x1, y1))
        self.r = radius

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        cx = min(max(x, x0 + self.r), x1 - self.r)
        cy = min(max(y, y0 + self.r), y1 - self.r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= self.r ** 2 + 1e-9

    def svg(self):
        x0, y0, x1, y1 = self.box
        return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' % (
            x0, y0, x1 - x0, y1 - y0, self.r, hexcolour(self.colour))


class Circle(Shape):
    def __init__(self, cx, cy, r, colour, hole=0.0):
        super().__init__(colour, (cx - r, cy - r, cx + r, cy + r))
        self.c, self.r, self.hole = (cx, cy), r, hole

    def inside(self, x, y):
        d = math.hypot(x - self.c[0], y - self.c[1])
        return self.hole <= d <= self.r

    def svg(self):
        if self.hole:
            w = self.r - self.hole
            return '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (
                self.c[0], self.c[1], self.r - w / 2, hexcolour(self.colour), w)
        return '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (self.c[0], self.c[1], self.r, hexcolour(self.colour))


class Polygon(Shape):
    def __init__(self, points, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        super().__init__(colour, (min(xs), min(ys), max(xs), max(ys)))
        self.points = points

    def inside(self, x, y):
        hit = False
        pts = self.points
        for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    def svg(self):
        return '<polygon points="%s" fill="%s"/>' % (
            " ".join("%g,%g" % p for p in self.points), hexcolour(self.colour))


class Line(Shape):
    """A polyline of the given width with round ends."""

    def __init__(self, points, width, colour):
        h = width / 2
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        super().__init__(colour, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))
        self.points, self.h = points, h

    def inside(self, x, y):
        for (x1, y1), (x2, y2) in zip(self.points, self.points[1:]):
            dx, dy = x2 - x1, y2 - y1
            t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= self.h ** 2:
                return True
        return False

    def svg(self):
        return ('<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
                'stroke-linejoin="round"/>') % (" ".join("%g,%g" % p for p in self.points),
                                                 hexcolour(self.colour), 2 * self.h)


def arc(cx, cy, r, a0, a1, width, colour, steps=24):
    """An arc as a polyline; angles in degrees, counter-clockwise on screen from the right."""
    pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
            cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return Line(pts, width, colour)


def arrow_head(tip, angle, size, colour):
    a = math.radians(angle)
    back = (tip[0] - size * math.cos(a), tip[1] + size * math.sin(a))
    side = (size * 0.6 * math.sin(a), size * 0.6 * math.cos(a))
    return Polygon([tip, (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])], colour)


def outlined_rect(x0, y0, x1, y1, fill, edge=INK, w=1.2, radius=0.0):
    return [Rect(x0, y0, x1, y1, edge, radius), Rect(x0 + w, y0 + w, x1 - w, y1 - w, fill, max(0.0, radius - w))]


def page(x0=6, y0=3, x1=26, y1=29, fill=PAPER):
    fold = 6
    outer = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    w = 1.2
    inner = [(x0 + w, y0 + w), (x1 - fold - 0.5, y0 + w), (x1 - w, y0 + fold + 0.5), (x1 - w, y1 - w), (x0 + w, y1 - w)]
    return [Polygon(outer, INK), Polygon(inner, fill), Polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], LIGHT)]


def text_lines(x0, x1, ys, colour=GREY, w=1.6):
    return [Line([(x0, y), (x1, y)], w, colour) for y in ys]


def magnifier(cx=13, cy=13, r=8, sign=None):
    shapes = [Line([(cx + r * 0.7, cy + r * 0.7), (cx + r * 1.75, cy + r * 1.75)], 4, BROWN),
              Circle(cx, cy, r, INK), Circle(cx, cy, r - 1.6, (226, 240, 252))]
    if sign in ("+", "-"):
        shapes.append(Line([(cx - r * 0.5, cy), (cx + r * 0.5, cy)], 2.2, INK))
    if sign == "+":
        shapes.append(Line([(cx, cy - r * 0.5), (cx, cy + r * 0.5)], 2.2, INK))
    return shapes


# The cube of the viewpoint icons, seen from above at an angle: top, front (left) and right faces.
CUBE_TOP = [(16, 4), (27, 9.5), (16, 15), (5, 9.5)]
CUBE_FRONT = [(5, 9.5), (16, 15), (16, 28), (5, 22.5)]
CUBE_RIGHT = [(16, 15), (27, 9.5), (27, 22.5), (16, 28)]
CUBE_EDGES = [Line([(5, 9.5), (16, 4), (27, 9.5), (27, 22.5), (16, 28), (5, 22.5), (5, 9.5)], 1, INK),
              Line([(5, 9.5), (16, 15), (27, 9.5)], 1, INK), Line([(16, 15), (16, 28)], 1, INK)]


def cube(highlight=None, hidden=None, colours=(LIGHT, (188, 194, 202), (168, 174, 184))):
    faces = [Polygon(CUBE_TOP, colours[0]), Polygon(CUBE_FRONT, colours[1]), Polygon(CUBE_RIGHT, colours[2])]
    if highlight is not None:
        faces[highlight] = Polygon(faces[highlight].points, ORANGE)
    shapes = faces + CUBE_EDGES
    if hidden:
        shapes.append(Line(hidden + hidden[:1], 1.8, ORANGE))
    return shapes


def gear(cx, cy, r, colour, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [Polygon(pts, colour), Circle(cx, cy, r * 0.32, PAPER)]


def machine():
    return [Rect(4, 25, 28, 29, INK, 0.8), Rect(20, 4, 26, 25, GREY, 0.8), Rect(8, 6, 22, 11, (118, 124, 134), 0.8),
            Rect(10, 11, 14, 16, INK), Line([(12, 16), (12, 20)], 1.6, (220, 220, 220)),
            Rect(6, 21, 20, 25, BROWN, 0.5)]


def badge(colour, sign):
    """A round mark in the lower right corner with a white rim: "+" adds, "!" reports an error."""
    shapes = [Circle(24, 24, 7.6, PAPER), Circle(24, 24, 6.4, colour)]
    if sign == "+":
        shapes += [Line([(20.5, 24), (27.5, 24)], 2.2, PAPER), Line([(24, 20.5), (24, 27.5)], 2.2, PAPER)]
    else:
        shapes += [Line([(24, 20), (24, 25)], 2.2, PAPER), Circle(24, 28, 1.2, PAPER)]
    return shapes


def operation_shapes(kind):
    """The three operation kinds of the project tree: a dome, a square outline, a checker grid."""
    if kind == "geometry":
        top = [(15 + 12 * math.cos(math.pi * i / 24), 20 - 12 * math.sin(math.pi * i / 24)) for i in range(25)]
        return [Polygon(top, BLUE), Rect(3, 20, 27, 26, BLUE)]
    if kind == "vector":
        return [Rect(3, 4, 25, 26, GREEN), Rect(6, 7, 22, 23, PAPER)]
    return [Rect(3, 3, 26, 26, ORANGE)] + [Rect(3 + 6 * (i % 4), 3 + 6 * (i // 4), 8.75 + 6 * (i % 4),
                                                 8.75 + 6 * (i // 4), (122, 70, 16))
                                            for i in range(16) if (i % 4 + i // 4) % 2]


def vertical_arrow(up):
    tip, tail = (4, 28) if up else (28, 4)
    return [Line([(16, tail), (16, 16)], 5, BLUE), arrow_head((16, tip), 90 if up else 270, 13, BLUE)]


def pen():
    return [Polygon([(6, 22), (21, 7), (25, 11), (10, 26)], YELLOW), Polygon([(21, 7), (23.5, 4.5), (27.5, 8.5),
                                                                             (25, 11)], RED),
            Polygon([(6, 22), (10, 26), (3.5, 28.5)], (232, 200, 150)), Polygon([(4.6, 25.4), (6.6, 27.4),
                                                                                (3.5, 28.5)], INK)]


def arrow_overlay(left):
    """A green arrow in a lower corner with a white rim, on a transparent picture."""
    x0 = 1 if left else 17
    body = [(x0, 22), (x0 + 8, 22), (x0 + 8, 18.5), (x0 + 14, 25), (x0 + 8, 31.5), (x0 + 8, 28), (x0, 28)]
    rim = Line(body + body[:1], 2.2, PAPER)
    return [rim, Polygon(body, GREEN)]


ICONS = {
    "toolbar/file_new.png": page() + [Rect(19, 19, 29, 29, YELLOW, 5)],
    "toolbar/file_save.png": outlined_rect(4, 4, 28, 28, BLUE, radius=2)
    + [Rect(9, 5.2, 23, 13, PAPER), Rect(18, 6.5, 21, 11.5, INK), Rect(8, 18, 24, 26.8, LIGHT)],
    "toolbar/file_saveas.png": outlined_rect(2, 4, 24, 26, BLUE, radius=2)
    + [Rect(7, 5.2, 19, 12, PAPER), Rect(15, 6.5, 18, 10.5, INK), Line([(18, 29), (29, 18)], 4, ORANGE),
       Line([(29, 18), (30.5, 16.5)], 4, RED)],
    "toolbar/file_load_vector.svg": [Line([(4, 24), (9, 8), (18, 26), (28, 8)], 2.2, BLUE)]
    + [Rect(x - 2.2, y - 2.2, x + 2.2, y + 2.2, INK) for x, y in ((4, 24), (9, 8), (18, 26), (28, 8))],
    "toolbar/file_load_geo.png": cube(colours=((226, 196, 150), (196, 156, 100), (156, 116, 64))),
    "toolbar/file_load_bitmap.png": outlined_rect(3, 5, 29, 27, (200, 228, 250))
    + [Polygon([(4.2, 25.8), (13, 13), (19, 21), (23, 16), (27.8, 25.8)], GREEN), Circle(22, 10, 3, YELLOW)],
    "misc/empty.png": [],
    "menu/startscreen.png": outlined_rect(3, 4, 29, 28, PAPER) + [Rect(3, 4, 29, 9, BLUE)]
    + [Rect(x, y, x + 9, y + 7, c, 1) for x, y, c in ((6, 11, ORANGE), (17, 11, GREEN), (6, 19.5, SKY), (17, 19.5, YELLOW))],
    "menu/wizard.png": [Line([(5, 28), (20, 13)], 3, INK), Line([(18, 15), (20, 13)], 3, PAPER)]
    + [Polygon([(22 + 8 * math.cos(math.radians(90 + 36 * i)) * (1 if i % 2 == 0 else 0.45),
                 10 - 8 * math.sin(math.radians(90 + 36 * i)) * (1 if i % 2 == 0 else 0.45)) for i in range(10)], YELLOW)],
    "menu/customwizard.png": [Line([(5, 28), (18, 15)], 3, INK)] + gear(22, 10, 8, GREEN),
    "menu/script.png": page() + text_lines(10, 20, (12, 16, 20, 24), BLUE),
    "menu/exit.png": outlined_rect(5, 3, 19, 29, BROWN) + [Circle(16, 16, 1.3, YELLOW), Line([(15, 16), (27, 16)], 3, RED),
                                                          arrow_head((31, 16), 0, 6, RED)],
    "toolbar/file_print.png": [Rect(9, 3, 23, 14, INK), Rect(10.2, 4.2, 21.8, 14, PAPER)]
    + outlined_rect(3, 12, 29, 24, GREY, radius=2) + [Rect(8, 20, 24, 29, INK), Rect(9.2, 21.2, 22.8, 27.8, PAPER),
                                                      Circle(25, 16, 1.2, GREEN)],
    "toolbar/file_print_preview.png": page(4, 2, 22, 26) + text_lines(8, 16, (9, 13, 17)) + magnifier(20, 20, 6),
    "menu/pagesetup.png": page() + [Line([(10, 10), (22, 10), (22, 25), (10, 25), (10, 10)], 1, BLUE)],
    "menu/properties.png": outlined_rect(4, 4, 28, 28, PAPER, radius=1.5)
    + sum(([Rect(8, y - 1.5, 11, y + 1.5, BLUE), Line([(14, y), (24, y)], 1.8, GREY)] for y in (10, 16, 22)), []),
    "toolbar/view_geo_info.svg": [Circle(16, 16, 13, BLUE), Circle(16, 9.5, 2.2, PAPER), Rect(14, 13.5, 18, 24, PAPER, 1)],
    "menu/about.png": [Circle(16, 16, 13, BLUE), Circle(16, 9.5, 2.2, PAPER), Rect(14, 13.5, 18, 24, PAPER, 1)],
    "menu/projecttree.png": [Line([(8, 7), (8, 25), (18, 25)], 1.6, GREY), Line([(8, 16), (18, 16)], 1.6, GREY),
                             Rect(4, 3, 12, 10, ORANGE, 1), Rect(16, 12.5, 26, 19.5, BLUE, 1),
                             Rect(16, 21.5, 26, 28.5, GREEN, 1)],
    "menu/nclist.png": outlined_rect(3, 4, 29, 28, PAPER)
    + sum(([Rect(6, y - 1.8, 10, y + 1.8, GREEN), Line([(13, y), (25, y)], 2, INK)] for y in (10, 16, 22)), []),
    "toolbar/view_layout.png": outlined_rect(3, 4, 29, 28, INK)
    + [Rect(x, y, x + 10.6, y + 9.6, c) for x, y, c in ((4.6, 5.6, SKY), (16.8, 5.6, PAPER), (4.6, 16.8, PAPER), (16.8, 16.8, PAPER))],
    "toolbar/view_objects.png": [Polygon([(16 + 14 * math.cos(a) * 1.0, 16 + 8.5 * math.sin(a)) for a in
                                          [2 * math.pi * i / 48 for i in range(48)]], INK),
                                 Polygon([(16 + 12.5 * math.cos(a), 16 + 7 * math.sin(a)) for a in
                                          [2 * math.pi * i / 48 for i in range(48)]], PAPER),
                                 Circle(16, 16, 5.5, BLUE), Circle(16, 16, 2.5, INK)],
    "toolbar/viewpoint_top.svg": cube(highlight=0),
    "toolbar/viewpoint_front.svg": cube(highlight=1),
    "toolbar/viewpoint_right.svg": cube(highlight=2),
    "toolbar/viewpoint_bottom.svg": cube(hidden=[(5, 22.5), (16, 17), (27, 22.5), (16, 28)]),
    "toolbar/viewpoint_back.svg": cube(hidden=[(16, 4), (27, 9.5), (27, 22.5), (16, 17)]),
    "toolbar/viewpoint_left.svg": cube(hidden=[(5, 9.5), (16, 4), (16, 17), (5, 22.5)]),
    "toolbar/viewpoint_iso.svg": cube(colours=((246, 196, 120), (220, 150, 70), (186, 116, 44))),
    "toolbar/viewpoint_default.svg": cube() + [Circle(24, 24, 6, GREEN), Line([(21, 24), (23.5, 26.5), (27, 21.5)], 1.8, PAPER)],
    "toolbar/viewpoint_prev.png": [Line([(27, 16), (10, 16)], 5, GREEN), arrow_head((3, 16), 180, 12, GREEN)],
    "toolbar/viewpoint_next.png": [Line([(5, 16), (22, 16)], 5, GREEN), arrow_head((29, 16), 0, 12, GREEN)],
    "toolbar/viewpoint_custom.png": [Rect(3, 10, 25, 26, INK, 2), Rect(8, 6, 15, 11, INK, 1),
                                     Polygon([(24, 14), (30, 10), (30, 26), (24, 22)], INK),
                                     Circle(14, 18, 5.5, GREY), Circle(14, 18, 3, SKY)],
    "toolbar/view_zoom.png": magnifier(),
    "toolbar/view_mouse_zoom_pos.png": magnifier(sign="+"),
    "toolbar/view_mouse_zoom_neg.png": magnifier(sign="-"),
    "toolbar/view_mouse_zoom_all.png": [Line([(3, 9), (3, 3), (9, 3)], 2, BLUE), Line([(23, 3), (29, 3), (29, 9)], 2, BLUE),
                                        Line([(3, 23), (3, 29), (9, 29)], 2, BLUE),
                                        Line([(23, 29), (29, 29), (29, 23)], 2, BLUE)] + magnifier(14, 14, 6.5),
    "toolbar/view_mouse_zoom_window.png": [Line([(3, 3), (21, 3), (21, 17), (3, 17), (3, 3)], 1.4, BLUE)]
    + [Rect(6 + 4 * i, 4.6, 8 + 4 * i, 15.4, SKY) for i in range(4)] + magnifier(19, 19, 5.5),
    "toolbar/view_mouse_rotate.png": [arc(16, 16, 10, 120, 400, 3.2, BLUE), arrow_head((11.5, 6.6), 210, 8, BLUE)],
    "toolbar/view_mouse_pan.png": [Line([(16, 6), (16, 26)], 3, INK), Line([(6, 16), (26, 16)], 3, INK),
                                   arrow_head((16, 2), 90, 7, INK), arrow_head((16, 30), 270, 7, INK),
                                   arrow_head((2, 16), 180, 7, INK), arrow_head((30, 16), 0, 7, INK)],
    "toolbar/view_mouse_ruler.svg": [Polygon([(2, 22), (22, 2), (30, 10), (10, 30)], YELLOW)]
    + [Line([(6 + 3 * i, 18 - 3 * i), (8.5 + 3 * i - (1.5 if i % 2 else 0), 20.5 - 3 * i + (1.5 if i % 2 else 0))],
            1, INK) for i in range(6)],
    "menu/mousefunction.png": outlined_rect(8, 3, 24, 29, PAPER, radius=7)
    + [Line([(16, 4), (16, 13)], 1.2, INK), Line([(9, 13), (23, 13)], 1.2, INK), Rect(14.8, 6, 17.2, 10.5, BLUE, 1)],
    "project/project.png": page(9, 2, 28, 24, LIGHT) + page(4, 7, 23, 30),
    "toolbar/create_toolpaths.png": [Polygon([(2, 22), (16, 28), (30, 22), (16, 16)], LIGHT),
                                     Line([(6, 17), (14, 8), (14, 20), (22, 11), (22, 23), (28, 14)], 2.4, RED)],
    "toolbar/create_ncfile.png": page() + text_lines(10, 20, (12, 16, 20, 24), GREEN),
    "misc/millingmachine.png": machine(),
    "menu/timeclock.png": [Circle(16, 16, 13, INK), Circle(16, 16, 11.3, PAPER), Line([(16, 16), (16, 8)], 2, INK),
                           Line([(16, 16), (22, 19)], 2, RED), Circle(16, 16, 1.6, INK)],
    "toolbar/simulation.png": [Polygon([(2, 14), (16, 8), (30, 14), (16, 20)], LIGHT),
                               Polygon([(2, 14), (16, 20), (16, 28), (2, 22)], GREY),
                               Polygon([(16, 20), (30, 14), (30, 22), (16, 28)], (120, 126, 136)),
                               Polygon([(8, 13.5), (16, 10.2), (24, 13.5), (16, 16.8)], (150, 120, 84))],
    "toolbar/animate_toolpaths.png": [Line([(3, 24), (9, 14), (9, 26), (15, 16)], 2, RED),
                                      Circle(21, 17, 10, GREEN), Polygon([(18, 11.5), (27, 17), (18, 22.5)], PAPER)],
    "menu/zgrid.svg": [Line([(4 + 4 * i, 24 - 2 * i), (16 + 4 * i, 30 - 2 * i)], 1, BLUE) for i in range(5)]
    + [Line([(4 + 3 * i, 24 + 1.5 * i), (20 + 3 * i, 16 + 1.5 * i)], 1, BLUE) for i in range(5)]
    + [Line([(6, 20), (12, 8), (18, 14), (26, 6)], 2, ORANGE)],
    "menu/postproc.png": gear(16, 16, 13, GREY, 10),
    "gfx/options/cutters.svg": [Rect(12, 2, 20, 14, GREY, 1), Rect(11, 14, 21, 29, (120, 126, 136), 1.5),
                                Line([(11.5, 17), (20.5, 20)], 1.4, PAPER), Line([(11.5, 22), (20.5, 25)], 1.4, PAPER)],
    "menu/preferences.png": sum(([Line([(5, y), (27, y)], 2, GREY), Rect(x - 2.5, y - 3.5, x + 2.5, y + 3.5, BLUE, 1)]
                                 for x, y in ((10, 8), (21, 16), (14, 24))), []),
    "toolbar/help_kelvora.png": [Circle(16, 16, 13.8, INK, 6.2), Circle(16, 16, 12.8, PAPER, 7.2)]
    + [arc(16, 16, 10, a, a + 40, 5.4, RED) for a in (25, 115, 205, 295)],
    "menu/problemreport.png": [Polygon([(16, 3), (30, 28), (2, 28)], INK), Polygon([(16, 5.8), (28, 26.8), (4, 26.8)], YELLOW),
                               Rect(14.6, 11, 17.4, 20.5, INK, 1), Circle(16, 23.5, 1.6, INK)],
    "menu/refresh.png": [arc(16, 16, 10, 20, 160, 3, GREEN), arrow_head((4.5, 13), 250, 7, GREEN),
                         arc(16, 16, 10, 200, 340, 3, GREEN), arrow_head((27.5, 19), 70, 7, GREEN)],
    "menu/recentfilelist.png": page(4, 2, 22, 26) + text_lines(8, 16, (9, 13, 17))
    + [Circle(22, 22, 8, INK), Circle(22, 22, 6.6, PAPER), Line([(22, 22), (22, 17.5)], 1.6, INK),
       Line([(22, 22), (25.5, 23.5)], 1.6, RED)],
    "misc/kvwindowicon.png": [Rect(2, 2, 30, 30, BLUE, 6), Line([(8, 22), (8, 10), (13, 10), (13, 22), (18, 22),
                                                                 (18, 10), (24, 10)], 2.6, PAPER),
                              Circle(24, 16, 3.2, ORANGE)],
    # The commands of the project tree's context menus and of the lists' buttons.
    "misc/add.png": [Line([(6, 16), (26, 16)], 5, GREEN), Line([(16, 6), (16, 26)], 5, GREEN)],
    "misc/remove.png": [Line([(6, 16), (26, 16)], 5, RED)],
    "misc/delete.png": [Line([(8, 8), (24, 24)], 4.4, RED), Line([(24, 8), (8, 24)], 4.4, RED)],
    "misc/move_up.png": vertical_arrow(True),
    "misc/move_down.png": vertical_arrow(False),
    "misc/pen.png": pen(),
    "misc/notes.png": page(6, 3, 26, 29, (255, 246, 178)) + text_lines(10, 20, (12, 16, 20, 24), INK, 1.4),
    "misc/execute.png": [Polygon([(8, 4), (27, 16), (8, 28)], GREEN)],
    "project/add_part.png": cube(colours=((214, 176, 120), (176, 132, 72), (132, 94, 44))) + badge(GREEN, "+"),
    "project/add_operation.png": operation_shapes("geometry") + badge(GREEN, "+"),
    "project/add_operation2D.png": operation_shapes("vector") + badge(GREEN, "+"),
    "project/add_operationBMP.png": operation_shapes("bitmap") + badge(GREEN, "+"),
    # The project whose settings keep it from being calculated.
    "project/project_error.png": page(9, 2, 28, 24, LIGHT) + page(4, 7, 23, 30) + badge(RED, "!"),
    "toolbar/overlay_arrow_at_left.png": arrow_overlay(True),
    "toolbar/overlay_arrow_at_right.png": arrow_overlay(False),
}


def rasterise(shapes):
    rows = []
    step = 1.0 / SAMPLES
    offsets = [(i + 0.5) * step for i in range(SAMPLES)]
    total = SAMPLES * SAMPLES
    for py in range(PIXELS):
        row = []
        for px in range(PIXELS):
            r = g = b = a = 0
            for oy in offsets:
                y = (py + oy) / SCALE
                for ox in offsets:
                    x = (px + ox) / SCALE
                    for shape in reversed(shapes):
                        if shape.covers(x, y):
                            c = shape.colour
                            r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
                            break
            if a:
                row.append((r // a, g // a, b // a, 255 * a // total))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def write_svg(path, shapes):
    body = "\n".join("  " + s.svg() for s in shapes)
    with open(path, "w", newline="\n") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 32 32">\n%s\n</svg>\n'
                % (PIXELS, PIXELS, body))


def main(only):
    for name, shapes in ICONS.items():
        if only and name not in only:
            continue
        path = os.path.join(HERE, name) if not name.startswith("gfx/") else os.path.join(HERE, "..", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if name.endswith(".svg"):
            write_svg(path, shapes)
        else:
            write_png(path, rasterise(shapes))


if __name__ == "__main__":
    main(set(sys.argv[1:]))
