#pragma once
// A single point of a vector file (DXF POINT); it becomes a one-point curve that the shape list
// never merges away.

#include "vector/shapes/vector_data_shape.h"

namespace kelvora {

class PointShape : public VectorDataShape {
public:
    PointShape() = default;
    PointShape(const PointShape& other) = default;
    explicit PointShape(const Point3D& p) : m_point(p) {}
    explicit PointShape(const Point2D& p) : m_point(Point3D::fromPoint2D(p, 0.0)) {}

    std::unique_ptr<VectorDataShape> clone() const override
    {
        return std::unique_ptr<PointShape>(new PointShape(*this));
    }
    void setPoint(const Point3D& p) { m_point = p; }
    const Point3D& point() const { return m_point; }

protected:
    void appendOwnPoints(std::vector<Point3D>& points) override { points.push_back(m_point); }
    bool hasFiniteGeometry() const override { return isFinitePoint(m_point); }

private:
    Point3D m_point;
};

} // namespace kelvora
