/*
 * Turns a centre, radius and two angles into a chain of points on the arc. The setter brings the
 * angles into their stored form, and the flattening derives a signed sweep from them, asks for a
 * segment count and steps evenly from start to end.
 */
#include "vector/shapes/arc_shape.h"

#include "foundation/math/angle_functions.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

double roundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

bool isFullTurn(double sweep)
{
    return withinTolerance(std::abs(sweep), TWO_PI, 1e-6);
}

} // namespace

void ArcShape::set(const Point3D& center, double radius, double startAngle, double endAngle, bool counterClockwise)
{
    m_center = center;
    m_radius = radius;
    normalizeArcAngles(startAngle, endAngle, counterClockwise);
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_counterClockwise = counterClockwise;
}

int ArcShape::segmentCount(double radius, double sweepRad, double tol)
{
    const double sweep = std::abs(sweepRad);
    tol = resolvableTolerance(tol, radius);
    // Half angle of a chord that deviates tol from the arc.
    const double alpha = radius > tol ? std::acos((radius - tol) / radius) : HALF_PI;
    // Rounds to the nearest count: radius 10, tolerance 0.01 and a full turn give 70.2, so 70,
    // which the full-turn rule below raises to 72.
    const double byTolerance = roundHalfUp(sweep / (2.0 * alpha));
    const double byQuarter = roundHalfUp(sweep / HALF_PI);
    double n = std::max({byTolerance, byQuarter, 1.0});
    // Written as a negation so that NaN also ends up at the limit before the cast to int.
    if (!(n <= kMaxSegments))
        n = kMaxSegments;
    int segments = static_cast<int>(n);
    if (isFullTurn(sweep))
        segments = (segments + 3) / 4 * 4;
    return segments;
}

void ArcShape::appendOwnPoints(std::vector<Point3D>& points)
{
    const double tol = chordTolerance() * toleranceScale();
    const double r = m_radius;
    double sweep = 0.0;
    if (withinTolerance(m_startAngle, 0.0, 1e-6) && withinTolerance(m_endAngle, TWO_PI, 1e-6))
        sweep = TWO_PI;
    else if (m_counterClockwise)
        sweep = normalizeRadians(m_endAngle - m_startAngle);
    else
        sweep = m_endAngle - m_startAngle;

    int n = segmentCount(r, sweep, tol);
    // The cap counts points, and n segments make n + 1 of them; one segment remains even at a cap
    // of 1.
    if (pointCap() > 0)
        n = std::min(n, std::max(1, pointCap() - 1));
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        const double a = m_startAngle + sweep * i / n;
        points.push_back({m_center.x + r * std::cos(a), m_center.y + r * std::sin(a), m_center.z});
    }
    const double a = m_startAngle + sweep;
    points.push_back({m_center.x + r * std::cos(a), m_center.y + r * std::sin(a), m_center.z});
}

bool ArcShape::hasFiniteGeometry() const
{
    return isFinitePoint(m_center) && std::isfinite(m_radius) && std::isfinite(m_startAngle)
           && std::isfinite(m_endAngle);
}

} // namespace kelvora
