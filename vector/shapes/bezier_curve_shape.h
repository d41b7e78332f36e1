#pragma once
// A cubic Bezier curve (SVG and EPS paths), flattened by halving until both control points of
// each piece lie on its chord within the tolerances.

#include "vector/shapes/vector_data_shape.h"

namespace kelvora {

class BezierCurveShape : public VectorDataShape {
public:
    // Halving stops at this depth (2^16 pieces): far below any tolerance for curves of sane
    // size, and huge finite coordinates whose products overflow cannot recurse on.
    static constexpr int kMaxDepth = 16;

    BezierCurveShape() = default;
    BezierCurveShape(const BezierCurveShape& other) = default;

    std::unique_ptr<VectorDataShape> clone() const override
    {
        return std::unique_ptr<BezierCurveShape>(new BezierCurveShape(*this));
    }
    void set(const Point3D& start, const Point3D& control1, const Point3D& control2, const Point3D& end);
    void set(const Point2D& start, const Point2D& control1, const Point2D& control2, const Point2D& end);

    const Point3D& start() const { return m_start; }
    const Point3D& control1() const { return m_control1; }
    const Point3D& control2() const { return m_control2; }
    const Point3D& end() const { return m_end; }

protected:
    void appendOwnPoints(std::vector<Point3D>& points) override;
    bool hasFiniteGeometry() const override;

private:
    Point3D m_start;
    Point3D m_control1;
    Point3D m_control2;
    Point3D m_end;
};

} // namespace kelvora
