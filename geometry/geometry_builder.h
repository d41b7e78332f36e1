#pragma once
// Collects triangles while a file is read, a tab is shaped or a grid is triangulated, and then
// turns them into a Geometry in one step. Chunks are filled in order and never reallocated.

#include "foundation/math/box3d.h"
#include "geometry/geometry_base.h"

#include <memory>
#include <string>

namespace kelvora {

class Geometry;

class GeometryBuilder final : public GeometryBase {
public:
    GeometryBuilder() = default;
    ~GeometryBuilder() override;

    void clear() override;

    // Stores the triangle, wound by the facet's normal; false (nothing counted) when refused.
    // Throws std::bad_alloc when a new chunk cannot be allocated.
    bool addFacet(const Facet& facet);
    bool addFacet(const Point3D& corner0, const Point3D& corner1, const Point3D& corner2, const Point3D& normal);
    // Places for count more triangles, counted at once and filled afterwards through
    // triangleSlot, for readers that fill them on several threads: every place must be written
    // (MeshChunk::writeTriangle) before the builder is read. Triangles only.
    // Throws std::bad_alloc when a new chunk cannot be allocated.
    void reserveTriangles(std::uint64_t count);
    struct TriangleSlot {
        MeshChunk* chunk;
        std::uint32_t first; // its first record and index entry in the chunk
    };
    // Where the builder's triangle t (0 the first ever added) lies.
    TriangleSlot triangleSlot(std::uint64_t t) const;
    // One record with a zero normal and no facet, for readers that look vertices up by number.
    // A builder takes either triangles or single vertices, never both.
    void addVertex(double x, double y, double z);
    // Two downward triangles covering the box's XY rectangle at box.minZ.
    void addBottomRectangle(const Box3D& box);
    // Copies every triangle of other record by record, normals unchanged.
    void appendVertexRecords(const GeometryBase& other);
    // addFacet for every facet of geometry, with its stored normal.
    void appendFacetsOf(const Geometry& geometry);
    void copyFacetsTo(GeometryBuilder& target) const;
    // Each of the first count facets first moved by m, normal included.
    void copyFacetsTransformedTo(GeometryBuilder& target, const Matrix4x4& m,
                                 std::uint64_t count = ~std::uint64_t(0)) const;

    // The empty box extended by every vertex record.
    Box3D getBounds() const;

    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }

    // Null when no facet was added (the builder is then unchanged). Otherwise the last chunk is
    // compacted when more than a quarter of it is free, the chunks move to the new geometry,
    // which gets the builder's name, and the builder is left empty. The geometry uploads its
    // chunks through the installed graphics hooks, so call it on a thread with a GL context.
    std::unique_ptr<Geometry> createGeometry();

private:
    // The current chunk, or a new one when it has fewer than `records` free.
    MeshChunk& chunkWithRoom(std::uint32_t records);

    std::string m_name;
    MeshChunk* m_currentChunk = nullptr; // one of m_chunks
};

} // namespace kelvora
