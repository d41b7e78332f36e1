#!/usr/bin/python3
"""Reads a DXF file with ezdxf (Debian package python3-ezdxf) and prints what its polyface
meshes hold, for the 3D DXF writer test:
    polyfaces <count of polyface meshes>
    largest <most vertices in one mesh> <most faces in one mesh>
    faces <faces in all meshes>
    checksum <sum over every face corner of x + 2 y + 3 z>
It exits with 1 when a mesh's head counts differ from its records, or a face names a vertex
number outside 1..32767 or beyond its own mesh.
Usage: /usr/bin/python3 ezdxf_polyface_facts.py FILE.dxf
"""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
meshes = 0
largest_vertices = 0
largest_faces = 0
faces_total = 0
checksum = 0.0
for polyline in doc.modelspace().query("POLYLINE"):
    if not polyline.is_poly_face_mesh:
        continue
    meshes += 1
    vertices = [v for v in polyline.vertices if v.is_poly_face_mesh_vertex]
    faces = [v for v in polyline.vertices if v.is_face_record]
    if polyline.dxf.m_count != len(vertices) or polyline.dxf.n_count != len(faces):
        sys.exit("head counts %d, %d differ from %d vertices, %d faces"
                 % (polyline.dxf.m_count, polyline.dxf.n_count, len(vertices), len(faces)))
    largest_vertices = max(largest_vertices, len(vertices))
    largest_faces = max(largest_faces, len(faces))
    faces_total += len(faces)
    for face in faces:
        for name in ("vtx0", "vtx1", "vtx2"):
            number = abs(face.dxf.get(name))
            if not 1 <= number <= min(32767, len(vertices)):
                sys.exit("face names vertex %d of %d" % (number, len(vertices)))
            p = vertices[number - 1].dxf.location
            checksum += p.x + 2 * p.y + 3 * p.z
print("polyfaces %d" % meshes)
print("largest %d %d" % (largest_vertices, largest_faces))
print("faces %d" % faces_total)
print("checksum %.6f" % checksum)
