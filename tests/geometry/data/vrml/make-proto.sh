#!/bin/sh
# Makes a VRML 2.0 file that declares prototypes before its model: a PROTO whose body holds a
# box, an instance of it, two EXTERNPROTOs (a URL list and one URL), then a cube of 12 triangles
# with the corners of admesh's cube (../cad3d/cube-admesh.wrl). Only the cube is scene geometry.
# Run from this folder: sh make-proto.sh
set -eu

{
    printf '#VRML V2.0 utf8\n\n'
    printf 'PROTO Marker [\n  field SFVec3f size 1 1 1\n  exposedField MFNode extra [ ]\n] {\n'
    printf '  Shape { geometry Box { size IS size } }\n}\n'
    printf 'EXTERNPROTO Far [ field SFFloat radius ] [ "far.wrl#Far" "http://example.org/far.wrl#Far" ]\n'
    printf 'EXTERNPROTO Near [ ] "near.wrl"\n\n'
    printf 'Marker { size 5 5 5 }\n'
    printf 'Shape {\n  geometry IndexedFaceSet {\n    coord Coordinate {\n      point [\n'
    sed -n '/point \[/,/\]/p' ../cad3d/cube-admesh.wrl | sed '1d;$d' | sed 's/^[[:space:]]*/        /'
    sed -n '/point \[/,/\]/p' ../cad3d/cube-admesh.wrl | tail -n 1 | sed 's/\]//; s/^[[:space:]]*/        /'
    printf '      ]\n    }\n    coordIndex [\n'
    sed -n '/coordIndex \[/,/\]/p' ../cad3d/cube-admesh.wrl | sed '1d' | sed 's/\]//; s/^[[:space:]]*/      /'
    printf '    ]\n  }\n}\n'
} > cube-proto.wrl
