/*
 * Copies stored vertices into the output in order and unchanged, so neither a tolerance nor a
 * point cap plays a part. Both shapes share the two helpers below.
 */
#include "vector/shapes/polyline_shape.h"

namespace kelvora {

namespace {

void appendVertices(const Polyline& polyline, std::vector<Point3D>& points)
{
    points.reserve(points.size() + static_cast<std::size_t>(polyline.count()));
    for (int i = 0; i < polyline.count(); ++i)
        points.push_back(*polyline.getPoint(i));
}

// Stops at the first vertex that is not finite; an empty polyline passes.
bool allFinite(const Polyline& polyline)
{
    for (int i = 0; i < polyline.count(); ++i)
        if (!isFinitePoint(*polyline.getPoint(i)))
            return false;
    return true;
}

} // namespace

void LineSegmentShape::setPoints(const Point3D& a, const Point3D& b)
{
    // Without clearing, a second call would leave four vertices instead of a segment's two.
    m_polyline.clear();
    m_polyline.addPoint(a);
    m_polyline.addPoint(b);
}

void LineSegmentShape::appendOwnPoints(std::vector<Point3D>& points)
{
    appendVertices(m_polyline, points);
}

bool LineSegmentShape::hasFiniteGeometry() const
{
    return allFinite(m_polyline);
}

void PolylineShape::appendOwnPoints(std::vector<Point3D>& points)
{
    appendVertices(m_polyline, points);
}

bool PolylineShape::hasFiniteGeometry() const
{
    return allFinite(m_polyline);
}

} // namespace kelvora
