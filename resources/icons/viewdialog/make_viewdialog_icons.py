#!/usr/bin/env python3
"""Writes the tool-button icons of the view dialogs (support tabs, freeform and segment editors) as
24 x 24 SVG: dark outlines, a blue shape, green for adding and red for removing.
Run from this folder: python3 make_viewdialog_icons.py"""
import os

INK = "#28303c"
BLUE = "#2e6ec4"
GREEN = "#1e8449"
RED = "#c0392b"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            + body + "</svg>\n")


def line(d, colour=INK, width=1.8):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n' % (d, colour, width))


def tab(x=6, y=9, w=12, h=6, transform=""):
    """A support tab: a small filled bar on a dashed contour line."""
    t = ' transform="%s"' % transform if transform else ""
    return ('<g%s><path d="M1 12 H23" stroke="%s" stroke-width="1.2" stroke-dasharray="2 1.5"/>\n'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" stroke-width="1"/></g>\n'
            % (t, INK, x, y, w, h, BLUE, INK))


def plus(cx, cy, colour=GREEN):
    return line("M%s %s H%s M%s %s V%s" % (cx - 4, cy, cx + 4, cx, cy - 4, cy + 4), colour, 2.4)


def cross(cx, cy):
    return line("M%s %s L%s %s M%s %s L%s %s" % (cx - 3.5, cy - 3.5, cx + 3.5, cy + 3.5,
                                                   cx + 3.5, cy - 3.5, cx - 3.5, cy + 3.5), RED, 2.4)


MOVE4 = line("M12 3 V21 M3 12 H21 M9.5 5.5 L12 3 L14.5 5.5 M9.5 18.5 L12 21 L14.5 18.5"
             " M5.5 9.5 L3 12 L5.5 14.5 M18.5 9.5 L21 12 L18.5 14.5", GREEN)
SIZE = line("M5 19 L19 5 M5 13 V19 H11 M13 5 H19 V11", GREEN)


def turn(degrees, clockwise):
    """A tab with a curved arrow: the sweep shows the angle, the head the sense."""
    sweep = {15: "M18 8 A8 8 0 0 0 14 4.6", 90: "M20 12 A8 8 0 0 0 12 4", 180: "M20 12 A8 8 0 0 0 4 12"}[degrees]
    body = tab(8, 10, 8, 4) + line(sweep, GREEN)
    head = {15: "M11.5 3.8 L14 4.6 L13 7", 90: "M9.5 2 L12 4 L9.5 6.5", 180: "M2 9.5 L4 12 L6.5 9.5"}[degrees]
    body += line(head, GREEN)
    return svg('<g transform="scale(-1 1) translate(-24 0)">\n' + body + "</g>\n" if clockwise else body)


def polygon(fill="none"):
    return ('<polygon points="4,18 7,5 19,7 20,17 12,14" fill="%s" stroke="%s" stroke-width="1.6" '
            'stroke-linejoin="round"/>\n' % (fill, BLUE))


def points():
    return "".join('<rect x="%s" y="%s" width="3" height="3" fill="%s"/>\n' % (x - 1.5, y - 1.5, INK)
                   for x, y in ((4, 18), (7, 5), (19, 7), (20, 17), (12, 14)))


def arrow_undo():
    return line("M8 8 H15 A5 5 0 0 1 15 18 H8", BLUE, 2.2) + line("M11 4.5 L7.5 8 L11 11.5", BLUE, 2.2)


ICONS = {
    "misc/add_geotab.svg": svg(tab() + plus(18, 5)),
    "misc/draw_geotab.svg": svg(tab(5, 9, 10, 6) + line("M14 20 L21 13 L23 15 L16 22 Z M14 20 L13 23 L16 22", INK, 1.2)),
    "misc/move_geotab.svg": svg(tab() + MOVE4),
    "misc/del_geotab.svg": svg(tab() + cross(18, 5)),
    "misc/rotate15CCW_geotab.svg": turn(15, False),
    "misc/rotate15CW_geotab.svg": turn(15, True),
    "misc/rotate90CCW_geotab.svg": turn(90, False),
    "misc/rotate180CCW_geotab.svg": turn(180, False),
    # The contour's own tabs: an open contour with one bar across it.
    "misc/add_tab.svg": svg(line("M2 18 C6 6 14 6 22 12", INK, 1.4) + '<rect x="9" y="6" width="4" height="6" '
                            'fill="%s"/>\n' % BLUE + plus(18, 19)),
    "misc/del_tab.svg": svg(line("M2 18 C6 6 14 6 22 12", INK, 1.4) + '<rect x="9" y="6" width="4" height="6" '
                            'fill="%s"/>\n' % BLUE + cross(18, 19)),
    "misc/move_tab.svg": svg(line("M2 18 C6 6 14 6 22 12", INK, 1.4) + '<rect x="9" y="6" width="4" height="6" '
                             'fill="%s"/>\n' % BLUE + line("M6 20 H18 M8.5 17.5 L6 20 L8.5 22.5 M15.5 17.5 L18 20 L15.5 22.5", GREEN)),
    "misc/set_centre.svg": svg('<rect x="3" y="3" width="18" height="18" fill="none" stroke="%s" stroke-width="1.6"/>\n' % BLUE
                               + line("M12 6 V18 M6 12 H18", INK, 1.4) + '<circle cx="12" cy="12" r="2.5" fill="%s"/>\n' % GREEN),
    "segment/ff_draw_poly.svg": svg(polygon() + points()),
    "segment/ff_draw_rect.svg": svg('<rect x="3" y="6" width="18" height="12" fill="none" stroke="%s" stroke-width="1.8"/>\n' % BLUE
                                    + "".join('<rect x="%s" y="%s" width="3" height="3" fill="%s"/>\n' % (x, y, INK)
                                              for x, y in ((1.5, 4.5), (19.5, 16.5)))),
    "segment/ff_draw_ellipse.svg": svg('<ellipse cx="12" cy="12" rx="9.5" ry="6.5" fill="none" stroke="%s" stroke-width="1.8"/>\n' % BLUE
                                       + line("M3 3 L7 7 M21 21 L17 17", INK, 1.2)),
    "segment/ff_move_poly.svg": svg(polygon("#dce8f7") + MOVE4),
    "segment/ff_del_poly.svg": svg(polygon("#dce8f7") + cross(17, 17)),
    "segment/ff_size.svg": svg('<rect x="3" y="3" width="18" height="18" fill="none" stroke="%s" stroke-width="1.4" '
                               'stroke-dasharray="2.5 2"/>\n' % BLUE + SIZE),
    "segment/ff_add_point.svg": svg(polygon() + points() + plus(18, 19)),
    "segment/ff_del_point.svg": svg(polygon() + points() + cross(18, 19)),
    "segment/undo.svg": svg(arrow_undo()),
    "segment/redo.svg": svg('<g transform="scale(-1 1) translate(-24 0)">\n' + arrow_undo() + "</g>\n"),
    "segment/seg_move.svg": svg('<rect x="5" y="5" width="14" height="14" fill="#dce8f7" stroke="%s" stroke-width="1.6"/>\n' % BLUE + MOVE4),
    "segment/size.svg": svg('<rect x="3" y="3" width="18" height="18" fill="#dce8f7" stroke="%s" stroke-width="1.4"/>\n' % BLUE + SIZE),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, text in ICONS.items():
        os.makedirs(os.path.join(here, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(here, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
