#include "grid/grid_contourer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// One step of turning the outer cell around the inner one: the 4-neighbours turn
// (-1,0) -> (0,+1) -> (+1,0) -> (0,-1); a diagonal moves on to the next 4-neighbour.
GridPoint nextAroundCell(GridPoint s, GridPoint r)
{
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

bool contains(const GridCurve& curve, GridPoint p)
{
    return std::find(curve.points().begin(), curve.points().end(), p) != curve.points().end();
}

} // namespace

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
    m_current = -1;
}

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

bool GridContourer::isMasked(int r, int c) const
{
    if (!m_mask || !m_maskActive)
        return false;
    if (r < 0 || c < 0 || r > m_mask->getLastRow() || c > m_mask->getLastColumn())
        return true;
    return m_mask->get(r, c);
}

int GridContourer::contour(const BitBooleanArray2D& grid)
{
    trace(grid);
    smooth();
    return 0;
}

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

bool GridContourer::isStartCell(int row, int column, int& outerRow, int& outerColumn) const
{
    if (!boundaryNeighbour(row, column, outerRow, outerColumn))
        return false;
    if (!m_visited.get(row, column))
        return true;
    const GridPoint cell{row, column};
    const GridPoint outer{outerRow, outerColumn};
    for (std::size_t k = 0; k < m_inner.size(); ++k)
        if (contains(*m_inner[k], cell) && contains(*m_outer[k], outer))
            return false;
    return true;
}

void GridContourer::startCurve(int innerRow, int innerColumn, int outerRow, int outerColumn)
{
    ++m_current;
    m_inner.push_back(std::make_unique<GridCurve>());
    m_outer.push_back(std::make_unique<GridCurve>());
    m_inner.back()->append(innerRow, innerColumn);
    if (innerRow >= 0 && innerColumn >= 0 && innerRow <= m_lastRow && innerColumn <= m_lastColumn)
        m_visited.setBit(innerRow, innerColumn);
    m_outer.back()->append(outerRow, outerColumn);
    traceCurrent();
}

void GridContourer::traceCurrent()
{
    GridCurve& inner = *m_inner.back();
    GridCurve& outer = *m_outer.back();
    const GridPoint firstR = *inner.at(0);
    const GridPoint firstS = *outer.at(0);
    GridPoint r = firstR;
    GridPoint s = firstS;
    bool innerAdded = false;
    bool outerAdded = false;
    // a boundary has at most four steps per cell; the bound only guards against a cycle that
    // never meets its start
    const long long limit = 8LL * (m_maxRow - m_minRow + 2) * (m_maxColumn - m_minColumn + 2) + 16;
    for (long long step = 0; step < limit; ++step) {
        GridPoint a = nextAroundCell(s, r);
        while (isInside(a.x, a.y) && !(innerAdded && r == firstR && s == firstS)) {
            if (isMasked(a.x, a.y))
                return;
            inner.append(a);
            if (a.x >= 0 && a.y >= 0 && a.x <= m_lastRow && a.y <= m_lastColumn)
                m_visited.setBit(a.x, a.y);
            r = a;
            innerAdded = true;
            a = nextAroundCell(s, r);
        }
        if (isOutside(a.x, a.y) && !(outerAdded && r == firstR && s == firstS)) {
            outer.append(a);
            s = a;
            outerAdded = true;
            continue;
        }
        return;
    }
}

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
    m_source = &grid;
    m_lastRow = grid.getLastRow();
    m_lastColumn = grid.getLastColumn();
    m_visited.clear();
    m_visited.resize(grid.getNumRows(), grid.getNumColumns(), false);
    m_maskActive = false;
    m_minRow = m_borderLowRow ? -1 : 0;
    m_maxRow = m_borderHighRow ? m_lastRow + 1 : m_lastRow;
    m_minColumn = m_borderLowColumn ? -1 : 0;
    m_maxColumn = m_borderHighColumn ? m_lastColumn + 1 : m_lastColumn;
    if (m_lastRow < 0 || m_lastColumn < 0)
        return;

    const int rows = m_lastRow + 1;
    const int columns = m_lastColumn + 1;
    if (!m_borderLowColumn)
        borderPass(0, 0, 1, 0, rows);
    if (!m_borderHighRow)
        borderPass(m_lastRow, 0, 0, 1, columns);
    if (!m_borderHighColumn)
        borderPass(m_lastRow, m_lastColumn, -1, 0, rows);
    if (!m_borderLowRow)
        borderPass(0, m_lastColumn, 0, -1, columns);

    for (int r = 0; r <= m_lastRow; ++r)
        for (int c = 0; c <= m_lastColumn; ++c) {
            int outerRow = 0;
            int outerColumn = 0;
            if (!isMasked(r, c) && isStartCell(r, c, outerRow, outerColumn))
                startCurve(r, c, outerRow, outerColumn);
        }

    for (Curves* list : {&m_inner, &m_outer})
        for (auto& curve : *list)
            curve->openUp();
}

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
    default:
        break;
    }
}

void GridContourer::applySmoothing(Curves& curves)
{
    switch (m_smoothingMode) {
    case 1:
        smoothCorners(curves);
        break;
    case 2:
        removeStraightPoints(curves, false, false);
        break;
    case 3:
        removeStraightPoints(curves, true, false);
        smoothCorners(curves);
        removeStraightPoints(curves, false, true);
        simplifyAngles(curves);
        break;
    default:
        return;
    }
    for (auto& curve : curves)
        curve->openUp();
}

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
            if (!(p == r)) {
                const bool axis = !noAxisTest
                    && ((q.x == p.x && p.x == r.x && std::min(q.y, r.y) <= p.y && p.y <= std::max(q.y, r.y))
                        || (q.y == p.y && p.y == r.y && std::min(q.x, r.x) <= p.x && p.x <= std::max(q.x, r.x)));
                bool general = false;
                if (!axisForm && std::min(q.x, r.x) <= p.x && p.x <= std::max(q.x, r.x)
                    && std::min(q.y, r.y) <= p.y && p.y <= std::max(q.y, r.y)) {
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
    removeZigzags(curves);
}

void GridContourer::cutCorners(Curves&)
{
    // TODO: the corner cut and staircase balancing of the smoothing modes 1 and 3 are not built
    // yet; until then those modes keep the right-angle corners.
}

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
                B = {int(std::floor((B.x + C.x) / 2.0 + 0.5)), int(std::floor((B.y + C.y) / 2.0 + 0.5))};
                pts.erase(pts.begin() + std::ptrdiff_t(j % n));
                continue;
            }
            ++j;
        }
    }
}

void GridContourer::simplifyAngles(Curves& curves)
{
    if (m_smoothingDistance <= 1 || m_angleMode == 0)
        return;
    anglePass(curves, 160.0, 2.0 * m_smoothingDistance, true);
    anglePass(curves, 135.0, m_smoothingDistance, m_secondPassTurnRule);
    if (m_thirdPass)
        anglePass(curves, 175.0, 4.0 * m_smoothingDistance, false);
}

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
        case 1:
            return true;
        case 2:
            return t < 0;
        case 3:
            return t > 0;
        case 4:
            return neighbourRule && t < 0;
        case 5:
            return neighbourRule && t > 0;
        default:
            return false;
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
            const GridPoint R = !kept.empty() ? kept.back() : pts[std::size_t((i - 1 + n) % n)];
            const GridPoint Q = kept.size() >= 2 ? kept[kept.size() - 2] : pts[std::size_t((i - 2 + n) % n)];
            const double t = turn(R, S, T);
            const bool candidate = haveR && std::hypot(double(T.x - R.x), double(T.y - R.y)) <= maxDistance
                && std::fabs(t) >= limit;
            bool drop = candidate && allows(t);
            if (drop && neighbourRule) {
                const bool checkBefore = closed || kept.size() >= 2;
                const bool checkAfter = closed || i <= n - 3;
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
    splitList(m_listMode == 1 ? m_outer : m_inner);
    m_maskActive = false;
}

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
