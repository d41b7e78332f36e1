/*
 * Finds and edits triangles kept as vertex records, each a position followed by a normal, in a
 * list of chunks. Lookups divide a mesh-wide number by the first chunk's capacity, so they hold
 * only while the chunks before the last are filled to that capacity. A facet lookup reads three
 * vertex numbers from the index entries, then fetches positions and the normal through them. Edits
 * rewrite records in place and keep corner order in step with the normal. They do not touch
 * graphics containers, so an uploaded Geometry shows them only after reloadBuffers().
 */
#include "geometry/geometry_base.h"

#include "geometry/facet.h"

#include <algorithm>

namespace kelvora {

namespace {

void swapRecords(float* a, float* b)
{
    std::swap_ranges(a, a + MeshChunk::kFloatsPerVertex, b);
}

void writeNormal(float* r, const Point3D& n)
{
    r[3] = float(n.x);
    r[4] = float(n.y);
    r[5] = float(n.z);
}

} // namespace

GeometryBase::~GeometryBase() = default;

// The matrix and the TransformSet survive, so a mesh filled again afterwards still carries the old
// placement.
void GeometryBase::clear()
{
    m_chunks.clear();
    m_facetCount = 0;
    m_vertexCount = 0;
}

void GeometryBase::setTransformSet(const TransformSet& ts)
{
    m_transformSet = ts;
    m_matrix = ts.toMatrix();
}

void GeometryBase::transform(const Matrix4x4& m)
{
    Matrix4x4 normalMatrix;
    m.inverted(normalMatrix); // the identity when m is singular
    normalMatrix.transpose();
    const bool mirrors = m.determinant() < 0.0;

    for (const auto& chunk : m_chunks) {
        const std::uint32_t count = chunk->vertexCount;
        for (std::uint32_t v = 0; v < count; ++v) {
            float* r = chunk->record(v);
            double x = r[0], y = r[1], z = r[2];
            m.transformPoint(x, y, z);
            r[0] = float(x);
            r[1] = float(y);
            r[2] = float(z);
        }
        // Writing the bound as v + 2 < count avoids the unsigned wrap that count - 2 would give
        // for an empty chunk. The first record's normal is turned and then written to all three
        // corners.
        for (std::uint32_t v = 0; v + 2 < count; v += 3) {
            Point3D n = chunk->vertexNormal(v);
            n.transformNormal(normalMatrix);
            writeNormal(chunk->record(v), n);
            writeNormal(chunk->record(v + 1), n);
            writeNormal(chunk->record(v + 2), n);
            // A scale of -1 on one axis has determinant -1: the corners would then run against the
            // turned normal unless two of them changed places.
            if (mirrors)
                swapRecords(chunk->record(v), chunk->record(v + 2));
        }
    }
}

void GeometryBase::invert()
{
    for (const auto& chunk : m_chunks) {
        for (std::uint32_t v = 0; v + 2 < chunk->vertexCount; v += 3) {
            const Point3D n = -chunk->vertexNormal(v);
            writeNormal(chunk->record(v), n);
            writeNormal(chunk->record(v + 1), n);
            writeNormal(chunk->record(v + 2), n);
            swapRecords(chunk->record(v), chunk->record(v + 2));
        }
    }
}

// The first corner stays where it is, unlike in invert(), which swaps the first and third. The
// index entries are not changed, only the records they point to.
void GeometryBase::turnFacet(std::uint64_t f)
{
    const std::uint64_t c = lookupCapacity();
    const FacetVertexIndices fi = getFacetIndices(f);
    float* records[3];
    for (int k = 0; k < 3; ++k)
        records[k] = m_chunks[fi.vertices[k] / c]->record(std::uint32_t(fi.vertices[k] % c));
    const Point3D n = -fi.normal;
    for (float* r : records)
        writeNormal(r, n);
    swapRecords(records[1], records[2]);
}

Point3D GeometryBase::getVertexPosition(std::uint64_t v) const
{
    const std::uint64_t c = lookupCapacity();
    return m_chunks[v / c]->vertexPosition(std::uint32_t(v % c));
}

Point3D GeometryBase::getVertexNormal(std::uint64_t v) const
{
    const std::uint64_t c = lookupCapacity();
    return m_chunks[v / c]->vertexNormal(std::uint32_t(v % c));
}

// With a capacity of 300, facet 150 starts at entry 450, which is entry 150 of chunk 1. The three
// numbers read there are mesh-wide, so they can go straight back into the vertex lookups.
FacetVertexIndices GeometryBase::getFacetIndices(std::uint64_t f) const
{
    const std::uint64_t c = lookupCapacity();
    const std::uint64_t position = 3 * f;
    FacetVertexIndices out;
    out.vertices = m_chunks[position / c]->triangleIndices(std::uint32_t(position % c));
    out.normal = getVertexNormal(out.vertices[0]);
    return out;
}

void GeometryBase::getFacet(std::uint64_t f, Facet& out, bool withNormal) const
{
    const FacetVertexIndices fi = getFacetIndices(f);
    out.vertex0 = getVertexPosition(fi.vertices[0]);
    out.vertex1 = getVertexPosition(fi.vertices[1]);
    out.vertex2 = getVertexPosition(fi.vertices[2]);
    if (withNormal)
        out.normal = fi.normal;
}

Facet GeometryBase::getFacet(std::uint64_t f) const
{
    Facet out;
    getFacet(f, out, true);
    return out;
}

Point3D GeometryBase::getFacetNormal(std::uint64_t f) const
{
    return getFacetIndices(f).normal;
}

} // namespace kelvora
