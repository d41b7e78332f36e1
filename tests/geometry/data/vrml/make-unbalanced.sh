#!/bin/sh
# Makes VRML files with unbalanced braces from admesh's cube (../cad3d/cube-admesh.wrl, written
# by admesh from Debian): one cut before its last closing brace, one with a closing brace too
# many, and one whose unknown node is never closed. Each must end with the formatting error.
# Run from this folder: sh make-unbalanced.sh
set -eu

cube=../cad3d/cube-admesh.wrl
# The last line is the closing brace of the outermost Separator.
sed '$d' $cube > cube-missing-brace.wrl
{ cat $cube; echo '}'; } > cube-extra-brace.wrl
# After the model, an unknown field whose brace block the file never closes.
{ cat $cube; printf 'extraField {\n\tvalue 1\n'; } > cube-open-field.wrl
