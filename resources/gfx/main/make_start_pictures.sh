#!/bin/sh
# Makes the start dialog's pictures: its background (the dialog's fixed 500 x 485, the splash's
# light gradient) and the product name at twice the 450 x 78 it is shown at, on a clear ground.
set -e
cd "$(dirname "$0")"
convert -size 500x485 gradient:'#F7F9FC'-'#DCE6F4' -depth 8 -strip kvdialogbg.png
convert -size 900x156 xc:none -font DejaVu-Sans-Bold -pointsize 120 -fill '#0B4EA2' -gravity west \
  -annotate +12+0 'Kelvora' -strip KelvoraTextLogo.png
