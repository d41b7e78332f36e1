// The 3D operation's grid geometry: the spacing it derives from stepsize, distance and cutter,
// the cell counts of the cutter, operation and area grids, where cell 0 lies, the borders and
// the machining box. Every spacing uses the odd-division rule of fittedDistance with the total
// skin, so that the skinned cutter spans an odd number of cells.

#include "drivers/cutter.h"
#include "foundation/math/angles.h"
#include "grid/operation_zgrid.h"
#include "model/calc/grid_geometry.h"
#include "model/calc/operation_calc_state.h"
#include "model/operation/cutter_extra_borders.h"
#include "model/operation/grid_distances.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// The bounding box of box turned about Z by angleDeg (about the origin).
Box3D rotatedBoxXY(const Box3D& box, double angleDeg)
{
    // Turning a box moves its extremes to other corners, so all four are turned and measured. A
    // box from (0, 0) to (10, 4) turned by 90 degrees spans X from -4 to 0 and Y from 0 to 10.
    const double c = std::cos(angleDeg * DEG_TO_RAD);
    const double s = std::sin(angleDeg * DEG_TO_RAD);
    Box3D out = box;
    // The X and Y limits start inverted so that the first corner sets them; the Z range stays as
    // copied from box.
    out.minX = out.minY = DBL_MAX;
    out.maxX = out.maxY = -DBL_MAX;
    for (const Point2D p : {Point2D(box.minX, box.minY), Point2D(box.maxX, box.minY), Point2D(box.maxX, box.maxY),
                            Point2D(box.minX, box.maxY)}) {
        const double x = p.x * c - p.y * s;
        const double y = p.x * s + p.y * c;
        out.minX = std::min(out.minX, x);
        out.maxX = std::max(out.maxX, x);
        out.minY = std::min(out.minY, y);
        out.maxY = std::max(out.maxY, y);
    }
    return out;
}

} // namespace

// ---- cutter widths ----

Box3D Operation::areaBox() const
{
    Box3D box;
    m_area.boxWithRadialZ(box);
    return box;
}

// With a hot wire or horizontal cutter the width comes from the area, not from the tool: its
// circumference for circumferential cutting, otherwise its side in Y for parallel X and in X for
// parallel Y.
double Operation::cuttingWidth(bool circumferential) const
{
    if (!usesHotWireOrHorizontal())
        return OperationBase::cuttingWidth(circumferential);
    if (circumferential && isCircumferentialSpecialCutting())
        return m_area.circumference();
    const Box3D box = areaBox();
    return isSpecialParallelX() ? box.sizeY() : box.sizeX();
}

double Operation::cutterLength() const
{
    if (!usesHotWireOrHorizontal() || !part())
        return OperationBase::cutterLength();
    const MaterialBlock& block = part()->materialBlock();
    return isSpecialParallelX() ? block.sizeY() : block.sizeX();
}

// A special cutter lying along X is taken as one percent longer than the block, so it reaches past
// both sides: a 200 mm block gives 202 mm. cutterDiameterY does the same for the other direction.
double Operation::cutterDiameterX() const
{
    if (usesHotWireOrHorizontal() && isSpecialParallelY() && part())
        return 1.01 * part()->materialBlock().sizeX();
    return OperationBase::cutterDiameterX();
}

double Operation::cutterDiameterY(bool flutesOnly) const
{
    if (usesHotWireOrHorizontal() && isSpecialParallelX() && part())
        return 1.01 * part()->materialBlock().sizeY();
    return OperationBase::cutterDiameterY(flutesOnly);
}

double Operation::clearanceDiameter(bool alongX) const
{
    // a hot wire or horizontal cutter that runs along the axis needs no room across it
    if (usesHotWireOrHorizontal() && (alongX ? isSpecialParallelY() : isSpecialParallelX()))
        return 0.0;
    return alongX ? cutterDiameterX() : cutterDiameterY(false);
}

// Skin and possible collet or motor collisions widen this beyond the cutter itself. areaLengthX
// adds half of it to the length of a tilted area.
double Operation::cutterGridWidthX() const
{
    return cutterClearanceWidth(totalSkin(), cutterDiameterX(), isColletCollisionPossible(),
                                isMotorCollisionPossible());
}

double Operation::cutterGridWidthY(bool flutesOnly) const
{
    return cutterClearanceWidth(totalSkin(), cutterDiameterY(flutesOnly), isColletCollisionPossible(),
                                isMotorCollisionPossible());
}

double Operation::skinnedCuttingWidth() const
{
    return cuttingWidth(false) + 2.0 * totalSkin();
}

double Operation::skinnedOuterDiameter() const
{
    return (cutter() ? cutter()->getOuterDiameter() : 0.0) + 2.0 * totalSkin();
}

// The narrower of the skinned cutting width and outer diameter. For a hot wire or horizontal
// cutter the cutting width is a side of the area, so the outer diameter alone is used.
double Operation::skinnedMinimumWidth() const
{
    if (usesHotWireOrHorizontal())
        return skinnedOuterDiameter();
    return std::min(skinnedCuttingWidth(), skinnedOuterDiameter());
}

// ---- spacing ----

double Operation::cutterOffsetDistance(double d) const
{
    // This and the next two methods fit a wanted distance to a different width of the same tool:
    // here the cutting width, then the outer diameter, then the maximum diameter. They are not
    // interchangeable when a cutter's tip and body differ in size.
    return fittedDistance(cuttingWidth(true), d, totalSkin(), usesHotWireOrHorizontal(), false);
}

double Operation::outerDistance(double d) const
{
    return fittedDistance(cutter() ? cutter()->getOuterDiameter() : 0.0, d, totalSkin(), false, false);
}

double Operation::fluteDistance(double d) const
{
    return fittedDistance(cutter() ? cutter()->getMaximumDiameter() : 0.0, d, totalSkin(), false, false);
}

double Operation::toolpathDistanceFor(double d) const
{
    return cutterOffsetDistance(d);
}

void Operation::updateHalfToolpathDistance()
{
    // Circumferential cutting advances by the stepsize, so the half distance comes from that. A
    // full calculation that succeeds replaces the value with half the fitted effective distance.
    m_halfToolpathDistance =
        isCircumferentialSpecialCutting() ? outerDistance(m_toolpathStepsize) / 2.0 : toolpathDistanceFor() / 2.0;
}

// Contours have no distance between lines, so the stepsize serves for both directions. A hot wire
// or horizontal cutter covers the area's whole side in one line, which makes that side the
// distance.
double Operation::gridToolpathDistance() const
{
    if (m_strategy == ContourOnly)
        return m_toolpathStepsize;
    if (!usesHotWireOrHorizontal())
        return m_effectiveToolpathDistance;
    const Box3D box = areaBox();
    return isSpecialParallelX() ? box.sizeY() : box.sizeX();
}

void Operation::updateToolpathPrecision()
{
    const double p = kelvora::toolpathPrecision(cutter() ? cutter()->getMaximumDiameter() : 0.0, totalSkin(),
                                                gridToolpathDistance(), m_toolpathStepsize, toolpathSubsampling());
    if (p == m_toolpathPrecision)
        return;
    // gridDistances() reads m_toolpathPrecision, so the old spacing has to be taken before the new
    // precision is stored. The grids are dropped only if the spacing really moves; the borders
    // then follow, because the default borders of a turned grid depend on the spacing.
    const double dX = gridDistanceX();
    const double dY = gridDistanceY();
    m_toolpathPrecision = p;
    if (gridDistanceX() != dX || gridDistanceY() != dY) {
        invalidateGrids(true);
        updateBorders(false);
    }
}

// Worked out anew from the current settings on each call, with nothing cached. A caller that
// changes a setting must read the spacing again, as a value held from before belongs to the old
// grid.
GridDistances Operation::gridDistances() const
{
    GridDistanceInputs in;
    in.strategy = m_strategy;
    in.cuttingWidthMm = cuttingWidth(false);
    in.outerDiameterMm = cutter() ? cutter()->getOuterDiameter() : 0.0;
    in.maximumDiameterMm = cutter() ? cutter()->getMaximumDiameter() : 0.0;
    in.toolpathDistanceMm = gridToolpathDistance();
    in.stepsizeMm = m_toolpathStepsize;
    in.precisionMm = m_toolpathPrecision;
    in.subsampling = toolpathSubsampling();
    in.skinMm = totalSkin();
    in.ignoreSkinAcross = usesHotWireOrHorizontal();
    return kelvora::gridDistances(in);
}

double Operation::gridDistanceX() const
{
    return gridDistances().xMm;
}

double Operation::gridDistanceY() const
{
    return gridDistances().yMm;
}

int Operation::linesPerToolpathDistance() const
{
    if (isRoundStrategy())
        return m_linesPerDistance;
    if (isParallelStrategy())
        return toolpathSubsampling() * m_linesPerDistance;
    const double cell = fluteDistance(m_toolpathPrecision);
    // Both distances are fitted, so their ratio is rounded rather than cut off: 2.0 over 0.5 gives
    // 4 lines, and a ratio of 3.9999 still gives 4. A zero cell size counts as one line.
    const int lines =
        cell > 0.0 ? static_cast<int>(std::lround(cutterOffsetDistance(gridToolpathDistance()) / cell)) : 1;
    return lines * m_linesPerDistance;
}

// The counterpart of linesPerToolpathDistance along the path. The stepsize is fitted to the outer
// diameter but the cell to the maximum diameter, hence the rounding of their ratio.
int Operation::cellsPerStepsize() const
{
    if (isRoundStrategy())
        return 1;
    if (isParallelStrategy())
        return toolpathSubsampling();
    const double cell = fluteDistance(m_toolpathPrecision);
    return cell > 0.0 ? static_cast<int>(std::lround(outerDistance(m_toolpathStepsize) / cell)) : 1;
}

// ---- cell counts ----

void Operation::specialCutterAdjust(int& nx, int& ny, int value, bool alsoRotary) const
{
    // Puts a fixed count in the direction the special cutter lies along: X for parallel Y, Y for
    // parallel X. Under a rotation axis the Y count stands for angle steps, so it is replaced only
    // when alsoRotary asks for it, as for the cutter grid.
    if (!usesHotWireOrHorizontal())
        return;
    if (isSpecialParallelY())
        nx = value;
    if (isSpecialParallelX() && (alsoRotary || !usesRotationAxis()))
        ny = value;
}

bool Operation::getCutterGridSize(int& nx, int& ny) const
{
    getCutterGridCounts(nx, ny, gridDistanceX(), gridDistanceY(), totalSkin(), isColletCollisionPossible(),
                        isMotorCollisionPossible(), false);
    specialCutterAdjust(nx, ny, 1, true);
    return true;
}

double Operation::areaLengthX() const
{
    const Box3D box = areaBox();
    double length = box.sizeX();
    // The tilted area's extent along X takes in its height too. At 30 degrees, a length of 100 and
    // a height of 20 give 86.6 + 10 = 96.6, plus half the cutter grid's width.
    if (isTiltAngleActive()) {
        const double a = m_axisTiltAngle * DEG_TO_RAD;
        length = std::sin(a) * m_area.heightZ() + std::cos(a) * length + cutterGridWidthX() / 2.0;
    }
    return length;
}

void Operation::getAreaCellCounts(int& nx, int& ny) const
{
    double length = areaLengthX();
    double width = areaBox().sizeY();
    // A turned grid has to cover the bounding rectangle of the turned area, so the extent is
    // replaced before the cells are counted.
    if (isParallelAngleUsed())
        gridgeom::rotatedExtent(length, width, m_parallelAngle);
    const double dX = gridDistanceX();
    const double dY = gridDistanceY();
    // A cell covered in part counts as a whole one: a length of 100.2 at a spacing of 0.5 is 200.4
    // cells and gives 201. A zero spacing gives no cells instead of a division by zero.
    nx = dX > 0.0 ? static_cast<int>(std::ceil(length / dX)) : 0;
    ny = dY > 0.0 ? static_cast<int>(std::ceil(width / dY)) : 0;
    // Round the axis the rows are angles, so the count from the area's width is replaced by the
    // steps over its angle span plus one. A zero step leaves a single row.
    if (usesRotationAxis()) {
        const double step = angleStep();
        ny = (step == 0.0 ? 0 : angleStepCount(step, m_area.angleSpan())) + 1;
    }
    specialCutterAdjust(nx, ny, 1, false);
}

// The counts are signed: a border that pulls inward can give a negative one. Callers have to
// decide whether to clamp it, as getOperationGridSize does, or to use the sign, as
// getGridCentreIndex does.
void Operation::getBorderCellCounts(int& sx, int& sy, int& ex, int& ey) const
{
    gridgeom::BorderCellInput in;
    getCutterGridSize(in.cutterCellsX, in.cutterCellsY);
    getAreaCellCounts(in.areaCellsX, in.areaCellsY);
    in.length = areaLengthX();
    in.width = areaBox().sizeY();
    getBorders(in.borders.startX, in.borders.startY, in.borders.endX, in.borders.endY);
    in.stepX = gridDistanceX();
    in.stepY = gridDistanceY();
    in.rotary = usesRotationAxis();
    in.angleUsed = isParallelAngleUsed();
    in.angleDeg = m_parallelAngle;
    const gridgeom::BorderCells cells = gridgeom::borderCellCounts(in);
    sx = cells.startX;
    sy = cells.startY;
    ex = cells.endX;
    ey = cells.endY;
    specialCutterAdjust(sx, sy, 1, false);
    specialCutterAdjust(ex, ey, 1, false);
}

gridgeom::GridCounts Operation::gridCounts() const
{
    gridgeom::GridCounts g;
    getCutterGridSize(g.cutterX, g.cutterY);
    getAreaCellCounts(g.areaX, g.areaY);
    getBorderCellCounts(g.border.startX, g.border.startY, g.border.endX, g.border.endY);
    return g;
}

void Operation::roundGridCounts(int& rings, int& rays) const
{
    // Before the first calculation, and after a change of the settings that reset it, the ray
    // set is not made yet: the grid's size (and so the memory estimate asked before the
    // calculation) comes from the one the calculation will make.
    const Twister& made = calcState().twister;
    // Declared outside the expression below because t may refer to it until the end of the method.
    // It is set up only when the calculation state holds no rays, and that state is left
    // unchanged.
    Twister coming;
    const Twister& t = made.count() > 0 ? made : (coming.setup(twisterSetup()), coming);
    rays = t.count();
    rings = rays > 0 ? t.ringCount() : 0;
}

void Operation::getOperationGridSize(int& nx, int& ny) const
{
    int cx = 1, cy = 1;
    getCutterGridSize(cx, cy);
    if (isRoundStrategy()) {
        int rings = 0;
        roundGridCounts(rings, ny);
        // The rings are widened by half a cutter at either end: 40 rings and a cutter of 5 cells
        // need 39 + 5 = 44 columns. Without rays the grid is empty.
        nx = ny > 0 ? rings - 1 + cx : 0;
        return;
    }
    int ax = 0, ay = 0, sx = 0, sy = 0, ex = 0, ey = 0;
    getAreaCellCounts(ax, ay);
    getBorderCellCounts(sx, sy, ex, ey);
    // Negative borders do not shrink this grid, since the model of the whole area is still held;
    // they shorten the area grid instead. With 100 area cells and borders of -3 it stays at 100.
    nx = ax + std::max(sx, 0) + std::max(ex, 0);
    ny = ay + std::max(sy, 0) + std::max(ey, 0);
    // Agrees with the single area cell and the one border cell on each side that the two count
    // methods give a special cutter.
    specialCutterAdjust(nx, ny, 3, false);
}

void Operation::getAreaGridSize(int& nx, int& ny) const
{
    if (isRoundStrategy()) {
        roundGridCounts(nx, ny);
        return;
    }
    const gridgeom::GridCounts g = gridCounts();
    // Here the borders keep their sign, and half a cutter comes off each end because the tool
    // centre cannot go closer to the grid's edge. With 100 area cells, borders of 5 and a half
    // cutter of 2 the result is 5 + 5 + 100 - 4 = 106.
    nx = std::max(g.border.startX + g.border.endX + g.areaX - 2 * g.halfCutterX(), 0);
    ny = usesRotationAxis() ? std::max(g.areaY, 0)
                            : std::max(g.border.startY + g.border.endY + g.areaY - 2 * g.halfCutterY(), 0);
}

void Operation::getGridCentreIndex(int& ix, int& iy) const
{
    int cx = 1, cy = 1;
    getCutterGridSize(cx, cy);
    if (isRoundStrategy()) {
        ix = cx / 2;
        iy = cy / 2 + 1;
        return;
    }
    int sx = 0, sy = 0, ex = 0, ey = 0;
    getBorderCellCounts(sx, sy, ex, ey);
    // Where the area grid starts within the operation grid. A cutter of 5 cells gives 3; a start
    // border of -4 cells moves it on to 7, because the operation grid itself was not shortened.
    ix = (cx + 1) / 2 + std::max(0, -sx);
    // Rows that are angles need no room for half a cutter, so under a rotation axis only a
    // negative border moves the start.
    iy = usesRotationAxis() ? std::max(0, -sy) : (cy + 1) / 2 + std::max(0, -sy);
}

void Operation::getBorderCellsOutsideData(int& sx, int& sy, int& ex, int& ey, bool bitmapWithoutMargins) const
{
    // The results stay zero for round and turned grids, whose cells do not line up with the sides
    // of the data box.
    sx = sy = ex = ey = 0;
    if (isRoundStrategy() || isParallelAngleUsed())
        return;
    int bsx = 0, bsy = 0, bex = 0, bey = 0;
    getBorderCellCounts(bsx, bsy, bex, bey);
    // Without margins around the picture, each positive border lies wholly outside the data.
    if (isBitmapOperation() && bitmapWithoutMargins) {
        sx = std::max(bsx, 0);
        sy = std::max(bsy, 0);
        ex = std::max(bex, 0);
        ey = std::max(bey, 0);
        specialCutterAdjust(sx, sy, 0, false);
        specialCutterAdjust(ex, ey, 0, false);
        return;
    }
    bool coincide[4];
    Box3D data;
    dataBoxEdges(coincide, data);
    const Box3D area = areaBox();
    const double dX = gridDistanceX();
    const double dY = gridDistanceY();
    auto cells = [](double margin, double step) {
        return step > 0.0 ? static_cast<int>(std::ceil(std::max(margin, 0.0) / step)) : 0;
    };
    // Part of a border may still lie over data that reaches beyond the area. With 10 border cells,
    // data starting 2.0 before the area and a spacing of 0.5, four cells are covered and six are
    // outside. A negative margin counts as zero.
    sx = std::max(0, bsx - cells(area.minX - data.minX, dX));
    ex = std::max(0, bex - cells(data.maxX - area.maxX, dX));
    if (!usesRotationAxis()) {
        sy = std::max(0, bsy - cells(area.minY - data.minY, dY));
        ey = std::max(0, bey - cells(data.maxY - area.maxY, dY));
    }
    specialCutterAdjust(sx, sy, 0, false);
    specialCutterAdjust(ex, ey, 0, false);
}

void Operation::dataBoxEdges(bool coincide[4], Box3D& dataBox) const
{
    const Box3D area = areaBox();
    dataBox = part() ? part()->materialBlock().box() : area;
    // The block is the default extent. An untilted geometry operation uses the part's own data
    // where that is valid, extended to the area's corners so that no margin towards the data comes
    // out negative.
    if (isGeometryOperation() && !isTiltAngleActive() && part() && part()->dataBox().isValid()) {
        dataBox = part()->dataBox();
        dataBox.extend(area.minCorner());
        dataBox.extend(area.maxCorner());
    }
    // The flags are in the order minimum X, minimum Y, maximum X, maximum Y.
    coincide[0] = std::fabs(dataBox.minX - area.minX) <= 1e-6;
    coincide[1] = std::fabs(dataBox.minY - area.minY) <= 1e-6;
    coincide[2] = std::fabs(dataBox.maxX - area.maxX) <= 1e-6;
    coincide[3] = std::fabs(dataBox.maxY - area.maxY) <= 1e-6;
}

// ---- origin and machining box ----

void Operation::getGridOrigin(double& x, double& y, bool zeroY, bool) const
{
    // The origin is an offset to add to a coordinate, so it is the negated position of cell 0's
    // centre. An area starting at X = 10 with a spacing of 0.5 and 4 border cells gives -10 - 0.25
    // + 2 = -8.25: that centre lies at 8.25.
    const double dX = gridDistanceX();
    const double dY = gridDistanceY();
    if (isRoundStrategy()) {
        int ix = 0, iy = 0;
        getGridCentreIndex(ix, iy);
        // the polar grid starts at its first ring's outer cell corner
        const Box3D& cells = calcState().twister.cellBox();
        x = -(cells.minX - dX * ix);
        y = -(cells.minY - dY * iy);
        return;
    }
    Box3D box = areaBox();
    // The shift is along the unturned Y axis, so it must come before the rotation; added
    // afterwards it would move the box in the wrong direction.
    if (isInverseMilling()) {
        const double shift = inverseMillingShiftY();
        box.minY += shift;
        box.maxY += shift;
    }
    if (isParallelAngleUsed())
        box = rotatedBoxXY(box, -m_parallelAngle);
    int sx = 0, sy = 0, ex = 0, ey = 0;
    getBorderCellCounts(sx, sy, ex, ey);
    x = -box.minX - dX / 2.0;
    // A negative border leaves the origin alone, in step with getOperationGridSize, which does not
    // shorten the grid for it either. getGridCentreIndex carries that offset.
    if (sx >= 1)
        x += dX * sx;
    if (isTiltAngleActive())
        x += tiltXOffset();
    if (zeroY) {
        y = 0.0;
    } else if (usesRotationAxis()) {
        y = -dY * sy;
    } else {
        y = -box.minY - dY / 2.0;
        if (sy >= 1)
            y += dY * sy;
    }
}

void Operation::getAreaOffset(double& dx, double& dy, bool flag) const
{
    Box3D box;
    // With both switches off the box is measured to the outermost nodes rather than to the nominal
    // borders, which is what an offset into the area grid needs.
    getMachiningBox(box, flag, false, false);
    dx = -box.minX;
    dy = -box.minY;
}

Box3D& Operation::getMachiningBox(Box3D& box, bool flag, bool withZ, bool withBorders) const
{
    box = areaBox();
    const MaterialBlock* block = part() ? &part()->materialBlock() : nullptr;
    // Has to be done before the tilt below, which turns the X and Z ranges together and so needs
    // the final Z range.
    if (withZ) {
        box.minZ = m_area.bottomZ();
        box.maxZ = block ? block->topZ() : m_area.topZ();
    }
    const bool tilted = isTiltAngleActive();
    if (isRoundStrategy()) {
        const Twister& t = calcState().twister;
        const Box3D& twisted = t.bounds();
        // Until the rays have been made there are no bounds to take, and the plain area box
        // stands.
        if (t.count() > 0 && twisted.isValid()) {
            box.minX = twisted.minX;
            box.maxX = twisted.maxX;
            box.minY = twisted.minY;
            box.maxY = twisted.maxY;
        }
    } else {
        // flag asks for the box in the unturned frame and so skips the rotation, together with the
        // shift that belongs before it.
        if (isParallelAngleUsed() && !flag) {
            if (isInverseMilling()) {
                const double shift = inverseMillingShiftY();
                box.minY += shift;
                box.maxY += shift;
            }
            box = rotatedBoxXY(box, -m_parallelAngle);
        }
        if (withZ && tilted) {
            ToolTiltSettings settings;
            fillTiltSettings(settings);
            ToolTiltTransform tilt(&settings);
            tilt.setAngle(m_axisTiltAngle);
            tilt.rotateBoxXZ(box);
        }
        double bsx = 0, bsy = 0, bex = 0, bey = 0;
        getBorders(bsx, bsy, bex, bey);
        const bool rotary = usesRotationAxis();
        // Two measures of the same area: here the borders are added at their exact lengths, while
        // the other branch goes by whole cells to the outermost node centres. Tilted and helix
        // operations take the cell branch whatever the caller asks for.
        if ((withZ || withBorders) && usesBorders() && !tilted) {
            box.minX -= bsx;
            box.maxX += bex;
            if (rotary) {
                box.minY = box.maxY = 0.0;
            } else {
                box.minY -= bsy;
                box.maxY += bey;
            }
        } else {
            const gridgeom::GridCounts g = gridCounts();
            const gridgeom::BorderCells& b = g.border;
            const double dX = gridDistanceX();
            const double dY = gridDistanceY();
            // With an area from 0 to 50, a spacing of 0.5, borders of 4 cells and a half cutter of
            // 2, the first node lies at (0.5 - 2) * 0.5 = -0.75 and the last 103 spacings on at
            // 50.75. The maximum is built on the minimum just moved, so the order matters; the -1
            // is there because n nodes span n - 1 spacings.
            box.minX += (0.5 - (b.startX - g.halfCutterX())) * dX;
            box.maxX = box.minX + (g.areaX + b.startX + b.endX - 2 * g.halfCutterX() - 1) * dX;
            if (rotary) {
                box.minY = box.maxY = 0.0;
            } else {
                box.minY += (0.5 - (b.startY - g.halfCutterY())) * dY;
                box.maxY = box.minY + (g.areaY + b.startY + b.endY - 2 * g.halfCutterY() - 1) * dY;
            }
            // getGridOrigin adds this offset to its X; taking it off the box here keeps the
            // negated corner from getAreaOffset in the same frame.
            if (!withZ && tilted) {
                box.minX -= tiltXOffset();
                box.maxX -= tiltXOffset();
            }
        }
    }
    // Applied on each path, also when withZ is off and Z comes from the area. A negative roughing
    // skin does not lower the top.
    box.minZ -= ballHeight();
    box.maxZ += m_freeMovementHeight + std::max(m_roughingSkin, 0.0);
    // A turned box took its shift before the rotation, so it is left out here to avoid shifting
    // twice.
    if (isInverseMilling() && !isParallelAngleUsed()) {
        const double shift = inverseMillingShiftY();
        box.minY += shift;
        box.maxY += shift;
    }
    return box;
}

// ---- borders ----

void Operation::specialZeroing(double& startX, double& startY, double& endX, double& endY) const
{
    // Along its own length a special cutter has no border. This runs both when borders are stored
    // and when getBorders reads them, so a reader gets zeros even if the stored values date from
    // another strategy.
    if (!usesHotWireOrHorizontal())
        return;
    if (isSpecialParallelY())
        startX = endX = 0.0;
    if (isSpecialParallelX() && !usesRotationAxis())
        startY = endY = 0.0;
}

void Operation::defaultBorderValues(double& x, double& y) const
{
    CutterExtraInputs in;
    cutterDimensions(in.cutterXMm, in.cutterYMm);
    in.skinMm = totalSkin();
    // On a turned grid the angle and the spacing enter the default as well, so it can change with
    // the toolpath precision although the cutter stays the same.
    if (isParallelAngleUsed()) {
        in.parallelAngleDeg = m_parallelAngle;
        in.gridXMm = gridDistanceX();
        in.gridYMm = gridDistanceY();
    }
    const CutterExtraBorders b = cutterExtraBorders(in);
    x = b.xMm;
    y = b.yMm;
}

void Operation::updateBorders(bool quiet)
{
    double sx = m_borderStartX, sy = m_borderStartY, ex = m_borderEndX, ey = m_borderEndY;
    // Method 0 has no borders, 1 takes the default for the cutter, and 2 pulls the path inward by
    // half the cutter, so a 6 mm cutter gives -3. Method 3 falls to the default case and keeps the
    // values as entered.
    switch (m_borderMethod) {
    case 0: sx = sy = ex = ey = 0.0; break;
    case 1: {
        double x = 0.0, y = 0.0;
        defaultBorderValues(x, y);
        sx = ex = x;
        sy = ey = y;
        break;
    }
    case 2: {
        double dimX = 0.0, dimY = 0.0;
        cutterDimensions(dimX, dimY);
        sx = ex = -dimX / 2.0;
        sy = ey = -dimY / 2.0;
        break;
    }
    default: break;
    }
    specialZeroing(sx, sy, ex, ey);
    // Compared after the zeroing, so a difference that the special cutter cancels does not
    // invalidate the grids. With quiet the new values are stored without marking a change.
    const bool changed = sx != m_borderStartX || sy != m_borderStartY || ex != m_borderEndX || ey != m_borderEndY;
    m_borderStartX = sx;
    m_borderStartY = sy;
    m_borderEndX = ex;
    m_borderEndY = ey;
    if (changed && !quiet) {
        markChanged(parameter::kBorders.bit);
        invalidateGrids(false);
    }
}

void Operation::setBorderMethod(int method)
{
    // The zeros matter for method 3 alone, where they become the entered borders; the other
    // methods derive their own.
    setBorders(method, 0.0, 0.0, 0.0, 0.0, false);
}

void Operation::setBorders(int method, double startX, double startY, double endX, double endY, bool quiet)
{
    // An unknown method is ignored and leaves the borders as they were.
    if (method < 0 || method > 3)
        return;
    if (method != m_borderMethod) {
        m_borderMethod = method;
        // the method itself is a stored parameter, also when the values stay
        if (!quiet)
            markChanged(parameter::kBorders.bit);
        updateBorders(quiet);
    }
    // The given values count only for method 3; for the others updateBorders has already set the
    // borders.
    if (method != 3)
        return;
    specialZeroing(startX, startY, endX, endY);
    if (startX == m_borderStartX && startY == m_borderStartY && endX == m_borderEndX && endY == m_borderEndY)
        return;
    m_borderStartX = startX;
    m_borderStartY = startY;
    m_borderEndX = endX;
    m_borderEndY = endY;
    // Done even when quiet: calculate() returns early on a clean grid and would otherwise keep the
    // result for the old borders.
    if (operationZGrid())
        operationZGrid()->setDirty(true);
    if (quiet)
        return;
    markChanged(parameter::kBorders.bit);
    refresh(parameter::kBorders.invalidates);
}

void Operation::getBorderValues(int& method, double& startX, double& startY, double& endX, double& endY) const
{
    method = m_borderMethod;
    getBorders(startX, startY, endX, endY);
}

void Operation::getBorders(double& startX, double& startY, double& endX, double& endY) const
{
    startX = m_borderStartX;
    startY = m_borderStartY;
    endX = m_borderEndX;
    endY = m_borderEndY;
    specialZeroing(startX, startY, endX, endY);
}

bool Operation::usesBorders() const
{
    // Helix operations answer false, which sends getMachiningBox to its measure by cells.
    return !useHelixRotation();
}

void Operation::bordersEqualDefault(bool& x, bool& y, bool* endX, bool* endY) const
{
    double dx = 0.0, dy = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    defaultBorderValues(dx, dy);
    getBorders(sx, sy, ex, ey);
    // Lengths that went through the cutter and angle arithmetic rarely match to the last bit,
    // hence the tolerance. x and y answer for the start sides; the end sides are optional and
    // skipped on null.
    auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-6; };
    x = same(sx, dx);
    y = same(sy, dy);
    if (endX)
        *endX = same(ex, dx);
    if (endY)
        *endY = same(ey, dy);
}

void Operation::bordersAtLeastDefault(bool& x, bool& y, bool* endX, bool* endY) const
{
    double dx = 0.0, dy = 0.0, sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    defaultBorderValues(dx, dy);
    getBorders(sx, sy, ex, ey);
    // The tolerance works in the border's favour: with a default of 3, a border of 2.9999995 still
    // passes.
    x = sx >= dx - 1e-6;
    y = sy >= dy - 1e-6;
    if (endX)
        *endX = ex >= dx - 1e-6;
    if (endY)
        *endY = ey >= dy - 1e-6;
}

// ---- what the grids read ----

int Operation::prepareCutterGrid()
{
    const Cutter* c = cutter();
    // The half cell inward applies to conical cutters while vertical surfaces are checked or
    // protected. A nonzero result from this method makes calculate() reset and stop before any
    // grid is filled.
    const bool halfCellInward = c && c->isConical() && (m_checkVerticalSurfaces || m_protectVerticalSurfaces);
    return prepareCutterGridWith(m_roughingSkin, contourOffset(), usesSpecialCutter() && isParallelXType(m_strategy),
                                 halfCellInward, 0.0);
}

void Operation::updateGridSettings()
{
    // The base settings come first, since the lines below overwrite what differs for a 3D
    // operation.
    OperationBase::updateGridSettings();
    ZGridSettings& s = mutableGridSettings();
    OperationCalcState& st = calcState();
    s.parallelAngle = isParallelAngleUsed();
    s.movementAngleDeg = s.parallelAngle ? m_parallelAngle : 0.0;
    if (usesRotationAxis()) {
        s.leadingRowMargin = s.leadingColumnMargin = s.trailingRowMargin = s.trailingColumnMargin = 0;
    } else {
        // Note the pairing: the X counts go to the row margins and the Y counts to the column
        // margins.
        getBorderCellsOutsideData(s.leadingRowMargin, s.leadingColumnMargin, s.trailingRowMargin,
                                  s.trailingColumnMargin, false);
    }
    // Must precede the tilt branch, which passes the new X origin on as the row offset.
    getGridOrigin(m_gridOriginX, m_gridOriginY, false);
    if (isTiltAngleActive()) {
        // The settings keep a pointer into the calculation state rather than a copy, so the
        // transform is brought up to date first and the state has to live as long as the settings
        // are read.
        updateTiltTransform();
        s.tilt = &st.tiltRecord.transform;
        s.rowXOffset = m_gridOriginX;
    } else {
        s.tilt = nullptr;
        s.rowXOffset = 0.0;
    }
    // The ranges are stored in the calculation state so that the pointer below has something
    // lasting to refer to. It is null for other strategies and while there are no rays.
    st.roundRanges = st.twister.ranges();
    s.roundRanges = isRoundStrategy() && st.twister.count() > 0 ? &st.roundRanges : nullptr;
    // A positive roughing skin raises the lowest level by its thickness: a lowest Z of -20 and a
    // skin of 0.5 give -19.5. A negative skin leaves it at -20.
    s.lowestLevel = lowestMachiningZ() + std::max(m_roughingSkin, 0.0);
}

} // namespace kelvora
