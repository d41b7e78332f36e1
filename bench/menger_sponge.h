#pragma once
// The benchmarks' sponge: a cube `size` mm wide standing at the origin, with square tunnels
// through it three levels deep (27 voxels a side), so that grids and strategies see many
// vertical walls, deep narrow holes and flat steps. The faces between solid and empty voxels
// are merged into rectangles per plane, two triangles each, as a modeller writes such a solid.

#include "geometry/facet.h"

#include <array>
#include <vector>

namespace kelvora::bench {

inline std::vector<Facet> mengerSponge(double size, int level = 3)
{
    int n = 1;
    for (int l = 0; l < level; ++l)
        n *= 3;
    // A voxel is empty when, at some level, two or more of its base-3 digits are 1.
    auto solid = [&](int i, int j, int k) {
        if (i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n)
            return false;
        for (; i > 0 || j > 0 || k > 0; i /= 3, j /= 3, k /= 3)
            if ((i % 3 == 1) + (j % 3 == 1) + (k % 3 == 1) >= 2)
                return false;
        return true;
    };
    const double d = size / n;
    std::vector<Facet> out;
    std::vector<int> face(std::size_t(n) * std::size_t(n));
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int p = 0; p <= n; ++p) {
            // +1: solid below the plane (the face looks up the axis), -1: solid above.
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) {
                    std::array<int, 3> lo{}, hi{};
                    lo[axis] = p - 1, hi[axis] = p, lo[u] = hi[u] = a, lo[v] = hi[v] = b;
                    const bool below = solid(lo[0], lo[1], lo[2]), above = solid(hi[0], hi[1], hi[2]);
                    face[std::size_t(a) * n + b] = below == above ? 0 : below ? 1 : -1;
                }
            // Greedy rectangles: grow along b, then along a while the whole run matches.
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) {
                    const int side = face[std::size_t(a) * n + b];
                    if (side == 0)
                        continue;
                    int b1 = b + 1;
                    while (b1 < n && face[std::size_t(a) * n + b1] == side)
                        ++b1;
                    auto runMatches = [&](int s) {
                        for (int t = b; t < b1; ++t)
                            if (face[std::size_t(s) * n + t] != side)
                                return false;
                        return true;
                    };
                    int a1 = a + 1;
                    while (a1 < n && runMatches(a1))
                        ++a1;
                    for (int s = a; s < a1; ++s)
                        for (int t = b; t < b1; ++t)
                            face[std::size_t(s) * n + t] = 0;
                    auto corner = [&](int ca, int cb) {
                        double c[3];
                        c[axis] = p * d, c[u] = ca * d, c[v] = cb * d;
                        return Point3D(c[0], c[1], c[2]);
                    };
                    const Point3D c00 = corner(a, b), c10 = corner(a1, b), c11 = corner(a1, b1), c01 = corner(a, b1);
                    // (u, v, axis) is right-handed: counter-clockwise in (u, v) faces up the axis.
                    if (side > 0) {
                        out.push_back(Facet::fromVertices(c00, c10, c11));
                        out.push_back(Facet::fromVertices(c00, c11, c01));
                    } else {
                        out.push_back(Facet::fromVertices(c00, c11, c10));
                        out.push_back(Facet::fromVertices(c00, c01, c11));
                    }
                }
        }
    }
    return out;
}

} // namespace kelvora::bench
