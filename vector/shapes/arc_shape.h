#pragma once
// A circle or circular arc (DXF CIRCLE and ARC, polyline bulges, SVG circles and arcs), flattened
// with a chord tolerance and at least one segment per quarter turn. Angles in radians.

#include "foundation/math/angles.h"
#include "vector/shapes/vector_data_shape.h"

namespace kelvora {

class ArcShape : public VectorDataShape {
public:
    // More segments than this are never made; the resolvable tolerance keeps a full circle of
    // any radius to some 7,000 already, so this only guards numbers that are not finite.
    static constexpr int kMaxSegments = 1'000'000;

    ArcShape() = default;
    ArcShape(const ArcShape& other) = default;
    // Clockwise arc; the angles are normalised.
    ArcShape(const Point3D& center, double radius, double startAngle, double endAngle)
    {
        set(center, radius, startAngle, endAngle, false);
    }

    std::unique_ptr<VectorDataShape> clone() const override { return std::unique_ptr<ArcShape>(new ArcShape(*this)); }
    // Normalises the angles (normalizeArcAngles).
    void set(const Point3D& center, double radius, double startAngle, double endAngle, bool counterClockwise);
    // Moves the center (a DXF elevation sets its z).
    void setCenter(const Point3D& center) { m_center = center; }

    const Point3D& center() const { return m_center; }
    double radius() const { return m_radius; }
    double startAngle() const { return m_startAngle; }
    double endAngle() const { return m_endAngle; }
    bool isCounterClockwise() const { return m_counterClockwise; }

    // Segment count for a sweep of sweepRad at chord tolerance tol, widened to the resolvable
    // tolerance of the radius. A radius at or below the tolerance lies within the tolerance of
    // any chord: only the quarter-turn rule counts then.
    static int segmentCount(double radius, double sweepRad, double tol);

protected:
    void appendOwnPoints(std::vector<Point3D>& points) override;
    bool hasFiniteGeometry() const override;

private:
    Point3D m_center;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = TWO_PI;
    bool m_counterClockwise = false;
};

} // namespace kelvora
