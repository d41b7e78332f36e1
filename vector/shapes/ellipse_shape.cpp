#include "vector/shapes/ellipse_shape.h"

#include "foundation/math/angle_functions.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

void EllipseShape::set(const Point3D& center, const Point3D& majorAxis, double ratio, double startParameter,
                       double endParameter, bool counterClockwise)
{
    m_center = center;
    m_majorAxis = majorAxis;
    m_ratio = ratio;
    normalizeArcAngles(startParameter, endParameter, counterClockwise);
    m_startParameter = startParameter;
    m_endParameter = endParameter;
    m_counterClockwise = counterClockwise;
}

void EllipseShape::updateOrientation()
{
    Point3D x = m_majorAxis;
    for (int axis = 0; axis < 3; ++axis)
        if (std::isnan(x.coordinate(axis)))
            x.coordinate(axis) = 0.0;
    if (x.isZero()) {
        VectorDataShape::updateOrientation();
        return;
    }
    m_orientation = rotationFromAxisPair(x.normalized(), normal().normalized());
}

namespace {

// The first-quadrant parameters from 0 to pi/2 of the ellipse (a cos u, b sin u), each step as
// long as the chord tolerance t allows at both its ends: a chord of length s on a curve of
// curvature k stands k s^2 / 8 off it, and within a quadrant the curvature changes in one
// direction only, so the larger of the two ends' curvatures bounds it. With the speed
// v(u) = |(a sin u, b cos u)| and k = ab / v^3 the step is sqrt(8 t v / (a b)).
std::vector<double> chordSpacedQuadrant(double a, double b, double t, int maxSteps)
{
    const auto step = [&](double u) {
        const double v = std::hypot(a * std::sin(u), b * std::cos(u));
        return std::sqrt(8.0 * t * v / (a * b));
    };
    // Steps too fine for the cap are widened alike: the whole quadrant keeps its proportions.
    double widen = 1.0;
    std::vector<double> quadrant;
    for (;;) {
        quadrant.assign(1, 0.0);
        double u = 0.0;
        while (u < HALF_PI && int(quadrant.size()) <= maxSteps) {
            double d = std::min(step(u) * widen, HALF_PI / 4.0);
            d = std::min(d, step(std::min(HALF_PI, u + d)) * widen);
            // At least the parameter's own precision, so that u always moves on.
            u = std::min(HALF_PI, u + std::max(d, 1e-15));
            quadrant.push_back(u);
        }
        if (u >= HALF_PI)
            return quadrant;
        widen *= 2.0;
    }
}

} // namespace

void EllipseShape::buildParameterTable(double tol)
{
    m_parameterTable.clear();
    const double a = m_majorRadius;
    const double b = m_minorRadius;
    const double m = (a + b) / 2.0;
    const double q = 1.0 / std::pow(1.0 - (1.0 - m_ratio) * (1.0 - m_ratio), 2.0);
    if (!(m_ratio > 0.0) || !(a > 0.0) || !(m > 0.0) || !std::isfinite(q) || !(q > 0.0)) {
        m_parameterTable = {0.0, HALF_PI, PI, ONE_AND_HALF_PI, TWO_PI};
        return;
    }
    // The tolerance never exceeds a tenth of the mean radius.
    const double t = tol * 10.0 > m ? m * 0.1 : tol;
    const double alpha = std::acos((m - t) / m);
    const double kValue = std::trunc(HALF_PI / (2.0 * alpha));
    if (!(kValue <= kMaxWeightedQuadrantSteps)) {
        // Ellipses many metres across: the weighted steps below would number up to a million,
        // and on a thin one most of them would coincide near the ends of the major axis.
        // Past some metres the tolerance widens to what a machine resolves on such a size.
        const std::vector<double> quadrant = chordSpacedQuadrant(a, b, resolvableTolerance(t, a), kMaxQuadrantSteps);
        mirrorQuadrant(quadrant);
        return;
    }
    const int k = static_cast<int>(kValue);
    const int n = k + k % 2;
    const double w = std::pow(q, 1.0 / (n - 1));

    std::vector<double> c(static_cast<std::size_t>(n));
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        c[static_cast<std::size_t>(i)] = std::pow(w, i);
        sum += c[static_cast<std::size_t>(i)];
    }
    c[static_cast<std::size_t>(n - 1)] = q;

    std::vector<double> quadrant(static_cast<std::size_t>(n + 1), 0.0);
    for (int i = 0; i < n; ++i)
        quadrant[static_cast<std::size_t>(i + 1)] =
            quadrant[static_cast<std::size_t>(i)] + HALF_PI * c[static_cast<std::size_t>(i)] / sum;
    mirrorQuadrant(quadrant);
}

void EllipseShape::mirrorQuadrant(const std::vector<double>& quadrant)
{
    // s_0 .. s_n of the first quadrant; the second mirrors it about pi/2, the lower half
    // repeats the upper one shifted by pi.
    const std::size_t n = quadrant.size() - 1;
    std::vector<double>& s = m_parameterTable;
    s.assign(4 * n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = quadrant[i];
    for (std::size_t i = 0; i < n; ++i)
        s[2 * n - i] = PI - s[i];
    s[n] = quadrant[n];
    for (std::size_t i = 0; i < 2 * n; ++i)
        s[2 * n + i] = PI + s[i];
    s[4 * n] = TWO_PI;
}

void EllipseShape::appendOwnPoints(std::vector<Point3D>& points)
{
    updateOrientation();
    m_majorRadius = hypotenuse(m_majorAxis.x, m_majorAxis.y);
    m_minorRadius = m_majorRadius * m_ratio;
    buildParameterTable(chordTolerance() * toleranceScale());

    const double a = m_majorRadius;
    const double b = m_minorRadius;
    auto at = [&](double u) { return Point3D(a * std::cos(u), b * std::sin(u), 0.0); };

    bool reversed = false;
    const bool full = withinTolerance(m_startParameter, 0.0, 1e-6) && withinTolerance(m_endParameter, TWO_PI, 1e-6);
    if (full) {
        for (double u : m_parameterTable)
            points.push_back(at(u));
    } else {
        double start = m_startParameter;
        double end = m_endParameter;
        if (end < start) {
            std::swap(start, end);
            reversed = true;
        }
        points.push_back(at(start));
        for (double u : m_parameterTable)
            if (start < u && u < end)
                points.push_back(at(u));
        if (end > TWO_PI)
            for (double u : m_parameterTable)
                if (start < u + TWO_PI && u + TWO_PI < end)
                    points.push_back(at(u + TWO_PI));
        points.push_back(at(end));
    }

    if (isTilted()) {
        for (Point3D& p : points)
            p.transform(m_orientation);
    } else {
        const double angle = directionAngle(Point2D(m_majorAxis.x, m_majorAxis.y));
        if (angle != 0.0) {
            Matrix4x4 rotation;
            rotation.rotateZ(angle);
            for (Point3D& p : points)
                p.transform(rotation);
        }
    }
    for (Point3D& p : points)
        p += m_center;
    if (reversed)
        std::reverse(points.begin(), points.end());
    if (m_hasExactEnds && !full && points.size() >= 2) {
        points.front() = m_exactStart;
        points.back() = m_exactEnd;
    }
}

bool EllipseShape::hasFiniteGeometry() const
{
    return isFinitePoint(m_center) && isFinitePoint(m_majorAxis) && std::isfinite(m_ratio)
           && std::isfinite(m_startParameter) && std::isfinite(m_endParameter);
}

} // namespace kelvora
