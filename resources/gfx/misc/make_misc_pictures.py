#!/usr/bin/env python3
"""Draws the pictures of the NC output dialogs from a few flat shapes: the machine of the
machine check (realmachine.png) and the clock of the machining time dialog
(machining_time_clock.png). Run in this folder: python3 make_misc_pictures.py"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "icons"))
from png_picture import write_png  # noqa: E402

SAMPLES = 3  # per pixel and axis, for smooth edges

INK = (40, 48, 60)
STEEL = (150, 156, 164)
LIGHT = (214, 218, 224)
BLUE = (46, 110, 196)
ORANGE = (236, 140, 40)
WOOD = (196, 154, 96)
PAPER = (252, 252, 248)
RED = (208, 58, 48)


def rect(x0, y0, x1, y1, colour):
    return lambda x, y: colour if x0 <= x <= x1 and y0 <= y <= y1 else None


def ring(cx, cy, r0, r1, colour):
    return lambda x, y: colour if r0 <= math.hypot(x - cx, y - cy) <= r1 else None


def bar(x0, y0, x1, y1, width, colour):
    """A straight stroke from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def cover(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return colour if math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2 else None
    return cover


def render(width, height, shapes):
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
                    for shape in reversed(shapes):
                        c = shape(x, y)
                        if c:
                            acc[0] += c[0]
                            acc[1] += c[1]
                            acc[2] += c[2]
                            acc[3] += 255
                            break
            n = SAMPLES * SAMPLES
            covered = acc[3] // 255
            if covered:
                row.append((acc[0] // covered, acc[1] // covered, acc[2] // covered, acc[3] // n))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def machine():
    # A gantry mill: bed with a work piece, two columns, the bridge, the spindle and its cutter.
    return render(100, 108, [
        rect(6, 88, 94, 100, INK),
        rect(10, 80, 90, 88, STEEL),
        rect(30, 72, 70, 80, WOOD),
        rect(12, 18, 20, 80, BLUE),
        rect(80, 18, 88, 80, BLUE),
        rect(8, 12, 92, 24, BLUE),
        rect(42, 20, 58, 52, LIGHT),
        rect(44, 24, 56, 50, STEEL),
        rect(47, 52, 53, 62, INK),
        rect(49, 62, 51, 71, ORANGE),
    ])


def clock():
    cx, cy = 49, 70
    ticks = []
    for hour in range(12):
        a = hour * math.pi / 6
        ticks.append(bar(cx + 30 * math.sin(a), cy - 30 * math.cos(a), cx + 36 * math.sin(a), cy - 36 * math.cos(a),
                         3, INK))
    face = lambda x, y: PAPER if math.hypot(x - cx, y - cy) <= 40 else None  # noqa: E731
    return render(98, 128, [
        rect(43, 14, 55, 24, STEEL),
        rect(38, 8, 60, 14, INK),
        face,
        ring(cx, cy, 40, 46, BLUE),
    ] + ticks + [
        bar(cx, cy, cx, cy - 28, 3, INK),
        bar(cx, cy, cx + 18, cy + 8, 4, INK),
        bar(cx, cy + 6, cx - 20, cy - 26, 1.5, RED),
        ring(cx, cy, 0, 4, INK),
    ])


if __name__ == "__main__":
    write_png(os.path.join(HERE, "realmachine.png"), machine())
    write_png(os.path.join(HERE, "machining_time_clock.png"), clock())
