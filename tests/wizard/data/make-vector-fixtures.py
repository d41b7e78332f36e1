#!/usr/bin/env python3
"""Writes the vector wizard suite's drawings (plain SVG text, millimetre user units):
two_rectangles.svg, two closed rectangles; open_paths.svg, two open zig-zag paths whose ends lie
far apart, so that no reader joins them into a closed curve."""
import os

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="60mm" viewBox="0 0 100 60">\n')

def write(name, body):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "w", newline="\n") as f:
        f.write(HEADER + body + "</svg>\n")

write("two_rectangles.svg",
      '  <path d="M 10 10 L 40 10 L 40 30 L 10 30 Z" fill="none" stroke="black"/>\n'
      '  <path d="M 55 25 L 90 25 L 90 50 L 55 50 Z" fill="none" stroke="black"/>\n')
write("open_paths.svg",
      '  <path d="M 10 10 L 30 20 L 50 10 L 70 20" fill="none" stroke="black"/>\n'
      '  <path d="M 10 45 L 40 55 L 90 40" fill="none" stroke="black"/>\n')
