#pragma once
// One mesh triangle as a plain value: three corners in file order, then the unit normal. The
// facet forms of the box triangle tests and of the 2D triangle live here, above foundation.

#include "foundation/math/box3d.h"
#include "foundation/math/point3d.h"
#include "foundation/math/triangle2d.h"

#include <algorithm>
#include <type_traits>

namespace kelvora {

class Matrix4x4;

struct Facet {
    Point3D vertex0;
    Point3D vertex1;
    Point3D vertex2;
    Point3D normal; // readers and writers pass it on unchanged

    constexpr Facet() = default;

    // The normal computed counter-clockwise (right-hand rule over corners 0, 1, 2).
    static Facet fromVertices(const Point3D& corner0, const Point3D& corner1, const Point3D& corner2)
    {
        return fromVertices(corner0, corner1, corner2, true);
    }
    static Facet fromVertices(const Point3D& corner0, const Point3D& corner1, const Point3D& corner2,
                              bool counterClockwise)
    {
        Facet f;
        f.vertex0 = corner0;
        f.vertex1 = corner1;
        f.vertex2 = corner2;
        f.computeNormal(counterClockwise);
        return f;
    }

    // Seen from above the facet shows its back. A facet standing vertical has no area seen from
    // above, but its top edge may be all the mesh has there, and the rounding of its corners to
    // floats leans its normal either way: only a normal pointing down by more than that counts.
    bool facesDown() const { return normal.z < -1e-3; }

    // The unit normal of the corners; a degenerate triangle gives NaN.
    void computeNormal(bool counterClockwise)
    {
        const Point3D e1 = vertex0 - vertex1;
        const Point3D e2 = vertex0 - vertex2;
        normal = counterClockwise ? Point3D::cross(e1, e2) : Point3D::cross(e2, e1);
        normal.normalize();
    }

    // Corners with translation; the normal through the upper-left 3x3 block, renormalised.
    void transform(const Matrix4x4& m, bool withNormal);
    // x and y by the upper-left 2x2 block, no translation; the normal likewise, not normalised.
    void transformXY(const Matrix4x4& m, bool withNormal);
    // Corners only.
    void transformYZ(const Matrix4x4& m);
    void transformXZ(const Matrix4x4& m);

    // Corners only; the normal is unchanged.
    constexpr void translate(double dx, double dy, double dz)
    {
        vertex0.translate(dx, dy, dz);
        vertex1.translate(dx, dy, dz);
        vertex2.translate(dx, dy, dz);
    }
    constexpr void scale(double f)
    {
        vertex0 *= f;
        vertex1 *= f;
        vertex2 *= f;
    }
    constexpr void setAllX(double x) { vertex0.x = vertex1.x = vertex2.x = x; }
    constexpr void setAllY(double y) { vertex0.y = vertex1.y = vertex2.y = y; }
    constexpr void setAllZ(double z) { vertex0.z = vertex1.z = vertex2.z = z; }
    constexpr void setNormal(double x, double y, double z) { normal.set(x, y, z); }
    // Corner order is kept; the normal's y flips with the corners.
    constexpr void mirrorY(double y0)
    {
        vertex0.mirrorY(y0);
        vertex1.mirrorY(y0);
        vertex2.mirrorY(y0);
        normal.y = -normal.y;
    }
    constexpr bool facesUp() const { return normal.z > 0.0; }
    // A cheap degeneracy test: false when two corners are equal (1e-6) or when two axes hold the
    // same value on all three corners. It does not catch every collinear triangle.
    bool isValid() const;
    constexpr void setZero() { *this = Facet(); }

    double minX() const { return std::min({vertex0.x, vertex1.x, vertex2.x}); }
    double maxX() const { return std::max({vertex0.x, vertex1.x, vertex2.x}); }
    double minY() const { return std::min({vertex0.y, vertex1.y, vertex2.y}); }
    double maxY() const { return std::max({vertex0.y, vertex1.y, vertex2.y}); }
    double minZ() const { return std::min({vertex0.z, vertex1.z, vertex2.z}); }
    double maxZ() const { return std::max({vertex0.z, vertex1.z, vertex2.z}); }

    // Corner i mod 3, taken non-negative.
    const Point3D& vertex(int i) const
    {
        const int k = positiveModulo(i, 3);
        return k == 0 ? vertex0 : k == 1 ? vertex1 : vertex2;
    }
    Point3D& vertex(int i)
    {
        const int k = positiveModulo(i, 3);
        return k == 0 ? vertex0 : k == 1 ? vertex1 : vertex2;
    }
};

static_assert(std::is_trivially_copyable_v<Facet>);

// The box's triangle tests on a facet's three corners (the normal is not read).
inline bool isTriangleOutsideX(const Box3D& box, const Facet& f)
{
    return box.isTriangleOutsideX(f.vertex0, f.vertex1, f.vertex2);
}
inline bool isTriangleOutsideY(const Box3D& box, const Facet& f)
{
    return box.isTriangleOutsideY(f.vertex0, f.vertex1, f.vertex2);
}
inline bool isTriangleOutsideXY(const Box3D& box, const Facet& f)
{
    return box.isTriangleOutsideXY(f.vertex0, f.vertex1, f.vertex2);
}

// The XY of the facet's three corners.
constexpr Triangle2D triangleXY(const Facet& f)
{
    return Triangle2D(f.vertex0, f.vertex1, f.vertex2);
}

} // namespace kelvora
