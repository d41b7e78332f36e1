#pragma once
// Scale factors or the dimensions they give, with the data box that links the two. The scale
// editors keep their edits consistent through it and the scripts turn a requested size into
// factors with it. Zero box sizes never divide: such an axis keeps the factor 1.

#include "foundation/math/box3d.h"

class ScalingValues {
public:
    ScalingValues() = default;
    ScalingValues(double x, double y, double z, int mode, const kelvora::Box3D& box);

    // The box in mm, kept in the user's display unit.
    void setBox(const kelvora::Box3D& mmBox);
    const kelvora::Box3D& box() const { return m_box; }

    void setValues(double x, double y, double z);
    void getValues(double& x, double& y, double& z) const;
    // 0 factors, 1 dimensions.
    int mode() const { return m_mode; }
    // Converts the stored values; with uniform, factors follow the axis edited last.
    void setMode(int newMode, bool uniform);
    // The other two axes become proportional to the given one; all three are stored and given
    // back.
    void setFromAxis(int axis, double& x, double& y, double& z);
    int lastAxis() const { return m_lastAxis; }

private:
    double sizeOf(int axis) const;

    double m_x = 1.0;
    double m_y = 1.0;
    double m_z = 1.0;
    kelvora::Box3D m_box = kelvora::Box3D::emptyBox();
    int m_mode = 0;
    int m_lastAxis = 0;
};
