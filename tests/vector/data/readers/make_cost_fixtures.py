#!/usr/bin/python3
"""Writes the small reader fixtures whose cost once followed what they declared, not what they
hold, or whose read was refused whole or lost its shape (the reader cost table test reads them).
Plain Python, no Kelvora code. Run once with /usr/bin/python3 from this folder; the output is
committed. (The bitmap of the table, geometry/data/bitmap/declared-16384.bmp, is ImageMagick's.)

What each file holds, for the table's expected values:
- doubling_uses.wrl: DEF t0 is one triangle; each DEF t<k> (k = 1 .. USE_LEVELS) groups two USEs
  of t<k-1>, and every DEF stands in the scene: 2 ** (USE_LEVELS + 1) - 2 triangles come from
  USEs, far past the reader's 5,000,000.
- count_zero.stl: a binary STL of STL_FACETS triangles (a strip along x, 1 mm a triangle) whose
  header counts 0.
- deep_groups.svg: a line, then GROUP_DEPTH groups nested in one another around a second line.
- kilometre_arc.svg: one path, all but a sliver of the circle of radius ARC_R user units through
  (1, 1) and (0, 0), closed by Z.
- expanding.3mf: one triangle object; object k (k = 2 .. MF_LEVELS) holds two components of
  object k - 1; the build item is the last: 2 ** (MF_LEVELS - 1) copies, past the 100,000 limit.
"""
import struct
import zipfile

USE_LEVELS = 23
STL_FACETS = 1000
GROUP_DEPTH = 300
ARC_R = 1e7
MF_LEVELS = 20

with open("doubling_uses.wrl", "w") as out:
    out.write("#VRML V2.0 utf8\n")
    out.write("DEF t0 Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 0.001 0 0, 0 0.001 0 ] }"
              " coordIndex [ 0, 1, 2, -1 ] } }\n")
    for k in range(1, USE_LEVELS + 1):
        out.write("DEF t%d Group { children [ USE t%d USE t%d ] }\n" % (k, k - 1, k - 1))

with open("count_zero.stl", "wb") as out:
    out.write(b"written by make_cost_fixtures.py".ljust(80, b" "))
    out.write(struct.pack("<I", 0))
    for i in range(STL_FACETS):
        out.write(struct.pack("<12fH", 0, 0, 1, i, 0, 0, i + 1, 0, 0, i, 1, 0, 0))

with open("deep_groups.svg", "w") as out:
    out.write('<svg xmlns="http://www.w3.org/2000/svg">\n<path d="M 0 0 L 40 0" stroke="black"/>\n')
    out.write("<g>" * GROUP_DEPTH + '<path d="M 0 4 L 40 4" stroke="black"/>' + "</g>" * GROUP_DEPTH + "\n</svg>\n")

with open("kilometre_arc.svg", "w") as out:
    out.write('<svg xmlns="http://www.w3.org/2000/svg">\n<path d="M 1 1 A %g %g 0 1 1 0 0 Z" fill="none" '
              'stroke="black"/>\n</svg>\n' % (ARC_R, ARC_R))

objects = ['<object id="1" type="model"><mesh><vertices><vertex x="0" y="0" z="0" /><vertex x="1" y="0" z="0" />'
           '<vertex x="0" y="1" z="0" /></vertices><triangles><triangle v1="0" v2="1" v3="2" /></triangles></mesh>'
           '</object>']
for k in range(2, MF_LEVELS + 1):
    objects.append('<object id="%d" type="model"><components><component objectid="%d" />'
                   '<component objectid="%d" /></components></object>' % (k, k - 1, k - 1))
model = ('<?xml version="1.0" encoding="UTF-8"?>\n<model unit="millimeter" '
         'xmlns="http://schemas.microsoft.com/3dmanufacturing/core/2015/02">\n<resources>\n'
         + "\n".join(objects) + '\n</resources>\n<build><item objectid="%d" /></build>\n</model>\n' % MF_LEVELS)

def entry(name):
    """A package entry with a fixed date, so that the package's bytes do not change per run."""
    info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


with zipfile.ZipFile("expanding.3mf", "w") as package:
    package.writestr(entry("[Content_Types].xml"),
                     '<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="http://schemas.openxmlformats.org/'
                     'package/2006/content-types"><Default Extension="rels" ContentType="application/'
                     'vnd.openxmlformats-package.relationships+xml"/><Default Extension="model" ContentType='
                     '"application/vnd.ms-package.3dmanufacturing-3dmodel+xml"/></Types>\n')
    package.writestr(entry("_rels/.rels"),
                     '<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="http://schemas.openxmlformats.'
                     'org/package/2006/relationships"><Relationship Target="/3D/3dmodel.model" Id="rel0" Type='
                     '"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel"/></Relationships>\n')
    package.writestr(entry("3D/3dmodel.model"), model)
