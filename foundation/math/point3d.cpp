/*
 * Rotates points about the coordinate axes, and orders, rounds and tests them against segments.
 * Each rotation hands one coordinate pair to a shared polar-form helper and then snaps rounding
 * residue to zero. The on-segment test runs from cheap to costly, and its order matters because
 * the last step divides by the segment length.
 */
#include "foundation/math/point3d.h"

namespace kelvora {

namespace {

// Turns the pair (u, v) by deg degrees from u toward v, keeping its length.
void rotatePair(double& u, double& v, double deg)
{
    // Angle and radius are both taken before u is overwritten. (0, 2) turned by 90 has polar angle
    // 90, so it lands at 180 with radius 2, near (-2, 0).
    const double a = (detail::polarAngleDegrees(u, v) + deg) * DEG_TO_RAD;
    const double r = hypotenuse(u, v);
    u = std::cos(a) * r;
    v = std::sin(a) * r;
}

} // namespace

void Point3D::rotateAroundX(double deg)
{
    rotatePair(y, z, deg);
    snapToZero();
}

void Point3D::rotateAroundY(double deg)
{
    // z comes first because a right-handed turn about Y runs from +Z toward +X.
    rotatePair(z, x, deg);
    snapToZero();
}

void Point3D::rotateAroundZ(double deg)
{
    rotatePair(x, y, deg);
    snapToZero();
}

double Point3D::angleTo(const Point3D& o) const
{
    return std::acos(dot(normalized(), o.normalized()));
}

void Point3D::roundTo(int decimals)
{
    const double f = std::pow(10.0, decimals);
    // Halves go upward, not away from zero: with 0 decimals 2.5 gives 3 and -2.5 gives -2.
    x = std::floor(x * f + 0.5) / f;
    y = std::floor(y * f + 0.5) / f;
    z = std::floor(z * f + 0.5) / f;
}

bool Point3D::isBefore(const Point3D& o, int criterion) const
{
    switch (criterion) {
    case 0: return x < o.x || (x == o.x && y < o.y);
    case 1: return x > o.x || (x == o.x && y > o.y);
    case 2: return y < o.y || (y == o.y && x < o.x);
    case 3: return y > o.y || (y == o.y && x > o.x);
    // Equal sums tie, so neither of (1, 3) and (2, 2) is before the other.
    case 4: return (y - o.y) + (x - o.x) < 0.0;
    case 5: return z < o.z;
    case 6: return z > o.z;
    default: return false;
    }
}

bool Point3D::isOnSegment(const Point3D& point, const Point3D& start, const Point3D& end, double axisTol, double boxTol,
                          double lineTol)
{
    // The line distance below ignores the segment's ends, so this box test is what rejects points
    // beyond them.
    for (int axis = 0; axis < 3; ++axis) {
        if (!isBetween(point.coordinate(axis), start.coordinate(axis), end.coordinate(axis), boxTol))
            return false;
    }
    int agreeing = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double s = start.coordinate(axis);
        if (withinTolerance(s, end.coordinate(axis), axisTol) && withinTolerance(s, point.coordinate(axis), axisTol))
            ++agreeing;
    }
    // An axis-parallel segment is settled here, as the box test already bounded the remaining
    // axis.
    if (agreeing >= 2)
        return true;
    const Point3D u = end - start;
    const Point3D w = start - point;
    // A zero-length segment gives NaN here and thus false.
    const double d = cross(u, w).length() / u.length();
    return d == 0.0 || std::abs(d) <= lineTol;
}

} // namespace kelvora
