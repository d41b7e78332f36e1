#!/usr/bin/python3
# Writes glyph-o.svg: the outline of the letter "O" of DejaVu Sans (fonts-dejavu-core) as an SVG
# path, drawn by fontTools' SVG path pen (python3-fonttools). The font's y-up units are turned
# into SVG's y-down user units by the group transform. Run from this folder:
# /usr/bin/python3 make-glyph-svg.py
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

font = TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
glyphs = font.getGlyphSet()
name = font.getBestCmap()[ord("O")]
pen = SVGPathPen(glyphs)
glyphs[name].draw(pen)
with open("glyph-o.svg", "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n')
    f.write('  <g transform="translate(10,180) scale(0.1,-0.1)">\n')
    f.write('    <path d="%s" fill="black"/>\n' % pen.getCommands())
    f.write("  </g>\n</svg>\n")
