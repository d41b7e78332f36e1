#!/bin/sh
# Makes the project dialog's data-page fixtures with independent tools: an ASCII STL cube of
# 10 mm (openscad, checked with admesh), a DXF holding one closed 3D polyline whose corners lie
# at Z 0, 2, 5 and 3 mm (ezdxf; the Debian package's Python), and a 40 x 30 pixel PNG
# (ImageMagick).
set -e
cd "$(dirname "$0")"
printf 'cube([10, 10, 10]);\n' > cube.scad
openscad --export-format asciistl -o cube.stl cube.scad
rm cube.scad
admesh cube.stl | grep -E 'Min X|Max X|Number of facets'
/usr/bin/python3 - <<'PY'
import ezdxf
doc = ezdxf.new("R2000")
doc.modelspace().add_polyline3d([(0, 0, 0), (20, 0, 2), (20, 10, 5), (0, 10, 3)], close=True)
doc.saveas("polyline3d.dxf")
back = ezdxf.readfile("polyline3d.dxf")
print([tuple(v.dxf.location) for v in back.modelspace().query("POLYLINE")[0].vertices])
PY
convert -size 30x40 gradient:white-black -rotate 90 -depth 8 -type Grayscale \
    -define png:exclude-chunks=date,time,tEXt,zTXt -set units PixelsPerInch -set density 96 relief_40x30.png
identify -format '%w x %h\n' relief_40x30.png
