/*
 * Lowers the feed of a grid layer's movements according to which nearby cells are marked as
 * machined and how high the surface stands there. applyFeedFactor stores the result of feedFactor
 * and then has the layer mark the move, so a movement is judged against the cells marked before
 * it. feedFactor multiplies the layer's descent factor by an engagement factor, for which
 * engagementFeedFactor picks the waterline, layer-top, neighbour or probe route. The last two,
 * like clearanceZ, gather rises into a running maximum or minimum. Settings and the Z-grid are
 * read at call time.
 */
#include "toolpath/strategies/grid/engagement.h"

#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/tc_movement.h"
#include "toolpath/strategies/tc_tour.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include "foundation/math/line_cells.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace kelvora::toolpath {

namespace {

constexpr double kHeightTol = 1e-6;

int stepSign(int v)
{
    return (v > 0) - (v < 0);
}

int awayFromZero(double v)
{
    // Rounds outwards so that a small nonzero component still moves a full cell: 0.2 gives 1, -0.2
    // gives -1, and 0 stays 0.
    return v > 0.0 ? int(std::ceil(v)) : int(std::floor(v));
}

const data::TreeComposite* tourOf(const TCMovement& m)
{
    // The tour is taken to be two levels above the movement; the result is null when either level
    // is missing.
    return m.parent() ? m.parent()->parent() : nullptr;
}

bool defaultOuterTour(const data::TreeComposite& node)
{
    if (const auto* tour = dynamic_cast<const TCTour*>(&node))
        return tour->isOuterTour();
    // A node that is not a TCTour counts as outer when it is its parent's first child; a node
    // without a parent does not.
    return node.parent() && node.parent()->isFirstChild(&node);
}

bool looksAtColumns(int c)
{
    // Cases 3 and 6 are listed here and in looksAtRows, so they examine both pairs of sides; case
    // 0 is in neither.
    return c == 1 || c == 3 || c == 4 || c == 6;
}

bool looksAtRows(int c)
{
    return c == 2 || c == 3 || c == 5 || c == 6;
}

} // namespace

GridSample toGridSample(const TCMovement& m)
{
    return {m.gridRow(), m.gridColumn(), m.z()};
}

int stepCase(const TCMovement& a, const TCMovement& b, int pathRowStep, int pathColumnStep)
{
    // Only distances count, not directions. With both path steps at 2, moving 3 rows and 1 column
    // is case 4, 1 and 3 is case 5, 3 and 3 is case 3, and 2 and 2 is case 6, since a distance
    // equal to the step is not yet larger.
    const int dr = std::abs(b.gridRow() - a.gridRow());
    const int dc = std::abs(b.gridColumn() - a.gridColumn());
    if (dr == 0 && dc == 0)
        return 0;
    if (dc == 0)
        return 1;
    if (dr == 0)
        return 2;
    if (dr > pathRowStep)
        return dc > pathColumnStep ? 3 : 4;
    return dc > pathColumnStep ? 5 : 6;
}

int neighbourCase(const TCMovement& m, const TCMovement* previous, const TCMovement* next, int pathRowStep,
                  int pathColumnStep)
{
    int c = previous ? stepCase(*previous, m, pathRowStep, pathColumnStep) : 0;
    if (!next)
        return c;
    if (c == 0)
        return stepCase(m, *next, pathRowStep, pathColumnStep);
    // A small diagonal that goes on straight takes the sides of the straight move: 4 looks at the
    // same column sides as 1, and 5 at the same row sides as 2.
    if (c == 6) {
        const int after = stepCase(m, *next, pathRowStep, pathColumnStep);
        return after == 1 ? 4 : after == 2 ? 5 : 6;
    }
    return c;
}

void segmentRasterCells(const GridSample& a, const GridSample& b, std::vector<GridSample>& cells)
{
    cells.clear();
    const int dRow = b.row - a.row;
    const int dColumn = b.column - a.column;
    if (dRow == 0 && dColumn == 0) {
        // Returning here also keeps m from being 0 below, where it divides both the Z difference
        // and the minor axis.
        cells.push_back(a);
        return;
    }
    // The longer axis advances one cell per step and the other is rounded to the nearest cell.
    // From (0, 0) to (2, 4), m is 4 and the minor slope 0.5, which gives rows 0, 1, 1, 2, 2 at
    // columns 0 to 4.
    const bool alongColumns = std::abs(dColumn) > std::abs(dRow);
    const int m = alongColumns ? std::abs(dColumn) : std::abs(dRow);
    const int t = stepSign(alongColumns ? dColumn : dRow);
    const double minor = alongColumns ? dRow : dColumn;
    const double dz = (b.z - a.z) / m;
    auto at = [&](int k) {
        const int step = int(std::lround(minor / m * k));
        return alongColumns ? GridSample{a.row + step, a.column + t * k, a.z + dz * k}
                            : GridSample{a.row + t * k, a.column + step, a.z + dz * k};
    };
    if (m <= 5) {
        for (int k = 0; k <= m; ++k)
            cells.push_back(at(k));
        return;
    }
    // From m = 6 on these steps are distinct and rising (6 gives 0, 1, 3, 4, 5, 6), so a long move
    // costs no more than six samples, most of them near its ends.
    for (int k : {0, 1, m / 2, m - 2, m - 1, m})
        cells.push_back(at(k));
}

void perpendicularProbeOffsets(double dx, double dy, int length, std::vector<std::pair<int, int>>& offsets)
{
    offsets.clear();
    if (dx == 0.0 && dy == 0.0)
        return;
    const double d = std::hypot(dx, dy);
    // Turns the travel (dx, dy) into (dy, -dx), its x part counted in rows and its y part in
    // columns. For (3, 4) at length 5, a is 4 and b is 3; one more cell outwards makes row 5 and
    // column -4.
    const int a = awayFromZero(length * dy / d);
    const int b = awayFromZero(length * dx / d);
    const int row = a + stepSign(a);
    const int column = -(b + stepSign(b));
    digitalLineCells(row, column, offsets);
}

EngagementFeed::EngagementFeed(TCLayer& layer, const TypeBaseWithGridSrc& strategy)
    : m_layer(layer), m_strategy(strategy), m_isOuterTour(defaultOuterTour)
{
}

void EngagementFeed::applyFeedFactor(TCMovement& movement, const TCMovement* previous, const TCMovement* next,
                                     bool measure, bool skipEngagement, bool fromLayerTop, bool noMarking)
{
    constexpr std::int32_t ring = CalcRingStart | CalcRingEnd;
    // A ring flag on either neighbour is enough. Such a pass has its engagement measured from the
    // layer's top and leaves no marks.
    const bool pass = (fromLayerTop && noMarking) || movement.hasAnyCalcFlag(ring)
                      || (previous && previous->hasAnyCalcFlag(ring)) || (next && next->hasAnyCalcFlag(ring));
    // The feed has to be worked out before markMove, or the move's own cells could already count
    // as machined when its engagement is judged.
    if (!m_layer.onlyMarksCells())
        movement.setFeedFactor(feedFactor(movement, previous, next, measure && !skipEngagement, pass || fromLayerTop));
    if (m_settings.reduceFeedForChipLoad && measure && !pass && !noMarking)
        m_layer.markMove(previous, movement, !m_strategy.isOffsetFamily());
}

bool EngagementFeed::isAtLinkZ(const TCMovement& m) const
{
    const double link = m_strategy.linkZAt(m.gridRow());
    // The exact comparison comes first because two equal infinite heights differ by NaN, which
    // would fail the tolerance test.
    return m.z() == link || std::fabs(m.z() - link) <= kHeightTol;
}

double EngagementFeed::feedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next,
                                  bool withEngagement, bool fromLayerTop)
{
    if (isAtLinkZ(movement))
        return 1.0;
    const double slope = m_layer.descentFeedFactor(movement, previous);
    // Descent and engagement compound: 0.8 and 0.5 give 0.4. The cap below keeps the product from
    // raising the feed above its nominal value.
    const double f = slope * (withEngagement ? engagementFeedFactor(movement, previous, next, fromLayerTop) : 1.0);
    return std::min(f, 1.0);
}

double EngagementFeed::engagementFactor(double depth) const
{
    // With a flute diameter of 10, depths up to 1 keep the full feed, negative ones included.
    if (depth <= 0.1 * m_strategy.gridSettings().fluteDiameter)
        return 1.0;
    return m_strategy.feedFactorForEngagement(depth);
}

double EngagementFeed::engagementFeedFactor(const TCMovement& movement, const TCMovement* previous,
                                            const TCMovement* next, bool fromLayerTop)
{
    if (!m_settings.reduceFeedForChipLoad)
        return waterlineFactor(movement, previous);
    const int row = movement.gridRow();
    const int column = movement.gridColumn();
    // The cell record is not consulted here: the whole height from the movement to the layer's top
    // counts as depth, so an upper Z of 0 and a movement at -3 give 3.
    if (fromLayerTop)
        return engagementFactor(m_layer.upperZAt(row) - movement.z());
    if (isAtLinkZ(movement))
        return 1.0;
    // Reduced initial paths: the neighbours at the margin distance are machined already.
    const int rm = m_layer.rowMargin();
    const int cm = m_layer.columnMargin();
    // The grid and margin tests come before the lookups, so the four cells asked lie inside the
    // grid. With both margins 3, a movement at (10, 10) needs (13, 10), (10, 13), (7, 10) and (10,
    // 7) all marked.
    if (m_strategy.pathRowStep() == 1 && m_strategy.pathColumnStep() == 1 && m_grid && row >= rm && column >= cm
        && row <= m_grid->getLastRow() - rm && column <= m_grid->getLastColumn() - cm && isMachined(row + rm, column)
        && isMachined(row, column + cm) && isMachined(row - rm, column) && isMachined(row, column - cm))
        return 1.0;
    return m_strategy.isOffsetFamily() ? probeFeedFactor(movement, previous, next)
                                       : neighbourFeedFactor(movement, previous, next);
}

double EngagementFeed::waterlineFactor(const TCMovement& movement, const TCMovement* previous) const
{
    if (!m_settings.chipLoadOnWaterline || !previous)
        return 1.0;
    const data::TreeComposite* a = tourOf(movement);
    const data::TreeComposite* b = tourOf(*previous);
    const bool outerA = a && m_isOuterTour(*a);
    const bool outerB = b && m_isOuterTour(*b);
    // Both alternatives require the previous movement's tour to be outer; the movement itself may
    // be in an outer tour or merely in a different one.
    if (!((outerA && outerB) || (a != b && outerB)))
        return 1.0;
    if (movement.hasAnyCalcFlag(CalcLink) || previous->hasAnyCalcFlag(CalcLink))
        return 1.0;
    if (movement.sameXYWrapped(*previous, m_strategy.isFullRotation()))
        return 1.0;
    return m_strategy.gridSettings().highChipLoadRatePercent / 100.0;
}

double EngagementFeed::neighbourFeedFactor(const TCMovement& movement, const TCMovement* previous,
                                           const TCMovement* next)
{
    const int c = neighbourCase(movement, previous, next, m_strategy.pathRowStep(), m_strategy.pathColumnStep());
    double factor = sideFactor(movement, c, true);
    // The previous movement is examined on the sides chosen by the same case, and the slower end
    // governs the move. Its open sides are looked at only when its neighbours ask for no
    // reduction.
    if (previous)
        factor = std::min(factor, sideFactor(*previous, c, false));
    return factor;
}

double EngagementFeed::sideFactor(const TCMovement& m, int c, bool always) const
{
    const GridSample s = toGridSample(m);
    // Starting at 0 discards negative rises, so machined neighbours lower than the movement do not
    // slow it.
    double depth = 0.0;
    if (looksAtColumns(c))
        highestRiseAcrossColumns(s, m_strategy.pathColumnStep(), depth);
    if (looksAtRows(c))
        highestRiseAcrossRows(s, m_strategy.pathRowStep(), depth);
    double f = std::min(1.0, engagementFactor(depth));
    if (f == 1.0 || always) {
        const bool open = c == 0 || (looksAtColumns(c) && m_layer.isColumnSideOpen(s.row, s.column))
                          || (looksAtRows(c) && m_layer.isRowSideOpen(s.row, s.column));
        if (open) {
            // With an open side, or in case 0 where no side was examined, the height up to the
            // layer's top counts as depth. Taking the minimum means this can only lower the
            // factor.
            depth = std::max(depth, m_layer.upperZAt(s.row) - s.z);
            f = std::min(f, engagementFactor(depth));
        }
    }
    return f;
}

int EngagementFeed::probeSide(const std::vector<std::pair<int, int>>& offsets, int sideSign, int& hits, double& depth,
                              const GridSample& cell) const
{
    // Walks the offsets from the back of the list and stops at the hit limit: with a limit of 1,
    // only the first marked cell met this way contributes its rise. A sideSign of -1 mirrors the
    // offsets to the opposite side.
    for (auto it = offsets.rbegin(); it != offsets.rend() && hits < m_settings.probeHitLimit; ++it) {
        if (highestRiseAt(cell.offset(sideSign * it->first, sideSign * it->second), depth))
            ++hits;
    }
    return hits;
}

double EngagementFeed::probeFeedFactor(const TCMovement& movement, const TCMovement* previous, const TCMovement* next)
{
    double dx = 0.0;
    double dy = 0.0;
    if (previous) {
        dx = movement.x() - previous->x();
        dy = movement.y() - previous->y();
    }
    // A missing or purely vertical incoming move takes its direction from the outgoing one. If
    // that has none either, both offset lists stay empty and depth remains 0.
    if ((!previous || (dx == 0.0 && dy == 0.0)) && next) {
        dx = next->x() - movement.x();
        dy = next->y() - movement.y();
    }
    // scratch of this thread: the layer's feed pass runs its chains on several
    thread_local std::vector<std::pair<int, int>> probeOffsets;
    thread_local std::vector<GridSample> rasterCells;
    const int step = m_strategy.pathStep();
    perpendicularProbeOffsets(dx, dy, step, probeOffsets);
    const GridSample own = toGridSample(movement);
    segmentRasterCells(previous ? toGridSample(*previous) : own, own, rasterCells);
    double depth = 0.0;
    for (const GridSample& cell : rasterCells) {
        // The hit count restarts for each side of each cell, while depth runs on, so the highest
        // rise found along the move decides.
        int hits = 0;
        probeSide(probeOffsets, 1, hits, depth, cell);
        hits = 0;
        probeSide(probeOffsets, -1, hits, depth, cell);
    }
    // A slot: nothing machined on either side within twice the path step.
    perpendicularProbeOffsets(dx, dy, 2 * step, probeOffsets);
    if (!probeOffsets.empty()) {
        bool anyMachined = false;
        for (const auto& [r, c] : probeOffsets) {
            // Only the movement's own cell is tested here, not the whole segment, and one marked
            // cell on either side rules out a slot.
            if (isMachined(own.row + r, own.column + c) || isMachined(own.row - r, own.column - c)) {
                anyMachined = true;
                break;
            }
        }
        if (!anyMachined)
            depth = std::max(depth, m_layer.upperZAt(own.row) - own.z);
    }
    return engagementFactor(depth);
}

bool EngagementFeed::clearanceZ(const TCMovement& movement, double margin, double& z) const
{
    double low = DBL_MAX;
    if (!lowestRiseAround(toGridSample(movement), low))
        return true;
    // At Z 5 with margin 2, a lowest rise of -1 brings z down to at most 6, whereas -3 sums to -1
    // and answers false.
    if (low + margin > 0.0) {
        z = std::min(z, movement.z() + low + margin);
        return true;
    }
    return false;
}

bool EngagementFeed::isMachined(int row, int column) const
{
    // The rises and probes in this class read the record through this virtual method, so an
    // override changes the lookup for all of them.
    return m_layer.isCellMarked(row, column);
}

double EngagementFeed::riseOver(int row, int column, double z) const
{
    const double lo = m_layer.zAt(row);
    const double hi = m_layer.upperZAt(row);
    double g = lo;
    if (m_grid && row >= 0 && column >= 0 && row < m_grid->getNumRows() && column < m_grid->getNumColumns())
        g = m_grid->get(row, column);
    // std::clamp is undefined when its lower bound exceeds the upper, hence the ordering. In a
    // band from -4 to -2, a grid Z of 0 counts as -2 and stands 3 above z = -5.
    return std::clamp(g, std::min(lo, hi), std::max(lo, hi)) - z;
}

bool EngagementFeed::highestRiseAt(const GridSample& s, double& value) const
{
    if (!isMachined(s.row, s.column))
        return false;
    // Only widens the running value, so the caller must seed it: 0 or a depth so far for the
    // highest rise, DBL_MAX for the lowest.
    value = std::max(value, riseOver(s.row, s.column, s.z));
    return true;
}

bool EngagementFeed::lowestRiseAt(const GridSample& s, double& value) const
{
    if (!isMachined(s.row, s.column))
        return false;
    value = std::min(value, riseOver(s.row, s.column, s.z));
    return true;
}

bool EngagementFeed::riseAcross(const GridSample& s, int step, bool alongColumns, RiseAt riseAt, double& value) const
{
    const int at = alongColumns ? s.column : s.row;
    const bool inLast = alongColumns ? m_strategy.isInLastColumnMargin(at) : m_strategy.isInLastRowMargin(at);
    const bool inFirst = alongColumns ? m_strategy.isInFirstColumnMargin(at) : m_strategy.isInFirstRowMargin(at);
    bool hit = false;
    // A position in the margin at one edge skips the neighbour towards that edge. The other side
    // is still evaluated after a hit, since value has to cover both.
    if (!inLast)
        hit |= (this->*riseAt)(alongColumns ? s.offset(0, step) : s.offset(step, 0), value);
    if (!inFirst)
        hit |= (this->*riseAt)(alongColumns ? s.offset(0, -step) : s.offset(-step, 0), value);
    return hit;
}

bool EngagementFeed::highestRiseAcrossColumns(const GridSample& s, int step, double& value) const
{
    return riseAcross(s, step, true, &EngagementFeed::highestRiseAt, value);
}

bool EngagementFeed::lowestRiseAcrossColumns(const GridSample& s, int step, double& value) const
{
    return riseAcross(s, step, true, &EngagementFeed::lowestRiseAt, value);
}

bool EngagementFeed::highestRiseAcrossRows(const GridSample& s, int step, double& value) const
{
    return riseAcross(s, step, false, &EngagementFeed::highestRiseAt, value);
}

bool EngagementFeed::lowestRiseAcrossRows(const GridSample& s, int step, double& value) const
{
    return riseAcross(s, step, false, &EngagementFeed::lowestRiseAt, value);
}

bool EngagementFeed::lowestRiseAround(const GridSample& s, double& value) const
{
    const int rs = m_strategy.pathRowStep();
    const int cs = m_strategy.pathColumnStep();
    bool hit = lowestRiseAcrossColumns(s, cs, value);
    // Joined with |= rather than || so that every lookup runs: value must end as the minimum over
    // all neighbours asked, up to eight with the diagonals.
    hit |= lowestRiseAcrossRows(s, rs, value);
    // The diagonals, judged by the row margins only.
    for (const int dr : {rs, -rs}) {
        const bool blocked = dr > 0 ? m_strategy.isInLastRowMargin(s.row) : m_strategy.isInFirstRowMargin(s.row);
        if (blocked)
            continue;
        hit |= lowestRiseAt(s.offset(dr, cs), value);
        hit |= lowestRiseAt(s.offset(dr, -cs), value);
    }
    return hit;
}

} // namespace kelvora::toolpath
