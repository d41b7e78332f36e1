#!/usr/bin/env python3
"""Draws the part icons of the project tree (active, inactive in grey, each also with a red error mark), the close button of the dialogs (normal, hover,
disabled), the folder of the "Open File Location" menu and the check indicators of the
check-box lists and the calculator of the cutter dimensions, as PNG with an alpha channel. Run in this folder: python3 make_misc_icons.py"""
import math

from png_picture import write_png


def png(path, size, at):
    write_png(path, [[at(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)])


CLEAR = (0, 0, 0, 0)


def inside_polygon(x, y, points):
    hit = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def part(x, y):
    """A block seen from above at an angle: light top, mid front, dark side."""
    top = [(4, 10), (16, 4), (28, 10), (16, 16)]
    left = [(4, 10), (16, 16), (16, 29), (4, 23)]
    right = [(16, 16), (28, 10), (28, 23), (16, 29)]
    for face, colour in ((top, (214, 176, 120)), (left, (176, 132, 72)), (right, (132, 94, 44))):
        if inside_polygon(x, y, face):
            return colour + (255,)
    return CLEAR


def grey(at):
    def greyed(x, y):
        r, g, b, a = at(x, y)
        level = (r * 30 + g * 59 + b * 11) // 100
        return (level, level, level, a)
    return greyed


def error_mark(at):
    """A red disc with a white "!" over the lower right corner, with a white rim."""
    def marked(x, y):
        d2 = (x - 24) ** 2 + (y - 24) ** 2
        if d2 <= 6 * 6:
            if abs(x - 24) <= 1 and (19 <= y <= 25 or 27 <= y <= 28):
                return (255, 255, 255, 255)
            return (208, 58, 48, 255)
        if d2 <= 7.5 * 7.5:
            return (255, 255, 255, 255)
        return at(x, y)
    return marked


def cross(colour, background=None, size=24):
    def at(x, y):
        c, arm, half_width = size / 2, size * 0.29, size * 0.08
        dx, dy = x - c, y - c
        if abs(dx) <= arm and abs(dy) <= arm and min(abs(dx - dy), abs(dx + dy)) <= half_width * 1.414:
            return colour + (255,)
        if background and dx * dx + dy * dy <= (size * 0.47) ** 2:
            return background + (255,)
        return CLEAR
    return at


def folder(x, y):
    if inside_polygon(x, y, [(3, 8), (12, 8), (15, 11), (29, 11), (29, 26), (3, 26)]):
        edge = x < 4.5 or x > 27.5 or y < 9.5 or y > 24.5
        return ((170, 120, 30) if edge else (240, 196, 80)) + (255,)
    return CLEAR


def indicator(frame, fill, tick):
    def at(x, y):
        if not (0 < x < 15 and 0 < y < 15):
            return CLEAR
        if x < 1 or x > 14 or y < 1 or y > 14:
            return frame + (255,)
        if tick:
            # A tick from (3.5, 7.5) down to (6.5, 10.5) and up to (11.5, 4.5).
            d1 = abs((x - 3.5) - (y - 7.5)) / math.sqrt(2) if 3 <= x <= 7 else 9
            d2 = abs((x - 6.5) * 6 + (y - 10.5) * 5) / math.sqrt(61) if 6 <= x <= 12 else 9
            if min(d1, d2) <= 1.1:
                return tick + (255,)
        return fill + (255,)
    return at



def calculator(x, y):
    """A pocket calculator: dark body, light display, a 3 x 3 grid of keys."""
    if not (5 <= x <= 27 and 2 <= y <= 30):
        return CLEAR
    if 8 <= x <= 24 and 5 <= y <= 11:
        return (200, 226, 200, 255)
    for row in range(3):
        for col in range(3):
            kx, ky = 8 + col * 6, 14 + row * 5.5
            if kx <= x <= kx + 4 and ky <= y <= ky + 3.5:
                return (240, 240, 240, 255) if (row, col) != (2, 2) else (236, 140, 40, 255)
    return (70, 78, 92, 255)


def reset_arrow(x, y):
    """A grey turning arrow (three quarters of a ring and its head), one pixel right and down of
    the centre so that it sits level with the text of the button beside it."""
    dx, dy = x - 9, y - 9
    r = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(dy, dx)) % 360
    if 4.2 <= r <= 6.6 and not 270 < angle < 350:
        return (120, 120, 120, 255)
    if inside_polygon(x, y, [(12.5, 0.5), (17.5, 4.5), (11.5, 7.5)]):
        return (120, 120, 120, 255)
    return CLEAR


png("project/part.png", 32, part)
png("project/part_inactive.png", 32, grey(part))
png("project/part_error.png", 32, error_mark(part))
png("project/part_inactive_error.png", 32, error_mark(grey(part)))
png("misc/close.png", 24, cross((90, 90, 90)))
png("misc/close_hover.png", 24, cross((255, 255, 255), (210, 50, 40)))
png("misc/close_disabled.png", 24, cross((190, 190, 190)))
png("toolbar/file_open.png", 32, folder)
png("project/treeitem_state_normal.png", 15, indicator((60, 110, 180), (255, 255, 255), (40, 140, 60)))
png("project/treeitem_state_normal_inactive.png", 15, indicator((140, 140, 140), (255, 255, 255), None))
png("project/treeitem_state_normal_disabled.png", 15, indicator((170, 170, 170), (235, 235, 235), (160, 160, 160)))
png("misc/calculator.png", 32, calculator)
png("misc/resetGrayShifted.png", 18, reset_arrow)
