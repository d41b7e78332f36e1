/*
 * Flattens an exact shape into points in a fixed sequence: non-finite input is turned away, the
 * tolerance scale is set, the subclass appends points in its own frame, and these are rotated by
 * the tilt and then placed. Input or results that are not finite lead to an empty list, not to an
 * exception. The variants with progress run the same path while the shape holds a pointer to the
 * listener, through which reportPoints can stop the work by throwing.
 */
#include "vector/shapes/vector_data_shape.h"

#include "foundation/core/process_exception.h"
#include "foundation/math/angles.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvora {

namespace {

bool isFiniteMatrix(const Matrix4x4& m)
{
    for (const auto& row : m.m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

void VectorDataShape::setPlacement(const Matrix4x4& m)
{
    m_placement = m;
    m_hasPlacement = !m_placement.isIdentity();
}

void VectorDataShape::multiplyPlacement(const Matrix4x4& m)
{
    m_placement.multiply(m);
    m_hasPlacement = !m_placement.isIdentity();
}

void VectorDataShape::assignBase(const VectorDataShape& other)
{
    m_name = other.m_name;
    m_placement = other.m_placement;
    m_hasPlacement = other.m_hasPlacement;
    m_normal = other.m_normal;
}

Matrix4x4 rotationFromAxisPair(const Point3D& xAxis, const Point3D& zAxis)
{
    Matrix4x4 m;
    m.setRow(0, xAxis);
    m.setRow(1, Point3D::cross(zAxis, xAxis));
    m.setRow(2, zAxis);
    return m;
}

void VectorDataShape::updateOrientation()
{
    m_orientation.setIdentity();
    if (!isTilted())
        return;
    const Point3D n = m_normal.normalized();
    // The arbitrary-axis rule: near the world Z axis the X axis comes from world Y.
    constexpr double kNearZ = 1.0 / 64.0;
    // World Z x n shrinks to nothing as n nears the Z axis, hence the second branch. For n = (0,
    // 0, -1) it gives the X axis (-1, 0, 0) and the Y axis (0, 1, 0), so (3, 2, 0) lands at (-3,
    // 2, 0).
    Point3D ax = std::abs(n.x) < kNearZ && std::abs(n.y) < kNearZ ? Point3D::cross({0.0, 1.0, 0.0}, n)
                                                                  : Point3D::cross({0.0, 0.0, 1.0}, n);
    ax.normalize();
    m_orientation = rotationFromAxisPair(ax, n);
}

double VectorDataShape::computeToleranceScale() const
{
    if (!m_hasPlacement)
        return 1.0;
    // The smaller of the two axis scales decides: row lengths 2 and 5 give 1 / 2 = 0.5.
    return 1.0 / std::min(m_placement.row(0).length(), m_placement.row(1).length());
}

std::vector<Point3D> VectorDataShape::approximation()
{
    std::vector<Point3D> points;
    if (!hasFiniteGeometry() || !isFinitePoint(m_normal) || !isFiniteMatrix(m_placement))
        return points;
    m_toleranceScale = computeToleranceScale();
    appendOwnPoints(points);
    if (usesFrameOrientation()) {
        updateOrientation();
        if (isTilted())
            for (Point3D& p : points)
                p.transform(m_orientation);
    }
    if (m_hasPlacement)
        for (Point3D& p : points)
            p.transform(m_placement);
    // A zero normal or a degenerate placement can still produce NaN here.
    if (!std::all_of(points.begin(), points.end(), isFinitePoint))
        points.clear();
    return points;
}

void VectorDataShape::toPolyline(Polyline& polyline)
{
    writePoints(polyline, approximation());
}

void VectorDataShape::writePoints(Polyline& polyline, const std::vector<Point3D>& points)
{
    // Taken before the clear and set again after it, so that the polyline keeps its layer.
    const std::string layerName = polyline.layerName();
    const std::uint64_t layerId = polyline.layerId();
    polyline.clear();
    polyline.setLayer(layerName, layerId);
    polyline.reserve(static_cast<int>(points.size()));
    for (const Point3D& p : points)
        polyline.addPoint(p);
}

std::vector<Point3D> VectorDataShape::approximation(ShapeProgress& progress)
{
    // Has to be reset on both ways out: the listener may be gone after the call, and a later run
    // without progress would still report to it.
    m_progress = &progress;
    try {
        std::vector<Point3D> points = approximation();
        m_progress = nullptr;
        return points;
    } catch (...) {
        m_progress = nullptr;
        throw;
    }
}

void VectorDataShape::toPolyline(Polyline& polyline, ShapeProgress& progress)
{
    writePoints(polyline, approximation(progress));
}

void VectorDataShape::reportPoints(std::size_t done, std::size_t total) const
{
    constexpr std::size_t kEvery = 4096;
    if (!m_progress || done % kEvery != 0 || total == 0)
        return;
    if (!m_progress->reached(double(done) / double(total)))
        throw ProcessException(1);
}

void normalizeArcAngles(double& start, double& end, bool counterClockwise)
{
    if (!std::isfinite(start) || !std::isfinite(end))
        return;
    // The steps add one turn at a time, as the flattening's golden values assume; angles many
    // turns away (hostile files) first jump close in one step so the loops stay short.
    constexpr double kFarTurns = 64.0;
    // In degrees, a counter-clockwise arc from 350 to 10 becomes 350 to 370, a sweep of 20.
    if (counterClockwise && start > end) {
        if (start - end > kFarTurns * TWO_PI)
            end = start - std::fmod(start - end, TWO_PI);
        while (end < start)
            end += TWO_PI;
    }
    // A clockwise arc is treated as its reverse and swapped back at the end, so it is its end that
    // lands in [0, 2 pi): 10 to -80 degrees becomes 370 to 280.
    const bool swapped = end < start;
    if (swapped)
        std::swap(start, end);
    if (start < -kFarTurns * TWO_PI || start > kFarTurns * TWO_PI) {
        // Both angles move by the same whole turns, which keeps the sweep. fmod keeps the sign, so
        // a negative start still needs the loop below.
        const double reduced = std::fmod(start, TWO_PI);
        end -= start - reduced;
        start = reduced;
    }
    while (start < 0.0) {
        start += TWO_PI;
        end += TWO_PI;
    }
    while (start >= TWO_PI) {
        start -= TWO_PI;
        end -= TWO_PI;
    }
    if (end - start > TWO_PI) {
        start = 0.0;
        end = TWO_PI;
    }
    if (swapped)
        std::swap(start, end);
}

} // namespace kelvora
