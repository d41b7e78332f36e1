#pragma once
// The one 2D point and vector type (plane positions, displacements, directions) and the free
// 2D line and angle helpers built on it. Angles in radians unless a name says degrees.

#include "foundation/math/angle_functions.h"
#include "foundation/math/numeric.h"

#include <cmath>
#include <type_traits>

namespace kelvora {

struct Point3D;
class Matrix4x4;
class Matrix3x3;

struct Point2D {
    double x = 0.0;
    double y = 0.0;

    constexpr Point2D() = default;
    constexpr Point2D(double xValue, double yValue) : x(xValue), y(yValue) {}

    constexpr void set(double xValue, double yValue)
    {
        x = xValue;
        y = yValue;
    }
    constexpr void setZero()
    {
        x = 0.0;
        y = 0.0;
    }

    constexpr Point2D operator+(const Point2D& o) const { return {x + o.x, y + o.y}; }
    constexpr Point2D operator-(const Point2D& o) const { return {x - o.x, y - o.y}; }
    constexpr Point2D operator-() const { return {-x, -y}; }
    constexpr Point2D negated() const { return {-x, -y}; }
    constexpr void negate()
    {
        x = -x;
        y = -y;
    }
    constexpr Point2D& operator+=(const Point2D& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Point2D operator*(double f) const { return {x * f, y * f}; }
    constexpr Point2D& operator*=(double f)
    {
        x *= f;
        y *= f;
        return *this;
    }
    constexpr Point2D operator/(double d) const { return {x / d, y / d}; }
    constexpr Point2D& operator/=(double d)
    {
        x /= d;
        y /= d;
        return *this;
    }
    constexpr void translate(double dx, double dy)
    {
        x += dx;
        y += dy;
    }

    // Both coordinates within 1e-6.
    bool operator==(const Point2D& o) const { return equals(o, 1e-6); }
    bool operator!=(const Point2D& o) const { return !(*this == o); }
    bool equals(const Point2D& o, double tol) const
    {
        return withinTolerance(x, o.x, tol) && withinTolerance(y, o.y, tol);
    }
    constexpr bool isZero() const { return x == 0.0 && y == 0.0; }

    static constexpr double dot(const Point2D& a, const Point2D& b) { return a.x * b.x + a.y * b.y; }
    static constexpr double cross(const Point2D& a, const Point2D& b) { return a.x * b.y - a.y * b.x; }

    double length() const { return hypotenuse(x, y); }
    void setLength(double len) { *this *= len / length(); }
    // A zero vector becomes NaN: no guard.
    void normalize() { *this /= length(); }
    double distanceTo(double px, double py) const { return hypotenuse(x - px, y - py); }

    // In place: (-y, x) for a quarter turn to the left, (y, -x) to the right.
    constexpr void perpendicular(bool counterClockwise)
    {
        const double ox = x;
        if (counterClockwise) {
            x = -y;
            y = ox;
        } else {
            x = y;
            y = -ox;
        }
    }

    // Polar angle from +X toward +Y in [-pi/2, 3 pi/2).
    inline double angle() const;
    // Counter-clockwise about the origin for a positive angle; nothing snapped.
    void rotate(double angleRad);
    // As rotate, then each coordinate within 1e-6 of 0 becomes exactly 0.
    void rotateSnapped(double angleRad);

    // Signed angle at vertex p from the direction toward a to the direction toward c, in
    // (-pi, pi], counter-clockwise positive; 0 when p equals a or c exactly.
    static double angleAt(const Point2D& p, const Point2D& a, const Point2D& c);
    // Whether the foot of the perpendicular from p lies on the closed segment ab.
    static bool projectsInside(const Point2D& p, const Point2D& a, const Point2D& b);
    static double distanceToSegment(const Point2D& p, const Point2D& a, const Point2D& b);
    // How far the angle at a (else at b) of the triangle p, a, b exceeds 90 degrees; 0 when
    // neither does.
    static double outsideAngleDegrees(const Point2D& p, const Point2D& a, const Point2D& b);
    static bool liesOnSegment(const Point2D& p, const Point2D& a, const Point2D& b, double tol, bool exactEnds);
    // The segment's ends count exactly.
    static bool liesOnSegment(const Point2D& p, const Point2D& a, const Point2D& b, double tol);
    // The XY of 3D ends; the ends are widened by tol.
    static bool liesOnSegment(const Point2D& p, const Point3D& a, const Point3D& b, double tol);
    static bool isOnSegment(const Point2D& p, const Point2D& start, const Point2D& end, double axisTol, double boxTol,
                            double lineTol);

    // (x, y, 0, 1) times the matrix, translation included (defined in matrix4x4.h).
    inline void transform(const Matrix4x4& m);
    // (x, y, 0) times the upper-left 3x3 block (defined in matrix4x4.h).
    inline void transformVector(const Matrix4x4& m);
    // Column-vector affine transform (defined in matrix3x3.h).
    inline void transform(const Matrix3x3& m);
};

static_assert(std::is_trivially_copyable_v<Point2D>);

inline double Point2D::angle() const
{
    if (y == 0.0)
        return x < 0.0 ? PI : 0.0;
    if (x > 0.0)
        return std::atan(y / x);
    if (x < 0.0)
        return std::atan(y / x) + PI;
    return y < 0.0 ? -HALF_PI : HALF_PI;
}

// Direction of the vector p - from in [-pi, pi]; exactly along -X gives -pi.
inline double directionAngle(const Point2D& p, const Point2D& from)
{
    const double dx = p.x - from.x;
    const double dy = p.y - from.y;
    if (from.x < p.x)
        return std::atan(dy / dx);
    if (from.x > p.x)
        return from.y < p.y ? std::atan(dy / dx) + PI : std::atan(dy / dx) - PI;
    if (from.y < p.y)
        return HALF_PI;
    if (from.y > p.y)
        return -HALF_PI;
    return 0.0;
}

inline double directionAngle(const Point2D& p)
{
    return directionAngle(p, Point2D());
}

// acos of the dot product of the normalised vectors (not clamped), negative when v.x < 0.
double signedAngle(const Point2D& u, const Point2D& v);

// Distance of p from the infinite line through a and b; NaN for a zero-length line.
inline double distanceToLine(const Point2D& p, const Point2D& a, const Point2D& b)
{
    return std::abs((a.x - p.x) * (b.y - p.y) - (b.x - p.x) * (a.y - p.y)) / hypotenuse(b.x - a.x, b.y - a.y);
}

// Positive when p1, p2, p3 turn counter-clockwise.
constexpr double orientation(const Point2D& p1, const Point2D& p2, const Point2D& p3)
{
    return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
}

constexpr bool isLeftTurn(const Point2D& p1, const Point2D& p2, const Point2D& p3)
{
    return (p1.x - p3.x) * (p2.y - p3.y) > (p2.x - p3.x) * (p1.y - p3.y);
}

// p and q lie strictly on the same side of the line ab.
constexpr bool sameSide(const Point2D& p, const Point2D& q, const Point2D& a, const Point2D& b)
{
    return Point2D::cross(p - a, b - a) * Point2D::cross(q - a, b - a) > 0.0;
}

} // namespace kelvora
