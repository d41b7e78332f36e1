#pragma once
// Segment intersection in the x-y plane and linear interpolation between points. The curve
// crossing tests, the integer-path operations and the grid triangulation share these, so the
// tolerances here decide which curves count as touching or crossing everywhere.

#include "foundation/math/point2d.h"
#include "foundation/math/point3d.h"

namespace kelvora {

// The closed intervals [a, b] and [c, d] (ends in either order) overlap within tolerance.
bool intervalsOverlap(double a, double b, double c, double d, double tolerance);

// Segment AB against segment CD in x-y. Boxes that do not overlap within 1e-4 never meet;
// parallel segments never cross, collinear ones with overlapping boxes touch (true only with
// includeEnds, no crossing point written). Otherwise they meet when both parameters lie in
// [-1e-6, 1.000001]; atEnd tells a meeting within 1e-6 of an end of either segment, and such a
// meeting counts only with includeEnds. crossing receives the meeting point when true is
// returned for a non-parallel pair. atEnd and crossing may be null.
bool intersectSegments(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, bool includeEnds,
                       bool* atEnd, Point2D* crossing);
bool intersectSegmentsAt(const Point2D& a, const Point2D& b, const Point2D& c, const Point2D& d, bool includeEnds,
                         Point2D* crossing);
// On the x and y of the points; atEnd may be null.
bool segmentsCross(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d, bool includeEnds,
                   bool* atEnd = nullptr);

// The point of segment p0-p1 over q: the parameter comes from y (or from x when the segment
// is horizontal), and z is interpolated with it.
Point3D liftPointOntoSegment(const Point3D& p0, const Point3D& p1, const Point2D& q);
// The point of the line AB at height z; the caller guarantees a.z != b.z.
Point3D pointAtHeight(const Point3D& a, const Point3D& b, double z);

inline Point2D midpoint2D(const Point3D& a, const Point3D& b)
{
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}
inline Point3D interpolate3D(const Point3D& a, const Point3D& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Point2D interpolate2D(const Point3D& a, const Point3D& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace kelvora
