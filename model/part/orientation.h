#pragma once
// A rotation frame given by the unit directions of the rotated X and Z axes, convertible to
// and from three rotation angles (degrees, about X, then Y, then Z) and to a matrix. The
// view scenes, the wizards' rotation steps and the geometry tabs use it.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point3d.h"

#include <climits>
#include <cstdint>

namespace kelvora {

class Orientation {
public:
    // Passed as decimals: the directions are not rounded before the angles are read.
    static constexpr int kNoRounding = INT_MIN;

    Orientation() = default;
    Orientation(const Point3D& xAxis, const Point3D& zAxis) : m_xAxis(xAxis), m_zAxis(zAxis) {}
    Orientation(double ax, double ay, double az) { setAngles(ax, ay, az); }
    explicit Orientation(const Point3D& angles) { setAngles(angles); }
    Orientation(const Orientation& other) = default;
    // Takes both directions; the mode stays.
    Orientation& operator=(const Orientation& other)
    {
        m_xAxis = other.m_xAxis;
        m_zAxis = other.m_zAxis;
        return *this;
    }
    // Both directions, each coordinate within 1e-6.
    bool operator==(const Orientation& other) const;

    const Point3D& xAxis() const { return m_xAxis; }
    const Point3D& zAxis() const { return m_zAxis; }
    std::uint8_t mode() const { return m_mode; }
    void setMode(std::uint8_t mode) { m_mode = mode; }

    void reset();
    void setAngles(double ax, double ay, double az);
    void setAngles(const Point3D& angles) { setAngles(angles.x, angles.y, angles.z); }
    // Both directions through the upper-left 3x3 block of m, without translation.
    void applyMatrix(const Matrix4x4& m);
    // About the world axis; upright turns about the vertical while keeping the tilt.
    void rotateX(double angle, bool upright);
    void rotateY(double angle, bool upright);
    void rotateZ(double angle, bool upright);
    // Removes a sideways lean of the Z direction by the smaller of two turns.
    void straighten();
    void roundTo(int decimals);
    void anglesDegrees(double& ax, double& ay, double& az, int decimals = kNoRounding) const;
    void anglesRadians(double& ax, double& ay, double& az, int decimals = kNoRounding) const;
    void toMatrix(Matrix4x4& out) const;

    // Degrees of the frame the matrix makes of the identity frame.
    static Point3D anglesOfMatrix(const Matrix4x4& m);
    // The identity rotated about X, Y and Z by the given radians.
    static Matrix4x4 matrixFromAngles(const Point3D& radians);

private:
    void rotateUpright(double tilt, double turn);

    Point3D m_xAxis{1.0, 0.0, 0.0};
    Point3D m_zAxis{0.0, 0.0, 1.0};
    std::uint8_t m_mode = 0;
};

} // namespace kelvora
