/*
 * Fills and reads back one fixed-size block of triangles. Appends write at the current counts and
 * advance them without checking for room, so callers must make sure of free records first. Index
 * entries stay local to the chunk; the base is added only when they are read through index.
 */
#include "geometry/mesh_chunk.h"

#include "foundation/math/numeric.h"
#include "geometry/facet.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

MeshChunk::MeshChunk(std::uint32_t base)
    : vertices(std::make_unique_for_overwrite<float[]>(std::size_t(kGrowingCapacity) * kFloatsPerVertex)),
      indices(std::make_unique_for_overwrite<std::uint32_t[]>(kGrowingCapacity)), capacity(kGrowingCapacity),
      indexBase(base)
{
}

// Both arrays are sized by the vertex count, so sourceIndexCount must not exceed it. The copy has
// no free records and cannot take further triangles.
MeshChunk::MeshChunk(const float* sourceVertices, std::uint32_t sourceVertexCount, const std::uint32_t* sourceIndices,
                     std::uint32_t sourceIndexCount, std::uint32_t base)
    : vertices(std::make_unique_for_overwrite<float[]>(std::size_t(sourceVertexCount) * kFloatsPerVertex)),
      indices(std::make_unique_for_overwrite<std::uint32_t[]>(sourceVertexCount)), indexCount(sourceIndexCount),
      vertexCount(sourceVertexCount), capacity(sourceVertexCount), indexBase(base)
{
    std::copy_n(sourceVertices, std::size_t(sourceVertexCount) * kFloatsPerVertex, vertices.get());
    std::copy_n(sourceIndices, sourceIndexCount, indices.get());
}

bool MeshChunk::addFacet(const Facet& facet)
{
    return addTriangle(facet.vertex0, facet.vertex1, facet.vertex2, facet.normal);
}

// Adds no index entry, so the record belongs to no triangle until the caller writes indices
// itself.
void MeshChunk::pushVertex(double x, double y, double z, double nx, double ny, double nz)
{
    float* r = record(vertexCount++);
    r[0] = float(x);
    r[1] = float(y);
    r[2] = float(z);
    r[3] = float(nx);
    r[4] = float(ny);
    r[5] = float(nz);
}

namespace {

void putRecord(float* r, const Point3D& p)
{
    r[0] = float(p.x);
    r[1] = float(p.y);
    r[2] = float(p.z);
}

Point3D positionOf(const float* r)
{
    return {r[0], r[1], r[2]};
}

} // namespace

// Touches no counts. The positions are written before the normal is checked, so a refusal leaves
// the three records partly overwritten but the entries untouched.
bool MeshChunk::writeTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& fileNormal,
                              float* records, std::uint32_t first, std::uint32_t* entries)
{
    float* r0 = records;
    float* r1 = records + kFloatsPerVertex;
    float* r2 = records + 2 * kFloatsPerVertex;
    putRecord(r0, p0);
    putRecord(r1, p1);
    putRecord(r2, p2);

    // The normal of the corners as stored (floats), so it matches what is drawn and written.
    const Point3D n = Facet::fromVertices(positionOf(r0), positionOf(r1), positionOf(r2)).normal;
    // Zero comes from an overflowing cross product, NaN from a zero-area triangle; either would
    // reach grids and writers as a meaningless normal.
    if (n.isZero() || !std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z))
        return false;

    // Corners (0,0,0), (1,0,0), (0,1,0) give n = (0,0,1). A file normal of (0,0,-1) matches m, so
    // with first = 6 the entries become 6, 8, 7 and m is stored. A zero file normal differs from m
    // by 1 in z, so the corner order stays.
    const Point3D m = -n;
    const bool reversed = withinTolerance(fileNormal.x, m.x, 0.1) && withinTolerance(fileNormal.y, m.y, 0.1)
                          && withinTolerance(fileNormal.z, m.z, 0.1);
    const Point3D stored = reversed ? m : n;
    entries[0] = first;
    entries[1] = reversed ? first + 2 : first + 1;
    entries[2] = reversed ? first + 1 : first + 2;
    for (float* r : {r0, r1, r2}) {
        r[3] = float(stored.x);
        r[4] = float(stored.y);
        r[5] = float(stored.z);
    }
    return true;
}

bool MeshChunk::addTriangle(Point3D p0, Point3D p1, Point3D p2, const Point3D& fileNormal)
{
    if (!writeTriangle(p0, p1, p2, fileNormal, record(vertexCount), vertexCount, indices.get() + indexCount))
        return false;
    // Advanced only on success: a refused triangle's leftover positions lie past vertexCount,
    // where the next append overwrites them.
    vertexCount += 3;
    indexCount += 3;
    return true;
}

// Unlike addTriangle, nothing is recomputed or refused, so the normals must already match the
// winding.
void MeshChunk::addVertexRecords(const float* r0, const float* r1, const float* r2)
{
    const std::uint32_t n = vertexCount;
    std::copy_n(r0, kFloatsPerVertex, record(n));
    std::copy_n(r1, kFloatsPerVertex, record(n + 1));
    std::copy_n(r2, kFloatsPerVertex, record(n + 2));
    vertexCount += 3;
    indices[indexCount] = n;
    indices[indexCount + 1] = n + 1;
    indices[indexCount + 2] = n + 2;
    indexCount += 3;
}

Point3D MeshChunk::vertexPosition(std::uint32_t local) const
{
    const float* r = record(local);
    return {r[0], r[1], r[2]};
}

Point3D MeshChunk::vertexNormal(std::uint32_t local) const
{
    const float* r = record(local);
    return {r[3], r[4], r[5]};
}

// position counts index entries, not triangles: triangle t starts at 3 * t. With base 174762,
// entries 0, 2, 1 come back as 174762, 174764, 174763.
std::array<std::uint64_t, 3> MeshChunk::triangleIndices(std::uint32_t position) const
{
    return {index(position), index(position + 1), index(position + 2)};
}

} // namespace kelvora
