/*
 * Fills chunks one after another with triangles or single vertices and hands them to a new
 * Geometry. Additions get their place from chunkWithRoom(), which keeps m_currentChunk on the last
 * chunk, and then raise the counts themselves. Places can also be reserved in bulk and written
 * later through triangleSlot(). createGeometry() ends the cycle: it trims the last chunk, moves
 * the list out and resets the builder for further use.
 */
#include "geometry/geometry_builder.h"

#include "geometry/facet.h"
#include "geometry/geometry.h"

#include <algorithm>

namespace kelvora {

GeometryBuilder::~GeometryBuilder() = default;

void GeometryBuilder::clear()
{
    GeometryBase::clear();
    m_currentChunk = nullptr;
}

MeshChunk& GeometryBuilder::chunkWithRoom(std::uint32_t records)
{
    if (m_currentChunk && m_currentChunk->freeVertices() >= records)
        return *m_currentChunk;
    // The base is the mesh-wide number of the new chunk's first vertex: after two chunks of 300 it
    // is 600. It counts capacities, not records used, to agree with the division in the lookups.
    const std::uint32_t base = m_chunks.empty() ? 0 : std::uint32_t(m_chunks.front()->capacity * m_chunks.size());
    m_chunks.push_back(std::make_unique<MeshChunk>(base));
    m_currentChunk = m_chunks.back().get();
    return *m_currentChunk;
}

bool GeometryBuilder::addFacet(const Facet& facet)
{
    return addFacet(facet.vertex0, facet.vertex1, facet.vertex2, facet.normal);
}

bool GeometryBuilder::addFacet(const Point3D& corner0, const Point3D& corner1, const Point3D& corner2,
                               const Point3D& normal)
{
    // Counts rise only after the triangle is accepted, so a refusal leaves them right even if a
    // new chunk was just added for it.
    if (!chunkWithRoom(3).addTriangle(corner0, corner1, corner2, normal))
        return false;
    ++m_facetCount;
    m_vertexCount += 3;
    return true;
}

void GeometryBuilder::reserveTriangles(std::uint64_t count)
{
    while (count > 0) {
        MeshChunk& chunk = chunkWithRoom(3);
        // Only whole triangles are taken: with 12 records free and 10 triangles wanted, 4 go here
        // and 6 into the next chunk. At least 3 records are free at this point, so each pass makes
        // progress.
        const std::uint32_t taken = std::uint32_t(std::min<std::uint64_t>(count, chunk.freeVertices() / 3));
        chunk.vertexCount += 3 * taken;
        chunk.indexCount += 3 * taken;
        m_facetCount += taken;
        m_vertexCount += 3 * std::uint64_t(taken);
        count -= taken;
    }
}

GeometryBuilder::TriangleSlot GeometryBuilder::triangleSlot(std::uint64_t t) const
{
    // Every chunk but the last is full, and a full one holds whole triangles: the lookups' layout.
    const std::uint64_t record = 3 * t;
    const std::uint64_t capacity = lookupCapacity();
    // With a capacity of 300, triangle 250 starts at record 750, which is record 150 of chunk 2.
    return {m_chunks[std::size_t(record / capacity)].get(), std::uint32_t(record % capacity)};
}

void GeometryBuilder::addVertex(double x, double y, double z)
{
    chunkWithRoom(1).pushVertex(x, y, z, 0.0, 0.0, 0.0);
    ++m_vertexCount;
}

void GeometryBuilder::addBottomRectangle(const Box3D& box)
{
    // The two triangles share the diagonal from (minX, maxY) to (maxX, minY), and their corners
    // are listed clockwise seen from above, which agrees with the downward normal.
    const Point3D down(0.0, 0.0, -1.0);
    const double z = box.minZ;
    addFacet({box.minX, box.minY, z}, {box.minX, box.maxY, z}, {box.maxX, box.minY, z}, down);
    addFacet({box.maxX, box.maxY, z}, {box.maxX, box.minY, z}, {box.minX, box.maxY, z}, down);
}

void GeometryBuilder::appendVertexRecords(const GeometryBase& other)
{
    for (const auto& chunk : other.chunks()) {
        for (std::uint32_t v = 0; v + 2 < chunk->vertexCount; v += 3) {
            chunkWithRoom(3).addVertexRecords(chunk->record(v), chunk->record(v + 1), chunk->record(v + 2));
            ++m_facetCount;
            m_vertexCount += 3;
        }
    }
}

void GeometryBuilder::appendFacetsOf(const Geometry& geometry)
{
    const std::uint64_t n = geometry.getFacetCount();
    for (std::uint64_t f = 0; f < n; ++f)
        addFacet(geometry.getFacet(f));
}

void GeometryBuilder::copyFacetsTo(GeometryBuilder& target) const
{
    for (std::uint64_t f = 0; f < m_facetCount; ++f)
        target.addFacet(getFacet(f));
}

void GeometryBuilder::copyFacetsTransformedTo(GeometryBuilder& target, const Matrix4x4& m, std::uint64_t count) const
{
    // The default count is the largest 64-bit value, which the minimum turns into all facets. Each
    // facet is moved as a copy, so this builder keeps its own.
    for (std::uint64_t f = 0; f < std::min(count, m_facetCount); ++f) {
        Facet facet = getFacet(f);
        facet.transform(m, true);
        target.addFacet(facet);
    }
}

Box3D GeometryBuilder::getBounds() const
{
    Box3D box = Box3D::emptyBox();
    for (const auto& chunk : m_chunks)
        for (std::uint32_t v = 0; v < chunk->vertexCount; ++v)
            box.extend(chunk->vertexPosition(v));
    return box;
}

std::unique_ptr<Geometry> GeometryBuilder::createGeometry()
{
    // A builder that holds only single vertices has no facets and also ends here.
    if (m_facetCount == 0)
        return nullptr;
    // A refused triangle can leave a fresh, empty chunk at the end; it would only become an
    // empty upload.
    if (m_chunks.size() > 1 && m_chunks.back()->vertexCount == 0)
        m_chunks.pop_back();
    MeshChunk& last = *m_chunks.back();
    // With a capacity of 300, 90 free records lead to a compact copy and 75 do not. Only the last
    // chunk may shrink, as the lookups need the others at full capacity. The copy is complete
    // before the assignment deletes the chunk that last refers to, so last must not be used after
    // it.
    if (last.freeVertices() > last.capacity / 4)
        m_chunks.back() = std::make_unique<MeshChunk>(last.vertices.get(), last.vertexCount, last.indices.get(),
                                                      last.indexCount, last.indexBase);
    auto geometry = std::make_unique<Geometry>(std::move(m_chunks));
    geometry->setName(m_name);
    m_chunks.clear();
    // Besides the counts this resets m_currentChunk, which still points at a chunk the geometry
    // now owns. The name stays for the next geometry.
    clear();
    return geometry;
}

} // namespace kelvora
