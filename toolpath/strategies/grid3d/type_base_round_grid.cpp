/*
 * Answers height and position questions for paths on a polar grid. Each init caches the ring and
 * column limits, the seam state and the area frame from the round inputs; prepare() then stops the
 * run unless a twister is set and the grid covers its rings and columns. Most geometry queries use
 * the twister unchecked, so they need that order. Link checks clamp both ends to the cached limits
 * and call highestZOnSegment, which turns the straight move into ring intervals per ray and reads
 * the grid through searchWidened and radialMax.
 */
#include "toolpath/strategies/grid3d/type_base_round_grid.h"

#include "toolpath/strategies/grid/grid_layer_kinds.h"
#include "toolpath/strategies/strategy_constants.h"
#include "toolpath/strategies/tc_movement.h"

#include "grid/number_arrays.h"
#include "grid/twister.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kelvora::toolpath {

namespace {
constexpr double kTwoPi = 2 * kPi;
} // namespace

PipelineSettings TypeBaseRoundGrid::readSettings() const
{
    if (!m_inputs)
        return TypeBaseWithGridSrc::readSettings();
    PipelineSettings s = m_inputs->pipeline;
    // Slot 0 of the skip masks replaces the mask held in the pipeline settings; s is a copy, so
    // the shared inputs stay as they were.
    s.skipMask = m_inputs->options.skipMasks[0];
    return s;
}

GridSourceSettings TypeBaseRoundGrid::readGridSettings() const
{
    return m_inputs ? m_inputs->grid : TypeBaseWithGridSrc::readGridSettings();
}

void TypeBaseRoundGrid::initCalculation(const PipelineSettings& settings)
{
    TypeBaseWithGridSrc::initCalculation(settings);
    readState(gridSettings());
    const RoundGridInputs round = m_inputs ? m_inputs->round : RoundGridInputs{};
    m_twister = round.twister;
    // Without a twister both last indices are -1, so an index range check against them fails for
    // every cell.
    m_lastRingIndex = m_twister ? m_twister->ringCount() - 1 : -1;
    m_lastColumnIndex = m_twister ? m_twister->count() - 1 : -1;
    m_wrapColumns = m_twister && m_twister->isFullCircle();
    m_angleOrderForward = round.angleOrderForward;
    m_startInside = round.startInside;
    m_spiral = round.spiral;
    // The negated area minimum moves the area's lower corner to the origin; toGridFrame adds it to
    // every position.
    m_areaOffset = Point2D(-round.areaMin.x, -round.areaMin.y);
    m_inverseMilling = round.inverseMilling;
    m_areaSizeY = round.areaSizeY;
    m_optimizeCurvesAtConstantZ = round.optimizeCurvesAtConstantZ;
    const double s = gridSettings().toolpathStepsize;
    // Radius of the arc that rises 0.001 above its chord when half the chord is one stepsize: r =
    // (s²/h + h) / 2. A stepsize of 0.5 gives (250 + 0.001) / 2 = 125.0005.
    m_simplificationRadius = (s * s / 0.001 + 0.001) * 0.5;
}

void TypeBaseRoundGrid::storeResult()
{
    TypeBaseWithGridSrc::storeResult();
    guardSteepCuts(movements().movements(), false, rampRecords());
    clipCutsToArea(movements().movements());
}

bool TypeBaseRoundGrid::prepare()
{
    // the grid must be the polar grid of this geometry: one row per ring, one column per angle
    return TypeBaseWithGridSrc::prepare() && m_twister && m_twister->count() > 0 && m_gridRows >= m_twister->ringCount()
           && m_gridColumns >= m_twister->count();
}

TCLayer* TypeBaseRoundGrid::createLayer()
{
    return new TCLayerRoundGrid(this);
}

// On a full circle columns 0 and last are the same ray, so one step past either end must land
// beside the twin, not on it: with last = 360, column -1 becomes 359 and 361 becomes 1. Any
// overshoot maps to those same two columns, so callers may step past by one only. The column is
// changed even when the ring is out of range and the result is false.
bool TypeBaseRoundGrid::mapAcrossSeam(int& row, int& column) const
{
    if (!m_wrapColumns)
        return false;
    if (column < 0)
        column = m_lastColumnIndex - 1;
    else if (column > m_lastColumnIndex)
        column = 1;
    return row >= 0 && row <= m_lastRingIndex;
}

// Goes from a seam column to its twin at the same place. The outputs stay untouched on false, and
// the row is passed on without a range check.
bool TypeBaseRoundGrid::stepAcrossSeam(int row, int column, int& toRow, int& toColumn) const
{
    if (!m_wrapColumns || (column != 0 && column != m_lastColumnIndex))
        return false;
    toRow = row;
    toColumn = column == 0 ? m_lastColumnIndex : 0;
    return true;
}

double TypeBaseRoundGrid::operationLength() const
{
    if (!m_twister)
        return 0.0;
    const Box3D& b = m_twister->cellBox();
    return std::max(b.maxX - b.minX, b.maxY - b.minY);
}

void TypeBaseRoundGrid::prepareStrategy()
{
    // Emptied first so that a repeated call does not add to the pattern of the last one.
    pattern().removeAll();
    buildPattern();
}

bool TypeBaseRoundGrid::isThinnedCell(int ring, int column) const
{
    // The mask's own size is checked because it need not match the grid; a cell outside it counts
    // as not thinned.
    const BitBooleanArray2D& cells = processedCells();
    return ring >= 0 && column >= 0 && ring < cells.getNumRows() && column < cells.getNumColumns()
           && cells.get(ring, column);
}

int TypeBaseRoundGrid::firstRowOfColumn(int column) const
{
    return m_twister->firstRingOf(column);
}

int TypeBaseRoundGrid::lastRowOfColumn(int column) const
{
    return m_twister->lastRingOf(column);
}

int TypeBaseRoundGrid::firstColumnOfRow(int ring) const
{
    return m_twister->firstAngleOf(ring);
}

int TypeBaseRoundGrid::lastColumnOfRow(int ring) const
{
    return m_twister->lastAngleOf(ring);
}

double TypeBaseRoundGrid::columnAngle(int column) const
{
    return m_twister->direction(column);
}

Point2D TypeBaseRoundGrid::polarXY(int ring, int column) const
{
    return m_twister->cellPosition(ring, column);
}

Point2D TypeBaseRoundGrid::toGridFrame(Point2D p) const
{
    double y = p.y + m_areaOffset.y;
    // The mirroring must follow the shift, as it reflects within 0 to m_areaSizeY. With an area
    // from y = 10 and a size of 50, y = 20 shifts to 10 and mirrors to 40.
    if (m_inverseMilling)
        y = m_areaSizeY - y;
    return {p.x + m_areaOffset.x, y};
}

Point2D TypeBaseRoundGrid::centreXY() const
{
    // The centre is found by walking back from cell (0, 0) along its ray by its radius, so it
    // holds even if that cell does not lie on the centre.
    const double a = m_twister->direction(0);
    const Point2D p = m_twister->cellPosition(0, 0);
    const double r = m_twister->cellRadius(0, 0);
    return toGridFrame({p.x - r * std::cos(a), p.y - r * std::sin(a)});
}

void TypeBaseRoundGrid::gridXY(int ring, int column, double& x, double& y) const
{
    if (!m_twister) {
        TypeBaseWithGridSrc::gridXY(ring, column, x, y);
        return;
    }
    const Point2D p = toGridFrame(polarXY(ring, column));
    x = p.x;
    y = p.y;
}

double TypeBaseRoundGrid::cellRadius(int ring, int column) const
{
    return m_twister->cellRadius(ring, column);
}

// Inverts the ring radius formula, taking off the column's spiral offset first. With a step of
// 0.5, no offset and ring 0 at radius 0, a radius of 1.3 gives 2.6 and so rings 2 and 3; 1.5 gives
// 3 for both. The results are not clamped; radialMax does that later.
void TypeBaseRoundGrid::ringRange(double radius, int column, int& lower, int& upper) const
{
    const double step = m_twister->ringRadius(1) - m_twister->ringRadius(0);
    const double v = (radius - m_twister->spiralOffset(column) - m_twister->ringRadius(0)) / (step > 0.0 ? step : 1.0);
    lower = int(std::floor(v));
    upper = int(std::ceil(v));
}

int TypeBaseRoundGrid::firstHeightRing(int column) const
{
    // The radial thinning leaves a ray's inner rings out of the pattern, not out of the grid:
    // the drop-cutter filled every ring of the ray that lies in the area.
    const double step = m_twister->ringCount() > 1 ? m_twister->ringRadius(1) - m_twister->ringRadius(0) : 0.0;
    if (!m_twister->isThinned() || !(step > 0.0))
        return firstRowOfColumn(column);
    // The ring before thinning is counted from the centre, while grid rows start at the smallest
    // ring, hence the subtraction. With a step of 0.5, a smallest radius of 2 and ring 6 before
    // thinning, the row is 6 - 4 = 2, used even if the pattern starts the ray at ring 12.
    const int minRing = int(std::lround(m_twister->minRingRadius() / step));
    return std::min(firstRowOfColumn(column), std::max(0, m_twister->firstRingBeforeThinning(column) - minRing));
}

double TypeBaseRoundGrid::radialMax(int column, int ring0, int ring1) const
{
    const int first = firstHeightRing(column);
    const int last = lastRowOfColumn(column);
    // The upper bound is never below first, since std::clamp needs ordered bounds. On a column
    // holding rings 3 to 10, a request for 0 to 5 reads 3 to 5, and 12 to 14 reads ring 10 alone.
    // The loop below expects ring0 not above ring1.
    ring0 = std::clamp(ring0, first, std::max(first, last));
    ring1 = std::clamp(ring1, first, std::max(first, last));
    const DoubleArray2D& grid = *settings().grid;
    double v = grid.get(ring0, column);
    for (int r = ring0 + 1; r <= ring1; ++r)
        v = std::max(v, grid.get(r, column));
    return v;
}

double TypeBaseRoundGrid::searchWidened(int column, int ring0, int ring1) const
{
    int lo = std::min(ring0, ring1);
    int hi = std::max(ring0, ring1);
    const int first = firstHeightRing(column);
    const int last = lastRowOfColumn(column);
    // a ring just inside the valid range stands for the edge ring beside it too
    if (lo == first + 1)
        lo = first;
    if (hi == last - 1)
        hi = last;
    return radialMax(column, lo, hi);
}

void TypeBaseRoundGrid::linkHeights(const TCMovement& a, const TCMovement& b, double ha, double hb, double& low,
                                    double& high, bool* exact) const
{
    if (!settings().grid || !m_twister) {
        TypeBaseWithGridSrc::linkHeights(a, b, ha, hb, low, high, exact);
        return;
    }
    bool flat = false;
    // The heights ha and hb serve only the square grid fallback. Here low and high both receive
    // the one maximum found.
    highestZOnSegment(std::clamp(a.gridRow(), 0, m_lastRingIndex), std::clamp(a.gridColumn(), 0, m_lastColumnIndex),
                      std::clamp(b.gridRow(), 0, m_lastRingIndex), std::clamp(b.gridColumn(), 0, m_lastColumnIndex),
                      low, high, &flat);
    if (exact)
        *exact = flat;
}

bool TypeBaseRoundGrid::directLinkClearsSurface(const TCMovement& a, const TCMovement& b) const
{
    if (!settings().grid || !m_twister)
        return TypeBaseWithGridSrc::directLinkClearsSurface(a, b);
    double high1 = 0.0, high2 = 0.0;
    const double highest =
        highestZOnSegment(std::clamp(a.gridRow(), 0, m_lastRingIndex), std::clamp(a.gridColumn(), 0, m_lastColumnIndex),
                          std::clamp(b.gridRow(), 0, m_lastRingIndex), std::clamp(b.gridColumn(), 0, m_lastColumnIndex),
                          high1, high2, nullptr);
    // the straight link runs from one height to the other; the cells between may lie anywhere
    return highest <= std::min(a.z(), b.z()) + 1e-6;
}

double TypeBaseRoundGrid::highestZOnSegment(int ringA, int columnA, int ringB, int columnB, double& high1,
                                            double& high2, bool* flat) const
{
    if (flat)
        *flat = false;
    // From here on ringA is the inner ring, which radialMax and the widened intervals below rely
    // on.
    if (ringB < ringA) {
        std::swap(ringA, ringB);
        std::swap(columnA, columnB);
    }
    const int e = columnB;
    // Every ray meets at ring 0, so the inner end takes the outer end's column and the move
    // becomes one along a single ray.
    const int f = ringA == 0 ? e : columnA;
    const double start = settings().grid->get(ringA, f);
    // A straight move seen from the centre sweeps the shorter arc between its ends' rays (half
    // a turn when it passes the centre), whichever way the columns are numbered and wherever
    // the seam of a full turn lies.
    auto turn = [](double a) {
        a = std::fmod(a, kTwoPi);
        return a < 0.0 ? a + kTwoPi : a;
    };
    const double af = turn(columnAngle(f));
    const double sweep = turn(columnAngle(e) - af);
    const bool counterClockwise = sweep <= kPi;
    // The angle of the shorter arc. From 350 to 10 degrees the sweep is 20 counterclockwise; from
    // 10 to 350 it is 340, so the move goes clockwise through 20.
    const double g = ringA == 0 || f == e ? 0.0 : counterClockwise ? sweep : kTwoPi - sweep;
    double result = start;
    auto done = [&](double v) {
        high1 = high2 = v;
        return v;
    };
    // The move passes the centre, so it is split into two rays from ring 0 outward. The calls
    // recurse once only, as each has equal columns and ends in the single ray case.
    if (std::fabs(g - kPi) <= 1e-6) {
        double h1 = 0.0, h2 = 0.0;
        const double v1 = highestZOnSegment(0, f, ringA, f, h1, h2, nullptr);
        const double v2 = highestZOnSegment(0, e, ringB, e, h1, h2, nullptr);
        return done(std::max(v1, v2));
    }
    // one ray (a column and its seam twin)
    if (f == e || g <= 1e-9)
        return done(std::max(radialMax(f, ringA, ringB), radialMax(e, ringA, ringB)));
    const bool seamNeighbours =
        m_wrapColumns && std::min(f, e) == firstColumnIndex() && std::max(f, e) == lastColumnIndex();
    // The straight move between neighbouring rays runs through the gap between them, where a
    // wall's edge may pass between a ray's rings: the rings either side bound it there.
    if (std::abs(f - e) == 1 || seamNeighbours)
        return done(std::max(searchWidened(f, ringA - 1, ringB + 1), searchWidened(e, ringA - 1, ringB + 1)));

    // the columns the straight move crosses, in their order along it, with the ring interval of
    // each crossing
    const Point2D pa = polarXY(ringA, f);
    const Point2D pb = polarXY(ringB, e);
    const double px = pa.x, py = pa.y, qx = pb.x, qy = pb.y;
    const double ca = columnAngle(0);
    const Point2D c0 = polarXY(0, 0);
    const double r0 = cellRadius(0, 0);
    // Computed in the twister's own frame like pa and pb; centreXY() would return the shifted and
    // perhaps mirrored centre.
    const Point2D centre(c0.x - r0 * std::cos(ca), c0.y - r0 * std::sin(ca));
    std::vector<std::pair<double, int>> swept;
    for (int c = firstColumnIndex(); c <= lastColumnIndex(); ++c) {
        double d = counterClockwise ? turn(columnAngle(c) - af) : turn(af - columnAngle(c));
        // Rounding can put the starting ray just short of a full turn; it belongs at the start of
        // the move.
        if (d >= kTwoPi - 1e-9)
            d = 0.0;
        if (d <= g + 1e-9)
            swept.emplace_back(d, c);
    }
    std::sort(swept.begin(), swept.end());
    std::vector<int> columns;
    columns.reserve(swept.size());
    for (const auto& [d, c] : swept)
        columns.push_back(c);
    bool found = false;
    bool previousHit = false;
    int previousColumn = 0, previousLower = 0, previousUpper = 0;
    for (int c : columns) {
        const double a = columnAngle(c);
        const double dx = std::cos(a), dy = std::sin(a);
        // centre + t (dx, dy) = p + s (q - p), 0 <= s <= 1, t >= 0
        const double ex = qx - px, ey = qy - py;
        // Solved by cross products: s is the share of the move run so far and t the radius of the
        // crossing, as (dx, dy) has unit length. A determinant near zero means the ray runs
        // parallel to the move and gives no crossing.
        const double det = ex * dy - ey * dx;
        if (std::fabs(det) < 1e-12) {
            // A skipped ray breaks the chain, so the next crossing is not joined to an older one.
            previousHit = false;
            continue;
        }
        const double wx = centre.x - px, wy = centre.y - py;
        const double s = (wx * dy - wy * dx) / det;
        const double t = (ey * wx - ex * wy) / det;
        if (s < -1e-9 || s > 1 + 1e-9 || t < -1e-9) {
            previousHit = false;
            continue;
        }
        int lower = 0, upper = 0;
        ringRange(t, c, lower, upper);
        int lo = lower, hi = upper;
        if (previousHit) {
            // The interval is stretched to meet the previous crossing, so rings passed between two
            // rays are not missed. After rings 4 to 5, a crossing at 7 to 8 searches 5 to 8;
            // inward from 7 to 8 to 4 to 5 it searches 4 to 7.
            lo = std::min(lower, previousUpper);
            hi = std::max(upper, previousLower);
            // The previous ray was searched before this stretch was known, so it is read again
            // over it. With equal intervals there is nothing new to read.
            if (lower != previousLower || upper != previousUpper) {
                const double v = searchWidened(previousColumn, lo, hi);
                result = found ? std::max(result, v) : v;
                found = true;
            }
        }
        const double v = searchWidened(c, lo, hi);
        result = found ? std::max(result, v) : v;
        found = true;
        previousHit = true;
        previousColumn = c;
        previousLower = lower;
        previousUpper = upper;
    }
    // The start cell's height stands in only when no ray gave a crossing.
    return done(found ? result : start);
}

} // namespace kelvora::toolpath
