#!/usr/bin/env python3
"""Writes the explanatory pictures of the operation, part and option dialogs as 64 x 64 SVG in the
style of the strategy pictures: a light tile, grey cutter and material, blue toolpaths, green
arrows for a direction or a distance. Run from this folder: python3 make_dialog_pictures.py"""
import math
import os

BLUE = "#1565c0"
GREEN = "#2e7d32"
GREY = "#bbb"
MATERIAL = "#d7c4a3"


def tile(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            '<rect x="2" y="2" width="60" height="60" rx="4" fill="#f4f4f4" stroke="#888" stroke-width="1"/>'
            + body + "</svg>\n")


def path(d, colour=BLUE, width=2.5, dash=""):
    extra = ' stroke-dasharray="%s"' % dash if dash else ""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, colour, width, extra))


def arrow(x1, y1, x2, y2, colour=GREEN, width=2):
    """A straight arrow from (x1, y1) with its head at (x2, y2)."""
    a = math.atan2(y2 - y1, x2 - x1)
    h = [(x2 - 6 * math.cos(a + s), y2 - 6 * math.sin(a + s)) for s in (0.5, -0.5)]
    return path("M%g %g L%g %g M%.1f %.1f L%g %g L%.1f %.1f" % (x1, y1, x2, y2, h[0][0], h[0][1], x2, y2,
                                                                h[1][0], h[1][1]), colour, width)


def span(x1, y1, x2, y2):
    """A distance: an arrow with heads at both ends."""
    return arrow(x1, y1, x2, y2) + arrow(x2, y2, x1, y1)


def rect(x, y, w, h, fill=MATERIAL, stroke="#8d7650", extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" stroke-width="1"%s/>' % (
        x, y, w, h, fill, stroke, extra)


def cutter(x, tip, width=8, length=22):
    """A flat end mill seen from the side with its tip at (x, tip)."""
    return rect(x - width / 2, tip - length, width, length, "#9e9e9e", "#616161") + path(
        "M%g %g L%g %g" % (x - width / 2, tip - length + 6, x + width / 2, tip - length + 10), "#eee", 1.2)


def vbit(x, tip):
    return ('<polygon points="%g,%g %g,%g %g,%g" fill="#9e9e9e" stroke="#616161" stroke-width="1"/>'
            % (x - 8, tip - 12, x + 8, tip - 12, x, tip)) + rect(x - 5, tip - 26, 10, 14, "#9e9e9e", "#616161")


def block(top=34):
    """Material seen from the side."""
    return rect(8, top, 48, 54 - top)


def zigzag(x0, y0, x1, y1, rows, colour=BLUE):
    step = (y1 - y0) / (rows - 1)
    d = "M%g %g" % (x0, y0)
    for i in range(rows):
        y = y0 + i * step
        a, b = (x0, x1) if i % 2 == 0 else (x1, x0)
        d += " L%g %g L%g %g" % (a, y, b, y)
    return path(d, colour, 2)


def rings(count, cx=32, cy=32, gap=6, r0=6, colour=BLUE):
    return "".join(path("M%g %g h%g v%g h%g Z" % (cx - r0 - i * gap, cy - r0 - i * gap, 2 * (r0 + i * gap),
                                                 2 * (r0 + i * gap), -2 * (r0 + i * gap)), colour, 2)
                   for i in range(count))


def circles(count, cx=32, cy=32, gap=7, colour=BLUE):
    return "".join('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="2"/>' % (
        cx, cy, 5 + i * gap, colour) for i in range(count))


def contour(offset=0, colour="#616161", width=2, dash=""):
    """The closed vector shape the 2D pictures work on, grown by offset."""
    o = offset
    return path("M%g %g L%g %g L%g %g L%g %g Z" % (18 - o, 20 - o, 46 + o, 20 - o, 46 + o, 44 + o, 18 - o, 44 + o),
                colour, width, dash)


def text(x, y, s, size=11, colour="#333"):
    return ('<text x="%g" y="%g" font-family="sans-serif" font-size="%g" font-weight="bold" fill="%s" '
            'text-anchor="middle">%s</text>' % (x, y, size, colour, s))


def surface():
    """A wavy model surface over the material, for the 3D operation pictures."""
    return path("M8 40 C18 26 26 26 32 34 C38 42 46 42 56 30", "#616161", 2)


def plan_part(dot_x, dot_y, dot=GREEN):
    """A part from above with its origin marked."""
    return (rect(14, 18, 36, 28) + '<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (dot_x, dot_y, dot)
            + path("M%g %g h10 M%g %g v-10" % (dot_x, dot_y, dot_x, dot_y), dot, 1.5))


def side_part(dot_y):
    return rect(14, 22, 36, 24) + '<circle cx="32" cy="%g" r="4" fill="%s"/>' % (dot_y, GREEN)


def model_shape(dx=0, dy=0):
    """The geometry seen from the side, for the material block pictures."""
    return path("M%g %g C%g %g %g %g %g %g Z" % (16 + dx, 46 + dy, 20 + dx, 22 + dy, 44 + dx, 22 + dy, 48 + dx, 46 + dy),
                "#616161", 2).replace('fill="none"', 'fill="%s"' % GREY)


def polyline(points, colour=BLUE, width=2.5):
    return ('<polyline fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" points="%s"/>'
            % (colour, width, " ".join("%g,%g" % p for p in points)))


def milling(feed, turn_end):
    """A cutter seen from above, fed along the blue toolpath, turning the way the green arc runs."""
    sweep = 1 if turn_end[0] > 32 else 0
    return ('<circle cx="32" cy="32" r="10" fill="%s"/>' % GREY + polyline(feed)
            + '<path d="M32 18 A14 14 0 0 %d %g %g" fill="none" stroke="%s" stroke-width="2.5"/>'
            % (sweep, turn_end[0], turn_end[1], GREEN))


def aligned(x, y, w=16, h=16):
    """Data (blue) placed in the grey frame it is aligned to."""
    return rect(10, 10, 44, 44, "none", "#888", ' stroke-dasharray="3 2"') + rect(x, y, w, h, "#bbdefb", BLUE)


OPER = {
    "5thaxis_angles.svg": '<circle cx="32" cy="40" r="14" fill="%s" stroke="#8d7650"/>' % MATERIAL
    + cutter(32, 24) + path("M32 40 L46 20", GREEN, 1.5, "3 2") + path("M40 20 A20 20 0 0 1 44 24", GREEN, 2),
    "V-carving.svg": block(30) + path("M14 30 L24 46 L34 30 M38 30 L44 40 L50 30", BLUE, 2) + vbit(24, 46),
    "V-carving-maxdepth.svg": block(22) + path("M12 22 L22 40 L34 40 L44 22", BLUE, 2)
    + path("M10 40 H54", GREEN, 1, "3 2") + span(52, 22, 52, 40),
    "border_size_no_extra.svg": rect(18, 18, 28, 28, "none", BLUE) + cutter(18, 40, 8, 18),
    "border_size_cutter_within.svg": rect(18, 18, 28, 28, "none", BLUE) + cutter(22, 40, 8, 18),
    "border_size_cutter_extra.svg": rect(18, 18, 28, 28, "none", BLUE) + cutter(14, 40, 8, 18) + span(8, 50, 18, 50),
    "feedrate_first_movements.svg": block(36) + path("M10 32 H54", BLUE, 2) + path("M10 32 H26", GREEN, 3.5)
    + cutter(26, 32),
    "feedrate_high_chip_loads.svg": block(26) + path("M8 40 H56", BLUE, 2) + cutter(32, 40, 12, 24),
    "feedrate_plunging.svg": block(36) + cutter(32, 30) + arrow(46, 14, 46, 44),
    "free_movement_height.svg": block(38) + surface() + path("M10 12 H54", BLUE, 2, "4 3") + span(48, 14, 48, 36),
    "free_movement_height_vec.svg": block(38) + path("M10 12 H54", BLUE, 2, "4 3") + span(48, 14, 48, 36),
    "layer_height.svg": block(16) + "".join(path("M10 %g H54" % y, BLUE, 1.5, "3 2") for y in (26, 36, 46))
    + span(52, 26, 52, 36),
    # Cutting directions: the way the curve dialog, the vector pages and the direction combos show them.
    "milling_direction_meander.svg": polyline(((10, 16), (54, 16), (54, 32), (10, 32), (10, 48), (54, 48))),
    "milling_direction_conventional.svg": milling(((20, 46), (44, 46)), (18, 32)),
    "milling_direction_climb.svg": milling(((44, 46), (20, 46)), (46, 32)),
    "optimization_sort.svg": "".join('<circle cx="%g" cy="%g" r="4" fill="%s"/>' % (x, y, GREY)
                                     for x, y in ((14, 14), (30, 22), (48, 16), (46, 44), (20, 46)))
    + path("M14 14 L30 22 L48 16 L46 44 L20 46", GREEN, 1.5, "3 2"),
    "peckdrilling.svg": block(26) + path("M32 22 V34 M32 28 V42 M32 36 V50", BLUE, 1.5)
    + path("M36 34 V24 M36 42 V24", GREEN, 1, "2 2") + cutter(26, 50, 6, 26),
    "pocketing_strategy_parallel.svg": contour() + zigzag(21, 23, 43, 41, 6),
    "pocketing_strategy_offset.svg": contour() + rings(2, 32, 32, 5, 5),
    "profiling_strategy_outsideleft.svg": contour() + contour(5, BLUE),
    "profiling_strategy_insideright.svg": contour() + contour(-5, BLUE),
    "profiling_strategy_oncurve.svg": contour() + contour(0, BLUE, 2, "5 3"),
    "profiling_strategy_outsideleft_compact.svg": contour() + contour(5, BLUE),
    "profiling_strategy_insideright_compact.svg": contour() + contour(-5, BLUE),
    "profiling_strategy_oncurve_compact.svg": contour() + contour(0, BLUE, 2, "5 3"),
    "profiling_direction_both.svg": path("M10 26 H54 M10 38 H54", BLUE, 2) + arrow(36, 26, 50, 26) + arrow(28, 38, 14, 38),
    "profiling_direction_original.svg": path("M10 32 H54", BLUE, 2) + arrow(30, 32, 50, 32),
    "profiling_direction_reversed.svg": path("M10 32 H54", BLUE, 2) + arrow(34, 32, 14, 32),
    "projection_vector.svg": block(36) + surface() + path("M12 14 H52", BLUE, 2, "4 3")
    + "".join(arrow(x, 16, x, 32 if x < 40 else 34) for x in (20, 32, 44)),
    "roughing_protect.svg": block(30) + path("M8 30 L20 30 L24 44 L40 44 L44 30 L56 30", "#616161", 2)
    + path("M20 26 L44 26", GREEN, 2, "3 2") + cutter(32, 40, 8, 18),
    "roughing_ramping.svg": block(34) + path("M10 20 L30 40 H54", BLUE, 2) + cutter(30, 40, 8, 18),
    "roughing_skin.svg": block(40) + surface() + path("M8 34 C18 20 26 20 32 28 C38 36 46 36 56 24", GREEN, 2, "3 2"),
    "segment_material.svg": rect(12, 16, 40, 32, MATERIAL) + path("M12 16 h40 v32 h-40 Z", BLUE, 2, "4 3"),
    "segment_material_above_axis.svg": rect(12, 16, 40, 32, MATERIAL) + path("M12 16 h40 v16 h-40 Z", BLUE, 2, "4 3")
    + path("M6 32 H58", "#616161", 1.5, "6 2 2 2"),
    "segment_geometry.svg": rect(12, 16, 40, 32, MATERIAL) + path("M18 40 C22 22 42 22 46 40 Z", BLUE, 2, "4 3"),
    "segment_bitmap.svg": "".join(rect(14 + 9 * (i % 4), 18 + 9 * (i // 4), 8, 8,
                                       ["#9e9e9e", "#e0e0e0", "#616161"][(i * 7) % 3], "none") for i in range(12))
    + path("M12 16 h40 v30 h-40 Z", BLUE, 2, "4 3"),
    "segment_custom.svg": rect(12, 16, 40, 32, MATERIAL) + path("M20 22 h24 v20 h-24 Z", BLUE, 2, "4 3")
    + '<circle cx="20" cy="22" r="2.5" fill="%s"/><circle cx="44" cy="42" r="2.5" fill="%s"/>' % (GREEN, GREEN),
    "segment_freeform.svg": rect(12, 16, 40, 32, MATERIAL) + path("M18 40 L22 20 L40 24 L46 42 L32 34 Z", BLUE, 2, "4 3"),
    "skip_ambient_none.svg": block(36) + zigzag(10, 14, 54, 30, 4),
    "skip_ambient_hor.svg": block(36) + path("M10 14 H54 M10 30 H54", BLUE, 2),
    "skip_ambient_hor_ver.svg": block(36) + path("M10 14 H54 M10 30 H54 M14 14 V30 M50 14 V30", BLUE, 2),
    "skip_ambient_total.svg": block(36) + path("M10 30 H54", BLUE, 2),
    "strategy_block_direction_outside_in.svg": rings(3) + arrow(12, 12, 22, 22),
    "strategy_block_direction_inside_out.svg": rings(3) + arrow(28, 28, 16, 16),
    "strategy_crosswise_direction_x_y.svg": zigzag(12, 14, 52, 50, 5) + arrow(16, 58, 48, 58),
    "strategy_crosswise_direction_y_x.svg": path("M14 12 V52 H24 V12 H34 V52 H44 V12 H52 V52", BLUE, 2) + arrow(6, 48, 6, 16),
    "strategy_parallel_direction_along_x.svg": zigzag(12, 14, 52, 50, 5) + arrow(20, 58, 44, 58),
    "strategy_parallel_direction_along_x_rev.svg": zigzag(12, 14, 52, 50, 5) + arrow(44, 58, 20, 58),
    "strategy_parallel_direction_along_y.svg": path("M14 12 V52 H24 V12 H34 V52 H44 V12 H52 V52", BLUE, 2) + arrow(6, 44, 6, 20),
    "strategy_parallel_direction_along_y_rev.svg": path("M14 12 V52 H24 V12 H34 V52 H44 V12 H52 V52", BLUE, 2)
    + arrow(6, 20, 6, 44),
    "strategy_parallel_angle.svg": path("M10 50 L42 14 M20 54 L52 18 M10 38 L32 14", BLUE, 2) + path("M12 52 H54", "#616161", 1.5)
    + path("M26 52 A14 14 0 0 0 22 42", GREEN, 2),
    "strategy_parallel_a_helix.svg": '<ellipse cx="32" cy="32" rx="10" ry="22" fill="%s" stroke="#8d7650"/>' % MATERIAL
    + "".join(path("M%g 12 C%g 22 %g 42 %g 52" % (x, x + 6, x + 2, x + 8), BLUE, 2) for x in (18, 28, 38)),
    "strategy_offset_direction_outside_in.svg": rings(3) + arrow(12, 12, 22, 22),
    "strategy_offset_direction_inside_out.svg": rings(3) + arrow(28, 28, 16, 16),
    "strategy_offset_smooth_transitions.svg": "".join(path("M%g %g h%g v%g h%g Z" % (32 - r, 32 - r, 2 * r, 2 * r, -2 * r),
                                                           BLUE, 2).replace("/>", ' rx="6"/>')
                                                      for r in (8, 16)) + path("M24 32 C24 24 16 24 16 20", GREEN, 2.5),
    "strategy_offset_fill_gaps.svg": rings(2, 32, 32, 12, 8) + zigzag(14, 16, 20, 48, 5, GREEN),
    "strategy_waterline_direction_top_bottom.svg": block(12) + "".join(path("M10 %g H54" % y, BLUE, 1.5) for y in (20, 32, 44))
    + arrow(58, 16, 58, 48),
    "strategy_waterline_direction_bottom_top.svg": block(12) + "".join(path("M10 %g H54" % y, BLUE, 1.5) for y in (20, 32, 44))
    + arrow(58, 48, 58, 16),
    "strategy_waterline_fill_gaps.svg": path("M8 20 H20 V40 H44 V20 H56", "#616161", 2) + path("M22 38 H42", GREEN, 2)
    + "".join(path("M8 %g H18" % y, BLUE, 1.5) for y in (26, 34)),
    "strategy_circular_direction_outside_in.svg": circles(3) + arrow(8, 32, 20, 32),
    "strategy_circular_direction_inside_out.svg": circles(3) + arrow(26, 32, 12, 32),
    "strategy_circular_spiral.svg": path("M32 32 C32 28 38 28 38 32 C38 40 26 40 26 32 C26 20 44 20 44 32 "
                                         "C44 48 20 48 20 32 C20 14 50 14 50 32", BLUE, 2),
    "strategy_round_corners.svg": path("M12 50 V28 A16 16 0 0 1 28 12 H52", BLUE, 2.5) + path("M12 28 V12 H28", GREY, 1.5, "3 2"),
    "strategy_radial_direction_cw.svg": "".join(path("M32 32 L%.1f %.1f" % (32 + 24 * math.cos(a * math.pi / 4),
                                                                         32 + 24 * math.sin(a * math.pi / 4)), BLUE, 1.5)
                                                for a in range(8)) + path("M32 8 A24 24 0 0 1 56 32", GREEN, 2)
    + arrow(54, 24, 56, 32),
    "strategy_radial_direction_ccw.svg": "".join(path("M32 32 L%.1f %.1f" % (32 + 24 * math.cos(a * math.pi / 4),
                                                                          32 + 24 * math.sin(a * math.pi / 4)), BLUE, 1.5)
                                                 for a in range(8)) + path("M56 32 A24 24 0 0 0 32 8", GREEN, 2)
    + arrow(40, 9, 32, 8),
    "vec_start_depth.svg": block(20) + path("M10 20 H54", "#616161", 2) + path("M10 30 H54", BLUE, 2, "4 3") + span(50, 21, 50, 30),
    "vecborder_no_extra.svg": contour() + cutter(18, 44, 8, 18),
    "vecborder_cutter_extra.svg": contour() + contour(5, BLUE, 1.5, "3 2") + cutter(13, 49, 8, 18),
    # Dog-bones: the corner of a slot, relieved along its bisector (Y), along one side (T) or across (H).
    "vecboneT.svg": path("M12 52 V16 H52", "#616161", 2.5) + '<circle cx="12" cy="22" r="6" fill="none" stroke="%s" stroke-width="2"/>' % BLUE,
    "vecboneY.svg": path("M12 52 V16 H52", "#616161", 2.5) + '<circle cx="16" cy="20" r="6" fill="none" stroke="%s" stroke-width="2"/>' % BLUE,
    "vecboneH.svg": path("M12 52 V16 H52", "#616161", 2.5) + '<circle cx="18" cy="16" r="6" fill="none" stroke="%s" stroke-width="2"/>' % BLUE,
}

PART = {
    "ambient_level_top.svg": block(30) + path("M8 20 H56", BLUE, 2, "4 3") + span(48, 21, 48, 29),
    "ambient_level_bottom.svg": block(20) + path("M8 54 H56", BLUE, 2, "4 3"),
    "projection_bitmap.svg": "".join(rect(12 + 10 * i, 40 - 4 * i, 10, 14 + 4 * i, ["#e0e0e0", "#bdbdbd", "#9e9e9e", "#757575"][i],
                                          "none") for i in range(4)) + arrow(32, 8, 32, 24),
    "simulation_removed_too_much.svg": block(30) + path("M14 30 L24 42 L40 42 L50 30", "#c62828", 2.5),
    "simulation_rest_material_left.svg": block(40) + path("M20 40 C24 30 40 30 44 40 Z", GREEN, 2).replace('fill="none"', 'fill="#a5d6a7"'),
    "transform_centre.svg": plan_part(32, 32),
    "transform_inverse.svg": path("M12 44 L24 20 L36 44 Z", BLUE, 2) + path("M40 20 L52 44", GREY, 1.5, "3 2")
    + arrow(30, 52, 46, 52) + arrow(34, 52, 18, 52),
    "translation_x_5thaxis.svg": '<ellipse cx="32" cy="32" rx="20" ry="10" fill="%s" stroke="#8d7650"/>' % MATERIAL
    + path("M4 32 H60", "#616161", 1.5, "6 2 2 2") + '<circle cx="12" cy="32" r="4" fill="%s"/>' % GREEN,
    "translation_xy_part_centre.svg": plan_part(32, 32),
    "translation_xy_positive_material.svg": plan_part(14, 46),
    "translation_xy_negative_material.svg": plan_part(50, 18),
    "translation_xy_positive_cutter.svg": plan_part(14, 46) + '<circle cx="14" cy="46" r="8" fill="none" stroke="%s" '
    'stroke-width="1.5" stroke-dasharray="3 2"/>' % BLUE,
    "translation_z_top.svg": side_part(22),
    "translation_z_centre.svg": side_part(34),
    "translation_z_bottom.svg": side_part(46),
    # The material block: dashed, around what it is made from.
    "segment_wholegeo.svg": model_shape() + path("M14 22 h36 v26 h-36 Z", BLUE, 2, "4 3"),
    "segment_halfgeo.svg": model_shape() + path("M6 40 H58", "#888", 1.5, "6 2 2 2") + path("M14 22 h36 v18 h-36 Z", BLUE, 2, "4 3"),
    "segment_allcad.svg": model_shape(-6) + path("M40 16 L54 16 L54 30 L40 30 Z", "#616161", 1.5)
    + path("M8 12 h50 v36 h-50 Z", BLUE, 2, "4 3"),
    "segment_custom.svg": model_shape() + path("M10 28 h44 v22 h-44 Z", BLUE, 2, "4 3")
    + '<circle cx="10" cy="50" r="2.5" fill="%s"/><circle cx="54" cy="28" r="2.5" fill="%s"/>' % (GREEN, GREEN),
    "segment_sizes.svg": rect(14, 18, 36, 26, MATERIAL) + path("M14 18 h36 v26 h-36 Z", BLUE, 2, "4 3")
    + span(14, 52, 50, 52) + span(56, 18, 56, 44),
    # Align to: the data's side that lies on the frame's.
    "align_hor_left.svg": aligned(10, 24) + path("M10 6 V58", GREEN, 2),
    "align_hor_center.svg": aligned(24, 24) + path("M32 6 V58", GREEN, 2, "4 2"),
    "align_hor_right.svg": aligned(38, 24) + path("M54 6 V58", GREEN, 2),
    "align_ver_top.svg": aligned(24, 10) + path("M6 10 H58", GREEN, 2),
    "align_ver_center.svg": aligned(24, 24) + path("M6 32 H58", GREEN, 2, "4 2"),
    "align_ver_bottom.svg": aligned(24, 38) + path("M6 54 H58", GREEN, 2),
}

OPTIONS = {
    "unit_mm_inch.svg": text(20, 28, "mm") + text(44, 48, "inch") + path("M14 50 L50 14", GREY, 1.5),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for folder, pictures in (("oper", OPER), ("part", PART), ("options", OPTIONS)):
        os.makedirs(os.path.join(here, folder), exist_ok=True)
        for name, body in pictures.items():
            with open(os.path.join(here, folder, name), "w") as f:
                f.write(tile(body))


if __name__ == "__main__":
    main()
