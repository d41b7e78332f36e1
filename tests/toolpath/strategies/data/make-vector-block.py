#!/usr/bin/python3
# Writes vector-block.dxf with ezdxf (python3-ezdxf): a 40 x 30 rectangle (layer "outline"), a
# circular island of radius 5 at its centre (layer "island") and three drill points (layer
# "drill"). Run from this folder: /usr/bin/python3 make-vector-block.py
import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (40, 0), (40, 30), (0, 30)], close=True, dxfattribs={"layer": "outline"})
msp.add_circle((20, 15), 5, dxfattribs={"layer": "island"})
for x, y in [(6, 24), (34, 24), (34, 6)]:
    msp.add_point((x, y), dxfattribs={"layer": "drill"})
doc.saveas("vector-block.dxf")
