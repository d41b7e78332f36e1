#pragma once
// The hemisphere of the benchmarks and of the tests of large meshes: a dome of radius `radius`
// (mm) standing in the middle of a square floor `floor` mm wide at z 0, so that grids and
// strategies see steep and flat faces alike.

#include "geometry/facet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kelvora::test {

// 2 * rings * segments triangles on the dome (less the top fan) and a fan for the floor.
inline std::vector<Facet> hemisphereOnFloor(double floor, double radius, int rings, int segments)
{
    std::vector<Facet> out;
    const double c = floor / 2;
    auto dome = [&](int ring, int s) {
        const double polar = std::numbers::pi / 2 * ring / rings;
        const double a = 2.0 * std::numbers::pi * s / segments;
        return Point3D(c + radius * std::sin(polar) * std::cos(a), c + radius * std::sin(polar) * std::sin(a),
                       radius * std::cos(polar));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Point3D a = dome(r, s), b = dome(r + 1, s), e = dome(r + 1, s + 1), d = dome(r, s + 1);
            if (r > 0)
                out.push_back(Facet::fromVertices(a, b, d));
            out.push_back(Facet::fromVertices(d, b, e));
        }
    // The floor: from each foot segment out to the square's edge, and the four corners.
    auto edge = [&](double a) {
        const double scale = c / std::max(std::fabs(std::cos(a)), std::fabs(std::sin(a)));
        return Point3D(c + scale * std::cos(a), c + scale * std::sin(a), 0.0);
    };
    for (int s = 0; s < segments; ++s) {
        const double a0 = 2.0 * std::numbers::pi * s / segments, a1 = 2.0 * std::numbers::pi * (s + 1) / segments;
        out.push_back(Facet::fromVertices(dome(rings, s), edge(a0), edge(a1)));
        out.push_back(Facet::fromVertices(dome(rings, s), edge(a1), dome(rings, s + 1)));
    }
    for (int k = 0; k < 4; ++k) {
        const double a = std::numbers::pi / 4 + k * std::numbers::pi / 2;
        const Point3D corner(c + c * std::sqrt(2.0) * std::cos(a), c + c * std::sqrt(2.0) * std::sin(a), 0.0);
        out.push_back(Facet::fromVertices(edge(a - 0.3), corner, edge(a + 0.3)));
    }
    return out;
}

} // namespace kelvora::test
