// The intermediate grid's skip masks, built once its heights are complete: the cells a toolpath
// leaves out because they lie outside a freeform area (grown or shrunk by the borders) or only
// touch the ambient level. Mask 0 serves the strategy and a crosswise strategy's first pass,
// mask 1 its second pass, mask 2 the contour strategy.

#include "foundation/core/progress.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "model/operation.h"
#include "model/operation_calculation.h"
#include "model/operation_skip_mask.h"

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

} // namespace

int Operation::buildGridSkipMasks(IProgress* progress)
{
    OperationCalcState& st = calcState();
    advanceProgress(st.shares.freeform);
    InterZGrid& inter = *interZGrid();
    const OperationZGrid& cad = *operationZGrid();
    // A tilted tool's grid lies in its own frame, row by row at other levels: its masks stay
    // empty and its strategies machine every cell.
    if (st.tilt || !cutterZGrid() || cad.getNumRows() < 1 || cad.getNumColumns() < 1) {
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
    grid.floorHeight = floorHeight();
    grid.flatCutter = isFlatAtCentre(*cutterZGrid());
    grid.sampleStep = std::max(cellsPerStepsize(), 1);
    grid.lineStep = std::max(linesPerToolpathDistance(), 1);
    defaultBorderValues(grid.cutterReachX, grid.cutterReachY);

    // The polar grid's rows reach half a cutter inside the first ring: the masks cover the rings
    // alone, ring r over row r + m of the operation grid.
    const DoubleArray2D* heights = &cad;
    if (st.round) {
        const int m = ringMargin();
        const int rings = std::min(m_twister.ringCount(), cad.getNumRows() - m);
        if (rings < 1)
            return 0;
        st.ringHeights.resizeAndFill(rings, cad.getNumColumns(), 0.0);
        for (int r = 0; r < rings; ++r)
            for (int a = 0; a < cad.getNumColumns(); ++a)
                st.ringHeights.set(r, a, cad.get(r + m, a));
        heights = &st.ringHeights;
        grid.cadOffsetX = m;
        grid.round = &m_roundRanges;
    }

    SkipMaskSettings settings = skipMaskSettings(*this, false, grid);
    // The polar rings and a rotary part's unrolled rows follow the area by their own layout.
    if (st.round || st.rotary)
        settings.areaInside = nullptr;
    SkipMaskFinish finish;
    if (m_strategy == CrosswiseXY) {
        // The first pass runs along X when X comes first (the passes' own strategy bytes).
        const int first = crosswiseFirstXThenY() ? ParallelX : ParallelY;
        const int second = crosswiseFirstXThenY() ? ParallelY : ParallelX;
        settings.directionKind = skipMaskDirectionKind(first);
        finish.crosswiseKind = skipMaskDirectionKind(second);
    }
    SkipMaskSettings contour;
    if (m_strategy == ContourOnly) {
        contour = skipMaskSettings(*this, true, grid);
        contour.areaInside = nullptr;
        finish.contour = &contour;
        finish.contourIgnoreEnclosed = contourOnlyIgnoreEnclosed();
        finish.floorHeight = grid.floorHeight;
    }
    // Flat runs at the floor that start at the grid's edge outside the area: only a freeform
    // area says where its outside lies; without one every run would count as outside and the
    // floor along the edges would go unmachined.
    if (settings.areaInside) {
        const double level = grid.floorHeight;
        finish.depthRule = [level](GridSkipMask& mask) { mask.markEdgeRuns(level); };
    }
    if (inter.buildSkipMasks(settings, *heights, cad, finish, progress, st.progressStart, st.progressTotal) != 0)
        return 1;
    inter.clearHolderWhereSkipped();
    if (progress && !progress->setPercentage(st.progressTotal))
        return 1;
    return 0;
}

} // namespace kelvora
