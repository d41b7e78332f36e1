#!/usr/bin/env python3
"""Draws the pictures of the view dialogs as SVG: the nine layouts of the views layout dialog
(gfx/view/layout_*.svg; a small compass marks the layouts with standard viewpoints) and the
buttons of the toolpath animation (icons/animation/*.svg). Run in this folder:
python3 make_view_pictures.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, "..", "..", "icons", "animation")


def svg(path, size, body):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (size[0], size[1], size[0], size[1]))
        f.write(body)
        f.write("</svg>\n")


def view(x, y, w, h, label):
    return ('<rect x="%g" y="%g" width="%g" height="%g" fill="#dfe8f2" stroke="#34495e" stroke-width="2"/>\n'
            '<text x="%g" y="%g" font-family="sans-serif" font-size="14" text-anchor="middle" '
            'fill="#34495e">%s</text>\n' % (x, y, w, h, x + w / 2, y + h / 2 + 5, label))


# Layout pictures: 64 x 48, views numbered as the view set places them.
W, H, M = 64, 48, 2
LAYOUTS = {
    "layout_1": [(M, M, W - 2 * M, H - 2 * M, "1")],
    "layout_2HOR": [(M, M, W / 2 - M, H - 2 * M, "1"), (W / 2, M, W / 2 - M, H - 2 * M, "2")],
    "layout_2VER": [(M, M, W - 2 * M, H / 2 - M, "1"), (M, H / 2, W - 2 * M, H / 2 - M, "2")],
    "layout_3HOR": [(M + i * (W - 2 * M) / 3, M, (W - 2 * M) / 3, H - 2 * M, str(i + 1)) for i in range(3)],
    "layout_3VER": [(M, M + i * (H - 2 * M) / 3, W - 2 * M, (H - 2 * M) / 3, str(i + 1)) for i in range(3)],
    "layout_2L2R": [(M, M, W / 2 - M, H / 2 - M, "2"), (W / 2, M, W / 2 - M, H / 2 - M, "1"),
                    (M, H / 2, W / 2 - M, H / 2 - M, "3"), (W / 2, H / 2, W / 2 - M, H / 2 - M, "4")],
    "layout_3L1R": [(M, M + i * (H - 2 * M) / 3, (W - 2 * M) / 4, (H - 2 * M) / 3, str(i + 2)) for i in range(3)]
    + [(M + (W - 2 * M) / 4, M, 3 * (W - 2 * M) / 4, H - 2 * M, "1")],
}


def compass(x, y):
    return ('<circle cx="%g" cy="%g" r="6" fill="#f6c445" stroke="#7a5b00"/>\n'
            '<path d="M %g %g L %g %g M %g %g L %g %g" stroke="#7a5b00" stroke-width="1.5"/>\n'
            % (x, y, x, y - 5, x, y + 5, x - 5, y, x + 5, y))


def write_layouts():
    for name, views in LAYOUTS.items():
        body = "".join(view(*v) for v in views)
        svg(os.path.join(HERE, name + ".svg"), (W, H), body)
        if name in ("layout_2L2R", "layout_3L1R"):
            svg(os.path.join(HERE, name + "_default.svg"), (W, H), body + compass(W - 9, H - 9))


def poly(points, colour="#2c3e50"):
    return '<polygon points="%s" fill="%s"/>\n' % (" ".join("%g,%g" % p for p in points), colour)


def bar(x, y, w, h, colour="#2c3e50"):
    return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>\n' % (x, y, w, h, colour)


def mirrored(points):
    return [(24 - x, y) for x, y in points]


def write_icons():
    right = [(7, 4), (19, 12), (7, 20)]
    icons = {
        "play": poly(right, "#1e8449"),
        "pause": bar(6, 4, 4, 16) + bar(14, 4, 4, 16),
        "stop": bar(5, 5, 14, 14, "#a93226"),
        "step_right": poly([(6, 6), (14, 12), (6, 18)]) + bar(15, 6, 3, 12),
        "skip_right": poly([(3, 6), (11, 12), (3, 18)]) + poly([(11, 6), (19, 12), (11, 18)]) + bar(19, 6, 2, 12),
        "shift_up": poly([(4, 18), (12, 6), (20, 18)], "#1f618d"),
        "shift_down": poly([(4, 6), (12, 18), (20, 6)], "#1f618d"),
        "speed": '<circle cx="12" cy="13" r="9" fill="none" stroke="#2c3e50" stroke-width="2"/>\n'
        + '<path d="M 12 13 L 17 7" stroke="#a93226" stroke-width="2"/>\n',
    }
    icons["step_left"] = poly(mirrored([(6, 6), (14, 12), (6, 18)])) + bar(6, 6, 3, 12)
    icons["skip_left"] = (poly(mirrored([(3, 6), (11, 12), (3, 18)])) + poly(mirrored([(11, 6), (19, 12), (11, 18)]))
                          + bar(3, 6, 2, 12))
    os.makedirs(ICONS, exist_ok=True)
    for name, body in icons.items():
        svg(os.path.join(ICONS, name + ".svg"), (24, 24), body)


if __name__ == "__main__":
    write_layouts()
    write_icons()
