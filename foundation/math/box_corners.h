#pragma once
// The eight corner points of a box, kept apart from the box so that a transformed box can be
// bounded again (Box3D::transform) and callers can transform the corners themselves.

#include "foundation/math/point3d.h"

#include <type_traits>

namespace kelvora {

class Matrix4x4;
struct Box3D;

// The eight corners of a box: the bottom face counter-clockwise seen from above starting at the minimum
// corner, then the top face in the same order.
struct BoxCorners {
    Point3D points[8];

    constexpr BoxCorners() = default;
    explicit BoxCorners(const Box3D& box);
    explicit BoxCorners(const Point3D (&corners)[8])
    {
        for (int i = 0; i < 8; ++i)
            points[i] = corners[i];
    }

    // Per-axis minimum and maximum over the eight points.
    Point3D minCorner() const;
    Point3D maxCorner() const;
    // Each corner transformed with translation.
    void transform(const Matrix4x4& m);
};

static_assert(std::is_trivially_copyable_v<BoxCorners>);

} // namespace kelvora
