#!/bin/sh
# Makes the splash picture (2200 x 1441, four times the splash window): a light product
# gradient with the product name; the version line is painted by the program at (88, 792).
set -e
cd "$(dirname "$0")"
convert -size 2200x1441 gradient:'#F7F9FC'-'#C9D8EE' \
  -font DejaVu-Sans-Bold -pointsize 260 -fill '#0B4EA2' -annotate +80+560 'Kelvora' \
  -font DejaVu-Sans -pointsize 64 -fill '#24426B' -annotate +92+1180 '3D CAM for CNC mills, lasers and hot-wire cutters' \
  -quality 85 kvsplash.jpg
