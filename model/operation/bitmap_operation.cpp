/*
 * Turns the project's bitmap into relief heights and, with a laser cutter, into one power per grid
 * cell plus the masks that trim the toolpath. prepareReliefFacets takes the bitmap, pixel sizes
 * and Z scale for one fill; reliefFacet, rowFacet, reliefZAt and reliefHeightField then read that
 * state, and all their heights come from pixelZ. The prepare methods size the laser grids after
 * the base class has prepared the operation grid. computeLaserPower fills the powers, and
 * finishGrids dithers them, trims them and hands over to the base class. resetCalculation drops
 * the bitmap pointer, so the relief has to be prepared again before the next fill.
 */
#include "model/operation/bitmap_operation.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/progress.h"
#include "geometry/bitmap_data.h"
#include "geometry/facet.h"
#include "grid/twister.h"
#include "grid/operation_zgrid.h"
#include "model/operation/bitmap_laser.h"
#include "model/part/bitmap_settings.h"
#include "model/part/material_block.h"
#include "model/project/kv_project.h"
#include "model/calc/operation_calc_state.h"
#include "model/part/part.h"
#include "model/project/validation_codes.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <optional>
#include <cmath>

namespace kelvora {

BitmapOperation::BitmapOperation(Part* part, Cutter* cutter) : Operation(kBitmap, part, cutter)
{
    setName("bitmap operation");
}

// Defaulted here rather than in the header because m_rotaryRelief is a unique_ptr to
// OperationZGrid, which the header only forward-declares; deleting it needs the complete type.
BitmapOperation::~BitmapOperation() = default;

void BitmapOperation::copyParametersFrom(const OperationBase& source)
{
    // asOperation may yield null, and asBitmapOperation may too; both cases fall back to the base
    // class, which leaves the laser parameters as they are.
    const Operation* other = source.asOperation();
    if (const BitmapOperation* bitmap = other ? other->asBitmapOperation() : nullptr)
        copyFrom(*bitmap);
    else
        Operation::copyParametersFrom(source);
}

// Copies the laser parameters on top of the base parameters. The laser grids, trim masks and
// relief state are not copied here, as they belong to one calculation.
void BitmapOperation::copyFrom(const BitmapOperation& other)
{
    Operation::copyFrom(other);
    m_laserPowerWhite = other.m_laserPowerWhite;
    m_laserPowerBlack = other.m_laserPowerBlack;
    m_laserPassCount = other.m_laserPassCount;
    m_laserOverscan = other.m_laserOverscan;
    m_laserMethod = other.m_laserMethod;
}

const BitmapSettings& BitmapOperation::bitmapSettings() const
{
    return part()->bitmapSettings();
}

const BitmapData* BitmapOperation::projectBitmap() const
{
    const KvProject* owner = project();
    return owner ? owner->bitmapData() : nullptr;
}

// ---- laser parameters ----

void BitmapOperation::laserParameterChanged(bool invalidate)
{
    // Marking the operation modified is unconditional, while the grids are given up only for
    // parameters that shape them. The setters call this after storing the new value and only when
    // it differs.
    setModified();
    if (invalidate)
        invalidateGrids(false);
}

int BitmapOperation::minimumLaserPower() const
{
    // Either colour may hold the lower power: white 80 with black 10 gives 10.
    return std::min(m_laserPowerWhite, m_laserPowerBlack);
}

void BitmapOperation::setLaserPowers(int white, int black)
{
    // Clamped before the comparison, so that 120 over a stored 100 counts as no change and keeps
    // the grids.
    white = std::clamp(white, 0, 100);
    black = std::clamp(black, 0, 100);
    if (white == m_laserPowerWhite && black == m_laserPowerBlack)
        return;
    m_laserPowerWhite = white;
    m_laserPowerBlack = black;
    laserParameterChanged(true);
}

int BitmapOperation::laserPassCount() const
{
    // The stored count survives a change to another cutter but counts only with a laser: a stored
    // 3 reads as 1 with a mill.
    return usesLaser() ? m_laserPassCount : 1;
}

void BitmapOperation::setLaserPassCount(int count)
{
    const int n = count > 0 && usesLaser() ? count : 1;
    if (n == m_laserPassCount)
        return;
    m_laserPassCount = n;
    // The pass count does not enter the power grid or the trim masks, so the grids stay valid.
    laserParameterChanged(false);
}

void BitmapOperation::setLaserOverscan(double overscan)
{
    overscan = std::max(0.0, overscan);
    if (overscan == m_laserOverscan)
        return;
    m_laserOverscan = overscan;
    laserParameterChanged(true);
}

// The codes 6 and 8 have to be translated before the range test, which would otherwise turn them
// into VaryingPower as it does with 5, 7 or -1.
void BitmapOperation::setLaserMethod(int method)
{
    if (method == m_laserMethod)
        return;
    // 6 and 8 are the codes older project files used for the two dithering methods.
    if (method == 6)
        method = BlackAndWhiteDithering;
    else if (method == 8)
        method = DitherLowPower;
    else if (method < VaryingPower || method > DitherLowPower)
        method = VaryingPower;
    m_laserMethod = method;
    laserParameterChanged(true);
}

bool BitmapOperation::needsLaserTrim() const
{
    // Powers of 20 and 80 without overscan need no trimming, so trimLaserToolpath leaves no mask.
    // Powers of 0 and 80, or any overscan above 0, do.
    return usesLaser() && (minimumLaserPower() == 0 || m_laserOverscan > 0.0);
}

double BitmapOperation::rotaryCellWidth() const
{
    // The block top Z serves as the radius, and the width is that of the flat facet touching the
    // circle over one angle step. With radius 50 and a step of 2 degrees: 2 * 50 * tan(1 degree) =
    // 1.7455.
    return 2.0 * bitmapSettings().blockTopZ() * std::tan(angleStep() * DEG_TO_RAD / 2.0);
}

double BitmapOperation::rotaryAreaOffset() const
{
    const double step = angleStep();
    // Converts the area's start angle to a length by counting steps: from 90 degrees with a step
    // of 2 that is 45 cells of rotaryCellWidth. A step of 0 gives 0 instead of a division by zero.
    return step != 0.0 ? areaMinA() / step * rotaryCellWidth() : 0.0;
}

bool BitmapOperation::usesRealDepths() const
{
    // False in one case only: a laser whose black and white depths are equal. Real depths would
    // then give a Z range of 0, leaving no height difference to derive a power from.
    return !(usesLaser() && !bitmapSettings().zDepthsDiffer());
}

double BitmapOperation::reliefZWhite() const
{
    return usesRealDepths() ? bitmapSettings().absoluteZWhite() : m_laserOnlyZWhite;
}

double BitmapOperation::reliefZBlack() const
{
    return usesRealDepths() ? bitmapSettings().absoluteZBlack() : m_laserOnlyZBlack;
}

// ---- operation interface ----

bool BitmapOperation::isDataPresent() const
{
    const KvProject* owner = project();
    return owner && owner->isBitmapDataPresent();
}

// Checks run in order and the first error wins. The status is set on both ways out, so a
// successful run also clears an earlier error.
int BitmapOperation::validate()
{
    int code = 0;
    if (usesLaser()) {
        const MillingMachine* machine = millingMachine();
        const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
        if (!machine || !machine->getHasLaser() || !post || !post->isLaserConfigured())
            code = static_cast<int>(OperationError::LaserNotConfigured);
    }
    const KvProject* owner = project();
    // A default project passes even without a bitmap, which is why calculate looks for one again.
    // Beyond the return below, owner is known to be non-null, and the rotary checks rely on that.
    if (code == 0 && !(owner && (owner->isDefaultProject() || owner->isBitmapDataPresent())))
        code = static_cast<int>(GeometryOperationError::NoBitmap);
    if (code == 0)
        code = validate3D(true);
    if (code != 0) {
        setStatus(code);
        return code;
    }
    const BitmapSettings& s = bitmapSettings();
    const bool projecting = s.projectOnGeometry();
    if (part()->useRotationAxis() && owner->isAnyDataPresent()) {
        if (!BitmapSettings::isRadiusUsable(s.blockTopZ())) {
            code = static_cast<int>(GeometryOperationError::BitmapBlockZMaximumZero);
        } else if (!projecting) {
            // Distances of the relief's lowest and highest point from the rotation axis. With the
            // block top at 10, depths of -15 and 0 give -5 and 10, which have opposite signs and
            // are refused; -5 and 0 give 5 and 10 and pass. A distance of exactly 0 is accepted.
            const double lo = s.zDepthLow() + s.blockTopZ();
            const double hi = s.zDepthHigh() + s.blockTopZ();
            if (lo != 0.0 && hi != 0.0 && (lo < 0.0) != (hi < 0.0))
                code = static_cast<int>(GeometryOperationError::BitmapReliefAcrossAxis);
        }
    }
    // Equal depths leave a mill with a flat surface, whereas a laser switches to the virtual scale
    // of usesRealDepths.
    if (code == 0 && !usesLaser() && s.zDepthWhite() == s.zDepthBlack())
        code = static_cast<int>(GeometryOperationError::BitmapEqualBlackWhite);
    if (code == 0 && part()->useRotationAxis() && part()->materialBlock().isBoxCylinder() && !projecting)
        code = static_cast<int>(GeometryOperationError::BitmapRotaryDepth);
    setStatus(code);
    return code;
}

int BitmapOperation::spindlespeed() const
{
    return usesLaser() ? 0 : Operation::spindlespeed();
}

int BitmapOperation::calculate(IProgress* progress, bool zGridOnly)
{
    // Without a bitmap there is nothing to machine; validation keeps users from getting here.
    if (!projectBitmap())
        return 0;
    return Operation::calculate(progress, zGridOnly);
}

void BitmapOperation::onPartChanged(int changeKind, bool quiet)
{
    if (quiet)
        return;
    // 9: the bitmap page of the project dialog applied its changes.
    if (!projectBitmap() && changeKind == 9)
        setAreaMethod(OperationArea::Block);
    invalidateGrids(false);
}

bool BitmapOperation::isInverseMilling() const
{
    // Without a projection the relief faces up by definition, so an inverse setting in the base
    // class takes effect only when the bitmap is laid onto geometry.
    return Operation::isInverseMilling() && bitmapSettings().projectOnGeometry();
}

bool BitmapOperation::useRoughingLayers() const
{
    return !usesLaser() && Operation::useRoughingLayers();
}

bool BitmapOperation::needsGeometry() const
{
    // The mesh matters only as the surface a projected relief is laid onto; otherwise the pixels
    // are the surface.
    return bitmapSettings().projectOnGeometry();
}

void BitmapOperation::resetCalculation(bool keepZGrid, bool keepToolpaths)
{
    Operation::resetCalculation(keepZGrid, keepToolpaths);
    // The laser grids are indexed like the Z grid and live as long as it does. Setting the mask
    // count to 0 is enough to make ownSkipMask return null, without emptying the masks.
    if (!keepZGrid) {
        m_laserPowerGrid.clear();
        m_rowWithoutPower.clear();
        m_ringOverscan.clear();
        m_trimMaskCount = 0;
    }
    // Dropped even when the grids are kept, as the project owns the bitmap. The readers of the
    // relief test this pointer before calling pixelZ.
    m_bitmap = nullptr;
}

// ---- relief triangles ----

void BitmapOperation::prepareReliefFacets()
{
    const BitmapSettings& s = bitmapSettings();
    m_bitmap = projectBitmap();
    m_bitmapWidth = m_bitmap ? m_bitmap->width() : 0;
    m_secondTrianglePending = false;
    // A missing or empty bitmap gives a pixel size of 0 rather than a division by zero, and
    // reliefZAt and reliefHeightField take that as having no relief.
    m_pixelSizeX = m_bitmap && m_bitmap->width() > 0 ? s.sizeX() / m_bitmap->width() : 0.0;
    m_pixelSizeY = m_bitmap && m_bitmap->height() > 0 ? s.sizeY() / m_bitmap->height() : 0.0;
    // White minus black, so that pixelZ can start at black and add the grey value's share.
    // Negative when white lies deeper than black.
    m_zRange = usesRealDepths() ? s.zDepthWhite() - s.zDepthBlack() : m_laserOnlyZWhite - m_laserOnlyZBlack;
    m_mergedPixels = 0;
    m_skipPending = false;
    getMachiningBox(m_machiningBox, false, false, true);
}

// Rejects a triangle only when all three corners lie strictly beyond the same side of the box. One
// touching the edge is kept, and so is one passing diagonally outside a corner; Z plays no part.
bool BitmapOperation::insideMachiningBox(const Facet& f) const
{
    const Box3D& b = m_machiningBox;
    auto allBeyond = [&](auto test) { return test(f.vertex0) && test(f.vertex1) && test(f.vertex2); };
    return !(allBeyond([&](const Point3D& p) { return p.x < b.minX; })
             || allBeyond([&](const Point3D& p) { return p.x > b.maxX; })
             || allBeyond([&](const Point3D& p) { return p.y < b.minY; })
             || allBeyond([&](const Point3D& p) { return p.y > b.maxY; }));
}

// Works in pairs with state kept between calls: the even triangle finds the run of equal pixels,
// and the odd one that follows is widened to match and reports the skip. The caller therefore has
// to go through v in ascending order. Example with 10 pixels per row: v = 4 is column 2, and if
// columns 3 and 4 are equal to it, v = 5 sets skipCount to 4 and the next triangle is v = 10,
// column 5.
bool BitmapOperation::reliefFacet(int v, Facet& facet, int& skipCount)
{
    skipCount = 0;
    if (!m_bitmap || m_bitmapWidth <= 0)
        return false;
    const bool even = v % 2 == 0;
    // An odd triangle following its accepted partner reuses the stored pixel position and saves
    // the division.
    if (!(!even && m_secondTrianglePending)) {
        const int p = v / 2;
        m_currentColumn = p % m_bitmapWidth;
        m_currentRow = p / m_bitmapWidth;
        m_currentX = m_currentColumn * m_pixelSizeX;
        m_currentY = m_currentRow * m_pixelSizeY;
    }
    const double x0 = m_currentX, y0 = m_currentY, w = m_pixelSizeX, h = m_pixelSizeY;
    if (even) {
        facet.vertex0 = {x0, y0, 0.0};
        facet.vertex1 = {x0 + w, y0, 0.0};
        facet.vertex2 = {x0, y0 + h, 0.0};
        m_mergedPixels = 0;
        m_skipPending = false;
    } else {
        facet.vertex0 = {x0 + w, y0 + h, 0.0};
        facet.vertex1 = {x0, y0 + h, 0.0};
        facet.vertex2 = {x0 + w, y0, 0.0};
        // Moves the two right-hand corners by the merged width; vertex1 stays on the pair's left
        // edge. skipCount is set before the box test below, so it may be non-zero even when the
        // result is false.
        if (m_mergedPixels > 0) {
            const double shift = double(m_mergedPixels) * w;
            facet.vertex0.x += shift;
            facet.vertex2.x += shift;
            skipCount = int(2 * m_mergedPixels);
            m_mergedPixels = 0;
            m_skipPending = true;
        }
    }
    const BitmapSettings& s = bitmapSettings();
    // Panning puts the triangle into part coordinates, in which the machining box is given. The
    // box test therefore has to come before the rotation and the grid origin are applied.
    facet.translate(s.panningX(), s.panningY(), 0.0);
    if (!insideMachiningBox(facet)) {
        m_secondTrianglePending = false;
        return false;
    }

    if (even) {
        const double g = m_bitmap->greyValue(m_currentColumn, m_currentRow);
        m_currentZ = pixelZ(m_currentColumn, m_currentRow);
        // Equal pixels along the row become one wide pair, while their left edges stay in the box.
        std::int64_t merged = 0;
        // The run ends with the row, so a merged pair never wraps into the next one. Grey values
        // are compared exactly.
        for (int c = m_currentColumn + 1; c < m_bitmapWidth; ++c) {
            if (m_bitmap->greyValue(c, m_currentRow) != g)
                break;
            const double left = c * w + s.panningX();
            if (left < m_machiningBox.minX || left > m_machiningBox.maxX)
                break;
            ++merged;
        }
        m_mergedPixels = merged;
        if (merged > 0)
            facet.vertex1.x += double(merged) * w;
    }
    facet.setAllZ(m_currentZ);
    facet.setNormal(0.0, 0.0, 1.0);

    if (isParallelAngleUsed()) {
        // The mirroring about the block's centre is done before the rotation; the other way round
        // it would act on the turned picture.
        if (isInverseMilling()) {
            const MaterialBlock& block = part()->materialBlock();
            facet.mirrorY(block.centerY());
        }
        facet.transformXY(minusParallelAngle(), false);
    }
    facet.translate(m_gridOriginX, m_gridOriginY, 0.0);
    m_secondTrianglePending = even;
    return true;
}

bool BitmapOperation::rowTrianglesArePixels(std::uint64_t& columns, std::uint64_t& rows) const
{
    // Projected, the rows hold the part's geometry.
    const bool pixels = m_bitmap && m_bitmapWidth > 0 && !bitmapSettings().projectOnGeometry();
    // Both counts are written on a false result too, as 0.
    columns = pixels ? std::uint64_t(m_bitmapWidth) : 0;
    rows = pixels ? std::uint64_t(m_bitmap->height()) : 0;
    return pixels;
}

// Needs a non-null bitmap and the Z range from prepareReliefFacets. Grey 0 is black and 1 is
// white: with black at -3 and white at 0, grey 0.5 gives -3 + 0.5 * 3 = -1.5. The block top is
// added to that unless the relief is projected, where the value stays a depth relative to the
// geometry.
double BitmapOperation::pixelZ(int column, int row) const
{
    const BitmapSettings& s = bitmapSettings();
    const double g = m_bitmap->greyValue(column, row);
    if (usesRealDepths())
        return s.zDepthBlack() + g * m_zRange + (s.projectOnGeometry() ? 0.0 : s.blockTopZ());
    return m_laserOnlyZBlack + g * m_zRange;
}

void BitmapOperation::rowFacet(std::size_t k, Facet& facet) const
{
    // Projected, the rows hold the part's geometry; the relief is laid onto them afterwards.
    if (bitmapSettings().projectOnGeometry()) {
        Operation::rowFacet(k, facet);
        return;
    }
    if (!m_bitmap || m_bitmapWidth <= 0) {
        facet = Facet{};
        return;
    }
    // Derives everything from k and changes no member, unlike reliefFacet, so the triangles can be
    // asked for in any order. Angle and grid origin are not applied.
    const std::size_t p = k / 2;
    const int column = int(p % std::size_t(m_bitmapWidth));
    const int row = int(p / std::size_t(m_bitmapWidth));
    const BitmapSettings& s = bitmapSettings();
    const double w = m_pixelSizeX, h = m_pixelSizeY;
    const double x0 = column * w + s.panningX(), y0 = row * h + s.panningY();
    if (k % 2 == 0) {
        facet.vertex0 = {x0, y0, 0.0};
        facet.vertex1 = {x0 + w, y0, 0.0};
        facet.vertex2 = {x0, y0 + h, 0.0};
    } else {
        facet.vertex0 = {x0 + w, y0 + h, 0.0};
        facet.vertex1 = {x0, y0 + h, 0.0};
        facet.vertex2 = {x0 + w, y0, 0.0};
    }
    facet.setAllZ(pixelZ(column, row));
    facet.setNormal(0.0, 0.0, 1.0);
}

// ---- grid pipeline ----

int BitmapOperation::prepareRotaryGrids(bool zGridOnly)
{
    const int result = Operation::prepareRotaryGrids(zGridOnly);
    // The base class runs first, so the dirty flag is read from the grid it has just prepared.
    prepareLaserGrids(operationZGrid()->isDirty());
    return result;
}

int BitmapOperation::prepareRoundGrids(bool zGridOnly)
{
    const int result = Operation::prepareRoundGrids(zGridOnly);
    if (result == 0)
        prepareLaserGrids(operationZGrid()->isDirty());
    return result;
}

void BitmapOperation::prepareLaserGrids(bool gridDirty)
{
    if (!usesLaser())
        return;
    // Sized only when the operation grid is to be filled anew; otherwise the powers of the last
    // calculation stay usable. The offsets below are refreshed in both cases.
    if (gridDirty) {
        int nx = 0, ny = 0;
        getAreaGridSize(nx, ny);
        m_laserPowerGrid.resize(nx, ny);
        m_rowWithoutPower.resize(nx, false);
    }
    getGridCentreIndex(m_gridOffsetX, m_gridOffsetY);
    // The polar grid has exactly one column per angle: only its rings are offset.
    if (isRoundStrategy())
        m_gridOffsetY = 0;
}

Point2D BitmapOperation::laserCellPosition(int i, int j) const
{
    if (isRoundStrategy())
        return twister().cellPosition(i, j);
    const GridFrame& f = calculationState().frame;
    // The offset turns a laser cell into an operation grid index before scaling. With offset 3, i
    // = 2, dX = 0.5 and originX = 1, x is 5 * 0.5 - 1 = 1.5.
    return Point2D((i + m_gridOffsetX) * f.dX - f.originX, (j + m_gridOffsetY) * f.dY - f.originY);
}

int BitmapOperation::prepareGrids(bool zGridOnly)
{
    const int result = Operation::prepareGrids(zGridOnly);
    prepareLaserGrids(operationZGrid()->isDirty());
    return result;
}

void BitmapOperation::computeLaserPower()
{
    computeLaserPower(*operationZGrid());
}

LaserPowerScale BitmapOperation::laserScale() const
{
    LaserPowerScale scale;
    scale.zWhite = reliefZWhite();
    scale.zBlack = reliefZBlack();
    // Black and white dithering decides the powers later.
    if (m_laserMethod == BlackAndWhiteDithering) {
        // Gives white 0 and black 1, so the grid holds the plain darkness for the dithering to
        // work on; ditherLaserPower puts in the set powers afterwards.
        scale.powerWhite = 0.0;
        scale.powerBlack = 1.0;
    } else {
        scale.powerWhite = m_laserPowerWhite / 100.0;
        scale.powerBlack = m_laserPowerBlack / 100.0;
    }
    return scale;
}

void BitmapOperation::computeLaserPower(const OperationZGrid& grid)
{
    if (!usesLaser())
        return;
    // Qualified with the namespace because the member of the same name hides the free function.
    // Cells without a model are singled out only while the grid keeps masks.
    kelvora::computeLaserPower(m_laserPowerGrid, grid, m_gridOffsetX, m_gridOffsetY, laserScale(),
                               [&grid](int i, int j) { return grid.masksEnabled() && grid.isNoModelCell(i, j); });
}

void BitmapOperation::ditherLaserPower()
{
    if (!usesLaser() || m_laserMethod == VaryingPower)
        return;
    kelvora::ditherLaserPower(m_laserPowerGrid, m_laserMethod == BlackAndWhiteDithering);
    // Black and white dithering worked on the 0 to 1 scale of laserScale, so its result still has
    // to be mapped: powers of 10 and 80 go in as 0.1 and 0.8. The low power method already started
    // from the set powers.
    if (m_laserMethod == BlackAndWhiteDithering)
        mapDitheredPower(m_laserPowerGrid, m_laserPowerWhite / 100.0, m_laserPowerBlack / 100.0);
}

void BitmapOperation::trimLaserToolpath()
{
    // Reset before the early return, so that a calculation without trimming does not offer the
    // masks of the one before.
    m_trimMaskCount = 0;
    const int nx = m_laserPowerGrid.getNumRows(), ny = m_laserPowerGrid.getNumColumns();
    if (!needsLaserTrim() || nx <= 0 || ny <= 0)
        return;
    LaserTrimSettings settings;
    settings.overscan = m_laserOverscan;
    settings.cellSize = outerDistance(toolpathStepsize());
    // A freeform area, and on round strategies the rings beyond each ray's reach, leave their
    // outside out already: those cells burn nothing.
    const bool round = isRoundStrategy();
    const bool freeform = area().isFreeform();
    auto containsCell = [this](const Point2D& p) { return area().containsXY(p.x, p.y); };
    // Readies a mask for the grid's size and marks the cells outside the area. On round strategies
    // i is the ring and j the angle, and each angle has its own first and last ring.
    auto start = [&](GridSkipMask& mask) {
        mask.setupEmpty(nx, ny);
        if (!freeform && !round)
            return;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const bool outsideRays = round && (i < twister().firstRingOf(j) || i > twister().lastRingOf(j));
                if (outsideRays || (freeform && !containsCell(laserCellPosition(i, j))))
                    mask.markSkipped(i, j);
            }
    };
    auto noPower = [this](int line) {
        // The bits are sized by the grid's first dimension, so a line number beyond them is
        // ignored rather than written out of range.
        if (line < m_rowWithoutPower.bitCount())
            m_rowWithoutPower.setBit(line);
    };
    const StrategyType s = strategy();
    if (isCrosswiseStrategy()) {
        // Mask 0 belongs to the pass that runs first.
        start(m_trimMasks[0]);
        start(m_trimMasks[1]);
        GridSkipMask& maskX = m_trimMasks[crosswiseFirstXThenY() ? 0 : 1];
        GridSkipMask& maskY = m_trimMasks[crosswiseFirstXThenY() ? 1 : 0];
        // Both passes have to judge the same powers, so the grid is restored before the Y pass.
        // With Y running first, maskX is mask 1 and maskY is mask 0, though X is still computed
        // first.
        const CompactFractionGrid saved = m_laserPowerGrid;
        trimLaserLines(m_laserPowerGrid, maskX, true, settings);
        m_laserPowerGrid = saved;
        trimLaserLines(m_laserPowerGrid, maskY, false, settings);
        m_trimMaskCount = 2;
    } else if (isCircularStrategy()) {
        start(m_trimMasks[0]);
        // Done ahead of the ring trimming, so that the rings cleared along the edge are already
        // unpowered when it looks for stretches to trim.
        if (m_laserOverscan > 0.0 && !roundStrategyMachineCorners())
            clearPowerAlongAreaEdge();
        const Twister& t = twister();
        // On a full turn a ring's start meets the end of the ring leading into it.
        std::optional<int> joint;
        if (t.isFullCircle() && m_laserOverscan > 0.0)
            joint = t.spiralSense();
        trimLaserRings(
            m_laserPowerGrid, m_trimMasks[0], m_laserOverscan,
            [&t](int ring, int angle) { return t.tangentialDistance(ring, angle); }, m_ringOverscan, joint);
        m_trimMaskCount = 1;
    } else if (isParallelXType(s) || isParallelYType(s) || isRadialStrategy()) {
        // Radial lines run along the rings, outwards along each ray.
        start(m_trimMasks[0]);
        trimLaserLines(m_laserPowerGrid, m_trimMasks[0], !isParallelYType(s), settings, noPower);
        m_trimMaskCount = 1;
    }
}

// Clears, for each angle, the rings within the overscan of the area's edge. An overscan of 2 at a
// ring distance of 0.3 rounds up to b = 7 rings: with rings 5 to 40 in reach, 12 to 33 keep their
// power.
void BitmapOperation::clearPowerAlongAreaEdge()
{
    // The overscan runs outwards from the edge of the area: the rings within it burn nothing.
    const Twister& t = twister();
    const double distance = toolpathDistanceFor();
    if (!(distance > 0.0))
        return;
    const int b = int(std::ceil(m_laserOverscan / distance));
    const int rings = m_laserPowerGrid.getNumRows();
    const bool centreWithin = t.centreInside() && !t.centreOnBoundary();
    for (int j = 0; j < m_laserPowerGrid.getNumColumns() && j < t.count(); ++j) {
        // With the centre inside the area there is no inner edge, so the rings are kept from 0 on.
        const int k0 = centreWithin ? 0 : std::min(t.firstRingOf(j) + b, rings);
        // Never below k0: with rings 5 to 15 and b = 7, k0 is 12 and k1 is raised from 8 to 12,
        // leaving a single ring.
        const int k1 = std::max({t.lastRingOf(j) - b, k0, 0});
        for (int i = 0; i < rings; ++i)
            if (i < k0 || i > k1)
                m_laserPowerGrid.setFraction(i, j, 0.0);
    }
}

const BitBooleanArray2D* BitmapOperation::ownSkipMask(int pass, int& firstRow, int& firstColumn) const
{
    // Without a mask for the pass, the two outputs are left untouched. Otherwise they tell where
    // the mask's first cell lies in the operation grid, and the returned mask remains a member of
    // this operation.
    if (pass < 0 || pass >= m_trimMaskCount)
        return nullptr;
    firstRow = m_gridOffsetX;
    firstColumn = m_gridOffsetY;
    return &m_trimMasks[std::size_t(pass)].mask();
}

std::optional<double> BitmapOperation::reliefZAt(double x, double y) const
{
    if (!m_bitmap || !(m_pixelSizeX > 0.0) || !(m_pixelSizeY > 0.0))
        return std::nullopt;
    const BitmapSettings& s = bitmapSettings();
    // Rounded down, not truncated, so that a point just left of the picture gives -1 and not
    // column 0. With panning 10 and pixels of 0.5, x = 11.2 is column 2 and x = 9.9 is off the
    // picture. The values become int only after the range test, so far-off points cannot overflow.
    const double u = std::floor((x - s.panningX()) / m_pixelSizeX), v = std::floor((y - s.panningY()) / m_pixelSizeY);
    if (u < 0.0 || v < 0.0 || u >= m_bitmap->width() || v >= m_bitmap->height())
        return std::nullopt;
    return pixelZ(int(u), int(v));
}

CellHeightField BitmapOperation::reliefHeightField(double outsideZ) const
{
    CellHeightField field;
    if (!m_bitmap || !(m_pixelSizeX > 0.0) || !(m_pixelSizeY > 0.0))
        return field;
    const BitmapSettings& s = bitmapSettings();
    field.x0 = s.panningX();
    field.y0 = s.panningY();
    field.cellX = m_pixelSizeX;
    field.cellY = m_pixelSizeY;
    field.columns = m_bitmap->width();
    field.rows = m_bitmap->height();
    field.tops.resize(std::size_t(field.columns) * std::size_t(field.rows));
    const Box3D block = part()->materialBlock().box();
    for (int row = 0; row < field.rows; ++row)
        for (int column = 0; column < field.columns; ++column) {
            const double x = field.x0 + (column + 0.5) * field.cellX, y = field.y0 + (row + 0.5) * field.cellY;
            // Tests the pixel's centre against the block widened by half a pixel, so a pixel that
            // merely touches the block keeps its relief height. With a block ending at 10 and
            // pixels of 1, the one from 10 to 11 has its centre at 10.5 and still counts as
            // inside.
            const bool inside = x >= block.minX - 0.5 * field.cellX && x <= block.maxX + 0.5 * field.cellX
                                && y >= block.minY - 0.5 * field.cellY && y <= block.maxY + 0.5 * field.cellY;
            field.tops[std::size_t(row) * std::size_t(field.columns) + std::size_t(column)] =
                inside ? pixelZ(column, row) : outsideZ;
        }
    return field;
}

void BitmapOperation::finishGrids()
{
    // The order matters: before dithering the grid may still hold the 0 to 1 darkness, and
    // trimming has to see the powers that will be burnt. The base class comes last, when masks and
    // ring overscans are in place.
    ditherLaserPower();
    trimLaserToolpath();
    Operation::finishGrids();
}

} // namespace kelvora
