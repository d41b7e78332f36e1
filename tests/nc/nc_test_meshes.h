#pragma once
// Small meshes made here for the tests of calculated programs, with the heights that matter
// known from their construction.

#include "geometry/facet.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace kelvora::test {

// The triangle a, b, c with its normal by the right-hand rule.
inline Facet facetThrough(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Facet f;
    f.vertex0 = a;
    f.vertex1 = b;
    f.vertex2 = c;
    const Point3D u = b - a, v = c - a;
    const Point3D n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    f.normal = Point3D(n.x / l, n.y / l, n.z / l);
    return f;
}

// A cylinder along X round the rotation axis: n flat sides (outward normals) and two capped ends.
inline std::vector<Facet> cylinderAlongX(double radius, double length, int sides)
{
    std::vector<Facet> mesh;
    auto at = [&](int k, double x) {
        const double a = 2.0 * std::numbers::pi * k / sides;
        return Point3D(x, radius * std::cos(a), radius * std::sin(a));
    };
    for (int k = 0; k < sides; ++k) {
        mesh.push_back(facetThrough(at(k, 0.0), at(k + 1, 0.0), at(k + 1, length)));
        mesh.push_back(facetThrough(at(k, 0.0), at(k + 1, length), at(k, length)));
        mesh.push_back(facetThrough(Point3D(0.0, 0.0, 0.0), at(k + 1, 0.0), at(k, 0.0)));
        mesh.push_back(facetThrough(Point3D(length, 0.0, 0.0), at(k, length), at(k + 1, length)));
    }
    return mesh;
}

} // namespace kelvora::test
