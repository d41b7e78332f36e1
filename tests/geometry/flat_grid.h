#pragma once
// The mesh tests' flat square: n x n unit squares at height z, two triangles a square (both
// windings of the diagonal), facing up.

#include "geometry/facet.h"

#include <vector>

namespace kelvora::test {

inline std::vector<Facet> flatGrid(int n, double z = 0.0)
{
    std::vector<Facet> out;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Point3D a(i, j, z), b(i + 1, j, z), c(i + 1, j + 1, z), d(i, j + 1, z);
            out.push_back(Facet::fromVertices(a, b, c));
            out.push_back(Facet::fromVertices(a, c, d));
        }
    return out;
}

} // namespace kelvora::test
