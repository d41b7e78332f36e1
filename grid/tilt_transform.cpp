/*
 * Holds a rotation in the XZ plane about a pivot, with the tangent, secant and rotated origin
 * derived from it, and moves points, facets and boxes into the tilted frame and back. setAngle
 * stores a rounded angle and calls update, which rebuilds the derived values from the angle and
 * the settings. The mapping methods read those cached values, so a change inside the settings
 * reaches them after the next update. The area shift and the two cutter rises read the settings at
 * each call.
 */
#include "grid/tilt_transform.h"

#include "foundation/math/angles.h"
#include "foundation/math/box3d.h"
#include "geometry/facet.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

void ToolTiltTransform::reset()
{
    m_angle = 0.0;
    // tan 0 and sec 1 are the untilted frame: with tan = 1 every Z read before the first
    // setAngle would be mapped as if the tool stood at 45 degrees.
    m_tanAngle = 0.0;
    m_secAngle = 1.0;
    m_pivotXr = m_pivotZr = 0.0;
    m_pivotX = m_pivotZ = 0.0;
    m_toTilted.setIdentity();
    m_fromTilted.setIdentity();
}

bool ToolTiltTransform::setAngle(double degrees)
{
    // Halves round towards plus infinity: 12.346 becomes floor(1235.1) / 100 = 12.35. With
    // unchanged settings, angles that round alike make update report no change.
    m_angle = std::floor(100.0 * degrees + 0.5) / 100.0;
    return update();
}

bool ToolTiltTransform::update()
{
    ToolTiltTransform before;
    before.assign(*this);
    m_toTilted.setRotationDegrees(0.0, -m_angle, 0.0);
    m_fromTilted.setRotationDegrees(0.0, m_angle, 0.0);
    m_pivotX = m_settings ? m_settings->blockMinX - m_settings->translationDist2Part : 0.0;
    m_pivotZ = m_settings ? -m_settings->fifthToFourthAxis : 0.0;
    // The matrix and the pivot must be set by now: rotateXZ uses both to find where the origin (0,
    // 0) lands, and tiltedZ measures from that image.
    double x = 0.0, z = 0.0;
    rotateXZ(x, z);
    m_pivotXr = x;
    m_pivotZr = z;
    const double rad = m_angle * DEG_TO_RAD;
    m_tanAngle = std::tan(rad);
    m_secAngle = 1.0 / std::cos(rad);
    return differs(before);
}

void ToolTiltTransform::assign(const ToolTiltTransform& other)
{
    m_angle = other.m_angle;
    m_tanAngle = other.m_tanAngle;
    m_secAngle = other.m_secAngle;
    m_pivotXr = other.m_pivotXr;
    m_pivotZr = other.m_pivotZr;
    m_pivotX = other.m_pivotX;
    m_pivotZ = other.m_pivotZ;
    m_toTilted = other.m_toTilted;
    m_fromTilted = other.m_fromTilted;
}

bool ToolTiltTransform::equals(const ToolTiltTransform& other) const
{
    auto near = [](const Matrix4x4& a, const Matrix4x4& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a.m[r][c] - b.m[r][c]) > 1e-4)
                    return false;
        return true;
    };
    return m_angle == other.m_angle && m_tanAngle == other.m_tanAngle && m_secAngle == other.m_secAngle
           && m_pivotXr == other.m_pivotXr && m_pivotZr == other.m_pivotZr && m_pivotX == other.m_pivotX
           && m_pivotZ == other.m_pivotZ && near(m_toTilted, other.m_toTilted)
           && near(m_fromTilted, other.m_fromTilted);
}

double ToolTiltTransform::sinAngle() const
{
    return std::sin(m_angle * DEG_TO_RAD);
}

double ToolTiltTransform::cosAngle() const
{
    return std::cos(m_angle * DEG_TO_RAD);
}

void ToolTiltTransform::rotateAbout(Point3D& p, const Matrix4x4& m, double px, double pz) const
{
    // The matrix turns about the origin, so the pivot is moved there and back; y needs no shift
    // because the turn is about the Y axis.
    p.x -= px;
    p.z -= pz;
    p.transform(m);
    p.x += px;
    p.z += pz;
}

void ToolTiltTransform::rotatePoint(Point3D& point, double dx, double dz) const
{
    rotateAbout(point, m_toTilted, m_pivotX + dx, m_pivotZ + dz);
}

void ToolTiltTransform::rotatePointBack(Point3D& point, double dx, double dz) const
{
    rotateAbout(point, m_fromTilted, m_pivotX + dx, m_pivotZ + dz);
}

void ToolTiltTransform::rotateXZ(double& x, double& z, double dx, double dz) const
{
    Point3D p(x, 0.0, z);
    rotatePoint(p, dx, dz);
    x = p.x;
    z = p.z;
}

void ToolTiltTransform::rotateXZBack(double& x, double& z, double dx, double dz) const
{
    Point3D p(x, 0.0, z);
    rotatePointBack(p, dx, dz);
    x = p.x;
    z = p.z;
}

void ToolTiltTransform::rotateFacet(Facet& facet) const
{
    rotateAbout(facet.vertex0, m_toTilted, m_pivotX, m_pivotZ);
    rotateAbout(facet.vertex1, m_toTilted, m_pivotX, m_pivotZ);
    rotateAbout(facet.vertex2, m_toTilted, m_pivotX, m_pivotZ);
}

void ToolTiltTransform::rotateFacetNormal(Facet& facet) const
{
    facet.normal.transformNormal(m_toTilted);
}

void ToolTiltTransform::rotateBoxXZ(Box3D& box) const
{
    // The corners are read before the box is overwritten. With X turning as x cos - z sin and Z as
    // x sin + z cos, a tilt from 0 to 90 degrees puts the X extremes at corners c and d and the Z
    // extremes at a and b.
    double ax = box.minX, az = box.minZ;
    double bx = box.maxX, bz = box.maxZ;
    double cx = box.minX, cz = box.maxZ;
    double dx = box.maxX, dz = box.minZ;
    rotateXZ(ax, az);
    rotateXZ(bx, bz);
    rotateXZ(cx, cz);
    rotateXZ(dx, dz);
    box.minX = std::min(cx, dx);
    box.maxX = std::max(cx, dx);
    box.minZ = std::min(az, bz);
    box.maxZ = std::max(az, bz);
}

void ToolTiltTransform::parameters(double& angle, double& pivotXr, double& pivotZr) const
{
    angle = m_angle;
    pivotXr = m_pivotXr;
    pivotZr = m_pivotZr;
}

double ToolTiltTransform::areaStartShift() const
{
    if (!m_settings)
        return 0.0;
    // L and H run from the pivot to the area's low X edge and its top. The result is how far that
    // point moves towards minus X: L = 100, H = 50 at 30 degrees gives 100 - (86.6 - 25) = 38.4.
    const double L = m_settings->areaMinX - m_settings->blockMinX + m_settings->translationDist2Part;
    const double H = m_settings->fifthToFourthAxis + m_settings->areaTopZ;
    return L - (cosAngle() * L - H * sinAngle());
}

double ToolTiltTransform::cutterRise(bool flag) const
{
    if (!(m_angle > 0.0) || !m_settings || !m_settings->cutterGrid)
        return 0.0;
    const DoubleArray2D& g = *m_settings->cutterGrid;
    const double s = flag ? m_settings->gridDistanceXFlagged : m_settings->gridDistanceX;
    const double t = std::tan((flag ? 90.0 - m_angle : m_angle) * DEG_TO_RAD);
    const int rc = (g.getNumRows() - 1) / 2;
    const int cc = (g.getNumColumns() - 1) / 2;
    double rise = 0.0;
    // Walks the centre column outwards, adding the slope's climb to each height above the centre:
    // step 0.5 at 45 degrees with 0.3 at k = 2 gives 0.3 + 1.0 = 1.3. Starting from 0 keeps the
    // result from going negative.
    for (int k = 1; k <= g.getNumRows() - 1 - rc; ++k) {
        const double v = g.get(rc + k, cc);
        if (v != NO_VALUE)
            rise = std::max(rise, v + k * s * t - g.get(rc, cc));
    }
    return rise;
}

double ToolTiltTransform::cutterReachRise() const
{
    if (!(m_angle > 0.0) || !m_settings || !m_settings->cutterGrid)
        return 0.0;
    const DoubleArray2D& g = *m_settings->cutterGrid;
    const double s = m_settings->gridDistanceX;
    const double t = std::tan(m_angle * DEG_TO_RAD);
    const int rc = (g.getNumRows() - 1) / 2;
    const int cc = (g.getNumColumns() - 1) / 2;
    double rise = 0.0;
    // Unlike cutterRise this includes the centre cell and measures to each cell's far edge, so the
    // same numbers give 0.3 + 1.25 = 1.55.
    for (int k = 0; k <= g.getNumRows() - 1 - rc; ++k) {
        const double v = g.get(rc + k, cc);
        if (v != NO_VALUE)
            rise = std::max(rise, v - g.get(rc, cc) + (k + 0.5) * s * t);
    }
    return rise;
}

} // namespace kelvora
