/*
 * Traces the boundaries between inside and outside cells of a bit grid as integer curves, then
 * smooths them. trace walks two curves along a boundary at once: an inner list of its inside cells
 * and an outer list of the outside cells facing them, with x as the row and y as the column. It
 * starts on the grid sides without a virtual border, then scans the rows. smooth keeps the list or
 * lists that m_listMode names and rewrites their curves in place. splitAtMask is a separate step
 * that needs the finished curves and cuts their masked points out.
 */
#include "grid/grid_contourer.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// One step of turning the outer cell around the inner one: the 4-neighbours turn
// (-1,0) -> (0,+1) -> (+1,0) -> (0,-1); a diagonal moves on to the next 4-neighbour.
GridPoint nextAroundCell(GridPoint s, GridPoint r)
{
    // Once the inner cell has moved, the outer one can lie diagonally from it. With r (5,5), s
    // (4,5) and (5,6) inside, r moves to (5,6); s is then at (-1,-1) from it, and the next cell
    // looked at is (4,6).
    const int dr = s.x - r.x;
    const int dc = s.y - r.y;
    GridPoint d{0, 0};
    if (dr == -1 && dc == 0)
        d = {0, 1};
    else if (dr == 0 && dc == 1)
        d = {1, 0};
    else if (dr == 1 && dc == 0)
        d = {0, -1};
    else if (dr == 0 && dc == -1)
        d = {-1, 0};
    else if (dr == -1 && dc == -1)
        d = {-1, 0};
    else if (dr == -1 && dc == 1)
        d = {0, 1};
    else if (dr == 1 && dc == 1)
        d = {1, 0};
    else if (dr == 1 && dc == -1)
        d = {0, -1};
    return {r.x + d.x, r.y + d.y};
}

} // namespace

// listMode 0 keeps the inner curves, 1 the outer ones, 2 both; smooth leaves both lists as traced
// for other values. smoothingDistance counts in smoothing mode 3 alone, where simplifyAngles
// measures with it.
GridContourer::GridContourer(int listMode, bool insideValue, int smoothingDistance, int smoothingMode)
    : m_insideValue(insideValue), m_smoothingDistance(smoothingDistance), m_listMode(listMode),
      m_smoothingMode(smoothingMode)
{
    m_inner.reserve(1024);
    m_outer.reserve(1024);
}

void GridContourer::setAllBorders(bool on)
{
    setBorders(on, on, on, on);
}

// A side switched on widens the range of the next trace by one row or column of virtual outside
// cells, so a boundary can close around cells at the grid's edge. A side left off is searched by
// borderPass instead, for curves that begin at that edge.
void GridContourer::setBorders(bool lowRow, bool highRow, bool lowColumn, bool highColumn)
{
    m_borderLowRow = lowRow;
    m_borderHighRow = highRow;
    m_borderLowColumn = lowColumn;
    m_borderHighColumn = highColumn;
    m_bordersActive = lowRow || highRow || lowColumn || highColumn;
}

void GridContourer::setAngleRule(int angleMode, bool secondPassTurnRule, bool thirdPass)
{
    m_angleMode = angleMode;
    m_secondPassTurnRule = secondPassTurnRule;
    m_thirdPass = thirdPass;
}

void GridContourer::reset()
{
    m_inner.clear();
    m_outer.clear();
    // startCurve counts up before it adds a curve, so the first one gets index 0.
    m_current = -1;
}

// With both lists kept this is the inner count. The outer count equals it until splitAtMask cuts
// the inner list into pieces.
int GridContourer::curveCount() const
{
    return m_listMode == 1 ? outerCount() : innerCount();
}

bool GridContourer::cellValue(int r, int c) const
{
    if (r < 0 || c < 0 || r > m_lastRow || c > m_lastColumn)
        return !m_insideValue; // a virtual border cell is outside
    return m_source->get(r, c);
}

// The mask counts only while m_maskActive is set: trace clears it, so the mask does not shape the
// curves, and splitAtMask sets it while it cuts. Cells beyond the mask's own size count as masked.
bool GridContourer::isMasked(int r, int c) const
{
    if (!m_mask || !m_maskActive)
        return false;
    if (r < 0 || c < 0 || r > m_mask->getLastRow() || c > m_mask->getLastColumn())
        return true;
    return m_mask->get(r, c);
}

// Leaves the curves uncut by the mask; splitAtMask has to be called afterwards for that.
int GridContourer::contour(const BitBooleanArray2D& grid)
{
    trace(grid);
    smooth();
    return 0;
}

// Gives the first outside neighbour in a fixed order, although a cell in a thin wall can touch two
// boundaries. Looking at row - 1 first lets the cell right under a hole report the hole, even
// where the wall there is one cell thick.
bool GridContourer::boundaryNeighbour(int row, int column, int& outRow, int& outColumn) const
{
    if (!isInside(row, column))
        return false;
    const GridPoint candidates[] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
    for (const GridPoint& n : candidates) {
        if (isOutside(n.x, n.y) && !isMasked(n.x, n.y)) {
            outRow = n.x;
            outColumn = n.y;
            return true;
        }
    }
    return false;
}

// An unvisited boundary cell starts a curve at once. A visited one may still lie on a second
// boundary, such as the far side of a one-cell wall, so the cell and its neighbour are looked up
// together. The outer cell is filled in whenever a neighbour was found, even if the answer is
// false.
bool GridContourer::isStartCell(int row, int column, int& outerRow, int& outerColumn) const
{
    if (!boundaryNeighbour(row, column, outerRow, outerColumn))
        return false;
    if (!m_visited.get(row, column))
        return true;
    // Whether a curve traced so far holds the cell in its inner list and the neighbour in its
    // outer list: then that boundary is done.
    const GridPoint cell{row, column};
    const GridPoint outer{outerRow, outerColumn};
    bool done = false;
    m_traced.forEachCurve(true, cell, [&](int k) {
        if (!done)
            m_traced.forEachCurve(false, outer, [&](int j) { done = done || j == k; });
    });
    return !done;
}

void GridContourer::TracedIndex::reset()
{
    for (auto& side : m_curves)
        side.clear();
}

// A curve can pass the same cell more than once, as on both sides of a one-cell strip; it is
// entered once for each list, which keeps the lookups in isStartCell short.
void GridContourer::TracedIndex::add(bool inner, GridPoint p, int curve)
{
    auto& side = m_curves[inner ? 0 : 1];
    const auto range = side.equal_range(key(p));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == curve)
            return;
    side.emplace(key(p), curve);
}

// Both lists grow together, so m_current is the index of the new curve in each of them;
// isStartCell relies on that when it compares an inner with an outer entry.
void GridContourer::startCurve(int innerRow, int innerColumn, int outerRow, int outerColumn)
{
    ++m_current;
    m_inner.push_back(std::make_unique<GridCurve>());
    m_outer.push_back(std::make_unique<GridCurve>());
    m_inner.back()->append(innerRow, innerColumn);
    m_traced.add(true, {innerRow, innerColumn}, m_current);
    // m_visited covers the real grid cells alone, so the index is checked before the bit is set.
    if (innerRow >= 0 && innerColumn >= 0 && innerRow <= m_lastRow && innerColumn <= m_lastColumn)
        m_visited.setBit(innerRow, innerColumn);
    m_outer.back()->append(outerRow, outerColumn);
    m_traced.add(false, {outerRow, outerColumn}, m_current);
    traceCurrent();
}

// Turns around the inner cell. An inside cell ahead becomes the new inner cell, an outside one the
// new outer cell, so the inner list moves between 4-neighbours while the outer one may step
// diagonally. The walk ends when both are back at the starting pair. A lone cell (5,5) started
// from (4,5) gets the outer list (4,5), (5,6), (6,5), (5,4), (4,5), its first point repeated, and
// an inner list of one point.
void GridContourer::traceCurrent()
{
    GridCurve& inner = *m_inner.back();
    GridCurve& outer = *m_outer.back();
    const GridPoint firstR = *inner.at(0);
    const GridPoint firstS = *outer.at(0);
    GridPoint r = firstR;
    GridPoint s = firstS;
    // Before a list has grown, being at the starting pair is the beginning and not the end, so
    // each list has its own flag.
    bool innerAdded = false;
    bool outerAdded = false;
    // a boundary has at most four steps per cell; the bound only guards against a cycle that
    // never meets its start
    const long long limit = 8LL * (m_maxRow - m_minRow + 2) * (m_maxColumn - m_minColumn + 2) + 16;
    for (long long step = 0; step < limit; ++step) {
        GridPoint a = nextAroundCell(s, r);
        // Comparing the pair and not just the inner cell matters: in a one-cell strip the walk
        // comes through the same inner cell again with another outer cell, before the boundary is
        // complete.
        while (isInside(a.x, a.y) && !(innerAdded && r == firstR && s == firstS)) {
            if (isMasked(a.x, a.y))
                return;
            inner.append(a);
            m_traced.add(true, a, m_current);
            if (a.x >= 0 && a.y >= 0 && a.x <= m_lastRow && a.y <= m_lastColumn)
                m_visited.setBit(a.x, a.y);
            r = a;
            innerAdded = true;
            a = nextAroundCell(s, r);
        }
        if (isOutside(a.x, a.y) && !(outerAdded && r == firstR && s == firstS)) {
            outer.append(a);
            m_traced.add(false, a, m_current);
            s = a;
            outerAdded = true;
            continue;
        }
        // Reached when the starting pair is met again, or when the cell ahead is neither inside
        // nor outside; the curve then ends where it stands.
        return;
    }
}

// Looks along one grid side for an outside cell followed by an inside one. The order matters: the
// turn from that outer cell leads into the grid, while an inside cell followed by an outside one
// is where such a curve leaves it again. A side of one cell has no pair and starts nothing.
void GridContourer::borderPass(int r0, int c0, int dr, int dc, int steps)
{
    for (int i = 0; i + 1 < steps; ++i) {
        const int ra = r0 + i * dr;
        const int ca = c0 + i * dc;
        const int rb = ra + dr;
        const int cb = ca + dc;
        if (!isOutside(ra, ca) || !isInside(rb, cb) || isMasked(ra, ca) || isMasked(rb, cb))
            continue;
        startCurve(rb, cb, ra, ca);
        // resume after the contour's first inner cell, which is (rb, cb) on this line
        ++i;
    }
}

void GridContourer::trace(const BitBooleanArray2D& grid)
{
    reset();
    // Only the address is kept, and cellValue reads through it, so the grid has to stay in place
    // while it is traced.
    m_source = &grid;
    m_lastRow = grid.getLastRow();
    m_lastColumn = grid.getLastColumn();
    m_visited.clear();
    m_visited.resize(grid.getNumRows(), grid.getNumColumns(), false);
    m_traced.reset();
    m_maskActive = false;
    // The range has to be set before the first curve starts, since traceCurrent takes its step
    // bound from it.
    m_minRow = m_borderLowRow ? -1 : 0;
    m_maxRow = m_borderHighRow ? m_lastRow + 1 : m_lastRow;
    m_minColumn = m_borderLowColumn ? -1 : 0;
    m_maxColumn = m_borderHighColumn ? m_lastColumn + 1 : m_lastColumn;
    if (m_lastRow < 0 || m_lastColumn < 0)
        return;

    const int rows = m_lastRow + 1;
    const int columns = m_lastColumn + 1;
    // The four passes go once around the grid: down the first column, along the last row, up the
    // last column and back along the first row. In each direction an outside-inside pair turns
    // inwards; on the first column, outer (0,0) and inner (1,0) lead to (1,1). They come before
    // the row scan, which could otherwise start an open curve in its middle and follow just one
    // part of it.
    if (!m_borderLowColumn)
        borderPass(0, 0, 1, 0, rows);
    if (!m_borderHighRow)
        borderPass(m_lastRow, 0, 0, 1, columns);
    if (!m_borderHighColumn)
        borderPass(m_lastRow, m_lastColumn, -1, 0, rows);
    if (!m_borderLowRow)
        borderPass(0, m_lastColumn, 0, -1, columns);

    // Only an inside cell with an outside 4-neighbour starts a curve: a byte of eight outside
    // cells, or of eight inside cells whose neighbours are all inside and on the grid, is passed
    // over whole (most of a large grid, level after level).
    const std::uint8_t allInside = m_insideValue ? 0xFF : 0x00;
    const std::uint8_t allOutside = std::uint8_t(~allInside);
    for (int r = 0; r <= m_lastRow; ++r) {
        const std::uint8_t* here = grid.getRow(r).bytes();
        const std::uint8_t* above = r > 0 ? grid.getRow(r - 1).bytes() : nullptr;
        const std::uint8_t* below = r < m_lastRow ? grid.getRow(r + 1).bytes() : nullptr;
        for (int c = 0; c <= m_lastColumn;) {
            // Whole bytes are compared only where all eight columns exist. With 20 columns, bytes
            // 0 and 1 are compared and columns 16 to 19 are taken one by one, so spare bits at a
            // row's end play no part.
            if ((c & 7) == 0 && c + 7 <= m_lastColumn) {
                const std::uint8_t v = here[c >> 3];
                if (v == allOutside) {
                    c += 8;
                    continue;
                }
                // Eight inside cells can still touch a boundary above, below or at either end. For
                // columns 8 to 15 the cells at 7 and 16 are looked at too, and cells on the grid's
                // edge are not skipped, since a virtual border may lie beside them.
                if (v == allInside && above && below && c > 0 && c + 8 <= m_lastColumn && above[c >> 3] == allInside
                    && below[c >> 3] == allInside && cellValue(r, c - 1) == m_insideValue
                    && cellValue(r, c + 8) == m_insideValue) {
                    c += 8;
                    continue;
                }
            }
            int outerRow = 0;
            int outerColumn = 0;
            if (!isMasked(r, c) && isStartCell(r, c, outerRow, outerColumn))
                startCurve(r, c, outerRow, outerColumn);
            ++c;
        }
    }

    for (Curves* list : {&m_inner, &m_outer})
        for (auto& curve : *list)
            curve->openUp();
}

// Drops the list that is not wanted before any smoothing is spent on it. Each pass replaces a
// curve at its own index, so with both lists kept, inner and outer curves still match by index.
void GridContourer::smooth()
{
    switch (m_listMode) {
    case 0:
        m_outer.clear();
        applySmoothing(m_inner);
        break;
    case 1:
        m_inner.clear();
        applySmoothing(m_outer);
        break;
    case 2:
        applySmoothing(m_inner);
        applySmoothing(m_outer);
        break;
    default: break;
    }
}

void GridContourer::applySmoothing(Curves& curves)
{
    switch (m_smoothingMode) {
    case 1: smoothCorners(curves); break;
    case 2: removeStraightPoints(curves, false, false); break;
    case 3:
        // Points inside straight runs go first, because the corner passes read neighbouring points
        // as the ends of runs and compare run lengths. Straight points of any slope go after those
        // passes, which create new slanting lines, and the angle passes then work on the fewer
        // points left.
        removeStraightPoints(curves, true, false);
        smoothCorners(curves);
        removeStraightPoints(curves, false, true);
        simplifyAngles(curves);
        break;
    default: return;
    }
    for (auto& curve : curves)
        curve->openUp();
}

// Drops a point that lies on the line between its neighbours. The neighbours come from the old
// curve, so a run is thinned in one go: of (0,0), (0,1), (0,2), (0,3) the middle two go. axisForm
// limits the test to lines along a row or column; noAxisTest leaves it to the general test. Ends
// of open curves stay.
void GridContourer::removeStraightPoints(Curves& curves, bool axisForm, bool noAxisTest)
{
    for (auto& curve : curves) {
        const int n = curve->size();
        if (n < 3)
            continue;
        const bool closed = curve->isClosed();
        auto out = std::make_unique<GridCurve>();
        out->setClosed(closed);
        for (int i = 0; i < n; ++i) {
            const GridPoint p = *curve->at(i);
            if (!closed && (i == 0 || i == n - 1)) {
                out->append(p);
                continue;
            }
            const GridPoint q = *curve->at((i - 1 + n) % n);
            const GridPoint r = *curve->at((i + 1) % n);
            bool drop = false;
            // Of two equal points in a row the first is kept here, so both cannot vanish together.
            if (!(p == r)) {
                const bool axis =
                    !noAxisTest
                    && ((q.x == p.x && p.x == r.x && std::min(q.y, r.y) <= p.y && p.y <= std::max(q.y, r.y))
                        || (q.y == p.y && p.y == r.y && std::min(q.x, r.x) <= p.x && p.x <= std::max(q.x, r.x)));
                bool general = false;
                // The point has to lie between its neighbours as well: the tip of a spur that
                // doubles back on itself is on the line too, but outside their span, and stays.
                if (!axisForm && std::min(q.x, r.x) <= p.x && p.x <= std::max(q.x, r.x) && std::min(q.y, r.y) <= p.y
                    && p.y <= std::max(q.y, r.y)) {
                    // on the line: equal slopes, as a cross product so vertical lines need no case
                    const double cross = double(p.x - q.x) * double(r.y - q.y) - double(p.y - q.y) * double(r.x - q.x);
                    general = std::fabs(cross) <= 1e-6;
                }
                drop = axis || general;
            }
            if (!drop)
                out->append(p);
        }
        curve = std::move(out);
    }
}

void GridContourer::smoothCorners(Curves& curves)
{
    cutCorners(curves);
    balanceStaircases(curves);
    removeZigzags(curves);
}

namespace {

// Q lies from P along (axis, side): axis 1 keeps x and moves in y, axis 0 keeps y and moves in
// x; side 1 towards larger values. "Next to" is the same at a distance of exactly 1.
bool liesFrom(GridPoint q, GridPoint p, int axis, int side)
{
    if (axis == 1)
        return q.x == p.x && (side == 1 ? q.y > p.y : q.y < p.y);
    return q.y == p.y && (side == 1 ? q.x > p.x : q.x < p.x);
}

bool nextTo(GridPoint q, GridPoint p, int axis, int side)
{
    if (axis == 1)
        return q.x == p.x && q.y - p.y == (side == 1 ? 1 : -1);
    return q.y == p.y && q.x - p.x == (side == 1 ? 1 : -1);
}

// The corner test of variant (a, b) at C; shifted receives a moved C when the test moves it.
bool cornerTest(int a, int b, GridPoint A, GridPoint B, GridPoint C, GridPoint D, GridPoint E, bool atStart, bool atEnd,
                bool& moved, GridPoint& shifted)
{
    // w is the axis of the leg B-C and u that of C-D; b is the side of C on which B lies, a the
    // side for D. The four variants all turn in the same sense, such as from rising x to rising y,
    // so a staircase loses its corners on one side and the others carry the slanting line.
    const bool acrossX = a != b;
    const int u = a ^ b;
    const int w = 1 - u;
    if (acrossX ? !(B.y == C.y && D.x == C.x) : !(B.x == C.x && D.y == C.y))
        return false;
    bool eA = false;
    bool eE = false;
    if (!atStart) {
        // The leg A-B has to run the same way as C-D, as in a staircase, or double back along B-C
        // (eA). If it runs against C-D, as at a rectangle's corner, C stays. The leg D-E is tested
        // likewise against B-C.
        eA = liesFrom(B, A, w, b);
        if (!eA && !liesFrom(B, A, u, a))
            return false;
    }
    if (!atEnd) {
        eE = liesFrom(D, E, u, a);
        if (!eE && !liesFrom(D, E, w, b))
            return false;
    }
    // At least one leg at C has to be a single cell long; a corner between two longer runs is kept
    // as a real one.
    const bool g = nextTo(B, C, w, b);
    if (atStart && atEnd)
        return g || nextTo(D, C, u, a);
    const bool h = nextTo(D, C, u, a);
    bool l = false;
    if (g) {
        l = liesFrom(D, C, u, a);
        if (!l && !h)
            return false;
    } else if (!h) {
        return false;
    }
    if (!(g && l) && !liesFrom(B, C, w, b))
        return false;
    if (!eA && !eE) {
        auto coord = [](GridPoint& p, bool y) -> int& { return y ? p.y : p.x; };
        // Beside a much longer run C is moved instead of dropped, so that the slant does not
        // spread over the whole run. A (0,0), B (0,2), C (1,2), D (1,8), E (3,8): C-D is 6 long,
        // at least twice the 2 of A-B, so C moves on by 2 to (1,4). With E at (2,8) the next step
        // is a single cell too, and C is dropped.
        if (g && (atEnd || !nextTo(D, E, w, b))) {
            const bool k = acrossX;
            if (std::abs(coord(D, k) - coord(C, k)) >= 2 * std::abs(coord(B, k) - coord(A, k))) {
                shifted = C;
                coord(shifted, k) += coord(B, k) - coord(A, k);
                moved = true;
            }
        } else if (!g && (atStart || !nextTo(B, A, u, a))) {
            const bool k = !acrossX;
            if (std::abs(coord(B, k) - coord(C, k)) >= 2 * std::abs(coord(D, k) - coord(E, k))) {
                shifted = C;
                coord(shifted, k) += coord(D, k) - coord(E, k);
                moved = true;
            }
        }
    }
    return true;
}

// The notch patterns of the staircase balancing, on five consecutive points.
bool notch(int pattern, GridPoint A, GridPoint B, GridPoint C, GridPoint D, GridPoint E)
{
    // The one-cell leg lies before C in the odd patterns and after it in the even ones, along y in
    // 1 to 4 and along x in 5 to 8. The strict comparisons on the leg beyond it also keep the
    // slope divisions in balanceStaircases from dividing by zero.
    switch (pattern) {
    case 1: return C.x == B.x && B.y == C.y + 1 && C.x < D.x && C.y == D.y && D.y < E.y && A.x < B.x && B.y < A.y;
    case 2: return C.x == D.x && D.y == C.y + 1 && B.x < C.x && C.y == B.y && B.y < A.y && D.x < E.x && D.y < E.y;
    case 3: return C.x == B.x && C.y == B.y + 1 && D.x < C.x && C.y == D.y && E.y < D.y && B.x < A.x && A.y < B.y;
    case 4: return C.x == D.x && C.y == D.y + 1 && C.x < B.x && C.y == B.y && A.y < B.y && E.x < D.x && E.y < D.y;
    case 5: return B.x == C.x + 1 && C.y == B.y && C.x == D.x && D.y < C.y && D.x < E.x && B.x < A.x && B.y < A.y;
    case 6: return D.x == C.x + 1 && C.y == D.y && C.x == B.x && C.y < B.y && B.x < A.x && D.x < E.x && E.y < D.y;
    case 7: return C.x == B.x + 1 && C.y == B.y && C.x == D.x && C.y < D.y && E.x < D.x && A.x < B.x && A.y < B.y;
    case 8: return C.x == D.x + 1 && C.y == D.y && C.x == B.x && B.y < C.y && A.x < B.x && E.x < D.x && D.y < E.y;
    default: return false;
    }
}

// Moves both ends of a run lo..hi inwards by k1 and k2. Where they would cross, both get one
// middle value: 0..10 with 2 and 3 gives 2 and 7, while 0..4 with 3 and 3 would give 3 and 1 and
// ends with 2 for both.
std::pair<int, int> balancedSplit(int lo, int hi, int k1, int k2)
{
    const int d = hi - k2;
    const int e = lo + k1;
    if (!(d < e))
        return {e, d};
    auto clampEither = [](int v, int x, int y) { return std::clamp(v, std::min(x, y), std::max(x, y)); };
    const int e2 = clampEither(e, lo, hi);
    const int d2 = clampEither(d, lo, hi);
    int m = int(std::floor((e2 + d2 + d + e + lo + hi) / 6.0 + 0.5));
    m = clampEither(m, e2, d2);
    // A run longer than one cell has room for a point strictly between its ends, so the merged
    // point does not fall back onto either of them.
    if (hi - lo > 1)
        m = clampEither(m, lo + 1, hi - 1);
    return {m, m};
}

} // namespace

// Tests read the old points and write to a new curve, so a cut does not change the test of the
// next corner. Each point is kept, moved or dropped. Open curves keep both end points, and closed
// ones wrap around.
void GridContourer::cutCorners(Curves& curves)
{
    for (auto& curve : curves) {
        const bool closed = curve->isClosed();
        const int n = curve->size();
        if (n < (closed ? 4 : 3))
            continue;
        const auto& p = curve->points();
        auto at = [&](int i) { return p[std::size_t((i % n + n) % n)]; };
        auto out = std::make_unique<GridCurve>();
        out->setClosed(closed);
        for (int i = 0; i < n; ++i) {
            if (!closed && (i == 0 || i == n - 1)) {
                out->append(p[std::size_t(i)]);
                continue;
            }
            const bool atStart = !closed && i == 1;
            const bool atEnd = !closed && i == n - 2;
            // Next to an open curve's end there is no fifth point; the near neighbour stands in,
            // and cornerTest skips that side by its flag.
            const GridPoint A = atStart ? at(i - 1) : at(i - 2);
            const GridPoint E = atEnd ? at(i + 1) : at(i + 2);
            bool held = false;
            bool moved = false;
            GridPoint shifted{};
            for (auto [a, b] : {std::pair{1, 0}, {0, 0}, {0, 1}, {1, 1}}) {
                if (cornerTest(a, b, A, at(i - 1), at(i), at(i + 1), E, atStart, atEnd, moved, shifted)) {
                    held = true;
                    break;
                }
            }
            if (!held)
                out->append(p[std::size_t(i)]);
            else if (moved)
                out->append(shifted);
        }
        curve = std::move(out);
    }
}

// Works in place, so each window sees what earlier ones changed. The first sweep treats a run with
// a notch at both ends, C-D in the middle of six points; the second treats notches left with one.
// Open curves start at index 2 so that A exists.
void GridContourer::balanceStaircases(Curves& curves)
{
    for (auto& curve : curves) {
        auto& p = curve->points();
        if (p.size() < 2)
            continue;
        const bool closed = curve->isClosed();
        auto idx = [&](int i) {
            const int n = int(p.size());
            return std::size_t((i % n + n) % n);
        };
        // first sweep: notch pairs split between two neighbouring steps
        for (int j = closed ? 0 : 2;;) {
            const int n = int(p.size());
            if (closed ? j > n - 1 : j + 3 > n - 1 || j > n - 3)
                break;
            // With fewer than six points a closed curve's window would wrap onto itself.
            if (n < 6)
                break;
            GridPoint A = p[idx(j - 2)], B = p[idx(j - 1)], C = p[idx(j)], D = p[idx(j + 1)], E = p[idx(j + 2)],
                      F = p[idx(j + 3)];
            int rule = 0;
            if (notch(1, A, B, C, D, E) && notch(2, B, C, D, E, F))
                rule = 1;
            else if (notch(3, A, B, C, D, E) && notch(4, B, C, D, E, F))
                rule = 2;
            else if (notch(7, A, B, C, D, E) && notch(8, B, C, D, E, F))
                rule = 3;
            else if (notch(5, A, B, C, D, E) && notch(6, B, C, D, E, F))
                rule = 4;
            if (rule == 0) {
                ++j;
                continue;
            }
            bool same = false;
            if (rule <= 2) {
                // How far x goes for one step of y on the slanting legs outside the run, cut to
                // whole cells: 5 over 2 gives 2. Moving C and D inwards by that much gives the
                // one-cell steps the slant of the legs they continue.
                const int k1 = (E.x - F.x) / (E.y - F.y);
                const int k2 = -((B.x - A.x) / (B.y - A.y));
                if (rule == 1)
                    std::tie(C.x, D.x) = balancedSplit(C.x, D.x, k2, k1);
                else
                    std::tie(D.x, C.x) = balancedSplit(D.x, C.x, k1, k2);
                same = C.x == D.x;
            } else {
                const int k1 = (B.y - A.y) / (B.x - A.x);
                const int k2 = -((E.y - F.y) / (E.x - F.x));
                if (rule == 3)
                    std::tie(C.y, D.y) = balancedSplit(C.y, D.y, k1, k2);
                else
                    std::tie(D.y, C.y) = balancedSplit(D.y, C.y, k2, k1);
                same = C.y == D.y;
            }
            p[idx(j)] = C;
            // Both ends met, so one point stands for them. For j at the last point of a closed
            // curve, j + 1 wraps to index 0 and the first point is erased.
            if (same) {
                p.erase(p.begin() + std::ptrdiff_t(idx(j + 1)));
            } else {
                p[idx(j + 1)] = D;
            }
            j += 2;
        }
        // second sweep: single-point corrections
        for (int c = closed ? 0 : 2;;) {
            const int n = int(p.size());
            if (n < 5 || (closed ? c > n - 1 : c > n - 3))
                break;
            const GridPoint A = p[idx(c - 2)], B = p[idx(c - 1)], D = p[idx(c + 1)], E = p[idx(c + 2)];
            GridPoint& C = p[idx(c)];
            // C moves along its run by the slope of the leg beyond the one-cell step, at most to
            // the run's other end. A (0,6), B (4,4), C (4,3), D (10,3), E (12,5): the slope is 4 /
            // -2, so C moves to (6,3). The other patterns mirror this.
            if (notch(1, A, B, C, D, E))
                C.x = std::min(D.x, C.x - (B.x - A.x) / (B.y - A.y));
            else if (notch(2, A, B, C, D, E))
                C.x = std::max(B.x, C.x - (D.x - E.x) / (D.y - E.y));
            else if (notch(3, A, B, C, D, E))
                C.x = std::max(D.x, C.x + (B.x - A.x) / (B.y - A.y));
            else if (notch(4, A, B, C, D, E))
                C.x = std::min(B.x, C.x + (D.x - E.x) / (D.y - E.y));
            else if (notch(7, A, B, C, D, E))
                C.y = std::min(D.y, C.y + (B.y - A.y) / (B.x - A.x));
            else if (notch(8, A, B, C, D, E))
                C.y = std::max(B.y, C.y + (D.y - E.y) / (D.x - E.x));
            else if (notch(5, A, B, C, D, E))
                C.y = std::max(D.y, C.y - (B.y - A.y) / (B.x - A.x));
            else if (notch(6, A, B, C, D, E))
                C.y = std::min(B.y, C.y - (D.y - E.y) / (D.x - E.x));
            ++c;
        }
    }
}

// Merges a leg B-C whose outer points lie on the same side of it but not in its own order, so the
// path crosses or touches itself there. A (0,3), B (2,2), C (2,4), D (0,3) becomes (0,3), (2,3),
// (0,3); a plain bump with A and D in the order of B and C stays. At least three points remain.
void GridContourer::removeZigzags(Curves& curves)
{
    for (auto& curve : curves) {
        auto& pts = curve->points();
        if (pts.size() <= 3)
            continue;
        const bool closed = curve->isClosed();
        auto sgn = [](int v) { return (v > 0) - (v < 0); };
        for (std::size_t j = 2; closed ? j - 2 < pts.size() : j + 1 < pts.size();) {
            const std::size_t n = pts.size();
            if (n <= 3)
                break;
            GridPoint& A = pts[(j - 2) % n];
            GridPoint& B = pts[(j - 1) % n];
            GridPoint& C = pts[j % n];
            GridPoint& D = pts[(j + 1) % n];
            const bool byX = B.x == C.x && ((A.x < B.x && D.x < B.x) || (A.x > B.x && D.x > B.x))
                             && sgn(A.y - D.y) != sgn(B.y - C.y);
            const bool byY = B.y == C.y && ((A.y < B.y && D.y < B.y) || (A.y > B.y && D.y > B.y))
                             && sgn(A.x - D.x) != sgn(B.x - C.x);
            if (byX || byY) {
                // floor rounds halves upwards for negative values too, which outer curves can hold
                // at row or column -1. B has to be written before the erase, which may shift the
                // points the references stand for.
                B = {int(std::floor((B.x + C.x) / 2.0 + 0.5)), int(std::floor((B.y + C.y) / 2.0 + 0.5))};
                pts.erase(pts.begin() + std::ptrdiff_t(j % n));
                // j stays, so the merged point is tested again with the point that moved up.
                continue;
            }
            ++j;
        }
    }
}

// Each pass thins what the one before left. With a smoothing distance of 3 they bridge gaps of up
// to 6, 3 and 12 cells. Angle modes 4 and 5 drop points only in passes with the neighbour rule, so
// the third pass changes nothing for them.
void GridContourer::simplifyAngles(Curves& curves)
{
    if (m_smoothingDistance <= 1 || m_angleMode == 0)
        return;
    anglePass(curves, 160.0, 2.0 * m_smoothingDistance, true);
    anglePass(curves, 135.0, m_smoothingDistance, m_secondPassTurnRule);
    if (m_thirdPass)
        anglePass(curves, 175.0, 4.0 * m_smoothingDistance, false);
}

// Drops points where the curve is nearly straight, that is where the angle is near 180 either way;
// its sign tells the side of the bend. For (0,0), (0,5), (1,10) the angle at the middle is about
// -168.7: past the 160 limit, and dropped in mode 1 or 2 if maxDistance covers the 10.05 between
// the outer points.
void GridContourer::anglePass(Curves& curves, double limit, double maxDistance, bool neighbourRule)
{
    // the angle at b between the directions b - c and b - a, in (-180, 180] degrees
    auto turn = [](GridPoint a, GridPoint b, GridPoint c) {
        const double a1 = std::atan2(double(b.y - c.y), double(b.x - c.x));
        const double a2 = std::atan2(double(b.y - a.y), double(b.x - a.x));
        double t = (a2 - a1) * 180.0 / std::numbers::pi;
        while (t <= -180.0)
            t += 360.0;
        while (t > 180.0)
            t -= 360.0;
        return t;
    };
    auto allows = [&](double t) {
        switch (m_angleMode) {
        case 1: return true;
        case 2: return t < 0;
        case 3: return t > 0;
        case 4: return neighbourRule && t < 0;
        case 5: return neighbourRule && t > 0;
        default: return false;
        }
    };
    for (auto& curve : curves) {
        const bool closed = curve->isClosed();
        const int n = curve->size();
        if (n < (closed ? 5 : 3))
            continue;
        const auto& pts = curve->points();
        std::vector<GridPoint> kept;
        const int first = closed ? 0 : 1;
        const int last = closed ? n : n - 1;
        if (!closed)
            kept.push_back(pts[0]);
        for (int i = first; i < last; ++i) {
            const GridPoint S = pts[std::size_t(i)];
            const GridPoint T = pts[std::size_t((i + 1) % n)];
            const GridPoint U = pts[std::size_t((i + 2) % n)];
            const bool haveR = !kept.empty() || closed;
            // The distance is taken from the last point kept, not the last one passed, so dropping
            // several points in a row does not add up to an ever longer gap.
            const GridPoint R = !kept.empty() ? kept.back() : pts[std::size_t((i - 1 + n) % n)];
            const GridPoint Q = kept.size() >= 2 ? kept[kept.size() - 2] : pts[std::size_t((i - 2 + n) % n)];
            const double t = turn(R, S, T);
            const bool candidate =
                haveR && std::hypot(double(T.x - R.x), double(T.y - R.y)) <= maxDistance && std::fabs(t) >= limit;
            bool drop = candidate && allows(t);
            if (drop && neighbourRule) {
                const bool checkBefore = closed || kept.size() >= 2;
                const bool checkAfter = closed || i <= n - 3;
                // A neighbour bending the same way means the point is part of a steady curve and
                // is kept; one between two opposite bends is a wobble and goes.
                if (checkBefore && std::signbit(turn(Q, R, S)) == std::signbit(t))
                    drop = false;
                else if (checkAfter && std::signbit(turn(S, T, U)) == std::signbit(t))
                    drop = false;
            }
            if (!drop)
                kept.push_back(S);
        }
        if (!closed)
            kept.push_back(pts.back());
        auto out = std::make_unique<GridCurve>();
        out->points() = std::move(kept);
        out->setClosed(closed);
        curve = std::move(out);
    }
}

void GridContourer::splitAtMask()
{
    if (!m_mask)
        return;
    m_maskActive = true;
    // With both lists kept the inner one is cut, so its indices no longer need to match the outer
    // list's.
    splitList(m_listMode == 1 ? m_outer : m_inner);
    m_maskActive = false;
}

// Replaces each curve by its runs of unmasked points; a curve that is masked throughout
// disappears. Runs at the start and the end of a curve's list stay separate pieces, even where a
// closed curve joins them.
void GridContourer::splitList(Curves& curves)
{
    Curves result;
    for (auto& curve : curves) {
        curve->closeUp();
        std::vector<std::vector<GridPoint>> pieces;
        const auto& pts = curve->points();
        // walk backwards; every run of masked points is deleted, the points after it form a piece
        std::vector<GridPoint> tail;
        for (int i = curve->size() - 1; i >= 0; --i) {
            const GridPoint p = pts[std::size_t(i)];
            if (isMasked(p.x, p.y)) {
                if (!tail.empty()) {
                    std::reverse(tail.begin(), tail.end());
                    pieces.push_back(std::move(tail));
                    // A vector that was moved from holds no promised contents, so it is cleared
                    // before it collects the next piece.
                    tail.clear();
                }
                continue;
            }
            tail.push_back(p);
        }
        if (!tail.empty()) {
            std::reverse(tail.begin(), tail.end());
            pieces.push_back(std::move(tail));
        }
        // The walk went backwards, so the pieces are turned round as a whole, as their points
        // were, to follow the curve's order.
        std::reverse(pieces.begin(), pieces.end());
        for (auto& piece : pieces) {
            auto out = std::make_unique<GridCurve>();
            out->points() = std::move(piece);
            out->openUp();
            out->updateBounds();
            result.push_back(std::move(out));
        }
    }
    curves = std::move(result);
}

} // namespace kelvora
