#include "model/calc/operation_helix_inputs.h"

#include "grid/operation_zgrid.h"
#include "model/calc/operation_calc_state.h"
#include "toolpath/core/operation_grid_inputs.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

using toolpath::GridSourceSettings;
using toolpath::OperationGridInputs;

namespace {

// A ring runs round one node of its pass grid: the pass's first area node for the start ring,
// its last for the end ring. Every row of `out` holds that node's heights, so the ring reads
// the same heights whichever line of the pattern it was laid out from.
bool ringFromPass(const HelixGrids& pass, double dX, bool atStart, int rows, int columns, DoubleArray2D& out, double& x)
{
    const InterZGrid* inter = pass.inter.get();
    if (!inter || inter->getNumRows() < 1 || inter->getNumColumns() != columns || !(dX > 0.0))
        return false;
    constexpr double kSlack = 1e-6;
    int i = atStart ? int(std::ceil((pass.areaMinX + pass.originX) / dX - kSlack))
                    : int(std::floor((pass.areaMaxX + pass.originX) / dX + kSlack));
    i = std::clamp(i, 0, inter->getNumRows() - 1);
    x = i * dX - pass.originX;
    out.resizeAndFill(rows, columns, 0.0);
    for (int j = 0; j < columns; ++j) {
        const double z = inter->get(i, j);
        if (z == NO_VALUE)
            return false;
        for (int r = 0; r < rows; ++r)
            out.set(r, j, z);
    }
    return true;
}

} // namespace

bool addHelixInputs(const OperationCalcState& st, OperationGridInputs& in)
{
    const LayerStepTable* steps = st.rowHelper.get();
    const int rows = in.areaGrid.getNumRows(), columns = in.areaGrid.getNumColumns();
    if (!steps || rows < 1 || columns < 2)
        return false;
    // Column j was filled with the part shifted back by the row helper's offset of step j: a
    // tool over node (i, j) stands that much further along X.
    std::vector<double>& advance = in.square.helixXByColumn;
    advance.resize(std::size_t(columns));
    for (int j = 0; j < columns; ++j)
        advance[std::size_t(j)] = steps->offsetAt(std::min(j, steps->lastIndex()), steps->lastIndex());
    GridSourceSettings& g = in.grid;
    const double dX = st.frame.dX;
    if (!ringFromPass(st.helixStart, dX, true, rows, columns, in.helixStartRing, g.helixStartX)
        || !ringFromPass(st.helixEnd, dX, false, rows, columns, in.helixEndRing, g.helixEndX)
        || !(g.helixEndX > g.helixStartX))
        return false;
    g.useHelixRotation = true;
    g.alternateGridA = &in.helixStartRing;
    g.alternateGridB = &in.helixEndRing;
    return true;
}

} // namespace kelvora
