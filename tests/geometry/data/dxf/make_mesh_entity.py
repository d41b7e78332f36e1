#!/usr/bin/python3
"""Writes mesh_entity.dxf with ezdxf (Debian package python3-ezdxf): a 10 mm cube as one MESH
entity (the subdivision mesh of DXF R2000 and later) and a LINE beside it, the way modellers
export a mesh that the 3D DXF reader does not take.
Usage: /usr/bin/python3 make_mesh_entity.py [OUTPUT.dxf]
"""
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
mesh = msp.add_mesh()
with mesh.edit_data() as data:
    data.vertices = [(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0),
                     (0, 0, 10), (10, 0, 10), (10, 10, 10), (0, 10, 10)]
    data.faces = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4),
                  (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
msp.add_line((0, 0, 0), (20, 0, 0))
doc.saveas(sys.argv[1] if len(sys.argv) > 1 else "mesh_entity.dxf")
