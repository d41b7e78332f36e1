#pragma once
// Straight pieces of a vector file: a line segment (DXF LINE) and a polyline piece (the
// straight runs of DXF polylines, SVG polylines and paths). Both hand over their vertices as
// they are.

#include "vector/polyline.h"
#include "vector/shapes/vector_data_shape.h"

namespace kelvora {

class LineSegmentShape : public VectorDataShape {
public:
    LineSegmentShape() = default;
    LineSegmentShape(const LineSegmentShape& other) = default;
    LineSegmentShape(const Point3D& a, const Point3D& b) { setPoints(a, b); }

    std::unique_ptr<VectorDataShape> clone() const override
    {
        return std::unique_ptr<LineSegmentShape>(new LineSegmentShape(*this));
    }
    void setPoints(const Point3D& a, const Point3D& b);
    void setPoints(const Point2D& a, const Point2D& b)
    {
        setPoints(Point3D::fromPoint2D(a, 0.0), Point3D::fromPoint2D(b, 0.0));
    }
    const Polyline& polyline() const { return m_polyline; }

protected:
    void appendOwnPoints(std::vector<Point3D>& points) override;
    bool hasFiniteGeometry() const override;

private:
    Polyline m_polyline;
};

class PolylineShape : public VectorDataShape {
public:
    PolylineShape() = default;

    std::unique_ptr<VectorDataShape> clone() const override
    {
        return std::unique_ptr<PolylineShape>(new PolylineShape(*this));
    }
    void addPoint(const Point3D& p) { m_polyline.addPoint(p); }
    void addPoint(const Point2D& p) { m_polyline.addPoint(p, 0.0); }
    // Every vertex gets this z (a DXF elevation).
    void setZ(double z) { m_polyline.setZ(z); }
    bool hasPoints() const { return m_polyline.hasPoints(); }
    const Polyline& polyline() const { return m_polyline; }

protected:
    PolylineShape(const PolylineShape& other) = default;
    void appendOwnPoints(std::vector<Point3D>& points) override;
    bool hasFiniteGeometry() const override;

private:
    Polyline m_polyline;
};

} // namespace kelvora
