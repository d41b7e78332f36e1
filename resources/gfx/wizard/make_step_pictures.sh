#!/bin/sh
# Draws the wizard step bar's pictures (60 x 60, ImageMagick) and writes the three inlay steps
# and the wizard tool-tip icon as SVG. Rerun after changing a label or colour.
set -e
cd "$(dirname "$0")"
picture() { # file, background colour, label
    convert -size 60x60 xc:none -fill "$2" -draw 'roundrectangle 3,3 56,56 9,9' \
        -fill white -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -gravity center -pointsize 11 -annotate 0 "$3" "step_$1.png"
}
picture type_and_machine '#505a64' 'Start'
picture geometry '#2d6ea8' '3D'
picture material '#8a6a3a' 'Block'
picture roughing '#a84a2d' 'Rough'
picture finishing '#2d8a4a' 'Finish'
picture contouring '#6a3a8a' 'Contour'
picture geometry_2D '#2d6ea8' '2D'
picture material_2D '#8a6a3a' 'Block'
picture milling_2D '#a84a2d' 'Mill'
picture geometry_BMP '#2d6ea8' 'Image'
picture roughing_BMP '#a84a2d' 'Rough'
picture finishing_BMP '#2d8a4a' 'Finish'
svg() { # file, colour, label
    cat > "step_$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">
  <rect x="3" y="3" width="53" height="53" rx="9" fill="$2"/>
  <text x="30" y="35" font-family="sans-serif" font-size="12" fill="white" text-anchor="middle">$3</text>
</svg>
SVG
}
svg inlay_design_2D '#2d6ea8' 'Design'
svg inlay_base_2D '#8a6a3a' 'Base'
svg inlay_plug_2D '#2d8a4a' 'Plug'
cat > ../../icons/misc/wizard_tooltip.svg <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="15" height="15" viewBox="0 0 15 15">
  <circle cx="7.5" cy="7.5" r="7" fill="#2d6ea8"/>
  <text x="7.5" y="11.5" font-family="sans-serif" font-size="11" font-weight="bold" fill="white" text-anchor="middle">?</text>
</svg>
SVG
