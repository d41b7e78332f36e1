#pragma once
// The axis-aligned rectangle that bounds vector data, grid areas and XY projections of boxes.
// The default rectangle is all 0 (a valid point); the empty one holds DBL_MAX / -DBL_MAX, and
// uniting or extending it yields the other operand.

#include "foundation/math/numeric.h"
#include "foundation/math/point2d.h"

#include <array>
#include <cfloat>
#include <type_traits>

namespace kelvora {

struct Rect2D {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    // Orders the corners, but keeps the empty markers (x1/y1 at DBL_MAX, x2/y2 at -DBL_MAX)
    // so that the limits of an empty rectangle or box stay empty.
    static constexpr Rect2D fromCorners(double x1, double y1, double x2, double y2)
    {
        Rect2D r;
        r.minX = x1 == DBL_MAX ? DBL_MAX : (x1 < x2 ? x1 : x2);
        r.minY = y1 == DBL_MAX ? DBL_MAX : (y1 < y2 ? y1 : y2);
        r.maxX = x2 == -DBL_MAX ? -DBL_MAX : (x1 < x2 ? x2 : x1);
        r.maxY = y2 == -DBL_MAX ? -DBL_MAX : (y1 < y2 ? y2 : y1);
        return r;
    }
    constexpr void setEmpty()
    {
        minX = minY = DBL_MAX;
        maxX = maxY = -DBL_MAX;
    }

    constexpr bool isValid() const { return maxX >= minX && maxY >= minY; }
    constexpr double width() const { return maxX < minX ? 0.0 : maxX - minX; }
    constexpr double height() const { return maxY < minY ? 0.0 : maxY - minY; }
    constexpr double minSize() const { return width() < height() ? width() : height(); }
    constexpr double maxSize() const { return width() < height() ? height() : width(); }
    double diagonal() const { return hypotenuse(width(), height()); }
    constexpr double aspectWH() const { return width() / height(); }
    constexpr double aspectHW() const { return height() / width(); }
    // The centre is exactly 0 when its magnitude is below 1e-4.
    double centerX() const { return detail::snappedCenter(minX, maxX); }
    double centerY() const { return detail::snappedCenter(minY, maxY); }
    Point2D center() const { return {centerX(), centerY()}; }
    // Per axis the limit of larger magnitude.
    Point2D farthestExtent() const
    {
        return {std::abs(minX) > std::abs(maxX) ? minX : maxX, std::abs(minY) > std::abs(maxY) ? minY : maxY};
    }
    // Counter-clockwise from the minimum corner.
    constexpr std::array<Point2D, 4> corners() const
    {
        return {Point2D(minX, minY), Point2D(maxX, minY), Point2D(maxX, maxY), Point2D(minX, maxY)};
    }

    constexpr void translate(double dx, double dy)
    {
        minX += dx;
        maxX += dx;
        minY += dy;
        maxY += dy;
    }
    // Not reordered: the factors are positive in every use.
    constexpr void scale(double sx, double sy)
    {
        minX *= sx;
        maxX *= sx;
        minY *= sy;
        maxY *= sy;
    }
    // About the centre; only a positive factor changes anything.
    void scaleAboutCenter(double f);
    constexpr void moveSides(double dMinX, double dMaxX, double dMinY, double dMaxY)
    {
        minX += dMinX;
        maxX += dMaxX;
        minY += dMinY;
        maxY += dMaxY;
    }
    constexpr void grow(double d) { moveSides(-d, d, -d, d); }
    constexpr void growIfPositive(double d)
    {
        if (d > 0.0)
            grow(d);
    }
    // Each side outward by its amount; a non-positive amount counts as 0.
    constexpr void growSides(double left, double right, double front, double back)
    {
        moveSides(left > 0.0 ? -left : 0.0, right > 0.0 ? right : 0.0, front > 0.0 ? -front : 0.0,
                  back > 0.0 ? back : 0.0);
    }
    constexpr void unite(const Rect2D& o)
    {
        if (o.minX < minX)
            minX = o.minX;
        if (o.minY < minY)
            minY = o.minY;
        if (o.maxX > maxX)
            maxX = o.maxX;
        if (o.maxY > maxY)
            maxY = o.maxY;
    }
    constexpr void extend(const Point2D& p)
    {
        if (p.x < minX)
            minX = p.x;
        if (p.x > maxX)
            maxX = p.x;
        if (p.y < minY)
            minY = p.y;
        if (p.y > maxY)
            maxY = p.y;
    }
    constexpr void mirrorYAbout(double y0)
    {
        const double oldMin = minY;
        minY = 2.0 * y0 - maxY;
        maxY = 2.0 * y0 - oldMin;
    }

    // tol exactly 0: closed limits; otherwise each axis widened by tol, limits in either order.
    bool contains(double x, double y, double tol) const
    {
        if (tol == 0.0)
            return minX <= x && x <= maxX && minY <= y && y <= maxY;
        return isBetween(x, minX, maxX, tol) && isBetween(y, minY, maxY, tol);
    }
    bool contains(const Point2D& p, double tol) const { return contains(p.x, p.y, tol); }
    // exact: on the closed border; otherwise within 1e-6 of it.
    bool isOnBorder(double x, double y, bool exact) const;
    bool isOnBorder(const Point2D& p, bool exact) const { return isOnBorder(p.x, p.y, exact); }
    constexpr bool containsRect(const Rect2D& o, double tol) const
    {
        return o.minX >= minX - tol && o.minY >= minY - tol && o.maxX <= maxX + tol && o.maxY <= maxY + tol;
    }
    constexpr bool containsRectX(const Rect2D& o, double tol) const
    {
        return o.minX >= minX - tol && o.maxX <= maxX + tol;
    }
    // Touching counts as overlapping.
    bool overlaps(const Rect2D& o) const;
    bool overlapsX(const Rect2D& o) const;
    // How far this rectangle sticks out of o.
    double overhang(const Rect2D& o) const;
    // 0 inside.
    double distanceTo(const Point2D& p) const;
    double maxCornerDistance(const Point2D& p) const;
};

static_assert(std::is_trivially_copyable_v<Rect2D>);

} // namespace kelvora
