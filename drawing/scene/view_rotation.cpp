#include "drawing/scene/view_rotation.h"

#include "drawing/core/drawing_angles.h"
#include "foundation/math/matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// Below this cos(Y) the X and Z turns act about one axis and only their sum is defined.
constexpr double kGimbalTolerance = 1e-9;

} // namespace

double normalisedViewAngle(double deg)
{
    double a = std::round(deg * 1e6) / 1e6;
    a = std::fmod(a, 360.0);
    if (a <= -180.0)
        a += 360.0;
    else if (a > 180.0)
        a -= 360.0;
    return a == 0.0 ? 0.0 : a; // no negative zero
}

ViewRotation ViewRotation::fromAngles(const ViewAngles& angles)
{
    ViewRotation r;
    r.rotate(angles.x, angles.y, angles.z);
    return r;
}

Matrix4x4 ViewRotation::matrix() const
{
    Matrix4x4 m;
    m.setRow(0, m_xAxis);
    m.setRow(1, m_yAxis);
    m.setRow(2, Point3D::cross(m_xAxis, m_yAxis));
    return m;
}

void ViewRotation::setMatrix(const Matrix4x4& m)
{
    // Re-orthonormalised so that long mouse sessions do not drift.
    m_xAxis = m.row(0).normalized();
    const Point3D z = Point3D::cross(m_xAxis, m.row(1)).normalized();
    m_yAxis = Point3D::cross(z, m_xAxis);
}

void ViewRotation::rotate(double xDeg, double yDeg, double zDeg)
{
    Matrix4x4 m = matrix();
    // Appended transforms act after the current rotation, that is about the view's axes.
    m.rotateX(xDeg * kDegToRad);
    m.rotateY(yDeg * kDegToRad);
    m.rotateZ(zDeg * kDegToRad);
    setMatrix(m);
}

void ViewRotation::tiltAndSpin(double& tiltRad, double& spinRad) const
{
    // Upright form: spin about the model's Z, then tilt about the view's X.
    const Point3D z = Point3D::cross(m_xAxis, m_yAxis);
    tiltRad = std::atan2(-z.y, z.z);
    spinRad = std::atan2(m_xAxis.y * std::cos(tiltRad) + m_xAxis.z * std::sin(tiltRad), m_xAxis.x);
}

void ViewRotation::setTiltAndSpin(double tiltRad, double spinRad)
{
    Matrix4x4 m;
    m.rotateZ(spinRad);
    m.rotateX(tiltRad);
    setMatrix(m);
}

void ViewRotation::normaliseForLock()
{
    double tilt = 0.0;
    double spin = 0.0;
    tiltAndSpin(tilt, spin);
    setTiltAndSpin(tilt, spin);
}

void ViewRotation::rotateLocked(double tiltDeg, double spinDeg)
{
    double tilt = 0.0;
    double spin = 0.0;
    tiltAndSpin(tilt, spin);
    setTiltAndSpin(tilt + tiltDeg * kDegToRad, spin + spinDeg * kDegToRad);
}

ViewAngles ViewRotation::angles() const
{
    // Rows of the rotation are the axis images; with R = Rx(a) Ry(b) Rz(c) applied in turn:
    // x'.z = -sin b, y'.z = cos b sin a, z'.z = cos b cos a, x'.y = cos b sin c, x'.x = cos b cos c.
    const Point3D z = Point3D::cross(m_xAxis, m_yAxis);
    const double sinB = std::clamp(-m_xAxis.z, -1.0, 1.0);
    const double b = std::asin(sinB);
    double a = 0.0;
    double c = 0.0;
    if (std::cos(b) > kGimbalTolerance) {
        a = std::atan2(m_yAxis.z, z.z);
        c = std::atan2(m_xAxis.y, m_xAxis.x);
    } else {
        // Z folded into X: y'.x = sin b sin a, y'.y = cos a.
        a = std::atan2(m_yAxis.x * sinB, m_yAxis.y);
    }
    return {normalisedViewAngle(a / kDegToRad), normalisedViewAngle(b / kDegToRad), normalisedViewAngle(c / kDegToRad)};
}

bool ViewRotation::equals(const ViewRotation& other, double tolerance) const
{
    return m_xAxis.equals(other.m_xAxis, tolerance) && m_yAxis.equals(other.m_yAxis, tolerance);
}

} // namespace kelvora
