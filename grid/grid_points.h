#pragma once
// Small values of the grid algorithms: an integer cell index, a slope-intercept line and a
// quadrilateral used to clip rotated rectangles against a grid.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/numeric.h"
#include "foundation/math/point2d.h"
#include "foundation/math/rect2d.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace kelvora {

// In grids x is the row index (along X) and y the column index (along Y).
struct GridPoint {
    int x = 0;
    int y = 0;

    constexpr void set(int xValue, int yValue)
    {
        x = xValue;
        y = yValue;
    }
    constexpr void setZero()
    {
        x = 0;
        y = 0;
    }
    constexpr bool operator==(const GridPoint&) const = default;
    constexpr GridPoint operator+(GridPoint p) const { return {x + p.x, y + p.y}; }
    constexpr GridPoint operator-(GridPoint p) const { return {x - p.x, y - p.y}; }
    constexpr GridPoint operator-() const { return {-x, -y}; }

    double distanceTo(GridPoint p) const { return hypotenuse(double(x - p.x), double(y - p.y)); }

    // Inside the box of P and Q and on the line through them (ratio test within 1e-6).
    bool isOnSegment(GridPoint p, GridPoint q) const
    {
        const bool inX = (p.x <= x && x <= q.x) || (q.x <= x && x <= p.x);
        const bool inY = (p.y <= y && y <= q.y) || (q.y <= y && y <= p.y);
        if (!inX || !inY)
            return false;
        if (p.x == x && q.x == x)
            return true;
        if (y != p.y && y != q.y) {
            const double a = double(x - p.x) / double(y - p.y);
            const double b = double(q.x - x) / double(q.y - y);
            return std::abs(a - b) <= 1e-6;
        }
        if (y == p.y && y == q.y)
            return true;
        return *this == p || *this == q;
    }
    constexpr bool isNextInRow(GridPoint p, bool forward) const { return p.y == y && p.x == (forward ? x + 1 : x - 1); }
};

static_assert(std::is_trivially_copyable_v<GridPoint>);

// y = slope * x + intercept; built only from edges that are not parallel to the y axis.
struct Line2D {
    double slope = 0.0;
    double intercept = 0.0;

    static Line2D throughPoints(const Point2D& a, const Point2D& b)
    {
        Line2D l;
        l.slope = (b.y - a.y) / (b.x - a.x);
        l.intercept = a.y - l.slope * a.x;
        return l;
    }
    constexpr double valueAt(double x) const { return slope * x + intercept; }
};

static_assert(std::is_trivially_copyable_v<Line2D>);

struct Quad2D {
    std::array<Point2D, 4> corners{};

    static Quad2D fromRect(const Rect2D& r)
    {
        return {{Point2D(r.minX, r.minY), Point2D(r.maxX, r.minY), Point2D(r.maxX, r.maxY), Point2D(r.minX, r.maxY)}};
    }
    // In the plane: the upper-left 2x2 block and the translation.
    void transform(const Matrix4x4& m)
    {
        for (auto& c : corners)
            m.transformXYPoint(c.x, c.y);
    }
    Point2D minimumCorner() const
    {
        Point2D p(DBL_MAX, DBL_MAX);
        for (const auto& c : corners) {
            p.x = std::min(p.x, c.x);
            p.y = std::min(p.y, c.y);
        }
        return p;
    }
    Point2D maximumCorner() const
    {
        Point2D p(-DBL_MAX, -DBL_MAX);
        for (const auto& c : corners) {
            p.x = std::max(p.x, c.x);
            p.y = std::max(p.y, c.y);
        }
        return p;
    }
    // From corner i to corner i + 1, both taken modulo 4.
    Line2D edge(int i) const
    {
        return Line2D::throughPoints(corners[std::size_t(positiveModulo(i, 4))],
                                     corners[std::size_t(positiveModulo(i + 1, 4))]);
    }
};

static_assert(std::is_trivially_copyable_v<Quad2D>);

} // namespace kelvora
