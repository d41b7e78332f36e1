#!/usr/bin/env python3
# Writes two_operations.kvt byte by byte from the published record layout, without any of our
# code: a 40-byte archive header, then two toolpath records. The first record carries the
# class preambles (tracking byte 0, uint32 version 0); the second carries none.
import struct

out = bytearray()
sig = b"serialization::archive"
out += struct.pack("<Q", len(sig)) + sig + struct.pack("<H", 19)
out += bytes([4, 8, 4, 8]) + struct.pack("<i", 1)
assert len(out) == 40

PRE = struct.pack("<BI", 0, 0)


def movement(x, y, z, col, extra, feed, frac, flags):
    return struct.pack("<dddiHBBB", x, y, z, col, extra, feed, frac, flags)


# Operation 1: calculated, not rotary; layers 10, 8, 6 without tilt; two movements.
out += PRE                       # TypeRoot
out += bytes([1, 0, 0])
out += PRE                       # TCLayerDataArray
out += struct.pack("<Q", 3) + struct.pack("<ddd", 10.0, 8.0, 6.0)
out += struct.pack("<ddd", 0.0, 0.0, 0.0)
out += PRE + PRE                 # TCMovementBaseDataArray, the vector
out += struct.pack("<QI", 2, 0)
out += PRE                       # TCMovementBaseData, first movement of the archive
out += movement(1.0, 2.0, -3.5, 4, 1, 100, 128, 0x02)
out += movement(1.0, 2.0, 25.0, 0, 0, 200, 0, 0x01 | 0x08)

# Operation 2: calculated, rotary over a full turn; no layers, tilt 15 degrees; one movement.
out += bytes([1, 1, 1])
out += struct.pack("<Q", 0)
out += struct.pack("<ddd", 15.0, 2.0, -1.0)
out += struct.pack("<QI", 1, 0)
out += movement(5.0, 360.0, 12.0, 7, 0, 1, 255, 0x04)

with open("two_operations.kvt", "wb") as f:
    f.write(out)
