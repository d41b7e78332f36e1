#pragma once
// The rotation of a view as the images of the model's X and Y axes. Relative turns about the
// view's axes are applied here and the three angles are read back from it, so repeated mouse
// turns never pile up the rounding of angle arithmetic and equivalent angle sets compare equal.

#include "foundation/math/point3d.h"

namespace kelvora {

class Matrix4x4;

struct ViewAngles {
    double x = 0.0; // degrees, turned first
    double y = 0.0;
    double z = 0.0; // turned last
};

class ViewRotation {
public:
    ViewRotation() = default;
    // X first, then Y, then Z, each about the fixed view axes.
    static ViewRotation fromAngles(const ViewAngles& angles);

    // Turns about the view's X, then Y, then Z axis as one rotation.
    void rotate(double xDeg, double yDeg, double zDeg);
    // With the Z lock: tilt about the view's X axis and spin the model about its own Z axis,
    // which stays upright on screen.
    void rotateLocked(double tiltDeg, double spinDeg);
    // Brings the model's Z axis upright, keeping tilt and spin.
    void normaliseForLock();

    // Each rounded to 6 decimals and brought into (-180, 180].
    ViewAngles angles() const;
    bool equals(const ViewRotation& other, double tolerance = 1e-6) const;
    Point3D xAxis() const { return m_xAxis; }
    Point3D yAxis() const { return m_yAxis; }

private:
    Matrix4x4 matrix() const;
    void setMatrix(const Matrix4x4& m);
    void tiltAndSpin(double& tiltRad, double& spinRad) const;
    void setTiltAndSpin(double tiltRad, double spinRad);

    Point3D m_xAxis{1.0, 0.0, 0.0};
    Point3D m_yAxis{0.0, 1.0, 0.0};
};

// Rounded to 6 decimals, then an angle of -180 or less gets 360 added and one above 180 loses it.
double normalisedViewAngle(double deg);

} // namespace kelvora
