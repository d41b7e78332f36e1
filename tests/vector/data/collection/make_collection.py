#!/usr/bin/env python3
# Writes two_files.bin, a vector data collection in the binary stream form the program reads
# (big-endian, as Qt's data streams write it): vector data count, then per vector data its curve
# count, then per curve the point count and x, y, z as 64-bit doubles.
import struct

collection = [
    [
        # closed: the last point repeats the first
        [(0.0, 0.0, 0.0), (5.0, 0.0, 0.0), (5.0, 5.0, 0.0), (0.0, 0.0, 0.0)],
        # open, with Z
        [(1.0, 1.0, 0.5), (2.0, 3.25, 0.5), (4.0, -1.5, 0.5)],
    ],
    [
        [(10.0, 10.0, 0.0), (20.0, 10.0, 0.0), (20.0, 20.0, 0.0), (10.0, 20.0, 0.0), (10.0, 10.0, 0.0)],
    ],
]

out = struct.pack(">Q", len(collection))
for curves in collection:
    out += struct.pack(">Q", len(curves))
    for points in curves:
        out += struct.pack(">Q", len(points))
        for p in points:
            out += struct.pack(">3d", *p)

with open("two_files.bin", "wb") as f:
    f.write(out)
