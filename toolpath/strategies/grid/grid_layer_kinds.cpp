/*
 * Adapts the grid layer to tilted parts and to round grids. For a tilted part it keeps a lower and
 * an upper level per grid row, filled by prepareCellRecord and read through zAt and upperZAt, and
 * passes the tilt band to the chains to lift, clip, hold or filter movements. On a wrapping round
 * grid, marking a cell on the first or last column also marks its twin, and lookups of machined
 * cells and rises reach across the seam. Both layers cast for their strategy interface once, in
 * the constructor, and skip the tilt or seam steps when it is null.
 */
#include "toolpath/strategies/grid/grid_layer_kinds.h"

#include "toolpath/strategies/grid/grid_tour.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include <algorithm>
#include <iterator>

namespace kelvora::toolpath {

// ---------------------------------------------------------------------------------------------
// TCLayerGridTiltable

TCLayerGridTiltable::TCLayerGridTiltable(TypeBaseWithGridSrc* strategy)
    : TCLayerSquareGrid(strategy), m_tilt(dynamic_cast<const ITiltableGridSource*>(strategy))
{
    // the tilted levels follow the part, so no level is the planned bottom
    setIsFinalLevelOverride(true);
}

// Drops the caller's final-level flag and passes false on, in line with the override set in the
// constructor.
void TCLayerGridTiltable::setLevels(double z, double upperZ, bool, int layerIndex)
{
    TCLayerSquareGrid::setLevels(z, upperZ, false, layerIndex);
}

// A row outside the table, which is any row while the table is still empty, gets the layer's flat
// level.
double TCLayerGridTiltable::zAt(int row) const
{
    return row >= 0 && row < m_zByRow.size() ? m_zByRow.get(row) : TCLayer::zAt(row);
}

double TCLayerGridTiltable::upperZAt(int row) const
{
    return row >= 0 && row < m_upperZByRow.size() ? m_upperZByRow.get(row) : TCLayer::upperZAt(row);
}

void TCLayerGridTiltable::prepareCellRecord(bool resize)
{
    TCLayerSquareGrid::prepareCellRecord(resize);
    const int rows = m_grid->gridRows();
    // The flat levels go in first, so that without a tilt source the tables still hold a valid
    // height for each row.
    m_zByRow.resizeAndFill(rows, z());
    m_upperZByRow.resizeAndFill(rows, upperZ());
    if (!m_tilt)
        return;
    const double rise = m_tilt->tiltRise();
    m_tilt->fillRowLevels(m_zByRow, z(), rise);
    m_tilt->fillRowLevels(m_upperZByRow, upperZ(), rise);
}

void TCLayerGridTiltable::adjustChains()
{
    TCLayerSquareGrid::adjustChains();
    if (!m_tilt)
        return;
    const TiltBand& band = m_tilt->tiltBand();
    const auto chains = chainsInOrder();
    // Two passes: each chain is lifted before the first link end is clipped, so clipping works on
    // lifted heights throughout.
    for (TCChain* c : chains)
        if (auto* chain = dynamic_cast<TCChainGridSrc*>(c))
            chain->liftBelowBand(band);
    for (TCChain* c : chains)
        if (auto* chain = dynamic_cast<TCChainGridSrc*>(c))
            chain->clipLinkEnds(band);
}

void TCLayerGridTiltable::holdChainEnds()
{
    if (!m_tilt)
        return;
    for (TCChain* c : chainsInOrder())
        if (auto* chain = dynamic_cast<TCChainGridSrc*>(c))
            chain->holdEndsAtHighLimit(m_tilt->tiltBand());
}

void TCLayerGridTiltable::adjustMovements()
{
    adjustChains();
    setChainNeighbours();
    // The filter may empty a chain, which is then erased, or split it, with the tail inserted
    // behind it and filtered in turn. Empty children can therefore only be removed afterwards.
    if (m_tilt)
        for (TCTourGridSrc* t : tours())
            t->applyChainFilter(m_tilt->tiltBand());
    removeEmptyChildren();
}

// Looks at each pair of consecutive chains. Where the link between them crosses the boundary row,
// a copy of the later chain's first movement is placed on that row and becomes the chain's new
// start. Prepending leaves the chain's last movement alone, so the next pair is judged by the same
// end.
void TCLayerGridTiltable::insertTiltLinks()
{
    if (!m_tilt)
        return;
    const auto chains = chainsInOrder();
    for (std::size_t i = 1; i < chains.size(); ++i) {
        const TCMovement* end = chains[i - 1]->lastMovement();
        const TCMovement* start = chains[i]->firstMovement();
        if (!end || !start || !m_tilt->crossesTiltBoundary(*end, *start))
            continue;
        TCMovement copy = TCMovement::copyOf(*start);
        m_tilt->placeTiltBoundaryPoint(copy, *end, *start);
        chains[i]->prependMovement(copy);
    }
}

// ---------------------------------------------------------------------------------------------
// TCLayerRoundGrid

namespace {

// Across the columns of a full circle the neighbours are one column away on either side of
// the seam, whatever the path step, and no margin holds them back.
class RoundEngagementFeed : public EngagementFeed {
public:
    RoundEngagementFeed(TCLayerRoundGrid& layer, const TypeBaseWithGridSrc& strategy)
        : EngagementFeed(layer, strategy), m_round(layer)
    {
    }
    bool highestRiseAcrossColumns(const GridSample& s, int step, double& value) const override
    {
        if (!m_round.wraps())
            return EngagementFeed::highestRiseAcrossColumns(s, step, value);
        return across(s, &EngagementFeed::highestRiseAt, value);
    }
    bool lowestRiseAcrossColumns(const GridSample& s, int step, double& value) const override
    {
        if (!m_round.wraps())
            return EngagementFeed::lowestRiseAcrossColumns(s, step, value);
        return across(s, &EngagementFeed::lowestRiseAt, value);
    }

private:
    using RiseAt = bool (EngagementFeed::*)(const GridSample&, double&) const;
    // With a last column of 359, a sample on column 0 asks columns 1 and 359. The |= does not
    // short-circuit, so the second side is queried even after a hit on the first.
    bool across(const GridSample& s, RiseAt riseAt, double& value) const
    {
        bool hit = false;
        for (int side : {1, -1})
            hit |= (this->*riseAt)({s.row, m_round.wrappedColumn(s.column + side), s.z}, value);
        return hit;
    }

    const TCLayerRoundGrid& m_round;
};

} // namespace

TCLayerRoundGrid::TCLayerRoundGrid(TypeBaseWithGridSrc* strategy)
    : TCLayerGridSrc(strategy), m_round(dynamic_cast<const IRoundGridSource*>(strategy))
{
    m_isRadial = m_round && m_round->isRadial();
    // Radial wins over spiral, so the two flags are never both set.
    m_spiral = !m_isRadial && m_round && m_round->isSpiral();
    setEngagementFeed(std::make_unique<RoundEngagementFeed>(*this, *strategy));
}

bool TCLayerRoundGrid::wraps() const
{
    return m_round && m_round->wrapsColumns();
}

int TCLayerRoundGrid::lastColumn() const
{
    return m_round ? m_round->lastColumnIndex() : m_grid->lastColumn();
}

int TCLayerRoundGrid::columnTwin(int column) const
{
    if (!wraps())
        return column;
    return column == 0 ? lastColumn() : column == lastColumn() ? 0 : column;
}

// Meant for a single step over the edge, not as a modulo: with a last column of 359, -1 gives 359
// and 360 gives 0, but -5 gives 359 as well. columnTwin differs in that it swaps 0 and 359
// themselves.
int TCLayerRoundGrid::wrappedColumn(int column) const
{
    if (!wraps())
        return column;
    return column < 0 ? lastColumn() : column > lastColumn() ? 0 : column;
}

int TCLayerRoundGrid::calculateFromPattern()
{
    const int r = buildToursTraced(m_grid->pattern(), false, TraceMode::Round);
    // Runs whatever code the trace returned; that code is passed on unchanged.
    for (TCChain* c : chainsInOrder())
        if (auto* chain = dynamic_cast<TCChainRoundGrid*>(c))
            chain->collapseCentre();
    return r;
}

void TCLayerRoundGrid::orderChains()
{
    if (!m_isRadial) {
        if (m_spiral)
            joinTours(true);
        else
            rotateClosedTours();
        // Joining can leave children empty, and these must be gone before the base class orders
        // the chains.
        removeEmptyChildren();
    }
    TCLayerGridSrc::orderChains();
}

TCChainGridSrc* TCLayerRoundGrid::findTouchingChain(const TCChainGridSrc& chain, TCTourGridSrc* previousTour,
                                                    TCTourGridSrc* tourBefore)
{
    TCChainGridSrc* r = TCLayerGridSrc::findTouchingChain(chain, previousTour, tourBefore);
    // A chain touching both earlier tours gets null, the same answer as for several candidates, so
    // it is not tied to one predecessor.
    if (!m_spiral || !r || !tourBefore)
        return r;
    // on a spiral the tour before the previous one lies next to this one across the seam
    for (auto* c : tourBefore->children())
        if (auto* k = dynamic_cast<TCChainGridSrc*>(c);
            k && k->touches(chain, m_grid->pathRowStep(), m_grid->pathColumnStep()))
            return nullptr;
    return r;
}

bool TCLayerRoundGrid::isMachined(int row, int column) const
{
    if (m_spiral && wraps() && (column < 0 || column > lastColumn())) {
        // mapAcrossSeam changes its arguments, hence the copies. A position with no cell beyond
        // the seam counts as not machined.
        int r = row;
        int c = column;
        if (!m_round->mapAcrossSeam(r, c))
            return false;
        return isCellMarked(r, c);
    }
    return isCellMarked(row, wrappedColumn(column));
}

bool TCLayerRoundGrid::isColumnSideOpen(int row, int column) const
{
    if (!wraps())
        return TCLayerGridSrc::isColumnSideOpen(row, column);
    return !isMachined(row, column + 1) && !isMachined(row, column - 1);
}

// Calls TCLayer::markCell by its qualified name on purpose: the override would call back here for
// the twin, and the two seam columns would mark each other without end.
void TCLayerRoundGrid::markSeamTwin(int row, int column)
{
    if (!wraps() || (column != 0 && column != lastColumn()))
        return;
    if (!m_spiral) {
        TCLayer::markCell(row, columnTwin(column));
        return;
    }
    int r = 0;
    int c = 0;
    if (m_round->stepAcrossSeam(row, column, r, c))
        TCLayer::markCell(r, c);
}

void TCLayerRoundGrid::markCell(int row, int column)
{
    TCLayer::markCell(row, column);
    markSeamTwin(row, column);
    if (m_isRadial && row == m_grid->firstRowOfColumn(column) && row > 0) {
        // the first ring of a ray stands for the centre part of the ray
        TCLayer::markCells(0, column, row, column, false);
        for (int r = 0; r <= row; ++r)
            markSeamTwin(r, column);
    }
}

void TCLayerRoundGrid::markCells(int row0, int column0, int row1, int column1, bool excludeStart)
{
    // A run of one cell goes through markCell, which handles both the twin and the ray's centre.
    if (row0 == row1 && column0 == column1) {
        markCell(row0, column0);
        return;
    }
    TCLayer::markCells(row0, column0, row1, column1, excludeStart);
    if (wraps()) {
        const int last = lastColumn();
        if (m_spiral) {
            // Row by row, because on a spiral each row's twin lies on another ring and has to be
            // looked up singly.
            for (int r = std::min(row0, row1); r <= std::max(row0, row1); ++r) {
                if (column0 == 0 || column1 == 0)
                    markSeamTwin(r, 0);
                if (column0 == last || column1 == last)
                    markSeamTwin(r, last);
            }
        } else {
            // The start is left out on the twin column only if the run starts on the seam. A run
            // on ring 7 from column 5 to column 0 ends there, so its twin cell is marked even with
            // excludeStart.
            if (column0 == 0 || column1 == 0)
                TCLayer::markCells(row0, last, row1, last, excludeStart && column0 == 0);
            if (column0 == last || column1 == last)
                TCLayer::markCells(row0, 0, row1, 0, excludeStart && column0 == last);
        }
    }
    if (m_isRadial) {
        const bool firstLower = row0 <= row1;
        const int row = std::min(row0, row1);
        // The column of the run's lower end. From (9, 20) to (4, 20) the end is lower, so row is 4
        // and column is 20; if ring 4 is the first of that ray, rows 0 to 4 are marked too. On
        // equal rows the end column is taken.
        const int column = row0 == row1 ? column1 : firstLower ? column0 : column1;
        if (row == m_grid->firstRowOfColumn(column) && row > 0) {
            TCLayer::markCells(0, column, row, column, false);
            // The base call above marks only the ray itself; this adds the twins when the ray lies
            // on a seam column and does nothing for others.
            for (int r = 0; r <= row; ++r)
                markSeamTwin(r, column);
        }
    }
}

} // namespace kelvora::toolpath
