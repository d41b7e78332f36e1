#!/usr/bin/env python3
"""Writes the pictures of the driver dialogs as small SVG drawings: the special cutter kinds
(chainsaw, circular saw, rounded disc, horizontal cutter, hot wire, laser) with their size
letters, and the machine's spindle, curve stripping, rotary axis and 5th axis distances.
Run in this folder: python3 make_driver_pictures.py"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
STEEL = "#969ca4"
DARK = "#505864"
CUT = "#c63434"
BLOCK = "#d8b47c"
INK = "#283040"
BLUE = "#2e6ec4"


def svg(name, body, size=160):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 160 160">\n'
            '  <rect width="160" height="160" fill="#ffffff"/>\n%s</svg>\n') % (size, size, body)
    with open(os.path.join(HERE, name), "w", newline="\n") as f:
        f.write(text)


def label(x, y, letter):
    return ('  <text x="%g" y="%g" font-family="sans-serif" font-size="16" font-weight="bold" fill="%s">%s</text>\n'
            % (x, y, INK, letter))


def arrow(x1, y1, x2, y2):
    return ('  <line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="1.5" '
            'marker-start="url(#a)" marker-end="url(#a)"/>\n' % (x1, y1, x2, y2, BLUE))


MARKER = ('  <defs><marker id="a" viewBox="0 0 10 10" refX="5" refY="5" markerWidth="5" markerHeight="5" '
          'orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" fill="%s"/></marker></defs>\n' % BLUE)

svg("specialcutter_chainsaw.svg", MARKER
    + '  <rect x="20" y="60" width="120" height="40" rx="20" fill="%s" stroke="%s" stroke-width="4" '
      'stroke-dasharray="6 3"/>\n' % (STEEL, CUT)
    + arrow(20, 120, 140, 120) + label(74, 140, "D") + arrow(150, 60, 150, 100) + label(138, 52, "T"))
svg("specialcutter_circularsaw.svg", MARKER
    + '  <circle cx="80" cy="70" r="50" fill="%s" stroke="%s" stroke-width="4" stroke-dasharray="4 3"/>\n'
      % (STEEL, CUT)
    + '  <circle cx="80" cy="70" r="8" fill="%s"/>\n' % DARK
    + arrow(30, 135, 130, 135) + label(74, 155, "D"))
svg("specialcutter_roundeddisc.svg", MARKER
    + '  <rect x="30" y="50" width="100" height="40" rx="20" fill="%s" stroke="%s" stroke-width="4"/>\n'
      % (STEEL, CUT)
    + '  <rect x="74" y="10" width="12" height="40" fill="%s"/>\n' % DARK
    + arrow(30, 110, 130, 110) + label(74, 130, "D") + arrow(145, 50, 145, 90) + label(138, 42, "T"))
svg("specialcutter_horcutter.svg", MARKER
    + '  <rect x="30" y="60" width="100" height="24" fill="%s" stroke="%s" stroke-width="3"/>\n' % (STEEL, CUT)
    + '  <rect x="130" y="66" width="20" height="12" fill="%s"/>\n' % DARK
    + arrow(30, 100, 130, 100) + label(74, 120, "L") + arrow(18, 60, 18, 84) + label(4, 78, "D"))
svg("specialcutter_hotwire.svg", MARKER
    + '  <rect x="20" y="20" width="10" height="110" fill="%s"/>\n' % DARK
    + '  <rect x="130" y="20" width="10" height="110" fill="%s"/>\n' % DARK
    + '  <line x1="30" y1="80" x2="130" y2="80" stroke="%s" stroke-width="3"/>\n' % CUT
    + arrow(30, 145, 130, 145) + label(74, 140, "L"))
svg("specialcutter_laser.svg", MARKER
    + '  <path d="M50,20 L110,20 L110,70 L90,100 L70,100 L50,70 z" fill="%s"/>\n' % STEEL
    + '  <line x1="80" y1="100" x2="80" y2="140" stroke="%s" stroke-width="2"/>\n' % CUT
    + arrow(50, 12, 110, 12) + label(118, 20, "D") + arrow(120, 70, 120, 100) + label(126, 92, "S")
    + arrow(70, 108, 90, 108) + label(96, 122, "T") + arrow(40, 100, 40, 140) + label(22, 126, "L"))
svg("machine_spindle.svg", MARKER
    + '  <rect x="45" y="10" width="70" height="60" fill="%s"/>\n' % DARK
    + '  <rect x="60" y="70" width="40" height="30" fill="%s"/>\n' % STEEL
    + '  <rect x="74" y="100" width="12" height="45" fill="%s"/>\n' % CUT
    + arrow(45, 6, 115, 6) + label(120, 20, "M") + arrow(60, 112, 100, 112) + label(104, 128, "C")
    + arrow(30, 70, 30, 100) + label(12, 90, "H"))
svg("machine_stripcurves.svg",
    '  <rect x="10" y="100" width="140" height="40" fill="%s"/>\n' % BLOCK
    + '  <path d="M20,100 Q50,60 80,100 T140,100" fill="none" stroke="%s" stroke-width="3" '
      'stroke-dasharray="6 4"/>\n' % CUT
    + '  <line x1="20" y1="96" x2="140" y2="96" stroke="%s" stroke-width="3"/>\n' % BLUE)
svg("machine_rotaxis_dist.svg", MARKER
    + '  <rect x="10" y="130" width="140" height="16" fill="%s"/>\n' % DARK
    + '  <circle cx="80" cy="70" r="40" fill="%s"/>\n' % BLOCK
    + '  <circle cx="80" cy="70" r="4" fill="%s"/>\n' % INK
    + arrow(80, 70, 80, 30) + label(88, 54, "R"))
svg("machine_5thaxis_dist.svg", MARKER
    + '  <rect x="10" y="130" width="140" height="16" fill="%s"/>\n' % DARK
    + '  <circle cx="60" cy="50" r="6" fill="%s"/>\n' % INK
    + '  <circle cx="60" cy="110" r="6" fill="%s"/>\n' % INK
    + '  <line x1="60" y1="50" x2="60" y2="110" stroke="%s" stroke-width="6"/>\n' % STEEL
    + arrow(100, 50, 100, 110) + label(108, 86, "A-B"))
