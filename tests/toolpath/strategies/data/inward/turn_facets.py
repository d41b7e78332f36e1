#!/usr/bin/env python3
"""Writes an ASCII STL again with its facets turned inward, as some exporters leave them.

Usage: turn_facets.py IN OUT [--normals] [--corners] [--binary]
  --normals  every stored normal negated (the corners keep their order)
  --corners  the second and third corner of every facet swapped
  --binary   OUT as binary STL (little-endian float32), else ASCII
"""
import struct
import sys


def read_ascii(path):
    facets, normal, corners = [], None, []
    with open(path) as f:
        for line in f:
            words = line.split()
            if words[:2] == ["facet", "normal"]:
                normal = [float(w) for w in words[2:5]]
                corners = []
            elif words[:1] == ["vertex"]:
                corners.append([float(w) for w in words[1:4]])
            elif words[:1] == ["endfacet"]:
                facets.append((normal, corners))
    return facets


def main():
    args = sys.argv[1:]
    src, dst = args[0], args[1]
    flags = set(args[2:])
    facets = []
    for normal, corners in read_ascii(src):
        if "--normals" in flags:
            normal = [-c for c in normal]
        if "--corners" in flags:
            corners = [corners[0], corners[2], corners[1]]
        facets.append((normal, corners))
    if "--binary" in flags:
        with open(dst, "wb") as f:
            f.write(b"facets turned inward".ljust(80, b" "))
            f.write(struct.pack("<I", len(facets)))
            for normal, corners in facets:
                f.write(struct.pack("<12f", *normal, *corners[0], *corners[1], *corners[2]))
                f.write(b"\0\0")
    else:
        with open(dst, "w") as f:
            f.write("solid roof\n")
            for normal, corners in facets:
                f.write("facet normal %e %e %e\n outer loop\n" % tuple(normal))
                for c in corners:
                    f.write("  vertex %e %e %e\n" % tuple(c))
                f.write(" endloop\nendfacet\n")
            f.write("endsolid roof\n")


main()
