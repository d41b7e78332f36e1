#include "toolpath/strategies/grid/grid_tour.h"

#include "toolpath/strategies/grid/chord_dip.h"
#include "toolpath/strategies/grid/grid_chain.h"
#include "toolpath/strategies/grid/grid_layer.h"
#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "foundation/math/line_cells.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace kelvora::toolpath {

namespace {

constexpr std::int32_t kSegmentEnd = CalcTraceMark; // first or last cell of a traced segment

int tolerantSignOf(double d)
{
    return std::fabs(d) <= 1e-4 ? 0 : d > 0.0 ? 1 : -1;
}

// One step of s grid lines from index towards limit along a traced line: forwards up to the
// limit, backwards to the previous multiple of s, never beyond the limit.
int stepIndex(int index, int limit, int s)
{
    if (index == limit)
        return TypeBaseWithGridSrc::kNoIndex;
    if (limit > index)
        return std::min(index + s, limit);
    const int mod = ((index % s) + s) % s;
    return std::max(mod == 0 ? index - s : index - mod, limit);
}

// Whether the drop height may bend down inside the cell from (r0, c0) to (r1, c1) so far that
// the straight line between its nodes passes under it: along each of the cell's edges, the
// slopes of the neighbouring cells carried on into it (chordDipBound).
bool cellBendsDown(const TypeBaseWithGridSrc& strategy, const DoubleArray2D& grid, int r0, int c0, int r1, int c1)
{
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    auto node = [&](int r, int c) {
        if (r < 0 || c < 0 || r > grid.getLastRow() || c > grid.getLastColumn() || strategy.isSkippedCell(r, c))
            return unknown;
        return grid.get(r, c);
    };
    // the edge from a to b, with before ahead of a and after beyond b
    auto bends = [](double before, double a, double b, double after) {
        if (std::isnan(a) || std::isnan(b))
            return false;
        return chordDipBound(2.0 * b - after - a, 2.0 * a - before - b) > kChordDipAllowance;
    };
    if (r1 != r0)
        for (int c : {c0, c1})
            if (bends(node(r0 - 1, c), node(r0, c), node(r1, c), node(r1 + 1, c)))
                return true;
    if (c1 != c0)
        for (int r : {r0, r1})
            if (bends(node(r, c0 - 1), node(r, c0), node(r, c1), node(r, c1 + 1)))
                return true;
    return false;
}

// The height at a point between grid nodes. Across a steep cell (a wall, or the tip's arc over
// an edge) the drop height bends far above the straight line between its nodes, and where the
// neighbouring cells' slopes show it bending down inside the cell (a flat end's rim reaching an
// edge) it may stand up to the higher node anywhere in it: there the highest node of the cell
// stands for it.
double heightBetweenNodes(const TypeBaseWithGridSrc& strategy, const DoubleArray2D& grid, double row, double column)
{
    const double interpolated = strategy.heightAt(row, column);
    const int r0 = std::clamp(int(std::floor(row)), 0, grid.getLastRow());
    const int c0 = std::clamp(int(std::floor(column)), 0, grid.getLastColumn());
    const int r1 = std::min(r0 + 1, grid.getLastRow());
    const int c1 = std::min(c0 + 1, grid.getLastColumn());
    double low = DBL_MAX, high = -DBL_MAX;
    for (const auto& [r, c] : {std::pair{r0, c0}, std::pair{r1, c0}, std::pair{r0, c1}, std::pair{r1, c1}}) {
        if (strategy.isSkippedCell(r, c))
            continue;
        low = std::min(low, grid.get(r, c));
        high = std::max(high, grid.get(r, c));
    }
    if (interpolated >= high)
        return interpolated; // nothing to raise it to
    const double spacing = strategy.gridSettings().gridDistanceX;
    const bool raise = high - low > spacing || cellBendsDown(strategy, grid, r0, c0, r1, c1);
    return raise ? std::max(interpolated, high) : interpolated;
}

} // namespace

TCTourGridSrc::TCTourGridSrc(TypeBaseWithGridSrc* strategy, bool inLevel)
    : TCTour(strategy), m_grid(strategy), m_inLevel(inLevel)
{
}

TCLayer* TCTourGridSrc::layer() const
{
    data::TreeComposite* p = parent();
    if (m_inLevel && p)
        p = p->parent();
    return dynamic_cast<TCLayer*>(p);
}

TCLayerGridSrc* TCTourGridSrc::gridLayer() const
{
    return dynamic_cast<TCLayerGridSrc*>(layer());
}

void TCTourGridSrc::finishTour()
{
    if (m_grid && m_grid->isRotary() && m_grid->isFullRotation())
        cutAirRuns();
    TCTour::finishTour();
    cleanChains();
}

void TCTourGridSrc::cutAirRuns()
{
    auto inAir = [this](const TCMovement* m) {
        return m->z() > m_grid->materialTopAt(m->gridRow(), m->gridColumn()) + 1e-4;
    };
    for (Position it = begin(); it != end();) {
        TCChain* chain = chainAt(it);
        // the first run that counts: the whole chain, more than 3 movements, or 2 or 3 at an end
        Position first = chain->end(), last = chain->end();
        for (Position p = chain->begin(); p != chain->end();) {
            if (!inAir(TCChain::movementAt(p))) {
                ++p;
                continue;
            }
            Position q = p;
            std::size_t length = 1;
            while (std::next(q) != chain->end() && inAir(TCChain::movementAt(std::next(q)))) {
                ++q;
                ++length;
            }
            const bool atStart = p == chain->begin();
            const bool atEnd = std::next(q) == chain->end();
            if ((atStart && atEnd) || length > 3 || (length >= 2 && (atStart || atEnd))) {
                first = p;
                last = q;
                break;
            }
            p = std::next(q);
        }
        if (first == chain->end()) {
            ++it;
            continue;
        }
        bool startsInside = first != chain->begin();
        bool reachesEnd = std::next(last) == chain->end();
        // the movements where the path leaves and re-enters the stock stay
        if (startsInside)
            ++first;
        if (!reachesEnd)
            --last;
        if (TCChain* tail = chain->cutRun(first, last))
            insert(std::next(it), tail);
        if (startsInside || reachesEnd)
            ++it;
    }
    removeEmptyChildren();
}

int TCTourGridSrc::tracePattern(const ToolpathStrategyPatternTour& pattern, bool cellStepping)
{
    return trace(pattern, cellStepping, false);
}

int TCTourGridSrc::tracePatternRound(const ToolpathStrategyPatternTour& pattern)
{
    return trace(pattern, true, true);
}

int TCTourGridSrc::trace(const ToolpathStrategyPatternTour& pattern, bool cellStepping, bool round)
{
    m_startNewChain = true;
    m_havePending = false;
    m_previousAboveUpper = true;
    m_previousAboveTop = false;
    m_pending = Cell();
    m_pendingZ = 0.0;
    m_havePreviousCell = false;
    m_emittedAny = false;
    m_emittedInPattern = false;
    m_current = nullptr;
    // the tour stands in its layer for the whole walk: the layer is looked up once, not per cell
    m_traceLayer = layer();
    for (const ToolpathStrategyPatternLine& line : pattern.lines()) {
        m_startNewChain = true;
        m_havePending = false;
        m_havePreviousCell = false;
        m_emittedAny = false;
        for (std::size_t i = 1; i < line.size(); ++i)
            traceSegment(line, line[i - 1], line[i], cellStepping, round);
    }
    if (m_current)
        finishTracedChain();
    m_current = nullptr;
    // The tour stays as long as the calculation: its walk's buffer goes now (an assignment
    // from {} would keep the capacity).
    std::vector<Cell>().swap(m_cells);
    return m_emittedInPattern ? 0 : 3;
}

int TCTourGridSrc::traceSegment(const ToolpathStrategyPatternLine& line, const ToolpathStrategyPatternPoint& a,
                                const ToolpathStrategyPatternPoint& b, bool cellStepping, bool round)
{
    const double dx = b.position.x - a.position.x;
    const double dy = b.position.y - a.position.y;
    if (std::fabs(dx) <= 1e-4 && std::fabs(dy) <= 1e-4 && m_emittedAny)
        return 3;
    const bool slanted = !cellStepping && !round;
    const std::int32_t base = CalcCopy | (slanted ? CalcSlanted : 0);
    const bool skipFirst = m_emittedAny;
    const long long before = m_emitCount;

    // the cells of the segment in walking order
    std::vector<Cell>& cells = m_cells;
    cells.clear();
    const int steps = std::max(1, m_grid->gridLinesPerStep());
    // positions count in grid lines: about one cell a step (a hint only, so bounded)
    cells.reserve(std::size_t(std::min(std::max(std::fabs(dx), std::fabs(dy)) / steps, 65536.0)) + 2);
    if (slanted) {
        const double span = std::max(std::fabs(dx), std::fabs(dy));
        const int n = std::max(1, int(std::ceil(span / steps - 1e-9)));
        for (int k = 0; k <= n; ++k) {
            const double t = std::min(1.0, double(k) * steps / std::max(span, 1e-12));
            Cell c;
            c.x = k == n ? b.position.x : a.position.x + dx * t;
            c.y = k == n ? b.position.y : a.position.y + dy * t;
            c.row = int(std::floor(c.x + 0.5));
            c.column = int(std::floor(c.y + 0.5));
            c.exact = true;
            cells.push_back(c);
            if (t >= 1.0)
                break;
        }
    } else {
        const int sr = round ? tolerantSignOf(dx) : tolerantSignOf(b.cell.row - a.cell.row);
        const int sc = round ? tolerantSignOf(dy) : tolerantSignOf(b.cell.column - a.cell.column);
        if (sr != 0 && sc != 0) {
            // a diagonal walked cell by cell
            std::vector<std::pair<int, int>> line;
            gridLineCells(a.cell.row, a.cell.column, b.cell.row, b.cell.column, line);
            for (const auto& [r, c] : line)
                cells.push_back({r, c, double(r), double(c), false});
        } else {
            int r = a.cell.row;
            int c = a.cell.column;
            cells.push_back({r, c, double(r), double(c), false});
            while (true) {
                const int previousRow = r, previousColumn = c;
                if (sr != 0)
                    r = stepIndex(r, b.cell.row, steps);
                else if (sc != 0)
                    c = stepIndex(c, b.cell.column, steps);
                if (sr == 0 && sc == 0)
                    break;
                if (r == TypeBaseWithGridSrc::kNoIndex || c == TypeBaseWithGridSrc::kNoIndex)
                    break;
                addPowerChanges(previousRow, previousColumn, r, c);
                cells.push_back({r, c, double(r), double(c), false});
            }
        }
    }
    for (std::size_t i = skipFirst ? 1 : 0; i < cells.size(); ++i)
        visitCell(line, cells[i], i == 0 || i + 1 == cells.size(), base, round);

    if (m_progress)
        m_progress->advanceOrThrow(std::max(1, int(std::max(std::fabs(dx), std::fabs(dy)))));
    if (m_current && m_current->lastMovement())
        m_current->lastMovement()->addCalcFlags(kSegmentEnd);
    return m_emitCount > before ? 0 : 3;
}

int TCTourGridSrc::powerByteAt(int row, int column) const
{
    const GridSourceSettings& settings = m_grid->gridSettings();
    const CompactFractionGrid* power = settings.laserPower;
    const int r = row - settings.laserRowOffset;
    const int c = column - settings.laserColumnOffset;
    if (!power || r < 0 || c < 0 || r >= power->getNumRows() || c >= power->getNumColumns())
        return 0;
    return int(std::lround(power->getFraction(r, c) * 255.0));
}

void TCTourGridSrc::addPowerChanges(int fromRow, int fromColumn, int toRow, int toColumn)
{
    // A movement burns at the power of the cell it ends in. A step over several grid lines
    // would burn the cells it passes at that power too, so the walk also stops at the last
    // cell of every run of one power on the way. Where it comes out of skipped cells it stops
    // at the first cell that is not, so the burn starts there and not at the next step.
    if (!m_grid->gridSettings().laserPower)
        return;
    const int dr = toRow > fromRow ? 1 : toRow < fromRow ? -1 : 0;
    const int dc = toColumn > fromColumn ? 1 : toColumn < fromColumn ? -1 : 0;
    int r = fromRow + dr, c = fromColumn + dc;
    bool pushedNext =
        (r != toRow || c != toColumn) && m_grid->isSkippedCell(fromRow, fromColumn) && !m_grid->isSkippedCell(r, c);
    if (pushedNext)
        m_cells.push_back({r, c, double(r), double(c), false});
    while (r != toRow || c != toColumn) {
        const bool skipped = m_grid->isSkippedCell(r, c);
        const bool nextSkipped = m_grid->isSkippedCell(r + dr, c + dc);
        if (!pushedNext && (powerByteAt(r, c) != powerByteAt(r + dr, c + dc) || skipped != nextSkipped))
            m_cells.push_back({r, c, double(r), double(c), false});
        pushedNext = skipped && !nextSkipped && (r + dr != toRow || c + dc != toColumn);
        if (pushedNext)
            m_cells.push_back({r + dr, c + dc, double(r + dr), double(c + dc), false});
        r += dr;
        c += dc;
    }
}

void TCTourGridSrc::visitCell(const ToolpathStrategyPatternLine& line, const Cell& cell, bool firstOrLast,
                              std::int32_t baseFlags, bool round)
{
    const int row = cell.row;
    const int column = cell.column;
    if (m_grid->isSkippedCell(row, column)) {
        m_startNewChain = true;
        m_havePending = false;
        m_havePreviousCell = false;
        return;
    }
    const BitBooleanArray2D& processed = m_grid->processedCells();
    if (m_grid->mainStrategy() == 3 && row >= 0 && column >= 0 && row < processed.getNumRows()
        && column < processed.getNumColumns() && processed.get(row, column))
        return;
    const TCLayer* l = m_traceLayer;
    const DoubleArray2D* grid = m_grid->zGrid();
    if (!grid || row < 0 || column < 0 || row > m_grid->lastRow() || column > m_grid->lastColumn())
        return;
    const double value =
        cell.exact && !round ? heightBetweenNodes(*m_grid, *grid, cell.x, cell.y) : grid->get(row, column);
    const double z = std::max(l ? l->zAt(row) : value, value);
    const bool aboveUpper = l && z > l->upperZAt(row) + 1e-6;
    const bool aboveTop = z > m_grid->rowTopZ(row) + 1e-6;

    if (aboveUpper && (!m_havePreviousCell || m_previousAboveUpper)) {
        // held back: it becomes the first movement when the path comes down again
        holdPending(cell, z, aboveTop, round);
    } else {
        if (m_havePreviousCell && !m_havePending && m_previousAboveTop && !aboveTop) {
            // coming down from above the top: the new chain starts here, with this cell twice
            holdPending(cell, z, false, round);
        }
        if (m_startNewChain) {
            if (m_current)
                finishTracedChain();
            m_current = round ? new TCChainRoundGrid(m_grid) : new TCChainGridSrc(m_grid);
            append(m_current);
            m_current->update(std::uint8_t(line.lineType() & 0xff), std::uint8_t(line.sourceIndex() & 0xff));
            m_startNewChain = false;
            if (m_havePending) {
                m_havePending = false;
                emitCell(m_pending, baseFlags | (m_pendingAboveTop ? CalcAboveTop : 0), m_pendingZ);
            }
        }
        std::int32_t flags = baseFlags | (aboveTop ? CalcAboveTop : 0);
        if (!m_emittedAny || firstOrLast)
            flags |= kSegmentEnd;
        Cell here = cell;
        here.exact = cell.exact && !round;
        emitCell(here, flags, z);
        m_emittedAny = true;
        m_emittedInPattern = true;
    }
    m_havePreviousCell = true;
    m_previousAboveUpper = aboveUpper;
    m_previousAboveTop = aboveTop;
}

void TCTourGridSrc::holdPending(const Cell& cell, double z, bool aboveTop, bool round)
{
    m_pending = cell;
    m_pending.exact = cell.exact && !round;
    m_pendingZ = z;
    m_pendingAboveTop = aboveTop;
    m_startNewChain = true;
    m_havePending = true;
}

void TCTourGridSrc::emitCell(const Cell& cell, std::int32_t flags, double z)
{
    TCMovement m = TCMovement::atCell(cell.row, cell.column, z, flags);
    m.calc().initialZ = z;
    // A bitmap laser burns each cell at the power its grey value asks for; a slanted trace
    // between the cells at the power interpolated where it passes.
    const GridSourceSettings& settings = m_grid->gridSettings();
    if (const CompactFractionGrid* power = settings.laserPower) {
        const int r = cell.row - settings.laserRowOffset;
        const int c = cell.column - settings.laserColumnOffset;
        const bool inside = r >= 0 && c >= 0 && r < power->getNumRows() && c < power->getNumColumns();
        double fraction = inside ? power->getFraction(r, c) : 0.0;
        if (inside && cell.exact) {
            const double u = std::clamp(cell.x - settings.laserRowOffset, 0.0, double(power->getNumRows() - 1));
            const double v = std::clamp(cell.y - settings.laserColumnOffset, 0.0, double(power->getNumColumns() - 1));
            fraction = power->interpolate(u, v) / 255.0;
        }
        m.setFraction(fraction);
    }
    ++m_emitCount;
    if (cell.exact) {
        m.setGridPosition(cell.x, cell.y);
        // a slanted movement lies where its height was interpolated
        double x = 0.0;
        double y = 0.0;
        m_grid->gridPointXY(cell.row, cell.column, cell.x, cell.y, x, y);
        m.setXY(x, y, false);
    }
    m_current->appendMovement(m);
}

void TCTourGridSrc::finishTracedChain()
{
    TCChainGridSrc* chain = m_current;
    if (!chain || chain->isEmpty())
        return;
    chain->lastMovement()->addCalcFlags(kSegmentEnd);
    if (m_grid->mainStrategy() != 5)
        return;
    for (auto* c : chain->children())
        m_grid->placeMovement(*static_cast<TCMovement*>(c));
    smoothOffsetChain(*chain, true);
    smoothOffsetChain(*chain, false);
}

void TCTourGridSrc::smoothOffsetChain(TCChainGridSrc& chain, bool valleys)
{
    if (chain.childCount() < 3)
        return;
    for (auto it = std::next(chain.begin()); std::next(it) != chain.end(); ++it) {
        TCMovement* p = TCChain::movementAt(std::prev(it));
        TCMovement* c = TCChain::movementAt(it);
        TCMovement* n = TCChain::movementAt(std::next(it));
        const auto& calc = c->calc();
        if (!(std::fabs(calc.gridRowPosition - calc.gridRow) > 1e-6
              || std::fabs(calc.gridColumnPosition - c->gridColumn()) > 1e-6))
            continue;
        if (p->x() == c->x() || c->x() == n->x() || p->y() == c->y() || c->y() == n->y())
            continue;
        const bool shape = valleys ? (p->z() > c->z() && c->z() < n->z()) : (p->z() < c->z() && c->z() > n->z());
        if (!shape)
            continue;
        const double dp = std::hypot(c->x() - p->x(), c->y() - p->y());
        const double dn = std::hypot(c->x() - n->x(), c->y() - n->y());
        if (!(dp < std::fabs(c->z() - p->z()) && dn < std::fabs(c->z() - n->z())))
            continue;
        const double t = p->z() + (n->z() - p->z()) * dp / (dp + dn);
        const double row = calc.gridRowPosition;
        const double column = calc.gridColumnPosition;
        // a peak never goes below the grid's height at its own position: lowered to the
        // lowest corner around it, the tool would cut through a ridge the path crosses
        if (valleys ? t <= m_grid->highestZAround(row, column)
                    : t >= m_grid->lowestZAround(row, column) && t >= m_grid->heightAt(row, column))
            c->setZ(t);
    }
}

void TCTourGridSrc::cleanChains()
{
    if (m_grid->useSort())
        return;
    if (m_inLevel)
        removeDuplicatesAndSingles();
    else if (m_grid->strategyType() == 16 || m_grid->strategyType() == 17)
        removeDuplicatesAndShortChains(m_grid->gridLinesPerStep());
}

void TCTourGridSrc::updateBoundsAndClean()
{
    for (auto* c : children())
        static_cast<TCChain*>(c)->updateBounds();
    cleanChains();
}

void TCTourGridSrc::joinTouchingAndClean()
{
    if (joinTouchingChains())
        updateBoundsAndClean();
}

void TCTourGridSrc::joinChainsEitherWay()
{
    if (childCount() < 2)
        return;
    auto meets = [this](const TCMovement* a, const TCMovement* b) {
        return m_grid->movementLength(a->base(), b->base()) <= 1e-6;
    };
    for (auto q = begin(); q != end(); ++q) {
        TCChain* Q = chainAt(q);
        for (auto r = std::next(q); r != end(); ++r) {
            TCChain* R = chainAt(r);
            if (Q->isEmpty() || R->isEmpty())
                continue;
            if (meets(Q->lastMovement(), R->firstMovement())) {
                R->eraseAndRecycle(R->begin());
                R->moveAllTo(*Q);
            } else if (meets(R->lastMovement(), Q->firstMovement())) {
                R->eraseAndRecycle(R->lastNode());
                R->moveAllTo(Q->begin(), *Q);
            }
        }
    }
    removeEmptyChildren();
}

void TCTourGridSrc::joinConsecutiveChains()
{
    if (childCount() < 2)
        return;
    auto p = begin();
    for (auto n = std::next(p); n != end(); p = n++) {
        TCChain* P = chainAt(p);
        TCChain* N = chainAt(n);
        if (P->isEmpty() || N->isEmpty())
            continue;
        if (m_grid->movementLength(P->lastMovement()->base(), N->firstMovement()->base()) <= 1e-6) {
            P->eraseAndRecycle(P->lastNode());
            P->moveAllTo(N->begin(), *N);
        } else if (m_grid->canStayLowBetween(*P, *N)) {
            P->moveAllTo(N->begin(), *N);
        }
    }
    removeEmptyChildren();
}

void TCTourGridSrc::applyChainFilter(const TiltBand& band)
{
    for (auto it = begin(); it != end();) {
        auto* chain = static_cast<TCChainGridSrc*>(chainAt(it));
        TCChain* tail = chain->filterMovements(band);
        it = chain->isEmpty() ? eraseAt(it) : std::next(it);
        // the pieces of a split chain follow one another; the tail is filtered in turn
        if (tail)
            it = insert(it, tail);
    }
}

} // namespace kelvora::toolpath
