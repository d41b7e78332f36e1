#include "toolpath/strategies/grid/level_shortcuts.h"

#include "toolpath/strategies/grid/chord_dip.h"

#include "grid/bit_array.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace kelvora::toolpath {

namespace {

// The level masks count a node within this of the level as under it.
constexpr double kLevelTolerance = 0.0001;
// Nodes round the move's box that a detour may take.
constexpr int kDetourMargin = 3;

bool aboveLevel(const DoubleArray2D& grid, double z, int row, int column)
{
    if (row < 0 || column < 0 || row > grid.getLastRow() || column > grid.getLastColumn())
        return false;
    return grid.get(row, column) > z + kLevelTolerance;
}

// A node under the level near a move: along it from its start, and across it away from the
// model.
struct Clearance {
    double along;
    double across;
};

// The highest point of the lower envelope of the parabolas across + (t - along)^2 / (2 radius)
// over 0 <= t <= length: how far a disc of the radius can bulge across the move between the
// nodes (to second order in the spacing over the radius). The nodes come sorted along the move,
// the lower of two at one place first.
double deepestBulge(const std::vector<Clearance>& nodes, double radius, double length)
{
    const double k = 2.0 * radius;
    auto value = [&](const Clearance& p, double t) { return p.across + (t - p.along) * (t - p.along) / k; };
    auto meet = [&](const Clearance& p, const Clearance& q) {
        return ((q.along * q.along + k * q.across) - (p.along * p.along + k * p.across)) / (2.0 * (q.along - p.along));
    };
    // the lower envelope, parabolas of equal width ordered along the move (the levels ask from
    // the calculation's threads)
    thread_local std::vector<Clearance> hull;
    thread_local std::vector<double> from;
    hull.clear();
    from.clear();
    for (const Clearance& p : nodes) {
        if (!hull.empty() && hull.back().along == p.along)
            continue; // the lower of two at one place came first
        while (!hull.empty() && meet(hull.back(), p) <= from.back())
            hull.pop_back(), from.pop_back();
        from.push_back(hull.empty() ? -1e300 : meet(hull.back(), p));
        hull.push_back(p);
    }
    double deepest = -1e300;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const double t = std::clamp(from[i], 0.0, length);
        deepest = std::max(deepest, value(hull[i], t));
    }
    if (!hull.empty())
        deepest = std::max(deepest, value(hull.back(), length));
    return deepest;
}

// The nodes of a shortest path from a to b through open nodes under the level, within the
// move's box and a margin round it; a diagonal step may pass one node above the level, not two,
// and only where clear(p, q) lets it (a narrow disc round that node reaches across it).
// Empty when there is none.
template <typename Clear>
std::vector<GridPoint> pathUnderLevel(const DoubleArray2D& grid, double z, const BitBooleanArray2D* closed, GridPoint a,
                                      GridPoint b, Clear&& clear)
{
    const int r0 = std::min(a.x, b.x) - kDetourMargin, c0 = std::min(a.y, b.y) - kDetourMargin;
    const int rows = std::abs(a.x - b.x) + 2 * kDetourMargin + 1;
    const int columns = std::abs(a.y - b.y) + 2 * kDetourMargin + 1;
    auto index = [&](int r, int c) { return std::size_t(r - r0) * std::size_t(columns) + std::size_t(c - c0); };
    auto open = [&](int r, int c) {
        return r >= std::max(r0, 0) && c >= std::max(c0, 0) && r < r0 + rows && c < c0 + columns
               && r <= grid.getLastRow() && c <= grid.getLastColumn() && !aboveLevel(grid, z, r, c)
               && !(closed && r < closed->getNumRows() && c < closed->getNumColumns() && closed->get(r, c));
    };
    if (!open(a.x, a.y) || !open(b.x, b.y))
        return {};
    std::vector<int> from(std::size_t(rows) * std::size_t(columns), -1);
    std::deque<GridPoint> queue{a};
    from[index(a.x, a.y)] = int(index(a.x, a.y));
    while (!queue.empty()) {
        const GridPoint p = queue.front();
        queue.pop_front();
        if (p == b)
            break;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const GridPoint q{p.x + dr, p.y + dc};
                if ((dr == 0 && dc == 0) || !open(q.x, q.y) || from[index(q.x, q.y)] >= 0)
                    continue;
                if (dr != 0 && dc != 0) {
                    const bool rowSide = open(p.x + dr, p.y), columnSide = open(p.x, p.y + dc);
                    if (!rowSide && !columnSide)
                        continue;
                    if (!(rowSide && columnSide) && !clear(p, q))
                        continue;
                }
                from[index(q.x, q.y)] = int(index(p.x, p.y));
                queue.push_back(q);
            }
    }
    if (from[index(b.x, b.y)] < 0)
        return {};
    std::vector<GridPoint> path{b};
    for (int k = int(index(b.x, b.y)); k != int(index(a.x, a.y));) {
        k = from[std::size_t(k)];
        path.push_back({r0 + k / columns, c0 + k % columns});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// A diagonal step's own bound, and a little for rounding.
double allowedReach(double radius)
{
    return 1.0 / (4.0 * radius) + 1e-9;
}

// The narrowest disc (spacings) a node whose drop stands e mm above the level can lie in.
double narrowestDisc(const LevelCutter& cutter, double e)
{
    const double corner = std::min(cutter.cornerRadius, cutter.radius);
    const double h = std::min(e / cutter.spacing, corner);
    return cutter.radius - corner + std::sqrt(std::max(0.0, h * (2.0 * corner - h)));
}

// How a move between two nodes passes the model: how far discs of the cutter's radius reach
// across it (spacings), and how far (mm) the end passes under its drop where the narrowest disc
// the lowest model node beside it allows reaches across it.
struct MoveClearance {
    double reach = 0.0;
    double dip = 0.0;
};

MoveClearance clearanceOfMove(const DoubleArray2D& grid, double z, const LevelCutter& cutter, GridPoint a, GridPoint b)
{
    const double dr = b.x - a.x, dc = b.y - a.y;
    const double length = std::hypot(dr, dc);
    if (length == 0.0)
        return {};
    int sides = 0;
    double lowest = HUGE_VAL; // mm, the lowest model node's drop over the level
    std::vector<Clearance> under{{0.0, 0.0}, {length, 0.0}};
    auto visit = [&](int r, int c) {
        const double pr = r - a.x, pc = c - a.y;
        const double along = (pr * dr + pc * dc) / length;
        const double across = (pr * dc - pc * dr) / length;
        if (along <= 1e-9 || along >= length - 1e-9 || std::fabs(across) >= 1.0 - 1e-9)
            return;
        if (aboveLevel(grid, z, r, c)) {
            sides |= std::fabs(across) < 1e-9 ? 3 : across > 0.0 ? 1 : 2;
            lowest = std::min(lowest, grid.get(r, c) - z);
        } else {
            under.push_back({along, across});
        }
    };
    // every node within a spacing of the move lies within two of its line across its major axis
    const bool byRows = std::fabs(dr) >= std::fabs(dc);
    const int steps = int(std::lround(byRows ? std::fabs(dr) : std::fabs(dc)));
    const int sign = (byRows ? dr : dc) < 0.0 ? -1 : 1;
    for (int i = -1; i <= steps + 1 && sides != 3; ++i) {
        const int major = (byRows ? a.x : a.y) + sign * i;
        const double minor = byRows ? a.y + (major - a.x) * dc / (dr == 0.0 ? 1.0 : dr)
                                    : a.x + (major - a.y) * dr / (dc == 0.0 ? 1.0 : dc);
        for (int k = int(std::floor(minor)) - 2; k <= int(std::ceil(minor)) + 2; ++k) {
            if (byRows)
                visit(major, k);
            else
                visit(k, major);
        }
    }
    if (sides == 3)
        return {1.0, 0.0};
    if (sides == 0)
        return {};
    // across, counted away from the model's side
    if (sides == 1)
        for (Clearance& p : under)
            p.across = -p.across;
    std::sort(under.begin(), under.end(), [](const Clearance& p, const Clearance& q) {
        return p.along < q.along || (p.along == q.along && p.across < q.across);
    });
    MoveClearance out;
    out.reach = std::max(0.0, deepestBulge(under, cutter.radius, length));
    // A point h above the level held the end off by the narrow disc; a reach d into it takes the
    // end d sqrt(h (2 r - h)) / (r - h) up its corner (to first order), never above h.
    const double corner = std::min(cutter.cornerRadius, cutter.radius) * cutter.spacing;
    if (lowest < corner && lowest > kChordDipAllowance && out.reach <= allowedReach(cutter.radius)) {
        const double reach = std::max(0.0, deepestBulge(under, narrowestDisc(cutter, lowest), length));
        const double slope = std::sqrt(lowest * (2.0 * corner - lowest)) / (corner - lowest);
        out.dip = std::min(lowest, reach * cutter.spacing * slope);
    }
    return out;
}

} // namespace

double reachAcrossMove(const DoubleArray2D& grid, double z, const LevelCutter& cutter, GridPoint a, GridPoint b)
{
    return clearanceOfMove(grid, z, cutter, a, b).reach;
}

std::vector<GridPoint> keepMovesOffModel(const DoubleArray2D& grid, double z, const LevelCutter& cutter,
                                         const BitBooleanArray2D* closed, const std::vector<GridPoint>& points)
{
    const double allowed = allowedReach(cutter.radius);
    auto clear = [&](GridPoint a, GridPoint b) {
        const MoveClearance c = clearanceOfMove(grid, z, cutter, a, b);
        return c.reach <= allowed && c.dip <= kChordDipAllowance;
    };
    std::vector<GridPoint> out;
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GridPoint b = points[i];
        if (i == 0 || clear(points[i - 1], b)) {
            out.push_back(b);
            continue;
        }
        const std::vector<GridPoint> path = pathUnderLevel(grid, z, closed, points[i - 1], b, clear);
        if (path.empty()) {
            out.push_back(b);
            continue;
        }
        // from each kept node, the farthest node of the path a clear move reaches
        for (std::size_t k = 0; k + 1 < path.size();) {
            std::size_t j = path.size() - 1;
            while (j > k + 1 && !clear(path[k], path[j]))
                --j;
            out.push_back(path[j]);
            k = j;
        }
    }
    return out;
}

} // namespace kelvora::toolpath
