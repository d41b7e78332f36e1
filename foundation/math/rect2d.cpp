/*
 * Resizes rectangles and measures how they relate to points and to each other. Overlap is decided
 * by comparing summed extents with those of the union, after a containment test with a little
 * slack. The distance functions treat X and Y separately and combine the two results at the end.
 */
#include "foundation/math/rect2d.h"

#include <algorithm>

namespace kelvora {

void Rect2D::scaleAboutCenter(double f)
{
    // Written as a negation so that NaN is turned away too.
    if (!(f > 0.0))
        return;
    // The centre is read before either limit changes: 2..6 with f = 0.5 has centre 4 and
    // half-width 1, giving 3..5.
    const double cx = centerX();
    const double hx = (cx - minX) * f;
    minX = cx - hx;
    maxX = cx + hx;
    const double cy = centerY();
    const double hy = (cy - minY) * f;
    minY = cy - hy;
    maxY = cy + hy;
}

bool Rect2D::isOnBorder(double x, double y, bool exact) const
{
    if (exact) {
        if (minX <= x && x <= maxX && (y == minY || y == maxY))
            return true;
        // From here only the left and right sides remain, and they count just within the height.
        if (y < minY || y > maxY)
            return false;
        return x == minX || x == maxX;
    }
    constexpr double tol = 1e-6;
    if (isBetween(x, minX, maxX, tol) && (withinTolerance(y, minY, tol) || withinTolerance(y, maxY, tol)))
        return true;
    if (!isBetween(y, minY, maxY, tol))
        return false;
    return withinTolerance(x, minX, tol) || withinTolerance(x, maxX, tol);
}

bool Rect2D::overlapsX(const Rect2D& o) const
{
    if (containsRectX(o, 1e-4) || o.containsRectX(*this, 1e-4))
        return true;
    Rect2D u = *this;
    u.unite(o);
    // A gap makes the union wider than both widths together: 0..2 and 2..5 give 5 >= 5, but 0..2
    // and 3..5 give 4 against 5.
    return width() + o.width() >= u.width();
}

bool Rect2D::overlaps(const Rect2D& o) const
{
    if (containsRect(o, 1e-4) || o.containsRect(*this, 1e-4))
        return true;
    Rect2D u = *this;
    u.unite(o);
    return width() + o.width() >= u.width() && height() + o.height() >= u.height();
}

double Rect2D::overhang(const Rect2D& o) const
{
    // The larger overshoot counts, not the sum: 0..10 against 2..7 sticks out by 2 and 3, giving
    // 3.
    const double overX = std::max(minX < o.minX ? o.minX - minX : 0.0, maxX > o.maxX ? maxX - o.maxX : 0.0);
    const double overY = std::max(minY < o.minY ? o.minY - minY : 0.0, maxY > o.maxY ? maxY - o.maxY : 0.0);
    return std::max(overX, overY);
}

double Rect2D::distanceTo(const Point2D& p) const
{
    // The gap is 0 between the limits, so beside a side only the other axis counts; gaps of 3 and
    // 4 at a corner give 5.
    const double gapX = p.x < minX ? minX - p.x : (p.x > maxX ? p.x - maxX : 0.0);
    const double gapY = p.y < minY ? minY - p.y : (p.y > maxY ? p.y - maxY : 0.0);
    return hypotenuse(gapX, gapY);
}

double Rect2D::maxCornerDistance(const Point2D& p) const
{
    // Picking the farther limit on each axis independently yields the farthest corner without
    // visiting all four.
    return hypotenuse(std::max(std::abs(maxX - p.x), std::abs(minX - p.x)),
                      std::max(std::abs(maxY - p.y), std::abs(minY - p.y)));
}

} // namespace kelvora
