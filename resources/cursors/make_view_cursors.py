#!/usr/bin/env python3
"""Writes the SVG cursors of the views' mouse tools and thumb wheels (128 x 128, shown at a
quarter size with the hot spot in the centre). Run from this folder: python3 make_view_cursors.py"""
import os

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
INK = 'fill="none" stroke="#000000" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"'
HALO = 'fill="none" stroke="#ffffff" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"'


def outlined(body):
    """Black strokes on a white halo, so the cursor shows on any background."""
    return HEAD + "  <g %s>%s</g>\n  <g %s>%s</g>\n</svg>\n" % (HALO, body, INK, body)


ARROWS4 = ('<path d="M64 14 V114 M14 64 H114"/><path d="M50 28 L64 14 L78 28 M50 100 L64 114 L78 100'
           ' M28 50 L14 64 L28 78 M100 50 L114 64 L100 78"/>')
ROTATE = '<path d="M100 64 A36 36 0 1 1 82 33"/><path d="M66 24 L84 32 L78 50"/>'
LENS = '<circle cx="54" cy="54" r="32"/><path d="M78 78 L112 112"/>'
CURSORS = {
    "cursor_pan.svg": outlined(ARROWS4),
    "cursor_rotate.svg": outlined(ROTATE),
    "cursor_zoom_pos.svg": outlined(LENS + '<path d="M38 54 H70 M54 38 V70"/>'),
    "cursor_zoom_neg.svg": outlined(LENS + '<path d="M38 54 H70"/>'),
    "cursor_zoomwindow.svg": outlined('<rect x="14" y="14" width="100" height="100" stroke-dasharray="14 10"/>'
                                      '<path d="M44 64 H84 M64 44 V84"/>'),
    "cursor_ruler.svg": outlined('<path d="M14 84 L84 14 L114 44 L44 114 Z"/>'
                                 '<path d="M34 64 L44 74 M49 49 L59 59 M64 34 L74 44"/>'),
    "cursor_size_hor.svg": outlined('<path d="M14 64 H114 M30 48 L14 64 L30 80 M98 48 L114 64 L98 80"/>'),
    "cursor_size_ver.svg": outlined('<path d="M64 14 V114 M48 30 L64 14 L80 30 M48 98 L64 114 L80 98"/>'),
    # The polygon tools' handles: a corner scales the polygon, a side moves parallel to itself.
    "viewdialog/cursor_poly_size.svg": outlined('<rect x="40" y="40" width="48" height="48" stroke-dasharray="12 8"/>'
                                                '<path d="M14 14 L114 114 M14 40 V14 H40 M88 114 H114 V88"/>'),
    "viewdialog/cursor_move_free_line.svg": outlined('<path d="M14 64 H114"/>'
                                                     '<path d="M64 14 V114 M50 28 L64 14 L78 28 M50 100 L64 114 L78 100"/>'),
    # A polygon struck through: the freeform editor's delete tool over a polygon.
    "viewdialog/cursor_poly_del.svg": outlined('<path d="M24 44 L64 20 L104 44 L92 100 H36 Z"/>'
                                               '<path d="M20 20 L108 108"/>'),
    # A support tab with a plus: the tab editor's add tool.
    "viewdialog/cursor_geotab_add.svg": outlined('<rect x="40" y="52" width="48" height="24"/>'
                                                 '<path d="M64 14 V42 M50 28 H78 M64 86 V114"/>'),
    # Picking a contour point: an arrow towards a small square.
    "viewdialog/cursor_point_select.svg": outlined('<path d="M20 20 L56 56 M20 46 V20 H46"/>'
                                                   '<rect x="70" y="70" width="28" height="28"/>'),
    "cursor_rotate_bottomleft.svg": outlined('<path d="M24 40 A70 70 0 0 0 88 104"/>'
                                             '<path d="M10 54 L24 40 L38 54 M74 90 L88 104 L74 118"/>'),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, text in CURSORS.items():
        with open(os.path.join(here, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
