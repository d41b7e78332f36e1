#include "vector/shapes/bezier_curve_shape.h"

#include <algorithm>

namespace kelvora {

namespace {

struct Tolerances {
    double equality;
    double box;
    double chord;
};

// The piece lies inside the hull of its four points, so it stays within the tolerances of its
// chord when both control points do. The midpoint alone is not enough: an S-shaped piece has
// its midpoint on the chord and bulges to either side of it.
bool isFlat(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3, const Tolerances& tol)
{
    return Point3D::isOnSegment(p1, p0, p3, tol.equality, tol.box, tol.chord)
           && Point3D::isOnSegment(p2, p0, p3, tol.equality, tol.box, tol.chord);
}

// de Casteljau at one half; appends the inner points of the piece, not its ends.
void subdivide(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3, const Tolerances& tol,
               int depth, std::vector<Point3D>& points)
{
    const Point3D m01 = Point3D::midpoint(p0, p1);
    const Point3D m12 = Point3D::midpoint(p1, p2);
    const Point3D m23 = Point3D::midpoint(p2, p3);
    const Point3D m012 = Point3D::midpoint(m01, m12);
    const Point3D m123 = Point3D::midpoint(m12, m23);
    const Point3D m = Point3D::midpoint(m012, m123);
    if (depth >= BezierCurveShape::kMaxDepth || isFlat(p0, p1, p2, p3, tol))
        return;
    subdivide(p0, m01, m012, m, tol, depth + 1, points);
    points.push_back(m);
    subdivide(m, m123, m23, p3, tol, depth + 1, points);
}

} // namespace

void BezierCurveShape::set(const Point3D& start, const Point3D& control1, const Point3D& control2, const Point3D& end)
{
    m_start = start;
    m_control1 = control1;
    m_control2 = control2;
    m_end = end;
}

void BezierCurveShape::set(const Point2D& start, const Point2D& control1, const Point2D& control2, const Point2D& end)
{
    set(Point3D::fromPoint2D(start, 0.0), Point3D::fromPoint2D(control1, 0.0), Point3D::fromPoint2D(control2, 0.0),
        Point3D::fromPoint2D(end, 0.0));
}

void BezierCurveShape::appendOwnPoints(std::vector<Point3D>& points)
{
    double extent = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto [low, high] = std::minmax({m_start.coordinate(axis), m_control1.coordinate(axis),
                                              m_control2.coordinate(axis), m_end.coordinate(axis)});
        extent = std::max(extent, high - low);
    }
    // All three tolerances widen alike, so a curve kilometres across keeps its proportions.
    const double chord = chordTolerance() * toleranceScale();
    const double scale = chord > 0.0 ? toleranceScale() * resolvableTolerance(chord, extent) / chord : toleranceScale();
    const Tolerances tol{equalityTolerance() * scale, boxTolerance() * scale, chordTolerance() * scale};
    points.push_back(m_start);
    subdivide(m_start, m_control1, m_control2, m_end, tol, 0, points);
    points.push_back(m_end);
}

bool BezierCurveShape::hasFiniteGeometry() const
{
    return isFinitePoint(m_start) && isFinitePoint(m_control1) && isFinitePoint(m_control2) && isFinitePoint(m_end);
}

} // namespace kelvora
