// The intermediate grid's skip masks, built once its heights are complete: the cells a toolpath
// leaves out because they lie outside a freeform area (grown or shrunk by the borders) or only
// touch the ambient level. Mask 0 serves the strategy and a crosswise strategy's first pass,
// mask 1 its second pass (the waterline and contour strategies' area alone), mask 2 the contour
// strategy.

#include "foundation/core/progress.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "grid/twister.h"
#include "model/calc/operation_grid_inputs.h"
#include "model/calc/operation_grid_pipeline.h"
#include "model/calc/tilted_grid_area.h"
#include "model/calc/tilted_level_range.h"
#include "model/operation/operation.h"
#include "model/operation/operation_skip_mask.h"

#include <algorithm>

namespace kelvora {

namespace {

// Flat at its centre: the ambient blocks of "Hor. + Ver. skipping" may then cover model cells.
bool isFlatAtCentre(const CutterZGrid& cutter)
{
    const int rows = cutter.getNumRows(), columns = cutter.getNumColumns();
    if (rows < 1 || columns < 1 || (rows == 1 && columns == 1))
        return false;
    const int cr = rows / 2, cc = columns / 2;
    const double centre = cutter.get(cr, cc);
    return (columns < 2 || cutter.get(cr, cc - 1) == centre) && (rows < 2 || cutter.get(cr - 1, cc) == centre);
}

// The heights a tilted tool's cuts take: the strategies' layers run from the area's top (and the
// skin) down to the lowest world level through a tip over the area, slanted row by row, and a tip
// under the lowest is cut there.
TiltedGridHeights tiltedCutHeights(const Operation& operation, const OperationCalcState& st, const InterZGrid& inter)
{
    TiltedGridHeights heights{&inter};
    AreaNodeRange r;
    if (!areaNodeRange(operation, st, inter, r))
        return heights;
    const GridFrame& f = st.frame;
    const WorldLevelRange levels =
        tiltedWorldLevelRange(inter, r, st.tiltRecord.transform, {f.dX, f.dY, f.originX, f.originY});
    if (!levels.isEmpty()) {
        heights.bottomLevel = levels.low;
        heights.upperLevel =
            operation.useRoughingLayers() ? operation.effectiveAreaTop() + operation.roughingSkin() : levels.low;
        heights.rise = st.tiltRecord.transform.cutterRise(false);
    }
    return heights;
}

} // namespace

int OperationGridPipeline::buildGridSkipMasks(IProgress* progress)
{
    OperationCalcState& st = m_state;
    advanceProgress(st.shares.freeform);
    InterZGrid& inter = *m_op.interZGrid();
    const OperationZGrid& cad = *m_op.operationZGrid();
    if (!m_op.cutterZGrid() || cad.getNumRows() < 1 || cad.getNumColumns() < 1) {
        for (int i = 0; i < 3; ++i)
            inter.skipMask(i).reset();
        return 0;
    }
    const GridFrame& f = st.frame;
    SkipMaskGridValues grid;
    grid.gridDistanceX = f.dX;
    grid.gridDistanceY = f.dY;
    // The area polygons lie in machine coordinates; node (i, j) at (i dX, j dY) less the origin.
    grid.areaX = f.originX;
    grid.areaY = f.originY;
    grid.level = st.lowestMachiningZ;
    grid.floorHeight = m_op.floorHeight();
    // A tilted tool sees the levels slanted: each X index has its own, in the tool's frame.
    // Its grid X lies in the tool's frame too: a freeform area's test point turns back to the
    // world over every height the cuts there take, and stays only where all of them land inside.
    if (st.tilt) {
        grid.levelTable = &m_state.columnLowestZ;
        grid.floorTable = &m_state.columnLowestZWithSkin;
        grid.gridToArea = tiltedGridToWorld(tiltedCutHeights(m_op, st, inter), st.tiltRecord.transform,
                                            {f.dX, f.dY, f.originX, f.originY});
    }
    grid.flatCutter = isFlatAtCentre(*m_op.cutterZGrid());
    grid.sampleStep = std::max(m_op.cellsPerStepsize(), 1);
    grid.lineStep = std::max(m_op.linesPerToolpathDistance(), 1);
    m_op.defaultBorderValues(grid.cutterReachX, grid.cutterReachY);

    // The polar grid's rows reach half a cutter inside the first ring: the masks cover the rings
    // alone, ring r over row r + m of the operation grid.
    const DoubleArray2D* heights = &cad;
    if (st.round) {
        const int m = ringMargin();
        const int rings = std::min(m_state.twister.ringCount(), cad.getNumRows() - m);
        if (rings < 1)
            return 0;
        st.ringHeights.resizeAndFill(rings, cad.getNumColumns(), 0.0);
        for (int r = 0; r < rings; ++r)
            for (int a = 0; a < cad.getNumColumns(); ++a)
                st.ringHeights.set(r, a, cad.get(r + m, a));
        heights = &st.ringHeights;
        grid.cadOffsetX = m;
        grid.round = &m_state.roundRanges;
        // The polar cells lie in machine coordinates, ring r relative to the first ring.
        const Twister* twister = &m_state.twister;
        grid.roundCellPosition = [twister](int ring, int angle) { return twister->cellPosition(ring, angle); };
        grid.roundTangentialDistance = [twister](int ring, int angle) {
            return twister->tangentialDistance(ring, angle);
        };
    }

    SkipMaskSettings settings = skipMaskSettings(m_op, false, grid);
    // A rotary part's unrolled rows follow the area by their own layout; the polar rings test
    // each cell's own position against the area.
    if (st.rotary)
        settings.areaInside = nullptr;
    SkipMaskFinish finish;
    if (m_op.storedStrategy() == CrosswiseXY) {
        // The first pass runs along X when X comes first (the passes' own strategy bytes).
        const int first = m_op.crosswiseFirstXThenY() ? ParallelX : ParallelY;
        const int second = m_op.crosswiseFirstXThenY() ? ParallelY : ParallelX;
        settings.directionKind = skipMaskDirectionKind(first);
        finish.crosswiseKind = skipMaskDirectionKind(second);
    }
    SkipMaskSettings contour;
    if (m_op.storedStrategy() == ContourOnly) {
        contour = skipMaskSettings(m_op, true, grid);
        contour.areaInside = nullptr;
        finish.contour = &contour;
        finish.contourIgnoreEnclosed = m_op.contourOnlyIgnoreEnclosed();
        finish.floorHeight = grid.floorHeight;
    }
    // Flat runs at the floor that start at the grid's edge outside the area: only a freeform
    // area says where its outside lies; without one every run would count as outside and the
    // floor along the edges would go unmachined.
    // The runs look for the exact level the grid's floor cells hold: the plain level, as a
    // roughing skin lifts the cutter, not the floor cells.
    // A tilted square grid's floor slants with the tool: each X index holds its own, as the
    // grid's floor cells do (the polar rows lie level).
    if (settings.areaInside && st.tilt && !st.round) {
        const DoubleArray* floors = grid.levelTable;
        finish.depthRule = [floors](GridSkipMask& mask) { mask.markEdgeRuns(*floors); };
    } else if (settings.areaInside) {
        const double level = grid.level;
        finish.depthRule = [level](GridSkipMask& mask) { mask.markEdgeRuns(level); };
    }
    if (inter.buildSkipMasks(settings, *heights, cad, finish, progress, st.progressStart, st.progressTotal)
        != GridResult::Done)
        return 1;
    // Waterline and contour paths follow the model wherever its cells lead, ambient or not
    // (the contour's run along the floor from the grid's edge): only the area ends them, so
    // they get the area alone in the mask the crosswise pass leaves free.
    if (m_op.isWaterlineOrContourStrategy()) {
        GridSkipMask& area = inter.skipMask(1);
        area.reset();
        if (settings.areaInside) {
            SkipMaskSettings areaOnly = settings;
            areaOnly.mode = SkipAmbientMode::None;
            area.setup(areaOnly, *heights, cad);
            area.buildFreeform(nullptr, 0, 0);
        }
    }
    inter.clearHolderWhereSkipped();
    if (progress && !progress->setPercentage(st.progressTotal))
        return 1;
    return 0;
}

} // namespace kelvora
