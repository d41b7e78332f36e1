#!/usr/bin/env python3
"""Draws the thumb wheels' animation frames: four pictures per wheel, each turning the knurls
a quarter of their spacing further. Horizontal wheels are 200 x 64 pixels, vertical ones
64 x 200 and the corner wheel 216 x 216 (drawn at a quarter size). The first rotate-Y frame is
also the thumb-wheel command's icon. Run from this folder: python3 make_wheels.py"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "icons"))
from png_picture import write_png  # noqa: E402

RIDGES = 18          # knurls round the wheel
EDGE = (70, 74, 82, 255)
CLEAR = (0, 0, 0, 0)


def shade(c):
    v = int(120 + 110 * c)
    return (v, v + 4, v + 12, 255)


def cylinder(width, height, frame, vertical):
    """A cylinder seen from the side whose axis lies across the drag direction."""
    length, across = (height, width) if vertical else (width, height)
    radius = (length - 8) / 2.0
    centre = length / 2.0
    phase = frame * (2 * math.pi / RIDGES) / 4
    ridges = [centre + radius * math.sin(k * 2 * math.pi / RIDGES + phase) for k in range(RIDGES)
              if math.cos(k * 2 * math.pi / RIDGES + phase) > 0]
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            s, t = (y, x) if vertical else (x, y)
            if abs(s + 0.5 - centre) > radius or t < 4 or t >= across - 4:
                row.append(CLEAR)
                continue
            if t < 7 or t >= across - 7:
                row.append(EDGE)
                continue
            c = math.sqrt(max(0.0, 1 - ((s + 0.5 - centre) / radius) ** 2))
            near = min(abs(s + 0.5 - r) for r in ridges) if ridges else 99
            row.append(EDGE if near < 1.6 * (0.4 + c) else shade(c))
        rows.append(row)
    return rows


def disc(size, frame):
    """The corner wheel seen face on, its spokes turned by the frame."""
    centre = size / 2.0
    radius = size / 2.0 - 6
    phase = frame * (2 * math.pi / RIDGES) / 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            r = math.hypot(dx, dy)
            if r > radius:
                row.append(CLEAR)
            elif r > radius - 5 or r < 10:
                row.append(EDGE)
            else:
                a = (math.atan2(dy, dx) - phase) % (2 * math.pi / RIDGES)
                spoke = min(a, 2 * math.pi / RIDGES - a) * r < 2.2
                row.append(EDGE if spoke else shade(0.3 + 0.6 * (1 - r / radius)))
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    kinds = {"roty": "hor", "panx": "hor", "zoom": "hor", "rotx": "ver", "pany": "ver", "rotz": "flat"}
    for name, kind in kinds.items():
        for frame in range(4):
            if kind == "hor":
                rows = cylinder(200, 64, frame, False)
            elif kind == "ver":
                rows = cylinder(64, 200, frame, True)
            else:
                rows = disc(216, frame)
            write_png(os.path.join(here, "tw_%s_%d.png" % (name, frame + 1)), rows)


if __name__ == "__main__":
    main()
