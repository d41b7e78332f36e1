/*
 * Brings tab solids into the unit cube and builds the matrices that size, turn and place them.
 * Steps act in the order they are called, so the solid is scaled along its own axes, then turned,
 * then moved; scaling after a turn could shear it, and turning after the move would swing it
 * around the origin.
 */
#include "geometry/tab_shape.h"

#include "foundation/core/observer_no_progress.h"
#include "foundation/math/matrix4x4.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/geometry_load.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// Zero, negative and NaN extents give 1, which keeps infinite factors out of the matrix.
double unitScale(double size)
{
    return size > 0.0 ? 1.0 / size : 1.0;
}

} // namespace

LoadResult loadTabShapeFile(const std::string& fileName, GeometryBuilder& target)
{
    LoadResult result = LoadResult::Unreadable;
    {
        // Shape files are millimetres whatever the user's unit.
        Observer_NoProgress silent;
        GeometryLoad load(fileName);
        result = load.loadFile(silent, &target);
    }
    // Checked before the bounds are taken, since without facets there is nothing to measure.
    if (target.getFacetCount() == 0)
        return result;
    const Box3D box = target.getBounds();
    Matrix4x4 m;
    // An x range of 10 to 30 is moved by -20 to -10..10, then scaled by 1/20 to -0.5..0.5.
    m.translate(-(box.minX + box.maxX) / 2.0, -(box.minY + box.maxY) / 2.0, -(box.minZ + box.maxZ) / 2.0);
    m.scale(unitScale(box.sizeX()), unitScale(box.sizeY()), unitScale(box.sizeZ()));
    target.transform(m);
    return result;
}

namespace {

constexpr double kRadPerDegree = std::numbers::pi / 180.0;

} // namespace

Matrix4x4 tabPlacementMatrix(double a, double b, double c, const Matrix4x4& rotation, const Point3D& centre)
{
    Matrix4x4 m;
    m.scale(b, c, a);
    m.multiply(rotation);
    m.translate(centre);
    return m;
}

Matrix4x4 regularTabMatrix(double length, double width, double height, double zOrientationDegrees,
                           const Point3D& centre)
{
    Matrix4x4 r;
    // Length 10, width 4 and height 2 scale the shape to (4, 2, 10); this quarter turn lays the 10
    // along Y and stands the 2 upright.
    r.rotateX(90.0 * kRadPerDegree);
    r.rotateZ(zOrientationDegrees * kRadPerDegree);
    return tabPlacementMatrix(length, width, height, r, centre);
}

Matrix4x4 specialTabMatrix(double xSize, double ySize, double zSize, double xOrientationDegrees,
                           double yOrientationDegrees, double zOrientationDegrees, const Point3D& centre)
{
    Matrix4x4 m;
    m.scale(xSize, ySize, zSize);
    if (xOrientationDegrees != 0.0)
        m.rotateX(xOrientationDegrees * kRadPerDegree);
    if (yOrientationDegrees != 0.0)
        m.rotateY(yOrientationDegrees * kRadPerDegree);
    if (zOrientationDegrees != 0.0)
        m.rotateZ(zOrientationDegrees * kRadPerDegree);
    m.translate(centre);
    return m;
}

Matrix4x4 directionRotation(const Point3D& dir)
{
    Matrix4x4 m;
    const double length = dir.length();
    if (!(length > 0.0))
        return m;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const double toDir = std::acos(std::clamp(dir.z / length, -1.0, 1.0));
    m.rotateX(toDir);
    Point3D axis(0.0, 0.0, 1.0);
    m.transformPoint(axis.x, axis.y, axis.z);
    // The turned +Z is measured, so the Z turn holds whichever way rotateX goes. Near vertical,
    // atan2 would only read rounding noise, so no Z turn is made.
    if (std::hypot(axis.x, axis.y) > 1e-12 && std::hypot(dir.x, dir.y) > 1e-12)
        m.rotateZ(std::atan2(dir.y, dir.x) - std::atan2(axis.y, axis.x));
    return m;
}

Point3D tabScale(const Geometry& tab)
{
    Matrix4x4 m = tab.getMatrix();
    m.clearTranslation();
    m.rotateZ(-m.angleZ());
    Point3D p(1.0, 1.0, 1.0);
    m.transformPoint(p.x, p.y, p.z);
    return p;
}

} // namespace kelvora
