#pragma once
// The axis-aligned box that bounds geometry, material blocks, machining areas and views. The
// default box is all 0 (a valid point at the origin); the empty box holds DBL_MAX as minimum and
// -DBL_MAX as maximum, and uniting or extending it yields the other operand exactly.

#include "foundation/math/box_corners.h"
#include "foundation/math/numeric.h"
#include "foundation/math/point2d.h"
#include "foundation/math/point3d.h"
#include "foundation/math/rect2d.h"

#include <cfloat>
#include <cstdint>
#include <type_traits>

namespace kelvora {

class Matrix4x4;

struct Box3D {
    double minX = 0.0;
    double minY = 0.0;
    double minZ = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double maxZ = 0.0;

    constexpr Box3D() = default;
    explicit Box3D(const BoxCorners& corners) { setFromCorners(corners); }

    static constexpr Box3D fromValues(double minXValue, double minYValue, double minZValue, double maxXValue,
                                      double maxYValue, double maxZValue)
    {
        Box3D b;
        b.set(minXValue, minYValue, minZValue, maxXValue, maxYValue, maxZValue);
        return b;
    }
    static constexpr Box3D fromRect(const Rect2D& r, double zMin, double zMax)
    {
        return fromValues(r.minX, r.minY, zMin, r.maxX, r.maxY, zMax);
    }
    // [-sx/2, sx/2] x [-sy/2, sy/2] x [-sz/2, sz/2]
    static constexpr Box3D centered(double sx, double sy, double sz)
    {
        return fromValues(-sx / 2.0, -sy / 2.0, -sz / 2.0, sx / 2.0, sy / 2.0, sz / 2.0);
    }
    static constexpr Box3D emptyBox()
    {
        Box3D b;
        b.setEmpty();
        return b;
    }

    constexpr void set(double minXValue, double minYValue, double minZValue, double maxXValue, double maxYValue,
                       double maxZValue)
    {
        minX = minXValue;
        minY = minYValue;
        minZ = minZValue;
        maxX = maxXValue;
        maxY = maxYValue;
        maxZ = maxZValue;
    }
    void setFromCorners(const BoxCorners& corners);
    constexpr void setEmpty()
    {
        minX = minY = minZ = DBL_MAX;
        maxX = maxY = maxZ = -DBL_MAX;
    }
    constexpr void setEmptyZ()
    {
        minZ = DBL_MAX;
        maxZ = -DBL_MAX;
    }
    // The setters keep the box ordered: the opposite limit follows when it would be passed.
    constexpr void setMinX(double v)
    {
        minX = v;
        if (maxX < v)
            maxX = v;
    }
    constexpr void setMinY(double v)
    {
        minY = v;
        if (maxY < v)
            maxY = v;
    }
    constexpr void setMinZ(double v)
    {
        minZ = v;
        if (maxZ < v)
            maxZ = v;
    }
    constexpr void setMaxX(double v)
    {
        maxX = v;
        if (minX > v)
            minX = v;
    }
    constexpr void setMaxY(double v)
    {
        maxY = v;
        if (minY > v)
            minY = v;
    }
    constexpr void setMaxZ(double v)
    {
        maxZ = v;
        if (minZ > v)
            minZ = v;
    }
    constexpr void setZ(double z) { minZ = maxZ = z; }
    constexpr void setZRange(double zMin, double zMax)
    {
        minZ = zMin;
        maxZ = zMax;
    }
    constexpr void setRectXY(const Rect2D& r)
    {
        minX = r.minX;
        maxX = r.maxX;
        minY = r.minY;
        maxY = r.maxY;
    }
    constexpr void setRectXZ(const Rect2D& r)
    {
        minX = r.minX;
        maxX = r.maxX;
        minZ = r.minY;
        maxZ = r.maxY;
    }
    constexpr void clearX() { minX = maxX = 0.0; }
    constexpr void clearY() { minY = maxY = 0.0; }
    constexpr void clearZ() { minZ = maxZ = 0.0; }
    // An axis is undefined when its minimum is DBL_MAX or its maximum -DBL_MAX.
    void zeroUndefinedAxes();

    constexpr Point3D minCorner() const { return {minX, minY, minZ}; }
    constexpr Point3D maxCorner() const { return {maxX, maxY, maxZ}; }
    constexpr double sizeX() const { return maxX < minX ? 0.0 : maxX - minX; }
    constexpr double sizeY() const { return maxY < minY ? 0.0 : maxY - minY; }
    constexpr double sizeZ() const { return maxZ < minZ ? 0.0 : maxZ - minZ; }
    double largestSize() const;
    double diagonal() const { return vectorLength3D(sizeX(), sizeY(), sizeZ()); }
    constexpr double aspectYX() const { return sizeY() / sizeX(); }
    constexpr double aspectYZ() const { return sizeY() / sizeZ(); }
    // Exactly 0 when the centre's magnitude is below 1e-4.
    double centerX() const { return detail::snappedCenter(minX, maxX); }
    double centerY() const { return detail::snappedCenter(minY, maxY); }
    double centerZ() const { return detail::snappedCenter(minZ, maxZ); }
    Point3D center() const { return {centerX(), centerY(), centerZ()}; }
    constexpr Rect2D rectXY() const { return Rect2D::fromCorners(minX, minY, maxX, maxY); }
    constexpr Rect2D rectYZ() const { return Rect2D::fromCorners(minY, minZ, maxY, maxZ); }
    constexpr Rect2D rectXZ() const { return Rect2D::fromCorners(minX, minZ, maxX, maxZ); }
    // Counter-clockwise from the minimum corner.
    void cornersXY(Point2D& c0, Point2D& c1, Point2D& c2, Point2D& c3) const;

    constexpr bool isValid() const { return maxX >= minX && maxY >= minY && maxZ >= minZ; }
    constexpr bool isValidZ() const { return maxZ >= minZ; }
    constexpr bool hasZ() const { return minZ != 0.0 || maxZ != 0.0; }
    constexpr bool isPoint() const { return minX == maxX && minY == maxY && minZ == maxZ; }
    bool isZero() const { return *this == Box3D(); }
    // All six values within 1e-6.
    bool operator==(const Box3D& o) const { return allWithin(o, 1e-6); }
    bool operator!=(const Box3D& o) const { return !(*this == o); }
    // All six values within 1e-4.
    bool isAlmostEqual(const Box3D& o) const { return allWithin(o, 1e-4); }
    double maxEdgeDistance(double x, double y) const;
    double maxEdgeDistance(const Point2D& p) const { return maxEdgeDistance(p.x, p.y); }
    // The largest distance from p to the four XY corners.
    double maxCornerDistance(const Point2D& p) const;
    // Equal for boxes whose values truncate to the same multiples of 1e-6.
    std::uint64_t hash() const;

    // Containment: every limit inclusive.
    constexpr bool contains(double x, double y, double z) const
    {
        return minX <= x && x <= maxX && minY <= y && y <= maxY && minZ <= z && z <= maxZ;
    }
    constexpr bool contains(const Point3D& p) const { return contains(p.x, p.y, p.z); }
    bool contains(const Point3D& p, double tol) const
    {
        return axisContains(p.x, minX, maxX, tol) && axisContains(p.y, minY, maxY, tol)
               && axisContains(p.z, minZ, maxZ, tol);
    }
    constexpr bool containsXY(double x, double y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }
    constexpr bool containsXY(const Point2D& p) const { return containsXY(p.x, p.y); }
    bool containsXY(const Point2D& p, double tol) const
    {
        return axisContains(p.x, minX, maxX, tol) && axisContains(p.y, minY, maxY, tol);
    }
    constexpr bool containsX(const Point2D& p, double tol) const { return minX - tol <= p.x && p.x <= maxX + tol; }
    constexpr bool containsY(const Point2D& p, double tol) const { return minY - tol <= p.y && p.y <= maxY + tol; }
    constexpr bool isOutsideX(double x) const { return x < minX || x > maxX; }
    constexpr bool containsBox(const Box3D& o, double tol) const
    {
        return containsBoxXY(o, tol) && containsBoxZ(o, tol);
    }
    constexpr bool containsBoxXY(const Box3D& o, double tol) const
    {
        return containsBoxX(o, tol) && o.minY >= minY - tol && o.maxY <= maxY + tol;
    }
    constexpr bool containsBoxX(const Box3D& o, double tol) const
    {
        return o.minX >= minX - tol && o.maxX <= maxX + tol;
    }
    constexpr bool containsBoxZ(const Box3D& o, double tol) const
    {
        return o.minZ >= minZ - tol && o.maxZ <= maxZ + tol;
    }
    // Touching counts as overlapping.
    bool overlapsXY(const Box3D& o) const;
    bool isOnBorderXY(const Point2D& p, bool exact) const { return rectXY().isOnBorder(p, exact); }
    bool isOnBorderXY(const Point3D& p) const { return rectXY().isOnBorder(p.x, p.y, true); }
    // Triangle tests on the three vertices (strict): all left of minX or all right of maxX.
    // geometry/facet.h offers the forms that take a facet.
    constexpr bool isTriangleOutsideX(const Point3D& a, const Point3D& b, const Point3D& c) const
    {
        return (a.x < minX && b.x < minX && c.x < minX) || (a.x > maxX && b.x > maxX && c.x > maxX);
    }
    constexpr bool isTriangleOutsideY(const Point3D& a, const Point3D& b, const Point3D& c) const
    {
        return (a.y < minY && b.y < minY && c.y < minY) || (a.y > maxY && b.y > maxY && c.y > maxY);
    }
    constexpr bool isTriangleOutsideXY(const Point3D& a, const Point3D& b, const Point3D& c) const
    {
        return isTriangleOutsideX(a, b, c) || isTriangleOutsideY(a, b, c);
    }

    // Exact comparisons: the limits move out to include the point.
    constexpr void extend(double x, double y, double z)
    {
        extendAxis(x, minX, maxX);
        extendAxis(y, minY, maxY);
        extendAxis(z, minZ, maxZ);
    }
    constexpr void extend(const Point3D& p) { extend(p.x, p.y, p.z); }
    constexpr void extendXY(const Point2D& p)
    {
        extendAxis(p.x, minX, maxX);
        extendAxis(p.y, minY, maxY);
    }
    // Extends by (x, y, 0): the Z range takes in 0 as well.
    constexpr void extendXY(double x, double y) { extend(x, y, 0.0); }
    // A limit moves only when the value lies more than 1e-4 beyond it.
    void extendX(double x) { extendAxisTolerant(x, minX, maxX); }
    void extendY(double y) { extendAxisTolerant(y, minY, maxY); }
    void extendZ(double z) { extendAxisTolerant(z, minZ, maxZ); }
    constexpr void unite(const Box3D& o)
    {
        uniteXY(o);
        uniteAxis(o.minZ, o.maxZ, minZ, maxZ);
    }
    constexpr void uniteX(const Box3D& o) { uniteAxis(o.minX, o.maxX, minX, maxX); }
    constexpr void uniteXY(const Box3D& o)
    {
        uniteAxis(o.minX, o.maxX, minX, maxX);
        uniteAxis(o.minY, o.maxY, minY, maxY);
    }
    constexpr void uniteRectXY(const Rect2D& r)
    {
        uniteAxis(r.minX, r.maxX, minX, maxX);
        uniteAxis(r.minY, r.maxY, minY, maxY);
    }
    // Disjoint boxes give false and leave the box unchanged; touching ones intersect in a box of
    // zero thickness.
    bool intersect(const Box3D& o);
    bool intersectXY(const Box3D& o);
    constexpr void translate(double dx, double dy, double dz)
    {
        minX += dx;
        maxX += dx;
        minY += dy;
        maxY += dy;
        minZ += dz;
        maxZ += dz;
    }
    constexpr void translate(const Point3D& d) { translate(d.x, d.y, d.z); }
    constexpr void translateZ(double dz)
    {
        minZ += dz;
        maxZ += dz;
    }
    constexpr void moveSides(double dMinX, double dMaxX, double dMinY, double dMaxY, double dMinZ, double dMaxZ)
    {
        minX += dMinX;
        maxX += dMaxX;
        minY += dMinY;
        maxY += dMaxY;
        minZ += dMinZ;
        maxZ += dMaxZ;
    }
    // Any d; a negative one shrinks.
    constexpr void grow(double d) { moveSides(-d, d, -d, d, -d, d); }
    constexpr void growIfPositive(double d)
    {
        if (d > 0.0)
            grow(d);
    }
    constexpr void growXY(double d)
    {
        if (d > 0.0)
            moveSides(-d, d, -d, d, 0.0, 0.0);
    }
    // Each side outward by its amount; a non-positive amount counts as 0.
    void growSides(double left, double right, double front, double back, double bottom, double top);
    // Not reordered: a negative factor leaves min above max.
    constexpr void scale(double f)
    {
        minX *= f;
        minY *= f;
        minZ *= f;
        maxX *= f;
        maxY *= f;
        maxZ *= f;
    }
    constexpr Box3D scaled(double f) const
    {
        Box3D b = *this;
        b.scale(f);
        return b;
    }
    // Reorders each axis whose minimum became the larger.
    void scaleXY(double sx, double sy);
    constexpr void mirrorX() { mirrorAxis(minX, maxX); }
    constexpr void mirrorY() { mirrorAxis(minY, maxY); }
    constexpr void mirrorZ() { mirrorAxis(minZ, maxZ); }
    // Axis 0, 1 or 2; any other value changes nothing.
    void mirror(int axis);
    void mirrorYAbout(double y0);
    void reflectThrough(const Point3D& p) { translate((p - center()) * 2.0); }
    // Each value replaced by the other's when within tol.
    void snapTo(const Box3D& o, double tol);
    void snapX(double minValue, double maxValue, double tol);
    void snapXY(const Rect2D& r, double tol);
    // The axis-aligned box around the transformed box.
    void transform(const Matrix4x4& m);
    Box3D transformed(const Matrix4x4& m) const;

    // The XY rectangle against a ray read from a Point3D (origin x, y; direction angle z in
    // radians). Both outputs are always written; (DBL_MAX, DBL_MAX) marks no point. True when
    // either is a point.
    bool intersectRayXY(const Point3D& ray, Point2D& nearPoint, Point2D& farPoint) const;

private:
    bool allWithin(const Box3D& o, double tol) const
    {
        return withinTolerance(minX, o.minX, tol) && withinTolerance(minY, o.minY, tol)
               && withinTolerance(minZ, o.minZ, tol) && withinTolerance(maxX, o.maxX, tol)
               && withinTolerance(maxY, o.maxY, tol) && withinTolerance(maxZ, o.maxZ, tol);
    }
    static bool axisContains(double v, double lo, double hi, double tol)
    {
        return (v >= lo || withinTolerance(v, lo, tol)) && (v <= hi || withinTolerance(v, hi, tol));
    }
    static constexpr void extendAxis(double v, double& lo, double& hi)
    {
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
    static constexpr void extendAxisTolerant(double v, double& lo, double& hi)
    {
        if (lo - v > 1e-4)
            lo = v;
        if (v - hi > 1e-4)
            hi = v;
    }
    static constexpr void uniteAxis(double oLo, double oHi, double& lo, double& hi)
    {
        if (oLo < lo)
            lo = oLo;
        if (oHi > hi)
            hi = oHi;
    }
    static constexpr void mirrorAxis(double& lo, double& hi)
    {
        const double oldLo = lo;
        lo = -hi;
        hi = -oldLo;
    }
};

static_assert(std::is_trivially_copyable_v<Box3D>);

} // namespace kelvora
