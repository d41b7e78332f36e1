#!/usr/bin/python3
"""Writes cairo_transformed.eps with cairo (Debian package python3-cairo): a polyline drawn in a
user space scaled by 10, which cairo writes as path operators after "cm" transforms (its
page flip and the scale). A reader that does not apply the transforms must refuse the file.
Run once with /usr/bin/python3 from this folder; the output is committed.
"""
import cairo

surface = cairo.PSSurface("cairo_transformed.eps", 200, 100)
surface.set_eps(True)
context = cairo.Context(surface)
context.scale(10, 10)
context.move_to(1, 1)
context.line_to(10, 1)
context.line_to(10, 5)
context.set_line_width(0.1)
context.stroke()
surface.finish()
