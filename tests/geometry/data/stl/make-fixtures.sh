#!/bin/sh
# Makes the STL fixtures with admesh (Debian package admesh), independently of Kelvora's own
# reader and writer. The source is a unit cube of 12 triangles written out by hand; admesh
# scales, turns and moves it and writes it in both STL forms. The damaged files are cut or
# edited copies of admesh's output. Run from this folder: sh make-fixtures.sh
set -eu

cat > cube-source.stl <<'STL'
solid cube
facet normal 0 0 -1
outer loop
vertex 0 0 0
vertex 0 1 0
vertex 1 1 0
endloop
endfacet
facet normal 0 0 -1
outer loop
vertex 0 0 0
vertex 1 1 0
vertex 1 0 0
endloop
endfacet
facet normal 0 0 1
outer loop
vertex 0 0 1
vertex 1 0 1
vertex 1 1 1
endloop
endfacet
facet normal 0 0 1
outer loop
vertex 0 0 1
vertex 1 1 1
vertex 0 1 1
endloop
endfacet
facet normal 0 -1 0
outer loop
vertex 0 0 0
vertex 1 0 0
vertex 1 0 1
endloop
endfacet
facet normal 0 -1 0
outer loop
vertex 0 0 0
vertex 1 0 1
vertex 0 0 1
endloop
endfacet
facet normal 0 1 0
outer loop
vertex 0 1 0
vertex 0 1 1
vertex 1 1 1
endloop
endfacet
facet normal 0 1 0
outer loop
vertex 0 1 0
vertex 1 1 1
vertex 1 1 0
endloop
endfacet
facet normal -1 0 0
outer loop
vertex 0 0 0
vertex 0 0 1
vertex 0 1 1
endloop
endfacet
facet normal -1 0 0
outer loop
vertex 0 0 0
vertex 0 1 1
vertex 0 1 0
endloop
endfacet
facet normal 1 0 0
outer loop
vertex 1 0 0
vertex 1 1 0
vertex 1 1 1
endloop
endfacet
facet normal 1 0 0
outer loop
vertex 1 0 0
vertex 1 1 1
vertex 1 0 1
endloop
endfacet
endsolid cube
STL

# Scale by 2.5, turn 30 degrees about Z, move the low corner to (10, -5, 3).
admesh --scale=2.5 --z-rotate=30 --translate=10,-5,3 \
       --write-binary-stl=cube-binary.stl --write-ascii-stl=cube-ascii.stl cube-source.stl > cube-admesh-report.txt
rm cube-source.stl

# A binary file cut in the middle of its 8th record: 84 + 7 * 50 + 20 bytes.
head -c 454 cube-binary.stl > cube-truncated.stl

# A binary header that promises 1,000,000,000 facets (0x3B9ACA00, little-endian) in 200 bytes.
head -c 200 cube-binary.stl > huge-count.stl
printf '\000\312\232\073' | dd of=huge-count.stl bs=1 seek=80 conv=notrunc 2>/dev/null

# ASCII files whose 3rd facet holds a word that is no number: in its first vertex, and (for a
# file without any readable facet) in the first facet's normal.
awk '/facet normal/{f++} f==3 && /vertex/ && !done {sub(/vertex +[^ ]+/, "vertex abc"); done=1} {print}' \
    cube-ascii.stl > cube-bad-number.stl
awk '/facet normal/ && !done {sub(/normal +[^ ]+/, "normal oops"); done=1} {print}' cube-ascii.stl > first-facet-bad-number.stl

# The binary cube with normals that are no finite numbers (the corners untouched): record 1's
# normal x is NaN, record 6's normal z is +infinity, record 12's normal y is 1e30.
cp cube-binary.stl cube-bad-normals.stl
printf '\000\000\300\177' | dd of=cube-bad-normals.stl bs=1 seek=84 conv=notrunc 2>/dev/null
printf '\000\000\200\177' | dd of=cube-bad-normals.stl bs=1 seek=342 conv=notrunc 2>/dev/null
printf '\312\362\111\161' | dd of=cube-bad-normals.stl bs=1 seek=638 conv=notrunc 2>/dev/null

# admesh's binary cube whose header counts 5 of its 12 facets (a writer that did not update the
# count). admesh reads all 12 and warns that the size and the header disagree; its report is
# kept beside the file.
cp cube-binary.stl cube-count-low.stl
printf '\005\000\000\000' | dd of=cube-count-low.stl bs=1 seek=80 conv=notrunc 2>/dev/null
admesh cube-count-low.stl > cube-count-low-admesh.txt 2>&1

# The same cube whose header counts no facet at all (a writer that never filled the count in):
# admesh reads its 12 facets; its report is kept beside the file.
cp cube-binary.stl cube-count-zero.stl
printf '\000\000\000\000' | dd of=cube-count-zero.stl bs=1 seek=80 conv=notrunc 2>/dev/null
admesh cube-count-zero.stl > cube-count-zero-admesh.txt 2>&1
