/*
 * Turns pattern lines into movement chains by walking the grid cells between the lines' points.
 * calculate feeds the cells to visit, which opens a chain on the first usable cell and extends it
 * from there, while close hands the chain to the layer. Both lambdas share chain, lastRow and
 * lastColumn, and a line ends with close, so no chain spans two lines.
 */
#include "toolpath/strategies/grid3d/pattern_walk_layer.h"

#include "toolpath/strategies/grid3d/type_base_round_grid.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "grid/number_arrays.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace kelvora::toolpath {

PatternWalkLayer::PatternWalkLayer(TypeBaseWithGridSrc* strategy) : TCLayer(strategy), m_grid(strategy) {}

int PatternWalkLayer::calculate(CalcProgressor& progress)
{
    const ToolpathStrategyPattern& pattern = m_grid->pattern();
    CalcProgressor steps(progress, std::max(1, pattern.childCount()));
    const DoubleArray2D* grid = m_grid->settings().grid;
    const int rows = grid ? grid->getNumRows() : 0;
    const int columns = grid ? grid->getNumColumns() : 0;
    TCChain* chain = nullptr;
    int lastRow = TypeBaseWithGridSrc::kNoIndex;
    int lastColumn = TypeBaseWithGridSrc::kNoIndex;
    auto close = [&] {
        if (chain && !chain->isEmpty())
            append(chain);
        else
            delete chain;
        chain = nullptr;
        // Forgetting the last cell lets a new chain start on the very cell where the previous one
        // ended.
        lastRow = lastColumn = TypeBaseWithGridSrc::kNoIndex;
    };
    const auto* round = dynamic_cast<const TypeBaseRoundGrid*>(m_grid);
    auto visit = [&](int r, int c) {
        if (r == lastRow && c == lastColumn)
            return;
        // a thinned ring passes over crowded angles without leaving the path
        if (round && round->isThinnedCell(r, c))
            return;
        // Without a grid, rows and columns are 0, so cells are turned away here before grid is
        // dereferenced below.
        if (r < 0 || c < 0 || r >= rows || c >= columns || m_grid->isSkippedCell(r, c)) {
            close();
            return;
        }
        const double g = grid->get(r, c);
        const double z = std::max(g, zAt(r));
        double x = 0.0;
        double y = 0.0;
        m_grid->gridXY(r, c, x, y);
        if (!chain)
            chain = new TCChain(m_grid);
        chain->appendMovement(TCMovement(r, c, x, y, z));
        lastRow = r;
        lastColumn = c;
    };
    for (auto* node : pattern.children()) {
        // No chain is open at this point, as the line loop closes its own, so a throw leaves none
        // behind.
        steps.advanceOrThrow(1);
        const auto& tour = *static_cast<const ToolpathStrategyPatternTour*>(node);
        for (const ToolpathStrategyPatternLine& line : tour.lines()) {
            for (int i = 0; i < line.pointCount(); ++i) {
                const GridIndex b = line.pointAt(i).cell;
                if (i == 0) {
                    visit(b.row, b.column);
                    continue;
                }
                const GridIndex a = line.pointAt(i - 1).cell;
                const int dr = b.row - a.row;
                const int dc = b.column - a.column;
                // The longer direction sets the number of steps, so a step moves at most one cell
                // each way: (0,0) to (2,4) visits (1,1), (1,2), (2,3) and (2,4). Equal points give
                // 0, and the loop that divides by n is not entered.
                const int n = std::max(std::abs(dr), std::abs(dc));
                // the cells of the straight step, rounded half away from the start
                for (int k = 1; k <= n; ++k)
                    visit(a.row + int(std::lround(double(k) * dr / n)), a.column + int(std::lround(double(k) * dc / n)));
            }
            close();
        }
    }
    close();
    if (!m_grid->useSubareas())
        linkNeighbourChains();
    return firstChild() ? TypeRoot::kDone : TypeRoot::kNoToolpath;
}

} // namespace kelvora::toolpath
