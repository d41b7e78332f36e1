// The 3D operation's grid pipelines: the rectangular grid; rotary parts row by row through a
// small row grid; the polar grid of the round strategies, also row by row. Besides: the
// support-tab phases, the helix passes of a continuous rotation, the triangle supply of the grid
// fills and the progress shares. The Z-grid classes do the filling and the drop-cutter; the
// strategy object builds the toolpath from what this hands it.

#include "model/calc/operation_grid_pipeline.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "foundation/math/angles.h"
#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "grid/row_parallel.h"
#include "model/kv_project.h"
#include "model/material_block.h"
#include "model/operation.h"
#include "model/operation_border_ramps.h"
#include "model/part.h"
#include "model/part_geometry_settings.h"
#include "model/rotated_block_limits.h"
#include "model/strategy_factory.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

namespace kelvora {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Box3D facetBox(const Facet& f)
{
    Box3D b;
    b.minX = std::min({f.vertex0.x, f.vertex1.x, f.vertex2.x});
    b.maxX = std::max({f.vertex0.x, f.vertex1.x, f.vertex2.x});
    b.minY = std::min({f.vertex0.y, f.vertex1.y, f.vertex2.y});
    b.maxY = std::max({f.vertex0.y, f.vertex1.y, f.vertex2.y});
    b.minZ = std::min({f.vertex0.z, f.vertex1.z, f.vertex2.z});
    b.maxZ = std::max({f.vertex0.z, f.vertex1.z, f.vertex2.z});
    return b;
}

// The triangle supply as the grid fills ask for it: the facets of the current phase.
class OperationFacetSource final : public IGridFacetSource {
public:
    OperationFacetSource(OperationGridPipeline& pipeline, std::int64_t first, std::int64_t count)
        : m_pipeline(&pipeline), m_first(int(first)), m_count(int(count))
    {
    }
    int firstFacet(bool) const override { return m_first; }
    int facetCount(bool) const override { return m_count; }
    bool facet(int index, bool, bool, Facet& out) const override
    {
        int skipTo = index;
        return m_pipeline->acceptGridTriangle(index, out, skipTo);
    }

private:
    OperationGridPipeline* m_pipeline;
    int m_first;
    int m_count;
};

} // namespace

void OperationGridPipeline::beginRun()
{
    OperationCalcState& st = m_state;
    st.phase = 0;
    st.lowestZ = DBL_MAX;
    st.highestZ = -DBL_MAX;
    st.helixStartPass = st.helixLaterPass = st.helixPassesRunning = false;
    st.keepRanges = false;
    st.times = CalcPhaseTimes{};
}

void OperationGridPipeline::setProgressShares(const ProgressShareInputs& in)
{
    m_state.shares = computeProgressShares(in);
    m_state.progressStart = 0;
    m_state.progressTotal = 0;
}

void OperationGridPipeline::advanceProgress(int share)
{
    m_state.progressStart = m_state.progressTotal;
    m_state.progressTotal += share;
}

void OperationGridPipeline::rememberZRange(double lo, double hi)
{
    m_state.lowestZ = std::min(m_state.lowestZ, lo);
    m_state.highestZ = std::max(m_state.highestZ, hi);
}

void OperationGridPipeline::clearPassData()
{
    m_state.helixStart = HelixGrids{};
    m_state.helixEnd = HelixGrids{};
    m_state.insideWindow = {};
    m_state.ranges.clear();
}

int OperationGridPipeline::handOverInputs(OperationBase& operation, toolpath::TypeRoot& root) const
{
    return supplyStrategyInputs(operation, m_state, root);
}

void OperationGridPipeline::setProgressShares(bool zGridOnly)
{
    const OperationCalcState& st = m_state;
    ProgressShareInputs in;
    in.zGridOnly = zGridOnly;
    in.roundOrRotary = st.round || st.rotary;
    in.strategy = m_op.strategy();
    in.helix = st.helix;
    in.roughingLayers = m_op.useRoughingLayers();
    in.supportTabs = st.supportTabs;
    if (m_op.m_area.isFreeform())
        for (const Polyline& polygon : m_op.m_area.polygons())
            in.freeformPoints += polygon.count();
    in.waterline = m_op.isWaterlineStrategy();
    in.triangleGrid = st.triangleGrid;
    in.bitmapOperation = st.bitmapOperation;
    setProgressShares(in);
}

void OperationGridPipeline::takeStartFlags(bool zGridOnly)
{
    OperationCalcState& st = m_state;
    const KvProject* owner = m_op.project();
    st.zGridOnly = zGridOnly;
    st.tilt = m_op.isTiltAngleActive();
    st.parallelAngle = m_op.isParallelAngleUsed();
    st.round = m_op.isRoundStrategy();
    st.rotary = !st.round && m_op.usesRotationAxis();
    st.flatGrid = !st.round && !st.rotary;
    st.skipBackFaces = owner && owner->skipBackfaces();
    st.bitmapOperation = m_op.isBitmapOperation();
    st.triangleGrid = m_op.isGeometryOperation();
    st.helix = st.rotary && m_op.useHelixRotation();
    st.supportTabs = m_op.hasSupportTabs();
    st.geometryFacets = m_op.part() ? std::int64_t(m_op.part()->geometrySettings().geometryFacetCount()) : 0;
    st.tabFacets = m_op.part() && st.supportTabs ? std::int64_t(m_op.part()->geometrySettings().tabFacetCount()) : 0;
    // the turns between the machine's frame and the grid's, as the strategies place nodes
    m_op.updateParallelAngleTransforms();
    const double a = m_op.m_parallelAngle * DEG_TO_RAD;
    st.parallelCos = st.parallelAngle ? std::cos(a) : 1.0;
    st.parallelSin = st.parallelAngle ? std::sin(a) : 0.0;
    beginRun();
    st.frame = m_op.gridFrame();
    st.lowestToolZ = m_op.lowestToolZ(true);
    st.lowestMachiningZ = m_op.lowestMachiningZ();
}

void OperationGridPipeline::computeMachiningWindow()
{
    OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    MachiningWindow& w = st.window;
    Box3D area;
    m_op.getAreaBox(area);
    const Box3D blockBox = m_op.part() ? m_op.part()->materialBlock().box() : area;

    Box3D data = blockBox;
    if (m_op.isGeometryOperation() && !st.tilt && !st.parallelAngle && m_op.part()) {
        data = m_op.part()->geometrySettings().geometryBox();
        data.unite(area);
    }
    w.marginStartX = 0.0;
    w.marginEndX = 0.0;
    if (!st.round) {
        w.marginStartX = area.minX - data.minX;
        w.marginEndX = data.maxX - area.maxX;
    }
    const double halfStrip = f.dY * (f.cutterNy + 0.5) / 2.0;
    w.maxZ = std::max(blockBox.maxZ, area.maxZ);
    if (st.rotary) {
        w.minX = std::max(blockBox.minX, area.minX) - std::max(f.borderSx, 0) * f.dX;
        w.maxX = std::min(blockBox.maxX, area.maxX) + std::max(f.borderEx, 0) * f.dX;
        w.minY = -halfStrip;
        w.maxY = halfStrip;
        return;
    }
    if (st.round) {
        // The polar grid's reach: its outermost ring plus the cutter's half width.
        const Box3D& bounds = m_op.m_twister.bounds();
        const double reach = f.cutterNx * f.dX / 2.0;
        w.minX = bounds.minX - reach;
        w.maxX = bounds.maxX + reach;
        w.minY = bounds.minY - reach;
        w.maxY = bounds.maxY + reach;
        return;
    }
    double startX = std::max(f.borderSx, 0) * f.dX, startY = std::max(f.borderSy, 0) * f.dY;
    double endX = std::max(f.borderEx, 0) * f.dX, endY = std::max(f.borderEy, 0) * f.dY;
    if (st.parallelAngle) {
        const double cutterX = f.cutterNx * f.dX, cutterY = f.cutterNy * f.dY;
        startX = std::max(m_op.m_borderStartX, 0.0) + cutterX;
        startY = std::max(m_op.m_borderStartY, 0.0) + cutterY;
        endX = std::max(m_op.m_borderEndX, 0.0) + cutterX;
        endY = std::max(m_op.m_borderEndY, 0.0) + cutterY;
    }
    Box3D box = area;
    Box3D block = blockBox;
    // The area box comes in the tilted frame already; the block follows it there.
    if (st.tilt)
        m_op.m_tilt.rotateBoxXZ(block);
    if (!(st.bitmapOperation && st.parallelAngle)) {
        box.minX = std::max(area.minX, block.minX);
        box.minY = std::max(area.minY, block.minY);
        box.maxX = std::min(area.maxX, block.maxX);
        box.maxY = std::min(area.maxY, block.maxY);
    }
    if (st.tilt)
        w.maxZ = std::max(block.maxZ, area.maxZ);
    w.minX = box.minX - startX;
    w.minY = box.minY - startY;
    w.maxX = box.maxX + endX + f.dX;
    w.maxY = box.maxY + endY + f.dY;
    if (m_op.isInverseMilling()) {
        w.minX -= f.dX;
        w.minY -= f.dY;
        w.maxX += f.dX;
        w.maxY += f.dY;
    }
    if (st.parallelAngle) {
        const double growX = f.dX * st.parallelCos + f.dY * st.parallelSin;
        const double growY = f.dX * st.parallelSin + f.dY * st.parallelCos;
        w.minX -= growX;
        w.maxX += growX;
        w.minY -= growY;
        w.maxY += growY;
    }
}

bool OperationGridPipeline::acceptGridTriangle(int index, Facet& triangle, int& skipTo)
{
    OperationCalcState& st = m_state;
    skipTo = index;
    if (!st.flatGrid)
        return acceptRowTriangle(index, triangle);
    m_op.part()->geometrySettings().facet(std::size_t(index), triangle, true);
    if (st.tilt)
        m_op.m_tilt.rotateFacetNormal(triangle);
    if (st.skipBackFaces && triangle.normal.z < 0.0)
        return false;
    // Wholly under the lowest tool position it would only become floor.
    if (facetBox(triangle).maxZ < st.lowestToolZ)
        return false;
    // A tilted tool's grid lies in the tilted frame: the triangle turns about the pivot.
    if (st.tilt)
        m_op.m_tilt.rotateFacet(triangle);
    if (!st.window.overlapsXY(facetBox(triangle)))
        return false;
    if (st.parallelAngle) {
        const double c = st.parallelCos, s = st.parallelSin;
        const double mirrorY = m_op.part()->materialBlock().minY() + m_op.part()->materialBlock().maxY();
        for (Point3D* p : {&triangle.vertex0, &triangle.vertex1, &triangle.vertex2}) {
            if (m_op.isInverseMilling())
                p->y = mirrorY - p->y;
            const double x = p->x * c + p->y * s;
            p->y = -p->x * s + p->y * c;
            p->x = x;
        }
    }
    triangle.translate(st.frame.originX, st.frame.originY, 0.0);
    return true;
}


// Rotary rows turn the part by the row helper's rotation of the angle step (and its helix
// shift in X); round rows turn the XY plane about the centre so that the row's ray runs along
// +X. Each triangle's angle range is recorded in the first row; later rows skip the triangles
// outside the window or out of sight at the row's angle without fetching them.
bool OperationGridPipeline::acceptRowTriangle(int index, Facet& triangle)
{
    OperationCalcState& st = m_state;
    const std::size_t k = std::size_t(index);
    const GridFrame& f = st.frame;
    if (!st.firstRow && (!st.insideWindow[k] || !st.ranges.isVisible(k)))
        return false;
    m_op.rowFacet(k, triangle);
    const double centreX = st.round ? m_op.roundStrategyCentreX() : 0.0;
    const double centreY = st.round ? m_op.roundStrategyCentreY() : 0.0;
    // The strip across a row: a rotary part's window spans it already; a round row's window lies
    // in the machine's frame, and its strip (two columns wider) runs along the row's ray.
    double stripMinY = st.window.minY, stripMaxY = st.window.maxY;
    if (st.round) {
        stripMaxY = f.dY * (f.cutterNy + 2.5) / 2.0;
        stripMinY = -stripMaxY;
    }
    if (st.firstRow) {
        const Box3D box = facetBox(triangle);
        const bool inside = st.round ? st.window.overlapsXY(box) : box.maxX >= st.window.minX && box.minX <= st.window.maxX;
        st.insideWindow[k] = inside ? 1 : 0;
        if ((inside || st.helixStartPass) && !st.keepRanges) {
            Box3D band;
            band.minY = stripMinY;
            band.maxY = stripMaxY;
            if (st.round) {
                // About the centre's vertical: the angle of (dx, dy) is the angle about X of (y, z).
                Facet polar = triangle;
                for (Point3D* p : {&polar.vertex0, &polar.vertex1, &polar.vertex2}) {
                    const double dx = p->x - centreX, dy = p->y - centreY;
                    p->y = dy;
                    p->z = dx;
                }
                st.ranges.computeFacetRange(k, polar, band);
            } else {
                st.ranges.computeFacetRange(k, triangle, band);
            }
        }
        if (!inside)
            return false;
        st.anyTriangleInFirstRow = true;
        if (!st.ranges.isVisible(k))
            return false;
    }
    if (st.round) {
        const double a = st.rowAngle * DEG_TO_RAD;
        const double c = std::cos(a), s = std::sin(a);
        auto turn = [&](Point3D& p, double ox, double oy) {
            const double dx = p.x - ox, dy = p.y - oy;
            p.x = dx * c + dy * s;
            p.y = -dx * s + dy * c;
        };
        turn(triangle.normal, 0.0, 0.0);
        for (Point3D* p : {&triangle.vertex0, &triangle.vertex1, &triangle.vertex2})
            turn(*p, centreX, centreY);
    } else {
        st.rowHelper->transformNormal(triangle);
        st.rowHelper->transformFacet(triangle);
    }
    if (st.skipBackFaces && triangle.normal.z < 0.0)
        return false;
    const Box3D box = facetBox(triangle);
    if (box.maxZ < st.lowestToolZ || box.maxY < stripMinY || box.minY > stripMaxY)
        return false;
    const double rowX = st.round ? ringMargin() * f.dX - st.rowOffset : f.originX;
    triangle.translate(rowX, (f.cutterNy + (st.round ? 2 : 0)) / 2 * f.dY, 0.0);
    return true;
}

void OperationGridPipeline::sizeOperationGridForTriangles()
{
    const OperationCalcState& st = m_state;
    const MaterialBlock& block = m_op.part()->materialBlock();
    // Quarter cells let the drop-cutter settle its nodes nearer the exact height; a bottom-side
    // grid is turned over after the fill, which drops them.
    m_op.operationZGrid()->setKeepsQuarterCells(!m_op.isInverseMilling());
    // A tilted tool sees the levels slanted: the grid clamps each row at its own tilted height.
    m_op.operationZGrid()->initialise(st.frame.gridNx, st.frame.gridNy, st.lowestMachiningZ, st.lowestToolZ,
                                 m_op.isInverseMilling(), st.tilt, false, block.bottomZ(), block.topZ(), false, false,
                                 false);
}

void OperationGridPipeline::fillGridSettings()
{
    const OperationCalcState& st = m_state;
    m_op.updateGridSettings();
    ZGridSettings& z = m_op.mutableGridSettings();
    // Row grids are whole strips: no area margins.
    if (st.round)
        z.leadingRowMargin = z.leadingColumnMargin = z.trailingRowMargin = z.trailingColumnMargin = 0;
    // The inter grid is laid out node for node over the operation grid.
    z.interRowOffset = 0;
    z.interColumnOffset = 0;
    z.lowestLevel = st.lowestMachiningZ;
    // 0: the share of the cores the scheduler granted this calculation's thread
    z.threadCount = 0;
}

int OperationGridPipeline::prepareGrids(bool zGridOnly)
{
    OperationCalcState& st = m_state;
    setProgressShares(zGridOnly);
    st.insideWindow.clear();
    fillGridSettings();
    if (st.tilt)
        m_op.updateTiltTransform();
    m_op.fillColumnZArrays(st.frame.gridNx);
    computeMachiningWindow();
    m_op.setGridOrigin(st.frame.originX, st.frame.originY);
    return 0;
}

int OperationGridPipeline::fillAuxiliaryGrids(IProgress* progress, double factor)
{
    OperationCalcState& st = m_state;
    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    if (st.triangleGrid) {
        advanceProgress(int(((st.phase == 2 ? st.shares.bitmapGrid : 0) + st.shares.triangleGrid) * factor));
        sizeOperationGridForTriangles();
        const std::int64_t first = st.phase == 2 ? st.geometryFacets : 0;
        const std::int64_t count = st.phase == 1 ? st.geometryFacets
                                   : st.phase == 2 ? st.tabFacets
                                                   : st.geometryFacets + st.tabFacets;
        result = m_op.operationZGrid()->fill(progress, st.progressStart, st.progressTotal, true, false, false,
                                        OperationFacetSource(*this, first, count));
    }
    if (result == 0 && st.bitmapOperation && st.phase != 2) {
        advanceProgress(int(st.shares.bitmapGrid * factor));
        result = m_op.fillBitmapGrid(progress, factor);
    }
    st.times.triangleGrid += secondsSince(start);
    return result;
}

int OperationGridPipeline::fillInterGrid(IProgress* progress, double factor)
{
    OperationCalcState& st = m_state;
    const auto start = std::chrono::steady_clock::now();
    advanceProgress(int(st.shares.inter * factor));
    InterZGrid& inter = *m_op.interZGrid();
    const GridFrame& f = st.frame;
    // Tab-only phases raise the cells of the phase before them.
    if (st.phase != 2)
        inter.initialiseWithCutter(f.gridNx, f.gridNy, f.gridNx, f.gridNy, 0, 0, 0, 0, f.dX, f.dY, false,
                                   *m_op.cutterZGrid());
    double lo = DBL_MAX, hi = -DBL_MAX;
    const int result = inter.computeFromCad(progress, *m_op.operationZGrid(), lo, hi, st.progressStart, st.progressTotal);
    if (result == 0)
        rememberZRange(lo, hi);
    st.times.interGrid += secondsSince(start);
    return result;
}

void OperationGridPipeline::finishInterGrid(InterZGrid& inter)
{
    // The per-row and per-column limits the strategies and skip masks fill in.
    inter.sizeAreaExtents();
    // On a turned box the material ends at the block's outline, nearer the axis at some angles
    // than at others: one level per angle column.
    OperationCalcState& st = m_state;
    st.blockRadii.clear();
    if (st.rotary && m_op.part()->materialBlock().isBoxCylinder()) {
        st.blockRadii.resizeAndFill(inter.getNumColumns(), 0.0);
        fillBlockRadiusPerRow(m_op, st.blockRadii, m_op.roughingSkin(), m_op.cutterGridWidthY(true));
    }
}

int OperationGridPipeline::calculateGrids(IProgress* progress, bool zGridOnly)
{
    OperationCalcState& st = m_state;
    if (st.round) {
        if (const int r = m_op.prepareRoundGrids(zGridOnly))
            return r;
        int result = 0;
        if (st.supportTabs) {
            setPhase(1);
            result = fillRoundRows(progress, zGridOnly, 0.8);
            if (result == 0 && !zGridOnly)
                finishInterGrid(*m_op.interZGrid());
            if (result == 0) {
                setPhase(2);
                result = fillRoundRows(progress, zGridOnly, 0.2);
            }
        } else {
            result = fillRoundRows(progress, zGridOnly, 1.0);
            if (result == 0 && !zGridOnly)
                finishInterGrid(*m_op.interZGrid());
        }
        if (result != 0)
            return result;
        m_op.operationZGrid()->setDirty(false);
        if (zGridOnly)
            return 0;
        if (st.lowestZ == DBL_MAX || st.highestZ == -DBL_MAX)
            return 3;
        return finalStep(progress);
    }

    if (st.rotary) {
        m_op.prepareRotaryGrids(zGridOnly);
        int result = 0;
        if (st.supportTabs) {
            setPhase(1);
            result = m_op.fillRotaryGrids(progress, zGridOnly, 0.8);
            if (result == 0 && !zGridOnly)
                finishInterGrid(*m_op.interZGrid());
            if (result == 0) {
                setPhase(2);
                result = m_op.fillRotaryGrids(progress, zGridOnly, 0.2);
            }
        } else {
            result = m_op.fillRotaryGrids(progress, zGridOnly, 1.0);
            if (result == 0 && !zGridOnly)
                finishInterGrid(*m_op.interZGrid());
        }
        if (result != 0)
            return result;
        m_op.operationZGrid()->setDirty(false);
        return zGridOnly ? 0 : finalStep(progress);
    }

    if (progress)
        progress->setCaption(0);
    m_op.prepareGrids(zGridOnly);
    const bool gridDirty = m_op.operationZGrid()->isDirty();
    auto round = [&](double gridFactor, double interFactor) {
        int r = 0;
        if (gridDirty || st.supportTabs)
            r = m_op.fillAuxiliaryGrids(progress, gridFactor);
        if (r == 0 && !zGridOnly && interFactor > 0.0)
            r = m_op.fillInterGrid(progress, interFactor);
        return r;
    };
    int result = 0;
    if (st.supportTabs) {
        setPhase(1);
        result = round(0.4, 0.8);
        if (result == 0 && !zGridOnly)
            finishInterGrid(*m_op.interZGrid());
        if (result == 0) {
            setPhase(2);
            result = round(0.1, 0.2);
        }
        // The last round leaves the grid with both sets for the strategies.
        if (result == 0) {
            setPhase(0);
            result = round(0.5, 0.0);
        }
    } else {
        result = round(1.0, 1.0);
        if (result == 0 && !zGridOnly)
            finishInterGrid(*m_op.interZGrid());
    }
    if (result != 0 || zGridOnly)
        return result;
    return finalStep(progress);
}

int OperationGridPipeline::finalStep(IProgress* progress)
{
    OperationCalcState& st = m_state;
    m_op.finishGrids();
    // Skip masks, then the lowest level over the cells left to machine.
    if (const int r = buildGridSkipMasks(progress))
        return r;
    computeOperationBorderRamps(m_op, *m_op.interZGrid());
    if (st.tilt)
        recomputeTiltedZRange();
    m_op.m_gridBottomZ = m_op.interZGrid()->lowestLevel(st.lowestZ);
    m_op.m_gridTopZ = st.highestZ;
    toolpath::TypeRoot* root = m_op.toolpathRoot();
    if (!root)
        return 3;
    const auto start = std::chrono::steady_clock::now();
    if (const int supplied = handOverInputs(m_op, *root))
        return supplied;
    // The strategy object traces the inter grid into the toolpath tree and flattens it.
    const int result = root->calculate(progress);
    st.times.toolpath = secondsSince(start);
    return result;
}

void OperationGridPipeline::recomputeTiltedZRange()
{
    // The lowest and highest tips over the area, back in the machine's frame.
    OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    const InterZGrid& inter = *m_op.interZGrid();
    int nx = 0, ny = 0;
    m_op.getAreaGridSize(nx, ny);
    double lo = DBL_MAX, hi = -DBL_MAX;
    for (int i = 0; i < std::min(nx, inter.getNumRows()); ++i)
        for (int j = 0; j < std::min(ny, inter.getNumColumns()); ++j) {
            const double v = inter.get(i, j);
            if (v == NO_VALUE)
                continue;
            double x = i * f.dX - f.originX, z = v;
            m_op.m_tilt.rotateXZBack(x, z);
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
    if (lo <= hi) {
        st.lowestZ = lo;
        st.highestZ = hi + 1e-4;
    }
}

void OperationGridPipeline::lowerCellsOutsideBlock()
{
    const OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    OperationZGrid& grid = *m_op.operationZGrid();
    const Box3D block = m_op.part()->materialBlock().box();
    const double c = st.parallelCos, s = st.parallelSin;
    // a turned cell's reach along the machine's axes; the angle may be negative
    const double ac = std::fabs(c), as = std::fabs(s);
    const double halfX = st.parallelAngle ? f.dX / 2 * ac + f.dY / 2 * as : f.dX / 2;
    const double halfY = st.parallelAngle ? f.dX / 2 * as + f.dY / 2 * ac : f.dY / 2;
    const double low = st.lowestMachiningZ;
    for (int i = 0; i < grid.getNumRows(); ++i)
        for (int j = 0; j < grid.getNumColumns(); ++j) {
            if (grid.get(i, j) == low)
                continue;
            // The node in machine coordinates, turned back by the parallel angle.
            const double u = i * f.dX - f.originX, v = j * f.dY - f.originY;
            const double x = u * c - v * s, y = u * s + v * c;
            if (x < block.minX - halfX || x > block.maxX + halfX || y < block.minY - halfY || y > block.maxY + halfY)
                grid.set(i, j, low);
        }
}

// ---- rotary ----

int OperationGridPipeline::prepareRotaryGrids(bool zGridOnly)
{
    OperationCalcState& st = m_state;
    setProgressShares(zGridOnly);
    fillGridSettings();
    // The row helper: the rotation of every angle step and, in a helix, the X advance of one
    // turn spread over the steps.
    if (!st.rowHelper)
        st.rowHelper = std::make_unique<LayerStepTable>([this] { return m_op.angleStepsPerTurn(); });
    st.rowHelper->setup(st.frame.minA, st.frame.angleStep, st.helix, helixAdvancePerTurn(), m_op.directionSign() < 0);
    st.rowHelper->setOffsetsEnabled(true);
    return 0;
}

double OperationGridPipeline::helixAdvancePerTurn() const
{
    // the lines per toolpath distance of a parallel strategy
    return m_state.frame.dX * m_op.toolpathSubsampling() * m_op.m_linesPerDistance;
}

int OperationGridPipeline::fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor)
{
    OperationCalcState& st = m_state;
    advanceProgress(int((zGridOnly ? st.shares.grid : st.shares.inter) * factor));
    if (st.helix)
        return fillHelixPasses(progress, zGridOnly, st.progressStart, st.progressTotal);
    return fillRows(progress, zGridOnly, st.progressStart, st.progressTotal);
}

void OperationGridPipeline::prepareRowGrids(bool full)
{
    OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    const MaterialBlock& block = m_op.part()->materialBlock();
    const int rowColumns = f.cutterNy + (st.round ? 2 : 0);
    const double top = st.rotary ? std::max(block.topZ(), m_op.m_area.maxAbsR()) : block.topZ();
    m_op.rowZGrid()->initialise(f.gridNx, rowColumns, st.lowestMachiningZ, st.lowestToolZ, false, false, false,
                           block.bottomZ(), top, false, false, true);
    m_op.operationZGrid()->initialise(f.gridNx, f.gridNy, st.lowestMachiningZ, st.lowestToolZ, false, false, false,
                                 block.bottomZ(), top, false, false, true);
    if (full)
        m_op.interZGrid()->initialiseWithCutter(f.gridNx, f.gridNy, f.gridNx, f.gridNy, 0, 0, 0, 0, f.dX, f.dY, false,
                                           *m_op.cutterZGrid());
}

// One row per angle step: the row grid (a cutter-wide strip) is filled from the triangles turned
// to the row's angle, its middle column becomes the row's column of the operation grid, and the
// drop-cutter over the strip gives the row's column of the inter grid.
int OperationGridPipeline::fillRows(IProgress* progress, bool zGridOnly, int from, int to)
{
    OperationCalcState& st = m_state;
    st.frame = m_op.gridFrame();
    const GridFrame& f = st.frame;
    const std::size_t facets = std::size_t(st.geometryFacets + st.tabFacets);
    st.insideWindow.assign(facets, 0);
    if (!st.keepRanges || st.ranges.count() != facets)
        st.ranges.resize(facets);
    computeMachiningWindow();
    m_op.setGridOrigin(f.originX, f.originY);
    fillGridSettings();
    const bool full = !zGridOnly;
    if (st.phase != 2)
        prepareRowGrids(full);
    const int rows = st.round ? m_op.m_twister.count() : f.gridNy;
    if (rows <= 0)
        return 0;

    const std::int64_t first = st.phase == 2 ? st.geometryFacets : 0;
    const std::int64_t count = st.phase == 1 ? st.geometryFacets
                               : st.phase == 2 ? st.tabFacets
                                               : st.geometryFacets + st.tabFacets;
    const OperationFacetSource source(*this, first, count);
    OperationZGrid& rowGrid = *m_op.rowZGrid();
    InterZGrid& strip = *m_op.rowInterZGrid();
    const int middle = (f.cutterNy + (st.round ? 2 : 0)) / 2;
    const bool lowersRoundRowsOutsideBlock = m_op.lowersRoundRowsOutsideBlock();
    const bool blockBoundsRows = st.rotary && !st.tilt && m_op.part()->materialBlock().isBoxCylinder();
    // A row grid is a narrow strip: threads pay off only when many triangles cross it.
    const int rowThreads = std::clamp(int(count / 20000), 1, defaultThreadCount());
    rowGrid.setThreadCount(rowThreads);
    st.anyTriangleInFirstRow = false;
    m_op.setFirstRowFilled(false);
    const auto start = std::chrono::steady_clock::now();
    double stripSeconds = 0.0;
    for (int i = 0; i < rows; ++i) {
        st.row = i;
        st.firstRow = i == 0;
        if (st.round) {
            st.rowAngle = m_op.m_twister.direction(i) * RAD_TO_DEG;
            st.rowOffset = m_op.m_twister.cellRadius(0, i);
        } else {
            st.rowHelper->select(std::min(i, st.rowHelper->lastIndex()));
            st.rowAngle = f.minA + i * f.angleStep;
        }
        st.ranges.setCurrentAngle(st.rowAngle);
        const int p0 = from + int(std::int64_t(to - from) * i / rows);
        const int p1 = from + int(std::int64_t(to - from) * (i + 1) / rows);
        // Without a triangle in the window no later row can meet one.
        const bool noFacets = i > 0 && !st.anyTriangleInFirstRow;
        if (rowGrid.fill(progress, p0, p1, false, false, noFacets, source) != 0)
            return 1;
        if (i == 0)
            m_op.setFirstRowFilled(true);
        // A box turned about X holds no material beyond its outline at this angle, whatever the
        // model reaches; a tilted tool's rows lie in another frame and are left as they are.
        if (blockBoundsRows)
            clampToRotatedBlock(m_op, rowGrid, st.rowAngle, st.lowestMachiningZ, m_op.cutterGridWidthY(true));
        // Only a bitmap's relief ends at the block; a mesh goes on past it, and the cutter
        // dropped over the row must see it there or it cuts into the part beside the block.
        if (st.round && st.phase != 2 && (!st.supportTabs || st.phase == 1) && lowersRoundRowsOutsideBlock)
            lowerRowCellsOutsideBlock(i, rowGrid);
        // The bitmap operation lays its relief onto the row.
        if (const int r = m_op.fillBitmapGridRows(progress, i))
            return r;
        if (st.phase == 2)
            m_op.operationZGrid()->mergeColumnWhereModel(rowGrid, middle, i);
        else
            m_op.operationZGrid()->copyColumnWithMask(rowGrid, middle, i);
        if (!full)
            continue;
        const auto stripStart = std::chrono::steady_clock::now();
        if (const int r = dropCutterOverRow(rowGrid, middle))
            return r;
        if (st.phase == 2)
            m_op.interZGrid()->mergeColumnFromStrip(strip, i);
        else
            m_op.interZGrid()->copyColumnFromStrip(strip, i);
        stripSeconds += secondsSince(stripStart);
    }
    st.times.interGrid += stripSeconds;
    st.times.triangleGrid += secondsSince(start) - stripSeconds;
    return 0;
}

int OperationGridPipeline::dropCutterOverRow(const OperationZGrid& rowGrid, int middle)
{
    const GridFrame& f = m_state.frame;
    InterZGrid& strip = *m_op.rowInterZGrid();
    ZGridSettings& z = m_op.mutableGridSettings();
    z.interColumnOffset = middle;
    strip.initialiseWithCutter(rowGrid.getNumRows(), rowGrid.getNumColumns(), f.gridNx, 1, 0, 0, 0, 0, f.dX, f.dY,
                               false, *m_op.cutterZGrid());
    strip.setThreadCount(1);
    double lo = DBL_MAX, hi = -DBL_MAX;
    const int r = strip.computeFromCad(nullptr, rowGrid, lo, hi, 0, 0);
    z.interColumnOffset = 0;
    if (r == 0)
        rememberZRange(lo, hi);
    return r;
}

namespace {

// Puts the operation back as it was before the helix passes, on every way out of them: the
// pass markers, the grids swapped in for a pass, the area's X range and the borders.
class HelixPassGuard {
public:
    HelixPassGuard(OperationCalcState& state, OperationArea& area, std::function<void(bool)> restoreBorders,
                   std::function<void(HelixGrids&)> swapGrids)
        : m_state(state), m_area(area), m_minX(area.box().minX), m_maxX(area.box().maxX),
          m_restoreBorders(std::move(restoreBorders)), m_swapGrids(std::move(swapGrids))
    {
        m_state.helixPassesRunning = true;
        // The extra passes cover one turn each without the helix's X advance.
        if (m_state.rowHelper)
            m_state.rowHelper->setOffsetsEnabled(false);
    }
    ~HelixPassGuard() { restore(); }
    HelixPassGuard(const HelixPassGuard&) = delete;
    HelixPassGuard& operator=(const HelixPassGuard&) = delete;

    // Swaps the pass's grids in; the operation's own come back with swapBack or restore.
    void useGrids(HelixGrids& grids)
    {
        swapBack();
        m_swapGrids(grids);
        m_swapped = &grids;
    }
    void swapBack()
    {
        if (m_swapped) {
            m_swapGrids(*m_swapped);
            m_swapped = nullptr;
        }
    }
    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        swapBack();
        m_area.setMinX(m_minX);
        m_area.setMaxX(m_maxX);
        m_restoreBorders(true);
        if (m_state.rowHelper)
            m_state.rowHelper->setOffsetsEnabled(true);
        m_state.helixStartPass = false;
        m_state.helixLaterPass = false;
        m_state.helixPassesRunning = false;
    }

private:
    OperationCalcState& m_state;
    OperationArea& m_area;
    double m_minX;
    double m_maxX;
    std::function<void(bool)> m_restoreBorders;
    std::function<void(HelixGrids&)> m_swapGrids;
    HelixGrids* m_swapped = nullptr;
    bool m_restored = false;
};

} // namespace

int OperationGridPipeline::fillHelixPasses(IProgress* progress, bool zGridOnly, int from, int to)
{
    OperationCalcState& st = m_state;
    const int method = m_op.m_borderMethod;
    const double sX = m_op.m_borderStartX, sY = m_op.m_borderStartY, eX = m_op.m_borderEndX, eY = m_op.m_borderEndY;
    const double areaMinX = m_op.m_area.box().minX, areaMaxX = m_op.m_area.box().maxX;
    const double width = areaMaxX - areaMinX;
    ZGridSettings* settings = &m_op.mutableGridSettings();
    for (HelixGrids* grids : {&st.helixStart, &st.helixEnd}) {
        if (!grids->grid)
            grids->grid = std::make_unique<OperationZGrid>(settings, false);
        if (!grids->inter)
            grids->inter = std::make_unique<InterZGrid>(settings, false);
    }
    HelixPassGuard guard(
        st, m_op.m_area, [=, this](bool quiet) { m_op.setBorders(method, sX, sY, eX, eY, quiet); },
        [this](HelixGrids& grids) { m_op.swapCalculationGrids(grids.grid, grids.inter); });

    const double f = helixAdvancePerTurn();
    const double g = f / 2.0;
    const double strip = std::max(g - sX, 0.0) + 0.001;
    const double cutterX = m_op.cutterDiameterX();
    const double q = (sX + eX + strip + cutterX) / (sX + eX + width + cutterX);
    const int w = int(std::ceil((to - from) * std::min(std::sqrt(std::max(q, 0.0)) / 2.0, 0.25)));

    // Start pass: a strip at the start of the area.
    m_op.setBorders(3, sX - g, 0.0, 0.0, 0.0, true);
    m_op.m_area.setMaxX(areaMinX + strip);
    guard.useGrids(st.helixStart);
    st.helixStartPass = true;
    st.keepRanges = false;
    int result = fillRows(progress, zGridOnly, from, from + w);
    if (result == 0 && !zGridOnly)
        finishInterGrid(*m_op.interZGrid());
    notePassFrame(st.helixStart);
    guard.swapBack();

    // End pass: a strip at the end of the area, keeping the start pass's triangle ranges.
    if (result == 0) {
        m_op.m_area.setMinX(areaMaxX - (std::max(-eX, 0.0) + 0.001));
        m_op.m_area.setMaxX(areaMaxX);
        m_op.setBorders(3, f - std::fmod(g + width + eX, f), 0.0, eX, 0.0, true);
        guard.useGrids(st.helixEnd);
        st.helixStartPass = false;
        st.helixLaterPass = true;
        st.keepRanges = true;
        result = fillRows(progress, zGridOnly, from + w, from + 2 * w);
        if (result == 0 && !zGridOnly) {
            InterZGrid& inter = *m_op.interZGrid();
            // The end pass's first angle row continues from its last one.
            if (inter.getNumColumns() > 1)
                inter.copyColumn(inter, inter.getNumColumns() - 1, 0);
            finishInterGrid(inter);
        }
        notePassFrame(st.helixEnd);
    }
    guard.restore();
    if (result != 0)
        return result;
    // The main rows keep the start pass's triangle ranges; the markers go however they end.
    struct MainPassMarkers {
        OperationCalcState& st;
        ~MainPassMarkers() { st.helixLaterPass = st.keepRanges = false; }
    } markers{st};
    st.helixLaterPass = true;
    st.keepRanges = true;
    return fillRows(progress, zGridOnly, from + 2 * w, to);
}

void OperationGridPipeline::notePassFrame(HelixGrids& pass) const
{
    // The strategies read the rings from the pass grids at the X of their nodes.
    pass.originX = m_state.frame.originX;
    pass.areaMinX = m_op.m_area.box().minX;
    pass.areaMaxX = m_op.m_area.box().maxX;
}

int OperationGridPipeline::ringMargin() const
{
    // The polar grid's rows reach half a cutter inside the first ring and beyond the last.
    int ix = 0, iy = 0;
    m_op.getGridCentreIndex(ix, iy);
    return m_state.round ? ix : 0;
}

// ---- round ----

int OperationGridPipeline::prepareRoundGrids(bool zGridOnly)
{
    OperationCalcState& st = m_state;
    setProgressShares(zGridOnly);
    if (!m_op.setupTwister(true) || m_op.m_twister.count() == 0)
        return 3;
    m_op.updateBorderAlignment();
    st.frame = m_op.gridFrame();
    fillGridSettings();
    computeMachiningWindow();
    return 0;
}

int OperationGridPipeline::fillRoundRows(IProgress* progress, bool zGridOnly, double factor)
{
    OperationCalcState& st = m_state;
    advanceProgress(int((zGridOnly ? st.shares.grid : st.shares.inter) * factor));
    return fillRows(progress, zGridOnly, st.progressStart, st.progressTotal);
}

void OperationGridPipeline::lowerRowCellsOutsideBlock(int row, OperationZGrid& rowGrid)
{
    const OperationCalcState& st = m_state;
    const GridFrame& f = st.frame;
    const Box3D block = m_op.part()->materialBlock().box();
    const double low = st.lowestMachiningZ;
    const int rows = rowGrid.getNumRows();
    const int columns = rowGrid.getNumColumns();
    const int middle = columns / 2;
    // A cell reaches half a ring spacing along the row's ray and half a column across it: its
    // reach along the machine's axes follows the ray's direction.
    const double a = m_op.m_twister.direction(row);
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const double halfX = c * f.dX / 2 + s * f.dY / 2;
    const double halfY = s * f.dX / 2 + c * f.dY / 2;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if (rowGrid.get(i, j) == low)
                continue;
            const Point2D p = m_op.m_twister.cellPosition(i - ringMargin(), row, 0.0, (j - middle) * f.dY);
            if (p.x < block.minX - halfX || p.x > block.maxX + halfX || p.y < block.minY - halfY
                || p.y > block.maxY + halfY)
                rowGrid.set(i, j, low);
        }
}

} // namespace kelvora
