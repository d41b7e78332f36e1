/*
 * Converts three axis values between scale factors and dimensions, using the sizes of the stored
 * box. In mode 1 the values are dimensions in the box's unit, otherwise plain factors. The box has
 * to be set before a conversion, because setMode and setFromAxis read its sizes at the moment they
 * run.
 */
#include "ui/toolkit/scaling_values.h"

#include "ui/toolkit/display_preferences.h"

#include "foundation/preferences/preferences.h"

#include <cmath>

namespace {

bool nearlyZero(double value)
{
    return std::fabs(value) <= 1e-6;
}

} // namespace

ScalingValues::ScalingValues(double x, double y, double z, int mode, const kelvora::Box3D& box)
    : m_x(x), m_y(y), m_z(z), m_box(box), m_mode(mode)
{
}

void ScalingValues::setBox(const kelvora::Box3D& mmBox)
{
    const double f = displayPreferences().distanceFactor();
    m_box = kelvora::Box3D::fromValues(mmBox.minX * f, mmBox.minY * f, mmBox.minZ * f, mmBox.maxX * f, mmBox.maxY * f,
                                       mmBox.maxZ * f);
}

void ScalingValues::setValues(double x, double y, double z)
{
    m_x = x;
    m_y = y;
    m_z = z;
}

void ScalingValues::getValues(double& x, double& y, double& z) const
{
    x = m_x;
    y = m_y;
    z = m_z;
}

double ScalingValues::sizeOf(int axis) const
{
    return axis == 0 ? m_box.sizeX() : axis == 1 ? m_box.sizeY() : m_box.sizeZ();
}

void ScalingValues::setMode(int newMode, bool uniform)
{
    if (newMode == m_mode)
        return;
    // With a size of 30, factor 2 becomes dimension 60, and switching back gives 60 / 30 = 2.
    if (newMode == 1) {
        m_x *= sizeOf(0);
        m_y *= sizeOf(1);
        m_z *= sizeOf(2);
    } else {
        m_x = nearlyZero(sizeOf(0)) ? 1.0 : m_x / sizeOf(0);
        m_y = nearlyZero(sizeOf(1)) ? 1.0 : m_y / sizeOf(1);
        m_z = nearlyZero(sizeOf(2)) ? 1.0 : m_z / sizeOf(2);
        if (uniform) {
            // The factor of the axis edited last overrides the other two, so that edit survives
            // the switch.
            const double f = m_lastAxis == 0 ? m_x : m_lastAxis == 1 ? m_y : m_z;
            m_x = m_y = m_z = f;
        }
    }
    m_mode = newMode;
}

void ScalingValues::setFromAxis(int axis, double& x, double& y, double& z)
{
    double* values[3] = {&x, &y, &z};
    const double size = sizeOf(axis);
    if (!nearlyZero(size)) {
        // Treats the values as dimensions: for a 10 x 20 x 30 box and x = 15, f is 1.5, y becomes
        // 30 and z 45. If the given axis has no size there is no ratio, and the values are stored
        // as passed.
        const double f = *values[axis] / size;
        for (int other = 0; other < 3; ++other)
            if (other != axis)
                *values[other] = sizeOf(other) * f;
    }
    setValues(x, y, z);
    m_lastAxis = axis;
}
