#pragma once
// A full or partial ellipse (DXF ELLIPSE, SVG ellipses and elliptical arcs). It is flattened at
// a table of parameters that is denser where the ellipse bends more, and places itself in its
// plane from the major axis and the normal. Parameters in radians.

#include "foundation/math/angles.h"
#include "vector/shapes/vector_data_shape.h"

namespace kelvora {

class EllipseShape : public VectorDataShape {
public:
    // Up to this many steps per quadrant (ellipses up to about 27 m across at the default
    // tolerance) the table's steps grow in a fixed ratio from the major axis to the minor one;
    // larger ellipses are stepped by the chord tolerance at each parameter.
    static constexpr int kMaxWeightedQuadrantSteps = 2048;
    // Steps per quadrant are capped: only an ellipse hundreds of kilometres across would need
    // more at the default tolerance.
    static constexpr int kMaxQuadrantSteps = 250'000;

    EllipseShape() = default;
    EllipseShape(const EllipseShape& other) = default;

    std::unique_ptr<VectorDataShape> clone() const override
    {
        return std::unique_ptr<EllipseShape>(new EllipseShape(*this));
    }
    // majorAxis: from the center to the end of the major axis; ratio: minor / major. The
    // parameters are normalised like arc angles.
    void set(const Point3D& center, const Point3D& majorAxis, double ratio, double startParameter, double endParameter,
             bool counterClockwise);
    // X axis along the major axis (a coordinate that is not a number counts as 0), Z along the
    // normal. A major axis of zero length falls back to the arbitrary-axis rule.
    void updateOrientation() override;

    const Point3D& center() const { return m_center; }
    const Point3D& majorAxis() const { return m_majorAxis; }
    double ratio() const { return m_ratio; }
    double startParameter() const { return m_startParameter; }
    double endParameter() const { return m_endParameter; }
    bool isCounterClockwise() const { return m_counterClockwise; }

    // Where the ends of a partial ellipse are known exactly (an SVG arc runs between the path's
    // points), in the frame of the center: they replace the ends the parameters give, which a
    // radius of kilometres puts micrometres off, too far for the next piece of the path to join.
    void setExactEnds(const Point3D& start, const Point3D& end)
    {
        m_hasExactEnds = true;
        m_exactStart = start;
        m_exactEnd = end;
    }

    // Set by the last conversion.
    double majorRadius() const { return m_majorRadius; }
    double minorRadius() const { return m_minorRadius; }
    const std::vector<double>& parameterTable() const { return m_parameterTable; }

    // The 4n + 1 parameters from 0 to 2 pi at chord tolerance tol: the n + 1 of the first
    // quadrant, mirrored into the others. Ellipses without a usable
    // table (ratio 0 or not above 0, a major radius of 0, weights that overflow) get the five
    // quarter parameters: they are a line traced there and back, or a point.
    void buildParameterTable(double tol);

protected:
    void appendOwnPoints(std::vector<Point3D>& points) override;
    bool usesFrameOrientation() const override { return false; }
    bool hasFiniteGeometry() const override;

private:
    // The table from the first quadrant's parameters s_0 = 0 ... s_n (about pi / 2).
    void mirrorQuadrant(const std::vector<double>& quadrant);

    Point3D m_center;
    Point3D m_majorAxis;
    double m_ratio = 1.0;
    double m_startParameter = 0.0;
    double m_endParameter = TWO_PI;
    bool m_counterClockwise = false;
    bool m_hasExactEnds = false;
    Point3D m_exactStart;
    Point3D m_exactEnd;
    double m_majorRadius = 0.0;
    double m_minorRadius = 0.0;
    std::vector<double> m_parameterTable;
};

} // namespace kelvora
