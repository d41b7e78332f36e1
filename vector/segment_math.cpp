/*
 * Solves where two segments meet by writing each as a start plus a parameter times its direction.
 * All the crossing tests end in intersectSegments, which rejects by boxes first, then compares
 * parameters, and treats parallel segments last; the other two only leave out a result or the z
 * values. The remaining functions interpolate along one segment and do not limit the parameter to
 * its ends. No state is kept between calls.
 */
#include "vector/segment_math.h"

#include <algorithm>

namespace kelvora {

namespace {

// Parameters within this of [0, 1] still meet; within it of 0 or 1 the meeting is at an end.
constexpr double kParamTol = 1e-6;
constexpr double kBoxTol = 1e-4;

} // namespace

bool intervalsOverlap(double a, double b, double c, double d, double tolerance)
{
    // A positive difference is the gap between the intervals: [0, 1] and [1.00005, 2] overlap at
    // tolerance 1e-4.
    if (std::min(a, b) - std::max(c, d) > tolerance)
        return false;
    if (std::min(c, d) - std::max(a, b) > tolerance)
        return false;
    return true;
}

bool intersectSegments(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, bool includeEnds,
                       bool* atEnd, Point2D* crossing)
{
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y, dx = d.x, dy = d.y;
    auto setAtEnd = [atEnd](bool v) {
        if (atEnd)
            *atEnd = v;
    };
    if (!intervalsOverlap(ax, bx, cx, dx, kBoxTol) || !intervalsOverlap(ay, by, cy, dy, kBoxTol)) {
        setAtEnd(false);
        return false;
    }
    const double rx = bx - ax;
    const double ry = by - ay;
    const double sx = dx - cx;
    const double sy = dy - cy;
    const double wx = ax - cx;
    const double wy = ay - cy;
    // u is the cross product of the two directions, zero when they are parallel. For (0,0)-(4,0)
    // against (1,-1)-(1,3), u = 16 and v = 4, so t = 0.25 on AB, q = 0.25 on CD, and they meet at
    // (1, 0).
    const double u = rx * sy - ry * sx;
    const double v = sx * wy - sy * wx;
    if (u != 0.0) {
        const double t = v / u;
        const double q = (rx * wy - ry * wx) / u;
        // Written as negated ranges so that a NaN parameter counts as no meeting.
        if (!(t >= -kParamTol && t <= 1.0 + kParamTol && q >= -kParamTol && q <= 1.0 + kParamTol)) {
            setAtEnd(false);
            return false;
        }
        const bool end = t < kParamTol || t > 1.0 - kParamTol || q < kParamTol || q > 1.0 - kParamTol;
        // Set even when the meeting is then refused, so a caller excluding ends can tell a touch
        // from a miss.
        setAtEnd(end);
        if (includeEnds || !end) {
            if (crossing)
                crossing->set(ax + t * rx, ay + t * ry);
            return true;
        }
        return false;
    }
    if (v != 0.0) {
        setAtEnd(false);
        return false;
    }
    setAtEnd(true);
    return includeEnds;
}

bool intersectSegmentsAt(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, bool includeEnds,
                         Point2D* crossing)
{
    return intersectSegments(a, b, c, d, includeEnds, nullptr, crossing);
}

bool segmentsCross(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d, bool includeEnds,
                   bool* atEnd)
{
    return intersectSegments(Point2D(a.x, a.y), Point2D(b.x, b.y), Point2D(c.x, c.y), Point2D(d.x, d.y), includeEnds,
                             atEnd, nullptr);
}

Point3D liftPointOntoSegment(const Point3D& p0, const Point3D& p1, const Point2D& q)
{
    double c = 0.0;
    double x = p0.x;
    if (p1.x != p0.x) {
        c = (q.x - p0.x) / (p1.x - p0.x);
        x = p0.x + (p1.x - p0.x) * c;
    }
    double y = p0.y;
    // The y parameter replaces the one from x. For (0,0,0)-(10,5,20) and q = (4, 2), c is 0.4 and
    // z is 8. If both x and y are constant, c stays 0 and p0 comes back.
    if (p1.y != p0.y) {
        c = (q.y - p0.y) / (p1.y - p0.y);
        y = p0.y + (p1.y - p0.y) * c;
    }
    return {x, y, p0.z + (p1.z - p0.z) * c};
}

Point3D pointAtHeight(const Point3D& a, const Point3D& b, double z)
{
    const double t = (z - a.z) / (b.z - a.z);
    // z is returned as given, not interpolated, so points cut at one height agree exactly.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, z};
}

} // namespace kelvora
