// The grid pipelines that fill row by row: rotary parts through a cutter-wide row grid turned
// to each angle step (with the helix passes of a continuous rotation), and the polar grid of the
// round strategies, one ray per row; with the row triangle supply both share.

#include "model/calc/operation_grid_pipeline.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "foundation/math/angles.h"
#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "foundation/platform/row_parallel.h"
#include "model/calc/operation_grid_support.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/calc/rotated_block_limits.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

namespace kelvora {

// Rotary rows turn the part by the row helper's rotation of the angle step (and its helix
// shift in X); round rows turn the XY plane about the centre so that the row's ray runs along
// +X. Each triangle's angle range is recorded in the first row; later rows skip the triangles
// outside the window or out of sight at the row's angle without fetching them.
bool OperationGridPipeline::acceptRowTriangle(int index, Facet& triangle)
{
    OperationCalcState& st = m_state;
    const std::size_t k = std::size_t(index);
    const GridFrame& f = st.frame;
    if (!st.firstRow && st.pixelBlocks) {
        if (k < st.blockSkipEnd)
            return false;
        std::uint64_t skip = 0;
        if (k % 2 == 0 && !st.ranges.canSkip(k, skip, true)) {
            st.blockSkipEnd = k + 1 + skip;
            st.trianglesPassedByBlocks += 1 + skip;
            return false;
        }
    }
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
        // Under a tilted tool a triangle's X in the window depends on the row's angle: each row
        // tests it after the tilt.
        const bool inside = st.round  ? st.window.overlapsXY(box)
                            : st.tilt ? true
                                      : box.maxX >= st.window.minX && box.minX <= st.window.maxX;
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
        if (st.tilt)
            m_state.tiltRecord.transform.rotateFacetNormal(triangle);
    }
    if (st.skipBackFaces && triangle.facesDown())
        return false;
    const Box3D box = facetBox(triangle);
    if (box.maxZ < st.lowestToolZ || box.maxY < stripMinY || box.minY > stripMaxY)
        return false;
    // A tilted tool's rows lie in its frame, as the flat grid does: the turned part leans with
    // the rotation axis about the tilt's pivot.
    if (st.tilt && !st.round) {
        m_state.tiltRecord.transform.rotateFacet(triangle);
        const Box3D tilted = facetBox(triangle);
        if (tilted.maxX < st.window.minX || tilted.minX > st.window.maxX)
            return false;
    }
    const double rowX = st.round ? ringMargin() * f.dX - st.rowOffset : f.originX;
    triangle.translate(rowX, (f.cutterNy + (st.round ? 2 : 0)) / 2 * f.dY, 0.0);
    return true;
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
    if (st.tilt)
        m_op.updateTiltTransform();
    return 0;
}

double OperationGridPipeline::helixAdvancePerTurn() const
{
    // the lines per toolpath distance of a parallel strategy
    return m_state.frame.dX * m_op.toolpathSubsampling() * m_op.linesPerDistance();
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
    const double top = st.rotary ? std::max(block.topZ(), m_op.area().maxAbsR()) : block.topZ();
    // A tilted tool sees the radii slanted: the row grid clamps each X row at its tilted height.
    OperationGridSetup setup{.rows = f.gridNx,
                             .columns = rowColumns,
                             .floorValue = st.lowestMachiningZ,
                             .bottomLimit = st.lowestToolZ,
                             .perRowLimits = st.rotary && st.tilt,
                             .blockBottomZ = block.bottomZ(),
                             .blockTopZ = top,
                             .noRotaryUnwrap = true};
    m_op.rowZGrid()->initialise(setup);
    setup.columns = f.gridNy;
    setup.perRowLimits = false;
    m_op.operationZGrid()->initialise(setup);
    if (full)
        m_op.interZGrid()->initialiseWithCutter({.cadRows = f.gridNx,
                                                 .cadColumns = f.gridNy,
                                                 .rows = f.gridNx,
                                                 .columns = f.gridNy,
                                                 .stepX = f.dX,
                                                 .stepY = f.dY},
                                                *m_op.cutterZGrid());
}

void OperationGridPipeline::placeRowFrame()
{
    m_state.frame = m_op.gridFrame();
    computeMachiningWindow();
    m_op.setGridOrigin(m_state.frame.originX, m_state.frame.originY);
    fillGridSettings();
}

// One row per angle step: the row grid (a cutter-wide strip) is filled from the triangles turned
// to the row's angle, its middle column becomes the row's column of the operation grid, and the
// drop-cutter over the strip gives the row's column of the inter grid.
int OperationGridPipeline::fillRows(IProgress* progress, bool zGridOnly, int from, int to)
{
    OperationCalcState& st = m_state;
    placeRowFrame();
    const GridFrame& f = st.frame;
    const std::size_t facets = std::size_t(st.geometryFacets + st.tabFacets);
    st.insideWindow.assign(facets, 0);
    if (!st.keepRanges || st.ranges.count() != facets)
        st.ranges.resize(facets);
    // A picture's pixels are grouped into blocks along its rows (set from the first row's
    // ranges), so that one test passes over a block that no pixel of it can reach.
    std::uint64_t pixelColumns = 0, pixelRows = 0;
    st.pixelBlocks =
        st.round && m_op.rowTrianglesArePixels(pixelColumns, pixelRows) && 2 * pixelColumns * pixelRows == facets;
    st.ranges.setupBlocks(st.pixelBlocks ? pixelColumns : 0, st.pixelBlocks ? pixelRows : 0);
    st.pixelBlocks = st.pixelBlocks && st.ranges.blocksActive();
    st.trianglesPassedByBlocks = 0;
    const bool full = !zGridOnly;
    if (st.phase != 2)
        prepareRowGrids(full);
    const int rows = st.round ? m_state.twister.count() : f.gridNy;
    if (rows <= 0)
        return 0;

    const std::int64_t first = st.phase == 2 ? st.geometryFacets : 0;
    const std::int64_t count = st.phase == 1   ? st.geometryFacets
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
    const auto start = std::chrono::steady_clock::now();
    double stripSeconds = 0.0;
    for (int i = 0; i < rows; ++i) {
        st.row = i;
        st.firstRow = i == 0;
        if (st.round) {
            st.rowAngle = m_state.twister.direction(i) * RAD_TO_DEG;
            st.rowOffset = m_state.twister.cellRadius(0, i);
        } else {
            st.rowHelper->select(std::min(i, st.rowHelper->lastIndex()));
            st.rowAngle = f.minA + i * f.angleStep;
        }
        st.ranges.setCurrentAngle(st.rowAngle);
        const int p0 = from + int(std::int64_t(to - from) * i / rows);
        const int p1 = from + int(std::int64_t(to - from) * (i + 1) / rows);
        // Without a triangle in the window no later row can meet one.
        const bool noFacets = i > 0 && !st.anyTriangleInFirstRow;
        st.blockSkipEnd = 0;
        if (rowGrid.fill(progress, p0, p1, false, false, noFacets, source) != GridResult::Done)
            return 1;
        if (i == 0 && st.pixelBlocks)
            st.ranges.buildBlocks();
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
    strip.initialiseWithCutter({.cadRows = rowGrid.getNumRows(),
                                .cadColumns = rowGrid.getNumColumns(),
                                .rows = f.gridNx,
                                .columns = 1,
                                .stepX = f.dX,
                                .stepY = f.dY},
                               *m_op.cutterZGrid());
    strip.setThreadCount(1);
    double lo = DBL_MAX, hi = -DBL_MAX;
    const GridResult r = strip.computeFromCad(nullptr, rowGrid, lo, hi, 0, 0);
    z.interColumnOffset = 0;
    if (r == GridResult::Done)
        rememberZRange(lo, hi);
    return gridResultCode(r);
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
    const int method = m_op.borderMethod();
    const double sX = m_op.borderStartX(), sY = m_op.borderStartY(), eX = m_op.borderEndX(), eY = m_op.borderEndY();
    const double areaMinX = m_op.area().box().minX, areaMaxX = m_op.area().box().maxX;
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
    pass.areaMinX = m_op.area().box().minX;
    pass.areaMaxX = m_op.area().box().maxX;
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
    if (!m_op.setupTwister(true) || m_state.twister.count() == 0)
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
    const double a = m_state.twister.direction(row);
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const double halfX = c * f.dX / 2 + s * f.dY / 2;
    const double halfY = s * f.dX / 2 + c * f.dY / 2;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if (rowGrid.get(i, j) == low)
                continue;
            const Point2D p = m_state.twister.cellPosition(i - ringMargin(), row, 0.0, (j - middle) * f.dY);
            if (p.x < block.minX - halfX || p.x > block.maxX + halfX || p.y < block.minY - halfY
                || p.y > block.maxY + halfY)
                rowGrid.set(i, j, low);
        }
}

} // namespace kelvora
