#pragma once
// The one three-component value type: position, displacement, direction and normal. A few 2D
// operations read it as a ray: origin in x and y, direction angle in radians in z.
// Streaming to Qt lives in point3d_stream.h; the matrix transforms are defined in matrix4x4.h.

#include "foundation/math/numeric.h"
#include "foundation/math/point2d.h"

#include <cfloat>
#include <cmath>
#include <type_traits>

namespace kelvora {

class Matrix4x4;

namespace detail {

// Polar angle of (u, v) in degrees, from u toward v, in [-90, 270).
inline double polarAngleDegrees(double u, double v)
{
    if (v == 0.0)
        return u < 0.0 ? 180.0 : 0.0;
    if (u > 0.0)
        return std::atan(v / u) * RAD_TO_DEG;
    if (u < 0.0)
        return std::atan(v / u) * RAD_TO_DEG + 180.0;
    return v < 0.0 ? -90.0 : 90.0;
}

} // namespace detail

struct AlignmentAngles {
    double angleXRad = 0.0; // applied first, about X
    double angleZRad = 0.0; // then about Z
};

struct Point3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Point3D() = default;
    constexpr Point3D(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}
    static constexpr Point3D fromPoint2D(const Point2D& p, double zValue) { return {p.x, p.y, zValue}; }

    constexpr void set(double xValue, double yValue, double zValue)
    {
        x = xValue;
        y = yValue;
        z = zValue;
    }
    constexpr void setX(double v) { x = v; }
    constexpr void setY(double v) { y = v; }
    constexpr void setZ(double v) { z = v; }
    constexpr void setZero() { x = y = z = 0.0; }

    // x for axis 0, y for 1, z for any other value.
    constexpr double coordinate(int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr double& coordinate(int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr void negateCoordinate(int axis) { coordinate(axis) = -coordinate(axis); }

    constexpr void translate(double dx, double dy, double dz)
    {
        x += dx;
        y += dy;
        z += dz;
    }
    constexpr void translateZ(double dz) { z += dz; }
    constexpr void scaleXY(double sx, double sy)
    {
        x *= sx;
        y *= sy;
    }
    constexpr void mirrorY(double about) { y = 2.0 * about - y; }
    constexpr Point2D toPoint2D() const { return {x, y}; }
    constexpr Point2D toPoint2DYZ() const { return {y, z}; }

    constexpr Point3D operator+(const Point3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Point3D operator-(const Point3D& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Point3D operator-() const { return {-x, -y, -z}; }
    constexpr Point3D negated() const { return {-x, -y, -z}; }
    constexpr Point3D& operator+=(const Point3D& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Point3D& operator-=(const Point3D& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Adds a 2D displacement to x and y.
    constexpr Point3D& operator+=(const Point2D& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Point3D operator*(double f) const { return {x * f, y * f, z * f}; }
    constexpr Point3D& operator*=(double f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    constexpr Point3D operator/(double d) const { return {x / d, y / d, z / d}; }
    constexpr Point3D& operator/=(double d)
    {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    static constexpr Point3D midpoint(const Point3D& a, const Point3D& b) { return (a + b) * 0.5; }
    constexpr void setToMidpoint(const Point3D& o) { *this = (*this + o) * 0.5; }
    static constexpr double dot(const Point3D& a, const Point3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Point3D cross(const Point3D& a, const Point3D& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    double length() const { return vectorLength3D(x, y, z); }
    void setLength(double len) { *this *= len / length(); }
    // A zero vector becomes NaN: no guard.
    void normalize() { *this /= length(); }
    Point3D normalized() const { return *this / length(); }
    void snapToZero()
    {
        if (withinTolerance(x, 0.0, 1e-6))
            x = 0.0;
        if (withinTolerance(y, 0.0, 1e-6))
            y = 0.0;
        if (withinTolerance(z, 0.0, 1e-6))
            z = 0.0;
    }

    double distanceTo(const Point3D& o) const { return vectorLength3D(x - o.x, y - o.y, z - o.z); }
    double distanceXY(const Point3D& o) const { return hypotenuse(x - o.x, y - o.y); }
    double distanceXYApprox(const Point3D& o) const { return approximateLength(x - o.x, y - o.y); }
    double absDeltaX(const Point3D& o) const { return std::abs(x - o.x); }
    double absDeltaY(const Point3D& o) const { return std::abs(y - o.y); }
    // Strictly nearer than tol on X, on Y and in XY distance; the distance is written only then.
    bool isNearXY(double px, double py, double tol, double* distance = nullptr) const
    {
        const double dx = px - x;
        const double dy = py - y;
        if (!(std::abs(dx) < tol && std::abs(dy) < tol))
            return false;
        const double d = hypotenuse(dx, dy);
        if (!(d < tol))
            return false;
        if (distance)
            *distance = d;
        return true;
    }

    // Every coordinate within 1e-6.
    bool operator==(const Point3D& o) const { return equals(o, 1e-6); }
    bool operator!=(const Point3D& o) const { return !(*this == o); }
    bool equals(const Point3D& o, double tol) const
    {
        return withinTolerance(x, o.x, tol) && withinTolerance(y, o.y, tol) && withinTolerance(z, o.z, tol);
    }
    bool equalsZ(const Point3D& o, double tol) const { return withinTolerance(z, o.z, tol); }
    constexpr bool isZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }
    // A coordinate of magnitude DBL_MAX marks "no point".
    bool isDefined() const { return std::abs(x) != DBL_MAX && std::abs(y) != DBL_MAX && std::abs(z) != DBL_MAX; }

    // Polar angles in degrees in [-90, 270): of (x, y) from +X, of (y, z) from +Y, of (z, x) from +Z.
    double angleXY() const { return detail::polarAngleDegrees(x, y); }
    double angleYZ() const { return detail::polarAngleDegrees(y, z); }
    double angleZX() const { return detail::polarAngleDegrees(z, x); }
    double angleYZRadians() const { return Point2D(y, z).angle(); }

    // Right-handed rotations about the coordinate axes through the origin, in degrees; the
    // result is snapped to zero within 1e-6.
    void rotateAroundX(double deg);
    void rotateAroundY(double deg);
    void rotateAroundZ(double deg);
    // Angle between the two directions in radians (acos, not clamped).
    double angleTo(const Point3D& o) const;

    // Every coordinate becomes floor(v * 10^decimals + 0.5) / 10^decimals.
    void roundTo(int decimals);
    // Sort order, no tolerance: 0 x then y ascending, 1 x then y descending, 2 y then x
    // ascending, 3 y then x descending, 4 by x + y ascending, 5 z ascending, 6 z descending;
    // any other criterion is never before.
    bool isBefore(const Point3D& o, int criterion) const;

    // Whether point lies on the segment start-end: a box test widened by boxTol, then two of
    // three axes agreeing within axisTol, then the distance from the line within lineTol.
    static bool isOnSegment(const Point3D& point, const Point3D& start, const Point3D& end, double axisTol,
                            double boxTol, double lineTol);
    static bool isOnSegment(const Point3D& point, const Point3D& start, const Point3D& end, double tol)
    {
        return isOnSegment(point, start, end, tol, tol, tol);
    }

    // The matrix transforms are defined in matrix4x4.h: include it to call them.
    // (x, y, z, 1) times m, translation included.
    inline void transform(const Matrix4x4& m);
    // Times the upper-left 3x3 block, then normalised.
    inline void transformNormal(const Matrix4x4& m);
    inline void transformXY(const Matrix4x4& m);
    inline void transformYZ(const Matrix4x4& m);
    inline void transformXZ(const Matrix4x4& m);
    // The angles about X and then about Z that turn direction a toward direction b.
    static AlignmentAngles alignmentAngles(const Point3D& a, const Point3D& b);
};

static_assert(std::is_trivially_copyable_v<Point3D>);

// The from point's XY as the start of the direction.
inline double directionAngle(const Point2D& p, const Point3D& from)
{
    return directionAngle(p, from.toPoint2D());
}

} // namespace kelvora
