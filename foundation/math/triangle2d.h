#pragma once
// A plain 2D triangle for orientation and strict inside tests, typically the XY shadow of a
// mesh facet (geometry/facet.h builds one from a facet).

#include "foundation/math/point2d.h"
#include "foundation/math/point3d.h"

#include <type_traits>
#include <utility>

namespace kelvora {

struct Triangle2D {
    Point2D a;
    Point2D b;
    Point2D c;

    constexpr Triangle2D() = default;
    constexpr Triangle2D(const Point2D& pa, const Point2D& pb, const Point2D& pc) : a(pa), b(pb), c(pc) {}
    // The XY of three 3D vertices.
    constexpr Triangle2D(const Point3D& pa, const Point3D& pb, const Point3D& pc)
        : a(pa.x, pa.y), b(pb.x, pb.y), c(pc.x, pc.y)
    {
    }

    constexpr void set(const Point2D& pa, const Point2D& pb, const Point2D& pc)
    {
        a = pa;
        b = pb;
        c = pc;
    }

    // Twice the signed area, positive counter-clockwise.
    constexpr double doubleArea() const { return (b.y - c.y) * (a.x - c.x) - (b.x - c.x) * (a.y - c.y); }
    constexpr bool isCounterClockwise() const { return doubleArea() > 0.0; }
    constexpr void setCounterClockwise(bool ccw)
    {
        if (isCounterClockwise() != ccw)
            reverse();
    }
    constexpr void reverse() { std::swap(b, c); }

    // Strictly inside: a point on an edge or a vertex is outside; a degenerate triangle
    // contains nothing.
    constexpr bool contains(const Point2D& p) const
    {
        return sameSide(p, a, b, c) && sameSide(p, b, a, c) && sameSide(p, c, a, b);
    }

    // Each vertex through Point2D::transform (defined in matrix4x4.h).
    inline void transform(const Matrix4x4& m);
};

static_assert(std::is_trivially_copyable_v<Triangle2D>);

} // namespace kelvora
