/*
 * Traces a freeform machining area out of a boolean mask, filled either from a rendered silhouette
 * of the geometry or from the bitmap's pixels. generate() clears the old polygons, has
 * geometryMask() or bitmapMask() fill the mask, lets a GridContourer find the outlines and maps
 * them from cell indices to part coordinates. For the silhouette that mapping inverts the matrix
 * geometryMask() stored, so the render has to come first. A source that gives no mask leaves the
 * area without polygons.
 */
#include "model/operation/area_contour_generator.h"

#include "foundation/settings/user_settings.h"
#include "geometry/bitmap_data.h"
#include "grid/bit_array.h"
#include "grid/grid_contourer.h"
#include "model/model_shell.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cmath>

namespace kelvora {
namespace {

// The match is exact in start point, direction and corner count, so a curve round the same border
// that starts at another corner is not taken for the frame.
bool isFrame(const GridCurve& curve, int w, int h)
{
    const std::vector<GridPoint> frame = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    return curve.points() == frame;
}

} // namespace

ContourColourChoice ContourColourChoice::fromUserSettings()
{
    UserSettings settings(QStringLiteral("Settings"));
    ContourColourChoice c;
    c.selection = settings.value("BitmapContourColorSelection", 0).toInt();
    c.tolerancePercent = settings.value("BitmapContourColorTolerancePerc", 0.0).toDouble();
    return c;
}

SilhouetteFrame silhouetteFrame(const Box3D& geometryBox, const Box3D& block, const Matrix4x4& geometryTransform)
{
    SilhouetteFrame f;
    Box3D box = geometryBox;
    const bool overlap = geometryBox.maxX >= block.minX && geometryBox.minX <= block.maxX
                         && geometryBox.maxY >= block.minY && geometryBox.minY <= block.maxY;
    // Only X and Y are cut to the block; Z keeps the geometry's full height. Boxes that merely
    // touch count as overlapping.
    if (overlap) {
        box.minX = std::max(geometryBox.minX, block.minX);
        box.maxX = std::min(geometryBox.maxX, block.maxX);
        box.minY = std::max(geometryBox.minY, block.minY);
        box.maxY = std::min(geometryBox.maxY, block.maxY);
    }
    f.centreX = (box.minX + box.maxX) / 2.0;
    f.centreY = (box.minY + box.maxY) / 2.0;
    f.centreZ = (box.minZ + box.maxZ) / 2.0;
    f.sizeX = box.sizeX();
    f.sizeY = box.sizeY();
    const int w = SilhouetteFrame::kSize - 2;
    // The longer side sets the scale, so both fit. A 100 x 50 mm box gives 2046 / 100 = 20.46
    // pixels per mm, a ratio of 2, a scissor height of 1023 and a scissorY of 1023 / 2 + 1 = 512
    // in integer division.
    f.scale = std::min(w / f.sizeY, w / f.sizeX);
    f.nearZ = (box.minZ - f.centreZ) * f.scale;
    f.farZ = (box.maxZ - f.centreZ) * f.scale;
    const double ratio = f.sizeX / f.sizeY;
    if (ratio > 1.0) {
        f.scissorHeight = int(std::ceil(w / ratio));
        f.scissorY = (w - f.scissorHeight) / 2 + 1;
    } else if (ratio < 1.0) {
        f.scissorWidth = int(std::ceil(w * ratio));
        f.scissorX = (w - f.scissorWidth) / 2 + 1;
    }
    // nearZ and farZ use the same centre and scale, so a change here has to be made there too.
    f.renderMatrix = geometryTransform;
    f.renderMatrix.translate(-f.centreX, -f.centreY, -f.centreZ);
    f.renderMatrix.scale(f.scale, f.scale, f.scale);
    return f;
}

void AreaContourGenerator::generate(Part& part, OperationArea& area, int source)
{
    generate(part, area, source, ContourColourChoice::fromUserSettings());
}

void AreaContourGenerator::bitmapMask(const Part& part, const ContourColourChoice& colours, BitBooleanArray2D& mask)
{
    const KvProject* project = part.project();
    const BitmapData* bitmap = project ? project->bitmapData() : nullptr;
    if (!bitmap)
        return;
    const int w = bitmap->width(), h = bitmap->height();
    mask.resize(w + 2, h + 2, false);
    const double lo = bitmap->minGreyValue();
    const double hi = bitmap->maxGreyValue();
    const double t = colours.tolerancePercent / 100.0 * (hi - lo);
    // Selection 0 takes the colour at the lower Z as the background.
    const bool darkBackground = part.bitmapSettings().isWhiteAboveBlack() == (colours.selection == 0);
    // With greys from 0 to 255 and a tolerance of 10 percent, t is 25.5: a dark background sets
    // cells from grey 26 up, a light one (threshold 229.5) from 229 down.
    const double threshold = darkBackground ? lo + t : hi - t;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double g = bitmap->greyValue(x, y);
            const bool differs = darkBackground ? g - threshold > 1e-6 : threshold - g > 1e-6;
            if (differs)
                mask.setBit(x + 1, y + 1);
        }
}

bool AreaContourGenerator::geometryMask(const Part& part, BitBooleanArray2D& mask)
{
    const KvProject* project = part.project();
    IModelShell* shell = modelShell();
    if (!project || !shell)
        return false;
    const Box3D geometryBox = part.geometrySettings().geometryBox();
    const SilhouetteFrame frame =
        silhouetteFrame(geometryBox, part.materialBlock().box(), part.geometrySettings().transform());
    m_renderMatrix = frame.renderMatrix;
    mask.resize(SilhouetteFrame::kSize, SilhouetteFrame::kSize, false);
    return shell->renderSilhouette(frame, project->geometryCollection(), mask);
}

void AreaContourGenerator::generate(Part& part, OperationArea& area, int source, const ContourColourChoice& colours)
{
    area.clearPolygons();
    BitBooleanArray2D mask;
    bool haveMask = false;
    if (source == FromGeometry)
        haveMask = geometryMask(part, mask);
    else if (source == FromBitmap) {
        bitmapMask(part, colours, mask);
        // bitmapMask() returns without sizing the mask when there is no bitmap, so the row count
        // tells whether one was filled.
        haveMask = mask.getNumRows() > 0;
    }

    if (haveMask) {
        GridContourer contourer(0, true, 16, 3);
        contourer.setAngleRule(3, true, true);
        contourer.contour(mask);
        const int w = mask.getNumRows(), h = mask.getNumColumns();

        // Cell indices to part coordinates.
        Matrix4x4 toPart;
        if (source == FromGeometry) {
            // A cell index to its pixel centre about the framebuffer's centre, then back.
            Matrix4x4 inverse;
            m_renderMatrix.inverted(inverse);
            // shift is -1023.5: cell 1023 lands at -0.5 and cell 1024 at 0.5, either side of the
            // centre.
            const double shift = 0.5 - SilhouetteFrame::kSize / 2.0;
            toPart.translate(shift, shift, 0.0);
            toPart.multiply(inverse);
        } else {
            const BitmapSettings& s = part.bitmapSettings();
            toPart.scale(1.0 / s.pixelsPerMmX(), 1.0 / s.pixelsPerMmY(), 1.0);
            toPart.translate(s.panningX(), s.panningY(), 0.0);
        }

        const int count = contourer.innerCount();
        for (int i = 0; i < count; ++i) {
            const GridCurve& curve = *contourer.innerCurve(i);
            // The mask's own border is dropped only when other curves follow it; as the sole
            // outline it is kept as the area.
            if (i == 0 && count > 1 && isFrame(curve, w, h))
                continue;
            if (curve.size() < 3)
                continue;
            Polyline polyline;
            for (const GridPoint& p : curve.points())
                polyline.addPoint(double(p.x), double(p.y), 0.0);
            // Done before the transform, so the tolerance is in cells and does not depend on the
            // scale.
            polyline.mergeEndPoints(true, 1e-4);
            polyline.transform(toPart);
            area.addPolygon(polyline, false);
        }
        // Which outlines are outer ones and which are their islands.
        area.updatePolygonNesting();
    }

    // Runs even when no mask was traced.
    if (area.isFreeform())
        area.clampPolygonsToRect(part.materialBlock().box().rectXY());
}

} // namespace kelvora
