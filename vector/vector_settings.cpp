/*
 * Turns scale, mirror, Z rotation and pan into a placement matrix and its inverse, and derives the
 * placed bounds and the flat copies of wrapped curves from them. The setters only store values,
 * clear the valid flag and tell the host; the matrices stay as they were until updateMatrix runs.
 * updateBounds and unwrapCurves use the matrices as they stand, so updateMatrix has to come first.
 * unwrapCurves also finds the largest radius, which outerRadius returns for prewrapped rotary
 * data.
 */
#include "vector/vector_settings.h"

#include "foundation/math/angle_functions.h"
#include "foundation/math/angles.h"
#include "foundation/math/numeric.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// The equality test comes first so that two equal infinities match; their difference is NaN and
// would fail the tolerance.
bool near(double a, double b)
{
    return a == b || std::abs(a - b) <= 1e-6;
}

// The angle of (y, z) from +Y towards +Z.
double angleFromY(double y, double z)
{
    return std::atan2(z, y);
}

} // namespace

VectorSettings::VectorSettings(IVectorPlacementHost& host) : m_host(host) {}

VectorSettings::~VectorSettings() = default;

void VectorSettings::copyFrom(const VectorSettings& other)
{
    m_scaleX = other.m_scaleX;
    m_scaleY = other.m_scaleY;
    m_scaleZ = other.m_scaleZ;
    m_mirrorX = other.m_mirrorX;
    m_mirrorY = other.m_mirrorY;
    m_mirrorZ = other.m_mirrorZ;
    m_rotationZ = other.m_rotationZ;
    m_panX = other.m_panX;
    m_panY = other.m_panY;
    m_matrix = other.m_matrix;
    m_matrixValid = other.m_matrixValid;
    m_placedBounds = other.m_placedBounds;
}

bool VectorSettings::operator==(const VectorSettings& o) const
{
    return near(m_scaleX, o.m_scaleX) && near(m_scaleY, o.m_scaleY) && near(m_scaleZ, o.m_scaleZ)
           && m_mirrorX == o.m_mirrorX && m_mirrorY == o.m_mirrorY && m_mirrorZ == o.m_mirrorZ
           && near(m_rotationZ, o.m_rotationZ) && near(m_panX, o.m_panX) && near(m_panY, o.m_panY);
}

void VectorSettings::invalidate()
{
    m_matrixValid = false;
    m_host.vectorPlacementChanged();
}

void VectorSettings::setScale(double x, double y, double z)
{
    // Forced before the comparison, so a call that differs only in an ignored z counts as no
    // change and sends no notification.
    if (!m_host.useVectorDataZValues())
        z = 1.0;
    if (x == m_scaleX && y == m_scaleY && z == m_scaleZ)
        return;
    m_scaleX = x;
    m_scaleY = y;
    m_scaleZ = z;
    invalidate();
}

void VectorSettings::setMirror(bool x, bool y, bool z)
{
    z = z && m_host.useVectorDataZValues();
    if (x == m_mirrorX && y == m_mirrorY && z == m_mirrorZ)
        return;
    m_mirrorX = x;
    m_mirrorY = y;
    m_mirrorZ = z;
    invalidate();
}

void VectorSettings::setRotationZ(double degrees)
{
    double a = positiveFmod(degrees, 360.0);
    if (std::abs(a) <= 1e-6)
        a = 0.0;
    if (a == m_rotationZ)
        return;
    m_rotationZ = a;
    invalidate();
}

void VectorSettings::setPan(double x, double y)
{
    if (x == m_panX && y == m_panY)
        return;
    m_panX = x;
    m_panY = y;
    invalidate();
}

// Each negative factor in x or y reverses the turning sense, and two cancel out: scale x -1 with
// mirror x on gives true != true, so false.
bool VectorSettings::flipsOrientation() const
{
    const bool signsDiffer = (m_scaleX < 0.0) != (m_scaleY < 0.0);
    return signsDiffer != (m_mirrorX != m_mirrorY);
}

void VectorSettings::updateMatrix()
{
    const double sx = signedScaleX();
    const double sy = signedScaleY();
    const double sz = signedScaleZ();
    m_matrix.setScaleRotateTranslate(sx, sy, sz, 0.0, 0.0, m_rotationZ, m_panX, m_panY, 0.0);
    m_inverseMatrix.setInverseScaleRotateTranslate(sx, sy, sz, 0.0, 0.0, m_rotationZ, m_panX, m_panY, 0.0);
    m_matrixValid = true;
}

void VectorSettings::updateBounds()
{
    m_host.refreshVectorOperations();
    m_placedBounds = placedBoundsFor(m_matrix);
}

Box3D VectorSettings::placedBoundsFor(const Matrix4x4& m) const
{
    Box3D b = m_host.vectorDataCollection().transformedBounds(m);
    if (!m_host.useVectorDataZValues()) {
        b.minZ = 0.0;
        b.maxZ = 0.0;
    }
    return b;
}

void VectorSettings::placePoint(Point3D& p) const
{
    m_matrix.transformPoint(p.x, p.y, p.z);
}

double VectorSettings::radialExtent() const
{
    double r = 0.0;
    for (double e : m_host.vectorOperationRadialExtents())
        r = std::max(r, e);
    return r;
}

double VectorSettings::radiusFromWidth() const
{
    return m_placedBounds.sizeY() / TWO_PI;
}

double VectorSettings::outerRadius() const
{
    if (m_host.usesRotationAxis() && m_host.usesPrewrappedVectorData())
        return m_maxRadius;
    return m_host.materialTop();
}

// The quadrants are pieced together from atan, so the angle lies between -pi/2 and 3 pi/2: (y, z)
// = (1, -1) gives -pi/4 + pi = 3 pi/4. A point on the axis gets angle 0 and radius 0.
double VectorSettings::toCylinderCoordinates(Point3D& p)
{
    double a;
    if (p.y == 0.0)
        a = p.z < 0.0 ? PI : 0.0;
    else if (p.z > 0.0)
        a = std::atan(p.y / p.z);
    else if (p.z < 0.0)
        a = std::atan(p.y / p.z) + PI;
    else
        a = p.y > 0.0 ? HALF_PI : -HALF_PI;
    const double r = std::sqrt(p.y * p.y + p.z * p.z);
    p.y = a;
    p.z = r;
    return r;
}

void VectorSettings::unwrapCurves()
{
    m_unwrappedCurves.clear();
    m_unwrappedIndex.clear();
    m_maxRadius = 0.0;
    if (!m_host.usesRotationAxis() || !m_host.usesPrewrappedVectorData())
        return;
    CurveList sources(CurveList::Ownership::Borrowing);
    m_host.vectorDataCollection().collectCurves(sources);
    for (int i = 0; i < sources.size(); ++i) {
        Polyline* copy = addCurveCopy(m_unwrappedCurves, *sources[i]);
        if (copy->hasPoints()) {
            copy->open();
            copy->transform(m_matrix);
            Point3D* p0 = copy->getPoint(0);
            double prevY = p0->y;
            double prevZ = p0->z;
            m_maxRadius = std::max(m_maxRadius, toCylinderCoordinates(*p0));
            double prevAngle = p0->y;
            for (int j = 1; j < copy->count(); ++j) {
                Point3D* p = copy->getPoint(j);
                double v = p->y;
                double w = p->z;
                const double r = std::sqrt(v * v + w * w);
                // A point on the axis has no direction, so it is taken to lie towards +Z, the
                // choice toCylinderCoordinates makes too. Its radius r is already computed and
                // stays 0.
                if (v == 0.0 && w == 0.0)
                    w = 0.01;
                // The angle continues from point to point, so it never jumps by a full turn.
                const double e = normalizeRadiansSigned(angleFromY(v, w) - angleFromY(prevY, prevZ));
                prevY = p->y;
                prevZ = p->z;
                // angleFromY runs opposite to the stored angle, hence the minus: from (y, z) = (0,
                // 1) to (1, 0) e is -pi/2 and the angle grows from 0 to pi/2.
                p->y = prevAngle - e;
                p->z = r;
                prevAngle = p->y;
                m_maxRadius = std::max(m_maxRadius, r);
            }
        }
        // Empty curves are copied too, so i is the position both in sources and in
        // m_unwrappedCurves.
        m_unwrappedIndex[sources[i]] = i;
    }
    // A second pass, because the largest radius is known only after all curves are read. It turns
    // angles into arc lengths: a quarter turn at maximum radius 10 becomes y = 15.7. The inverse
    // matrix then brings the copy back to unplaced coordinates, where m_matrix can place it like
    // its source.
    for (Polyline* curve : m_unwrappedCurves) {
        for (int j = 0; j < curve->count(); ++j)
            curve->getPoint(j)->y *= m_maxRadius;
        curve->transform(m_inverseMatrix);
        curve->mergeEndPoints(false, 1e-4);
    }
}

Polyline* VectorSettings::unwrappedCurve(const Polyline* source) const
{
    const auto it = m_unwrappedIndex.find(source);
    return it == m_unwrappedIndex.end() ? nullptr : m_unwrappedCurves[it->second];
}

// A curve unknown to the last unwrapCurves becomes a null entry; the list keeps its length and
// order.
void VectorSettings::mapToUnwrapped(CurveList& list) const
{
    for (Polyline*& curve : list.order())
        curve = unwrappedCurve(curve);
}

} // namespace kelvora
