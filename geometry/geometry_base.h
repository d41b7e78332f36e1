#pragma once
// The mesh storage shared by GeometryBuilder and Geometry: the owned chunk list, facet and
// vertex counts, and the placement already applied to the stored vertices (as a matrix and as
// the TransformSet it came from).

#include "foundation/math/matrix4x4.h"
#include "geometry/mesh_chunk.h"
#include "geometry/transform_set.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

struct Facet;

// A triangle by mesh-wide vertex numbers, with the normal of its first record.
struct FacetVertexIndices {
    std::array<std::uint64_t, 3> vertices{};
    Point3D normal;
};

class GeometryBase {
public:
    GeometryBase() = default;
    GeometryBase(const GeometryBase&) = delete;
    GeometryBase& operator=(const GeometryBase&) = delete;
    virtual ~GeometryBase();

    // Deletes every chunk and sets both counts to 0.
    virtual void clear();

    std::uint64_t getFacetCount() const { return m_facetCount; }
    std::uint64_t getVertexCount() const { return m_vertexCount; }

    const Matrix4x4& getMatrix() const { return m_matrix; }
    // Leaves the TransformSet alone.
    void setMatrix(const Matrix4x4& m) { m_matrix = m; }
    // Stores the record and rebuilds the matrix from it; the vertices are not moved.
    void setTransformSet(const TransformSet& ts);
    TransformSet getTransformSet() const { return m_transformSet; }

    // Moves every vertex by m (translation included); normals by the inverse transpose,
    // renormalised; a mirroring m swaps corners 0 and 2 so the winding follows the normal.
    // The matrix and TransformSet are not changed.
    void transform(const Matrix4x4& m);
    // Turns every triangle inside out: normals negated, corners 0 and 2 swapped.
    void invert();
    // Turns facet f over: its normal negated, the records of its second and third corners
    // swapped, so that its entries run the other way round.
    void turnFacet(std::uint64_t f);

    // Lookups by mesh-wide number: vertex v lies in chunk v / C at v mod C, facet f's entries
    // at 3f mod C in chunk 3f / C, C being the first chunk's capacity. Numbers are not checked:
    // callers stay below the counts.
    Point3D getVertexPosition(std::uint64_t v) const;
    Point3D getVertexNormal(std::uint64_t v) const;
    FacetVertexIndices getFacetIndices(std::uint64_t f) const;
    // Corners from the facet's three vertex numbers; the normal of its first vertex only when
    // withNormal (otherwise out.normal is left as it was).
    void getFacet(std::uint64_t f, Facet& out, bool withNormal) const;
    Facet getFacet(std::uint64_t f) const;
    Point3D getFacetNormal(std::uint64_t f) const;

    const std::vector<std::unique_ptr<MeshChunk>>& chunks() const { return m_chunks; }

protected:
    std::uint64_t lookupCapacity() const { return m_chunks.empty() ? 1 : m_chunks.front()->capacity; }

    Matrix4x4 m_matrix;
    TransformSet m_transformSet;
    std::vector<std::unique_ptr<MeshChunk>> m_chunks;
    std::uint64_t m_facetCount = 0;
    std::uint64_t m_vertexCount = 0;
};

} // namespace kelvora
