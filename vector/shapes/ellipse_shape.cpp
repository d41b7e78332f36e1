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
    double kValue = std::trunc(HALF_PI / (2.0 * alpha));
    if (!(kValue <= kMaxQuadrantSteps))
        kValue = kMaxQuadrantSteps;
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

    std::vector<double>& s = m_parameterTable;
    s.assign(static_cast<std::size_t>(4 * n + 1), 0.0);
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i + 1)] = s[static_cast<std::size_t>(i)] + HALF_PI * c[static_cast<std::size_t>(i)] / sum;
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(2 * n - i)] = PI - s[static_cast<std::size_t>(i)];
    for (int i = 0; i < 2 * n; ++i)
        s[static_cast<std::size_t>(2 * n + i)] = PI + s[static_cast<std::size_t>(i)];
    s[static_cast<std::size_t>(4 * n)] = TWO_PI;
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
    if (withinTolerance(m_startParameter, 0.0, 1e-6) && withinTolerance(m_endParameter, TWO_PI, 1e-6)) {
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
}

bool EllipseShape::hasFiniteGeometry() const
{
    return isFinitePoint(m_center) && isFinitePoint(m_majorAxis) && std::isfinite(m_ratio) &&
           std::isfinite(m_startParameter) && std::isfinite(m_endParameter);
}

} // namespace kelvora
