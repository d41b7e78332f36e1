#pragma once
// One block of a triangle mesh, laid out for the graphics card: interleaved float vertex
// records (x, y, z, nx, ny, nz; stride 24 bytes, normal at offset 12) and 32-bit local
// triangle indices. Triangles are stored unshared, three records each, never welded.

#include "foundation/math/point3d.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kelvora {

struct Facet;

class MeshChunk {
public:
    // 174762 records of 24 bytes stay 16 bytes under 4 MiB per vertex buffer; it is a
    // multiple of 3, so triangles fill a chunk exactly (58254 of them).
    static constexpr std::uint32_t kGrowingCapacity = 174762;
    static constexpr int kFloatsPerVertex = 6;
    static constexpr int kVertexStrideBytes = kFloatsPerVertex * 4;

    // A growing chunk: arrays allocated uninitialised, counts 0. Throws std::bad_alloc.
    explicit MeshChunk(std::uint32_t indexBase);
    // A compacted copy: capacity = vertexCount.
    MeshChunk(const float* vertices, std::uint32_t vertexCount, const std::uint32_t* indices, std::uint32_t indexCount,
              std::uint32_t indexBase);
    MeshChunk(const MeshChunk&) = delete;
    MeshChunk& operator=(const MeshChunk&) = delete;

    std::uint32_t freeVertices() const { return capacity - vertexCount; }

    bool addFacet(const Facet& facet);
    // Stores the triangle with its normal recomputed counter-clockwise from the stored corners;
    // the file normal only decides the winding (reversed when it lies within 0.1 per coordinate
    // of the opposite normal). A triangle whose normal is zero or not finite is refused: false,
    // and the chunk is left as it was. The caller guarantees three free records.
    bool addTriangle(Point3D p0, Point3D p1, Point3D p2, const Point3D& fileNormal);
    // What addTriangle stores, written to three records at `records` (18 floats) and, unless
    // refused, to three index entries at `entries` naming records first, first+1, first+2.
    // For readers that fill a chunk's places on several threads.
    static bool writeTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& fileNormal,
                              float* records, std::uint32_t first, std::uint32_t* entries);
    // One record, doubles narrowed to float. The caller guarantees a free record.
    void pushVertex(double x, double y, double z, double nx, double ny, double nz);
    // Three complete records (6 floats each) as they are, with index entries n, n+1, n+2.
    void addVertexRecords(const float* r0, const float* r1, const float* r2);

    Point3D vertexPosition(std::uint32_t local) const;
    Point3D vertexNormal(std::uint32_t local) const;
    // The entries at position, position+1, position+2, each plus indexBase.
    std::array<std::uint64_t, 3> triangleIndices(std::uint32_t position) const;
    std::uint64_t index(std::uint32_t position) const { return std::uint64_t(indices[position]) + indexBase; }

    float* record(std::uint32_t local) { return vertices.get() + std::size_t(local) * kFloatsPerVertex; }
    const float* record(std::uint32_t local) const { return vertices.get() + std::size_t(local) * kFloatsPerVertex; }

    std::unique_ptr<float[]> vertices;        // capacity records; only vertexCount hold data
    std::unique_ptr<std::uint32_t[]> indices; // capacity entries; only indexCount hold data
    std::uint32_t indexCount = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t capacity = 0;
    std::uint32_t indexBase = 0; // mesh-wide number of the first record
};

} // namespace kelvora
