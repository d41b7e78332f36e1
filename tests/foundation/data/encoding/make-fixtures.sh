#!/bin/sh
# Rebuilds the encoded copies of the two UTF-8 sources. Every copy must read back
# byte-identical to its source. unicode.utf8.txt holds characters outside the BMP, so only
# the Unicode forms are made from it; latin.utf8.txt fits Windows-1252.
set -eu
cd "$(dirname "$0")"
{ printf '\357\273\277'; cat unicode.utf8.txt; } > unicode.utf8-bom.txt
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE unicode.utf8.txt; } > unicode.utf16le-bom.txt
{ printf '\376\377'; iconv -f UTF-8 -t UTF-16BE unicode.utf8.txt; } > unicode.utf16be-bom.txt
{ printf '\377\376\000\000'; iconv -f UTF-8 -t UTF-32LE unicode.utf8.txt; } > unicode.utf32le-bom.txt
{ printf '\000\000\376\377'; iconv -f UTF-8 -t UTF-32BE unicode.utf8.txt; } > unicode.utf32be-bom.txt
iconv -f UTF-8 -t WINDOWS-1252 latin.utf8.txt > latin.windows1252.txt
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE latin.utf8.txt; } > latin.utf16le-bom.txt
