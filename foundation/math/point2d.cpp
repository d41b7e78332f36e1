/*
 * Rotates points and answers where a point lies relative to a segment. The segment distance and
 * the outside angle both rest on the angle at a segment end: beyond 90 degrees there, the point
 * lies past that end. The on-segment tests instead check the bounding box first, which confines
 * the later distance to the endless line to the stretch between the ends.
 */
#include "foundation/math/point2d.h"

#include "foundation/math/point3d.h"

#include <algorithm>

namespace kelvora {

void Point2D::rotate(double angleRad)
{
    const double a = directionAngle(*this);
    const double r = length();
    x = std::cos(angleRad + a) * r;
    y = std::sin(angleRad + a) * r;
}

void Point2D::rotateSnapped(double angleRad)
{
    const double a = angle();
    const double r = length();
    x = std::cos(angleRad + a) * r;
    y = std::sin(angleRad + a) * r;
    // The cosine of a quarter turn comes out near 6e-17 rather than 0, so (5, 0) turned by it
    // would keep a tiny x without this.
    if (withinTolerance(x, 0.0, 1e-6))
        x = 0.0;
    if (withinTolerance(y, 0.0, 1e-6))
        y = 0.0;
}

// Angle at the vertex p from a to c, wrapped to a signed value. When p coincides exactly with a or
// c there is no direction to measure, and the result is 0.
double Point2D::angleAt(const Point2D& p, const Point2D& a, const Point2D& c)
{
    if ((p.x == a.x && p.y == a.y) || (p.x == c.x && p.y == c.y))
        return 0.0;
    return normalizeRadiansSigned(directionAngle(p, c) - directionAngle(p, a));
}

bool Point2D::projectsInside(const Point2D& p, const Point2D& a, const Point2D& b)
{
    // Exactly 90 degrees still counts as inside, and so does p on an end, since angleAt gives 0
    // there.
    return std::abs(angleAt(a, p, b)) <= HALF_PI && std::abs(angleAt(b, p, a)) <= HALF_PI;
}

double Point2D::distanceToSegment(const Point2D& p, const Point2D& a, const Point2D& b)
{
    if (projectsInside(p, a, b))
        return distanceToLine(p, a, b);
    return std::min(p.distanceTo(a.x, a.y), p.distanceTo(b.x, b.y));
}

double Point2D::outsideAngleDegrees(const Point2D& p, const Point2D& a, const Point2D& b)
{
    // An angle of 120 degrees at a gives 30. At most one end can exceed 90 degrees, so the order
    // of the two tests does not matter.
    const double atA = std::abs(angleAt(a, p, b));
    if (atA > HALF_PI)
        return (atA - HALF_PI) * RAD_TO_DEG;
    const double atB = std::abs(angleAt(b, p, a));
    if (atB > HALF_PI)
        return (atB - HALF_PI) * RAD_TO_DEG;
    return 0.0;
}

bool Point2D::liesOnSegment(const Point2D& p, const Point2D& a, const Point2D& b, double tol, bool exactEnds)
{
    if (!isBetween(p.x, a.x, b.x, tol) || !isBetween(p.y, a.y, b.y, tol))
        return false;
    // Matters only for segments parallel to an axis: with tol 0.1, (10.05, 0) lies on (0, 0) to
    // (10, 0) unless exactEnds is set. Sloped segments use tol throughout.
    const double endTol = exactEnds ? 0.0 : tol;
    if (withinTolerance(a.y, b.y, 1e-6))
        return isBetween(p.x, a.x, b.x, endTol);
    if (withinTolerance(a.x, b.x, 1e-6))
        return isBetween(p.y, a.y, b.y, endTol);
    return distanceToLine(p, a, b) <= tol;
}

bool Point2D::liesOnSegment(const Point2D& p, const Point2D& a, const Point2D& b, double tol)
{
    return liesOnSegment(p, a, b, tol, true);
}

// Unlike the Point2D form without a flag, this one lets axis-parallel segments reach tol past
// their ends.
bool Point2D::liesOnSegment(const Point2D& p, const Point3D& a, const Point3D& b, double tol)
{
    return liesOnSegment(p, a.toPoint2D(), b.toPoint2D(), tol, false);
}

bool Point2D::isOnSegment(const Point2D& p, const Point2D& start, const Point2D& end, double axisTol, double boxTol,
                          double lineTol)
{
    if (!isBetween(p.x, start.x, end.x, boxTol) || !isBetween(p.y, start.y, end.y, boxTol))
        return false;
    if (withinTolerance(start.x, end.x, axisTol) && withinTolerance(start.x, p.x, axisTol))
        return true;
    if (withinTolerance(start.y, end.y, axisTol) && withinTolerance(start.y, p.y, axisTol))
        return true;
    const Point2D u = end - start;
    const Point2D w = start - p;
    // The cross product over the length is the perpendicular distance, signed by side: for (0, 0)
    // to (3, 4) and p (3, 3) its size is 3 / 5 = 0.6.
    const double d = cross(u, w) / u.length();
    return d == 0.0 || std::abs(d) <= lineTol;
}

// The size comes from the arc cosine, 0 to pi, and the sign from v.x alone: u (0, 1) with v (-1,
// 0) gives minus a quarter turn.
double signedAngle(const Point2D& u, const Point2D& v)
{
    Point2D un = u;
    Point2D vn = v;
    un.normalize();
    vn.normalize();
    const double a = std::acos(Point2D::dot(un, vn));
    return v.x < 0.0 ? -a : a;
}

} // namespace kelvora
