/*
 * Holds a rotation as the images of the X and Z axes and converts it to and from three angles.
 * Angles go in as a matrix applied to the reset pair, and come out by turning copies back about Z,
 * then about Y, and reading what is left about X. Turns and readings are in degrees; radians
 * appear only where matrices are built.
 */
#include "model/part/orientation.h"

#include "foundation/math/angles.h"

#include <cmath>

namespace kelvora {

bool Orientation::operator==(const Orientation& other) const
{
    return m_xAxis.equals(other.m_xAxis, 1e-6) && m_zAxis.equals(other.m_zAxis, 1e-6);
}

void Orientation::reset()
{
    m_xAxis = {1.0, 0.0, 0.0};
    m_zAxis = {0.0, 0.0, 1.0};
}

void Orientation::setAngles(double ax, double ay, double az)
{
    // applyMatrix turns the directions as they stand, so without the reset the new angles would
    // add to the old ones.
    reset();
    applyMatrix(matrixFromAngles({ax * DEG_TO_RAD, ay * DEG_TO_RAD, az * DEG_TO_RAD}));
}

void Orientation::applyMatrix(const Matrix4x4& m)
{
    m.transformVector(m_zAxis.x, m_zAxis.y, m_zAxis.z);
    m.transformVector(m_xAxis.x, m_xAxis.y, m_xAxis.z);
}

void Orientation::rotateX(double angle, bool upright)
{
    if (upright) {
        rotateUpright(angle, 0.0);
        return;
    }
    m_xAxis.rotateAroundX(angle);
    m_zAxis.rotateAroundX(angle);
}

void Orientation::rotateY(double angle, bool upright)
{
    if (upright) {
        rotateUpright(0.0, angle);
        return;
    }
    m_xAxis.rotateAroundY(angle);
    m_zAxis.rotateAroundY(angle);
}

void Orientation::rotateZ(double angle, bool upright)
{
    if (upright) {
        rotateUpright(0.0, angle);
        return;
    }
    m_xAxis.rotateAroundZ(angle);
    m_zAxis.rotateAroundZ(angle);
}

void Orientation::rotateUpright(double tilt, double turn)
{
    straighten();
    // straighten has brought Z into the YZ plane, so e is its whole lean. The lean is taken out,
    // the turn made about the vertical, and the lean put back together with the tilt: e 30 and
    // tilt 10 end at 40.
    const double e = m_zAxis.angleYZ() - 90.0;
    m_xAxis.rotateAroundX(-e);
    m_zAxis.rotateAroundX(-e);
    m_xAxis.rotateAroundZ(turn);
    m_zAxis.rotateAroundZ(turn);
    m_xAxis.rotateAroundX(tilt + e);
    m_zAxis.rotateAroundX(tilt + e);
}

void Orientation::straighten()
{
    if (std::abs(m_zAxis.x) <= 1e-4)
        return;
    // p is the turn about Y and q the turn about Z that would each bring Z into the YZ plane. Z
    // leaning 10 degrees towards X gives p 10 and q -90, so the turn about Y is taken.
    const double p = std::fmod(m_zAxis.angleZX(), 180.0);
    const double q = std::fmod(m_zAxis.angleXY() - 90.0, 180.0);
    if (std::abs(p) > std::abs(q)) {
        m_xAxis.rotateAroundZ(-q);
        m_zAxis.rotateAroundZ(-q);
    } else {
        m_xAxis.rotateAroundY(-p);
        m_zAxis.rotateAroundY(-p);
    }
}

void Orientation::roundTo(int decimals)
{
    m_xAxis.roundTo(decimals);
    m_zAxis.roundTo(decimals);
}

void Orientation::anglesDegrees(double& ax, double& ay, double& az, int decimals) const
{
    Point3D x = m_xAxis;
    Point3D z = m_zAxis;
    if (decimals != kNoRounding) {
        x.roundTo(decimals);
        z.roundTo(decimals);
    }
    double bz = x.angleXY();
    x.rotateAroundZ(-bz);
    z.rotateAroundZ(-bz);
    double by = x.angleZX() - 90.0;
    z.rotateAroundY(-by);
    double bx = z.angleYZ() - 90.0;
    // Angles at or below -180 move up by a full turn, so -180 reads as 180.
    for (double* b : {&bx, &by, &bz})
        if (*b <= -180.0)
            *b += 360.0;
    ax = bx;
    ay = by;
    az = bz;
}

void Orientation::anglesRadians(double& ax, double& ay, double& az, int decimals) const
{
    anglesDegrees(ax, ay, az, decimals);
    ax *= DEG_TO_RAD;
    ay *= DEG_TO_RAD;
    az *= DEG_TO_RAD;
}

void Orientation::toMatrix(Matrix4x4& out) const
{
    double ax = 0.0, ay = 0.0, az = 0.0;
    anglesRadians(ax, ay, az);
    out.setIdentity();
    out.rotateXYZ(ax, ay, az);
}

Point3D Orientation::anglesOfMatrix(const Matrix4x4& m)
{
    Orientation frame;
    frame.applyMatrix(m);
    Point3D angles;
    frame.anglesDegrees(angles.x, angles.y, angles.z);
    return angles;
}

Matrix4x4 Orientation::matrixFromAngles(const Point3D& radians)
{
    Matrix4x4 m;
    m.rotateXYZ(radians.x, radians.y, radians.z);
    return m;
}

} // namespace kelvora
