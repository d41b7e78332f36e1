#pragma once
// Axis-aligned boxes as facets, for the tests and benchmarks of closed meshes: pieces inside
// others, and meshes whose lines fall on round numbers.

#include "foundation/math/point3d.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kelvora::test {

// An axis-aligned box's faces as quads, corners counter-clockwise seen from outside: bottom,
// front, right, back, left, top.
inline std::vector<std::array<Point3D, 4>> boxQuads(const Point3D& lo, const Point3D& hi)
{
    const Point3D c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                          {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    return {{c[0], c[3], c[2], c[1]}, {c[0], c[1], c[5], c[4]}, {c[1], c[2], c[6], c[5]},
            {c[2], c[3], c[7], c[6]}, {c[3], c[0], c[4], c[7]}, {c[4], c[5], c[6], c[7]}};
}

// A box's faces each split into split x split quads, two triangles each, corners
// counter-clockwise seen from outside; the face firstFace of boxQuads' order comes first.
inline std::vector<std::array<Point3D, 3>> splitBox(const Point3D& lo, const Point3D& hi, int split, int firstFace = 0)
{
    std::vector<std::array<Point3D, 4>> faces = boxQuads(lo, hi);
    std::rotate(faces.begin(), faces.begin() + firstFace, faces.end());
    std::vector<std::array<Point3D, 3>> triangles;
    for (const auto& face : faces) {
        auto at = [&](int i, int j) {
            const double u = double(i) / split, v = double(j) / split;
            return face[0] + (face[1] - face[0]) * u + (face[3] - face[0]) * v;
        };
        for (int i = 0; i < split; ++i)
            for (int j = 0; j < split; ++j) {
                const Point3D a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                triangles.push_back({a, b, c});
                triangles.push_back({a, c, d});
            }
    }
    return triangles;
}

} // namespace kelvora::test
