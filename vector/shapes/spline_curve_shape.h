#pragma once
// A NURBS curve (DXF SPLINE). It is sampled at its distinct knots and at a number of uniform
// parameters that follows the length, straightness and turns of the control polygon, and each
// sample is the weighted Cox-de Boor sum over the spans around it.

#include "vector/shapes/vector_data_shape.h"

#include <string>

namespace kelvora {

class SplineCurveShape : public VectorDataShape {
public:
    // Above this the sample count is capped: a control polygon kilometres long with tiny legs
    // would otherwise ask for billions of samples.
    static constexpr int kMaxSamples = 1'000'000;
    // Higher degrees are refused; no CAD program writes them, and the basis costs degree^2.
    static constexpr int kMaxDegree = 25;

    SplineCurveShape() = default;
    SplineCurveShape(const SplineCurveShape& other) = default;

    std::unique_ptr<VectorDataShape> clone() const override
    {
        return std::unique_ptr<SplineCurveShape>(new SplineCurveShape(*this));
    }
    // Also empties knots, weights and control points and sets degree 0.
    void clear() override;

    void setDegree(int degree) { m_degree = degree; }
    void addKnot(double knot) { m_knots.push_back(knot); }
    void addWeight(double weight) { m_weights.push_back(weight); }
    void addControlPoint(const Point3D& p) { m_controlPoints.push_back(p); }

    int degree() const { return m_degree; }
    const std::vector<double>& knots() const { return m_knots; }
    const std::vector<double>& weights() const { return m_weights; }
    const std::vector<Point3D>& controlPoints() const { return m_controlPoints; }

    // Why the spline cannot be evaluated, or "" when it can: a degree from 1 to kMaxDegree, at
    // least degree + 1 control points, at least control points + degree + 1 knots in
    // non-decreasing order, finite numbers throughout. Shapes with a reason yield no point.
    std::string malformedReason() const;
    bool isWellFormed() const { return malformedReason().empty(); }

    // The number of uniform samples for the control polygon, with unitLength as the unit of
    // length (the tolerance scale); capped at kMaxSamples. Needs at least two control points.
    int sampleCount(double unitLength) const;

protected:
    void appendOwnPoints(std::vector<Point3D>& points) override;
    bool hasFiniteGeometry() const override;

private:
    int m_degree = 0;
    std::vector<double> m_knots;
    std::vector<double> m_weights;
    std::vector<Point3D> m_controlPoints;
};

} // namespace kelvora
