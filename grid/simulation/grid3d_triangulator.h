#pragma once
// Marching cubes over a two-valued voxel volume (material or empty), as the rotary part's
// simulation keeps it. Vertices snap to the inside voxel of each crossed edge, so the surface
// runs through the centres of the boundary voxels; subclasses collect the triangles.

#include "foundation/math/point3d.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kelvora {

class BitBooleanArray3D;
class IProgress;

// What to triangulate: voxel (i, j, k) (slice along X, row along Y, column along Z) lies at
// (i * dx, j * dy, k * dz) - (pointA + pointB).
struct VoxelWindow {
    const BitBooleanArray3D* grid = nullptr;
    Point3D pointA;
    Point3D pointB;
    int slicesCutAtEnd = 0;
    int rowsCutAtEnd = 0;
    double dx = 1.0;
    double dy = 1.0;
    double dz = 1.0;
    // Per row: the lowest Z index that can hold a surface, and the start of the band an uncut
    // block has no surface in. Null: every Z is visited.
    const std::vector<std::int16_t>* rowLowZ = nullptr;
    const std::vector<std::int16_t>* rowInnerZ = nullptr;
    bool skipInner = false; // nothing has been cut: the inner bands hold no surface

    bool isValid() const;
};

class Grid3DTriangulator {
public:
    Grid3DTriangulator();
    virtual ~Grid3DTriangulator() = default;

    // False when progress refused a report.
    bool triangulate(const VoxelWindow& window, IProgress* progress, int from, int to);

    // The case tables: corners 0..3 at z = k with (x, y) offsets (0,0), (1,0), (1,1), (0,1),
    // corners 4..7 the same at z = k + 1; edges 0..3 join 0-1, 1-2, 2-3, 3-0, edges 4..7 join
    // 4-5 .. 7-4, edges 8..11 join 0-4 .. 3-7. Triangle rows end with -1; each triangle is
    // wound with its normal towards the inside corners.
    std::uint16_t edgeMask(int caseIndex) const { return m_edgeTable[std::size_t(caseIndex)]; }
    const std::array<std::int8_t, 16>& triangles(int caseIndex) const
    {
        return m_triangleTable[std::size_t(caseIndex)];
    }

protected:
    // The normal is the unit normal of (a, b, c), counter-clockwise, pointing out of the material.
    virtual void addTriangle(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& normal) = 0;

private:
    void buildTables();

    std::array<std::uint16_t, 256> m_edgeTable{};
    std::array<std::array<std::int8_t, 16>, 256> m_triangleTable{};
    std::uint64_t m_visitedCubes = 0;
};

} // namespace kelvora
