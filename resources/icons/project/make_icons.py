#!/usr/bin/env python3
"""Draws the operation icons of the project tree (32 x 32 PNG): a geometry operation as a
shaded dome, a vector operation as a square outline, a bitmap operation as a checker grid;
the inactive forms in grey; each also with a red error mark for an operation that cannot be
calculated. Run in this folder: python3 make_icons.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_picture import write_png  # noqa: E402

SIZE = 32


def draw(inside):
    return [[inside(x, y) for x in range(SIZE)] for y in range(SIZE)]


def dome(colour):
    def at(x, y):
        dx, dy = x - 15.5, y - 19.5
        if dy <= 0 and dx * dx + dy * dy <= 14 * 14 or 0 < dy <= 6 and abs(dx) <= 14:
            shade = 1.0 - max(0.0, -dy) / 30.0
            return tuple(int(c * shade) for c in colour) + (255,)
        return (0, 0, 0, 0)
    return at


def outline(colour):
    def at(x, y):
        inside = 4 <= x <= 27 and 4 <= y <= 27
        border = inside and (x <= 6 or x >= 25 or y <= 6 or y >= 25)
        return colour + (255,) if border else (0, 0, 0, 0)
    return at


def checker(colour):
    def at(x, y):
        if not (3 <= x <= 28 and 3 <= y <= 28):
            return (0, 0, 0, 0)
        light = ((x - 3) // 6 + (y - 3) // 6) % 2 == 0
        return (colour if light else tuple(c // 2 for c in colour)) + (255,)
    return at


def with_error_mark(base):
    """A red disc with a white "!" over the lower right corner, with a white rim."""
    def at(x, y):
        d2 = (x - 24) ** 2 + (y - 24) ** 2
        if d2 <= 6 * 6:
            if abs(x - 24) <= 1 and (19 <= y <= 25 or 27 <= y <= 28):
                return (255, 255, 255, 255)
            return (208, 58, 48, 255)
        if d2 <= 7.5 * 7.5:
            return (255, 255, 255, 255)
        return base(x, y)
    return at


ACTIVE = {"operation": (40, 110, 200), "operation2D": (30, 150, 60), "operationBMP": (220, 130, 30)}
GREY = (150, 150, 150)
SHAPES = {"operation": dome, "operation2D": outline, "operationBMP": checker}

for name, colour in ACTIVE.items():
    write_png(name + ".png", draw(SHAPES[name](colour)))
    write_png(name + "_inactive.png", draw(SHAPES[name](GREY)))
    write_png(name + "_error.png", draw(with_error_mark(SHAPES[name](colour))))
    write_png(name + "_inactive_error.png", draw(with_error_mark(SHAPES[name](GREY))))
