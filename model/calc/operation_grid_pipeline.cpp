// The 3D operation's grid pipelines: the driver of the phases (the rectangular grid here, the
// row-by-row rotary and polar grids in operation_grid_rows.cpp, the skip masks in
// operation_grid_masks.cpp), the support-tab phases, the start flags, the machining window, the
// flat grid's triangle supply, the progress shares and the final step that hands the strategy its
// inputs. The Z-grid classes do the filling and the drop-cutter; the strategy object builds the
// toolpath.

#include "model/calc/operation_grid_pipeline.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "foundation/math/angles.h"
#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "model/calc/operation_grid_inputs.h"
#include "model/calc/operation_grid_support.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_border_ramps.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/calc/rotated_block_limits.h"
#include "model/operation/strategy_factory.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kelvora {

void OperationGridPipeline::beginRun()
{
    OperationCalcState& st = m_state;
    st.phase = 0;
    st.lowestZ = DBL_MAX;
    st.highestZ = -DBL_MAX;
    st.highestZFound = -DBL_MAX;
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

int OperationGridPipeline::handOverInputs(toolpath::TypeRoot& root) const
{
    return supplyStrategyInputs(root, gridInputsFromOperation(m_op, m_state));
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
    if (m_op.area().isFreeform())
        for (const Polyline& polygon : m_op.area().polygons())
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
    const double a = m_op.squareStrategyParallelAngle() * DEG_TO_RAD;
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
        // The area box comes in a tilted tool's frame already; the block follows it there.
        Box3D block = blockBox;
        if (st.tilt) {
            m_state.tiltRecord.transform.rotateBoxXZ(block);
            w.maxZ = std::max(block.maxZ, area.maxZ);
        }
        w.minX = std::max(block.minX, area.minX) - std::max(f.borderSx, 0) * f.dX;
        w.maxX = std::min(block.maxX, area.maxX) + std::max(f.borderEx, 0) * f.dX;
        w.minY = -halfStrip;
        w.maxY = halfStrip;
        return;
    }
    if (st.round) {
        // The polar grid's reach: its outermost ring plus the cutter's half width.
        const Box3D& bounds = m_state.twister.bounds();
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
        startX = std::max(m_op.borderStartX(), 0.0) + cutterX;
        startY = std::max(m_op.borderStartY(), 0.0) + cutterY;
        endX = std::max(m_op.borderEndX(), 0.0) + cutterX;
        endY = std::max(m_op.borderEndY(), 0.0) + cutterY;
    }
    Box3D box = area;
    Box3D block = blockBox;
    // The area box comes in the tilted frame already; the block follows it there.
    if (st.tilt)
        m_state.tiltRecord.transform.rotateBoxXZ(block);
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
        m_state.tiltRecord.transform.rotateFacetNormal(triangle);
    if (st.skipBackFaces && triangle.facesDown())
        return false;
    // Wholly under the lowest tool position it would only become floor.
    if (facetBox(triangle).maxZ < st.lowestToolZ)
        return false;
    // A tilted tool's grid lies in the tilted frame: the triangle turns about the pivot.
    if (st.tilt)
        m_state.tiltRecord.transform.rotateFacet(triangle);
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

void OperationGridPipeline::sizeOperationGridForTriangles()
{
    const OperationCalcState& st = m_state;
    const MaterialBlock& block = m_op.part()->materialBlock();
    // Quarter cells let the drop-cutter settle its nodes nearer the exact height; a bottom-side
    // grid is turned over after the fill, which drops them.
    m_op.operationZGrid()->setKeepsQuarterCells(!m_op.isInverseMilling());
    // A tilted tool sees the levels slanted: the grid clamps each row at its own tilted height.
    m_op.operationZGrid()->initialise({.rows = st.frame.gridNx,
                                       .columns = st.frame.gridNy,
                                       .floorValue = st.lowestMachiningZ,
                                       .bottomLimit = st.lowestToolZ,
                                       .invertZ = m_op.isInverseMilling(),
                                       .perRowLimits = st.tilt,
                                       .blockBottomZ = block.bottomZ(),
                                       .blockTopZ = block.topZ()});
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
        const std::int64_t count = st.phase == 1   ? st.geometryFacets
                                   : st.phase == 2 ? st.tabFacets
                                                   : st.geometryFacets + st.tabFacets;
        result = gridResultCode(m_op.operationZGrid()->fill(progress, st.progressStart, st.progressTotal, true, false,
                                                            false, OperationFacetSource(*this, first, count)));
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
        inter.initialiseWithCutter({.cadRows = f.gridNx,
                                    .cadColumns = f.gridNy,
                                    .rows = f.gridNx,
                                    .columns = f.gridNy,
                                    .stepX = f.dX,
                                    .stepY = f.dY},
                                   *m_op.cutterZGrid());
    double lo = DBL_MAX, hi = -DBL_MAX;
    const GridResult result =
        inter.computeFromCad(progress, *m_op.operationZGrid(), lo, hi, st.progressStart, st.progressTotal);
    if (result == GridResult::Done)
        rememberZRange(lo, hi);
    st.times.interGrid += secondsSince(start);
    return gridResultCode(result);
}

void OperationGridPipeline::finishInterGrid(InterZGrid& inter)
{
    // The per-row and per-column limits the strategies and skip masks fill in.
    inter.sizeAreaExtents();
    OperationCalcState& st = m_state;
    // A turned grid's lines start and end where they meet the area: its extents and the
    // offsets of its outermost nodes to the edges.
    if (st.parallelAngle)
        m_op.updateRotatedGridEdges();
    // On a turned box the material ends at the block's outline, nearer the axis at some angles
    // than at others: one level per angle column.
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
    // The free moves stand their height above the highest tip, which a skin may lift above
    // the block: the strategies read that height from the operation.
    m_op.setHighestZFound(st.highestZ);
    toolpath::TypeRoot* root = m_op.toolpathRoot();
    if (!root)
        return 3;
    const auto start = std::chrono::steady_clock::now();
    if (const int supplied = handOverInputs(*root))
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
            m_state.tiltRecord.transform.rotateXZBack(x, z);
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

} // namespace kelvora
