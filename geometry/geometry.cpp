/*
 * Keeps a chunked mesh together with what is needed to draw it: per chunk a form with shared
 * corners, its vertex and index data, and for large meshes a coarse copy. The constructor fills
 * these, reloadBuffers rebuilds them after the corners change, and draw picks between the coarse
 * copy, a leading share of each chunk and the triangles visible in a pixel window. The per-chunk
 * vectors run parallel to m_chunks, and the first m_bufferChunks entries are buffer objects while
 * the rest are client arrays. Without graphics hooks there is no draw data, but counts, bounds and
 * vertex search still work.
 */
#include "geometry/geometry.h"

#include "foundation/math/numeric.h"
#include "foundation/platform/row_parallel.h"
#include "foundation/platform/thread_budget.h"
#include "geometry/facet.h"
#include "geometry/mesh_draw_form_coarse.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kelvora {

// Position and normal are interleaved, 12 bytes each, so a record takes 24 bytes with the normal
// at offset 12. Records passed to load together with this layout must be packed that way. The
// static is built once and the reference stays valid.
const VertexLayout& meshVertexLayout()
{
    static const VertexLayout layout = {
        {VertexAttributeKind::Position, 12, 0},
        {VertexAttributeKind::Normal, 12, 12},
    };
    return layout;
}

// Takes over the chunks and loads each one's draw data in chunk order. Buffer objects are used
// until the first one fails to load; from then on useBuffers stays false, which gives the split at
// m_bufferChunks that reloadBuffers and pickVisibleTriangles depend on.
Geometry::Geometry(std::vector<std::unique_ptr<MeshChunk>> chunks)
{
    IGraphicsHooks* hooks = graphicsHooks();
    bool useBuffers = hooks && hooks->bufferObjectsSupported();
    std::vector<float> records;
    for (auto& chunk : chunks) {
        m_vertexCount += chunk->vertexCount;
        m_facetCount += chunk->indexCount / 3;
        if (hooks) {
            MeshDrawForm form = shareCorners(*chunk);

            gatherDrawRecords(*chunk, form, records);
            // The draw form may hold fewer vertices than the chunk because corners are shared, so
            // this count, not chunk->vertexCount, goes to load.
            const auto drawn = std::uint32_t(form.sourceRecords.size());
            std::unique_ptr<VertexData> vertexData =
                useBuffers ? hooks->createVertexBuffer() : hooks->createVertexArray();
            std::unique_ptr<IndexData> indexData = useBuffers ? hooks->createIndexBuffer() : hooks->createIndexArray();
            const bool loaded = vertexData->load(meshVertexLayout(), records.data(), drawn)
                                && indexData->load(form.indices.data(), chunk->indexCount);
            if (!loaded && useBuffers) {
                // A failed buffer object is not an error: client memory draws the same.
                vertexData->release();
                indexData->release();
                useBuffers = false;
                vertexData = hooks->createVertexArray();
                indexData = hooks->createIndexArray();
            }
            if (useBuffers) {
                ++m_bufferChunks;
                // An empty entry keeps m_drawRecords in step with the chunk index; a buffer object
                // needs no copy in client memory.
                m_drawRecords.emplace_back();
            } else {
                ++m_arrayChunks;
                // Client arrays point at these, so they move here before the arrays are loaded.
                m_drawRecords.push_back(std::move(records));
                records.clear();
                vertexData->load(meshVertexLayout(), m_drawRecords.back().data(), drawn);
                indexData->load(form.indices.data(), chunk->indexCount);
            }
            // Moving the form hands over the storage of its index vector, so an index array loaded
            // from form.indices.data() still points at live memory.
            m_drawForms.push_back(std::move(form));
            m_vertexData.push_back(std::move(vertexData));
            m_indexData.push_back(std::move(indexData));
        }
        m_chunks.push_back(std::move(chunk));
    }
    // Once a chunk has fallen back to client arrays, no coarse copy is tried.
    if (hooks && m_arrayChunks == 0)
        loadCoarseForm(*hooks);
    m_chunkCapacity = m_chunks.empty() ? 0 : m_chunks.front()->capacity;
    m_drawnTriangles = m_facetCount;
    m_bounds = computeBounds(nullptr);
    m_initialBounds = m_bounds;
}

Geometry::~Geometry()
{
    clear();
}

// Builds the reduced copy of the whole mesh, dropping the previous one first. Whenever it returns
// without success m_coarseTriangles is 0, which is how the other methods know that there is no
// coarse form.
void Geometry::loadCoarseForm(IGraphicsHooks& hooks)
{
    releaseCoarseForm();
    if (m_facetCount < kCoarseFormMinFacets || !hooks.bufferObjectsSupported())
        return;
    const MeshCoarseForm form = coarsenMesh(m_chunks, coarseCellSize(m_chunks, kCoarseReduction));
    const auto triangles = std::uint32_t(form.indices.size() / 3);
    // Not worth a second copy on the card unless it is much smaller.
    if (triangles == 0 || double(triangles) > 0.75 * double(m_facetCount))
        return;
    m_coarseVertices = hooks.createVertexBuffer();
    m_coarseIndices = hooks.createIndexBuffer();
    const auto drawn = std::uint32_t(form.records.size() / MeshChunk::kFloatsPerVertex);
    if (m_coarseVertices->load(meshVertexLayout(), form.records.data(), drawn)
        && m_coarseIndices->load(form.indices.data(), std::uint32_t(form.indices.size())))
        m_coarseTriangles = triangles;
    else
        releaseCoarseForm(); // the reduced drawing cuts the full mesh instead
}

// Can be called at any time, also with nothing loaded or after only one of the two buffers was
// loaded.
void Geometry::releaseCoarseForm()
{
    if (m_coarseVertices)
        m_coarseVertices->release();
    if (m_coarseIndices)
        m_coarseIndices->release();
    m_coarseVertices.reset();
    m_coarseIndices.reset();
    m_coarseTriangles = 0;
}

// The graphics objects are released explicitly before their owners are dropped. The client memory
// in m_drawForms and m_drawRecords goes after the arrays that point into it.
void Geometry::clear()
{
    for (auto& v : m_vertexData)
        v->release();
    for (auto& i : m_indexData)
        i->release();
    m_vertexData.clear();
    m_indexData.clear();
    m_drawForms.clear();
    m_drawRecords.clear();
    releaseCoarseForm();
    releaseVisibleTriangles();
    GeometryBase::clear();
}

// Drops both kinds of quote and turns spaces into underscores, so "My 'big' part" becomes
// My_big_part. Other characters pass unchanged.
void Geometry::setName(const std::string& name)
{
    m_name.clear();
    for (char c : name) {
        if (c == '"' || c == '\'')
            continue;
        m_name.push_back(c == ' ' ? '_' : c);
    }
}

// Box of all vertices, seen through m if one is given; the stored vertices are not changed. A mesh
// without vertices gives a default Box3D, not the inverted start value of emptyBox.
Box3D Geometry::computeBounds(const Matrix4x4* m) const
{
    if (m_vertexCount == 0)
        return Box3D();
    const bool moved = m && !m->isIdentity();
    // A chunk a thread; joined in chunk order, the boxes keep what one pass keeps.
    std::vector<Box3D> boxes(m_chunks.size(), Box3D::emptyBox());
    // The body handles only the first index it is given, so each call has to cover a single chunk.
    // Each call writes only its own entry of boxes, which needs no lock.
    forEachChunk(int(m_chunks.size()), 1, platform::calculationThreads(), [&](int c, int) {
        const MeshChunk& chunk = *m_chunks[std::size_t(c)];
        Box3D box = Box3D::emptyBox(); // kept here: the chunks' boxes share cache lines
        for (std::uint32_t v = 0; v < chunk.vertexCount; ++v) {
            Point3D p = chunk.vertexPosition(v);
            if (moved)
                p.transform(*m);
            box.extend(p);
        }
        boxes[std::size_t(c)] = box;
    });
    Box3D box = Box3D::emptyBox();
    for (const Box3D& b : boxes)
        box.unite(b);
    return box;
}

// Nearest vertex in the XY plane; z plays no part in the distance. The point handed back has been
// moved by m when one is given, and found is left untouched when the result is false.
bool Geometry::findNearestVertex(double x, double y, Point3D& found, const Matrix4x4* m, double maxDistance) const
{
    const bool moved = m && !m->isIdentity();
    // A negative d means no limit yet, so with maxDistance of 0 or less the first vertex is taken
    // whatever its distance.
    double d = maxDistance > 0.0 ? maxDistance : -1.0;
    bool taken = false;
    for (const auto& chunk : m_chunks) {
        for (std::uint32_t v = 0; v < chunk->vertexCount; ++v) {
            Point3D p = chunk->vertexPosition(v);
            if (moved)
                p.transform(*m);
            const double distance = hypotenuse(p.x - x, p.y - y);
            // The comparisons are strict: with a limit of 5, a vertex offset by (3, 4) is not
            // taken, and of two equally near vertices the earlier one stays.
            if (d < 0.0 || (std::abs(x - p.x) < d && std::abs(y - p.y) < d && distance < d)) {
                d = distance;
                found = p;
                taken = true;
            }
        }
    }
    return taken;
}

// The vertices already carry the old placement, so they are moved by the difference only: the old
// matrix undone, then the new one applied. Going from a shift of 10 in x to one of 15 moves them
// by 5.
void Geometry::applyTransformSet(const TransformSet& ts)
{
    Matrix4x4 move;
    // Must come before setTransformSet, while m_matrix still holds the old placement.
    m_matrix.inverted(move);
    setTransformSet(ts);
    move.multiply(m_matrix);
    transform(move);
    updateBounds();
    // Comes last because the draw records are gathered from the moved chunks.
    reloadBuffers();
}

// Rebuilds the draw data from the current chunks and returns how many chunks loaded successfully;
// without draw data that is 0.
int Geometry::reloadBuffers()
{
    int reloaded = 0;
    std::vector<float> scratch;
    // Makes every stored visible pick stale; pickVisibleTriangles drops them on its next call.
    ++m_drawnFormVersion;
    for (std::size_t i = 0; i < m_vertexData.size() && i < m_chunks.size(); ++i) {
        const MeshChunk& chunk = *m_chunks[i];
        // Built again, not refilled: a mirroring placement or turning the mesh inside out swaps
        // corners within each triangle, so its winding and the corners it shares change.
        MeshDrawForm form = shareCorners(chunk);
        // Buffer objects come first: once one failed, every later chunk went to client arrays.
        const bool array = i >= std::size_t(m_bufferChunks);
        // Client arrays read from m_drawRecords while drawing, so that vector is refilled itself.
        // Buffer objects can share one scratch vector.
        std::vector<float>& records = array ? m_drawRecords[i] : scratch;
        gatherDrawRecords(chunk, form, records);
        VertexData& vertices = *m_vertexData[i];
        const bool loaded = vertices.load(vertices.layout(), records.data(), std::uint32_t(form.sourceRecords.size()))
                            && m_indexData[i]->load(form.indices.data(), chunk.indexCount);
        if (loaded)
            ++reloaded;
        m_drawForms[i] = std::move(form);
    }
    // The coarse form follows the new corners too.
    if (IGraphicsHooks* hooks = graphicsHooks(); hooks && m_coarseTriangles > 0)
        loadCoarseForm(*hooks);
    return reloaded;
}

// Draws the coarse form, or else goes through the chunks with a full, cut or picked index list. A
// window only has effect when the drawing is not reduced, and the vertices bound are the same in
// all three chunk cases.
void Geometry::draw(bool reduced, std::uint32_t facetBudget, VertexData* colours, const PixelWindow* window) const
{
    // Colours made for another form of the mesh (before a reload) would be read past their end.
    if (colours && colours->vertexCount() != drawnVertexCount())
        colours = nullptr;
    const bool reduce = reduced && m_facetCount > facetBudget;
    if (drawsCoarseForm(reduced, facetBudget, colours != nullptr)) {
        m_coarseIndices->bind();
        m_coarseVertices->bind(0);
        m_coarseVertices->drawElements(kTriangleListMode, 3 * std::min(m_coarseTriangles, facetBudget),
                                       m_coarseIndices->indexPointer());
        m_coarseVertices->unbind();
        m_coarseIndices->unbind();
        return;
    }
    // Every chunk gives up the same share, so the cut is spread over the mesh instead of losing
    // its last chunks.
    const double share = reduce ? double(facetBudget) / double(m_facetCount) : 1.0;
    const VisiblePick* picked = window && !reduce ? pickVisibleTriangles(*window) : nullptr;
    std::uint64_t triangles = 0;
    std::size_t verticesBefore = 0;
    for (std::size_t i = 0; i < m_vertexData.size() && i < m_chunks.size(); ++i) {
        const MeshChunk& chunk = *m_chunks[i];
        IndexData& indices = picked ? *picked->indices[i] : *m_indexData[i];
        std::uint32_t count = picked ? indices.indexCount() : chunk.indexCount;
        // Rounded down to whole triangles. With a share of 0.25, a chunk of 3006 indices gives
        // 751.5, then 751, and finally 750, which is 250 triangles.
        if (reduce)
            count = std::uint32_t(std::floor(double(chunk.indexCount) * share)) / 3 * 3;
        triangles += count / 3;
        if (count > 0) {
            if (colours)
                colours->bind(16 * verticesBefore);
            indices.bind();
            m_vertexData[i]->bind(0);
            m_vertexData[i]->drawElements(kTriangleListMode, count, indices.indexPointer());
            m_vertexData[i]->unbind();
            indices.unbind();
            if (colours)
                colours->unbind();
        }
        // Outside the count test on purpose: a chunk with nothing to draw still has its colours in
        // the buffer. If the first chunk has 100 records, the second binds at 16 * 100 = 1600
        // either way.
        verticesBefore += m_drawForms[i].sourceRecords.size();
    }
    if (window)
        m_drawnTriangles = triangles;
}

// Keeps the index lists of the last few windows, most recently used first, so that repeated draws
// of the same view pick nothing anew. A null result means that the caller draws the full index
// lists. The pointer refers into m_visiblePicks and holds only until that vector changes.
const Geometry::VisiblePick* Geometry::pickVisibleTriangles(const PixelWindow& window) const
{
    // Picks made on an older form name vertices it no longer has.
    for (std::size_t k = m_visiblePicks.size(); k-- > 0;)
        if (m_visiblePicks[k].formVersion != m_drawnFormVersion) {
            m_visiblePicks[k].release();
            m_visiblePicks.erase(m_visiblePicks.begin() + std::ptrdiff_t(k));
        }
    for (std::size_t k = 0; k < m_visiblePicks.size(); ++k)
        if (m_visiblePicks[k].window == window) {
            // Moves the hit to the front and keeps the order of the others: with k = 2, A B C
            // becomes C A B.
            std::rotate(m_visiblePicks.begin(), m_visiblePicks.begin() + std::ptrdiff_t(k),
                        m_visiblePicks.begin() + std::ptrdiff_t(k + 1));
            // An empty list marks a window whose load failed earlier.
            return m_visiblePicks.front().indices.empty() ? nullptr : &m_visiblePicks.front();
        }
    IGraphicsHooks* hooks = graphicsHooks();
    const std::size_t chunks = std::min(m_chunks.size(), m_vertexData.size());
    if (!hooks || chunks == 0)
        return nullptr;
    // The last entry is the one unused for longest, so it makes room.
    if (m_visiblePicks.size() >= kKeptPicks) {
        m_visiblePicks.back().release();
        m_visiblePicks.pop_back();
    }
    std::vector<std::vector<std::uint32_t>> picked(chunks);
    // Threads only fill the plain vectors, one per chunk; the graphics objects are created
    // afterwards on the calling thread.
    forEachChunk(int(chunks), 1, platform::calculationThreads(), [&](int first, int last) {
        for (int c = first; c <= last; ++c) {
            const auto i = std::size_t(c);
            picked[i].reserve(m_drawForms[i].indices.size());
            appendTrianglesOverPixelCentres(*m_chunks[i], m_drawForms[i], window, picked[i]);
        }
    });
    m_visiblePicks.insert(m_visiblePicks.begin(), VisiblePick{window, m_drawnFormVersion, {}, {}});
    VisiblePick& pick = m_visiblePicks.front();
    // The same kind of container as the chunk's own: buffer objects first, then client arrays.
    pick.arrays.resize(chunks);
    for (std::size_t i = 0; i < chunks; ++i) {
        const bool array = i >= std::size_t(m_bufferChunks);
        std::unique_ptr<IndexData> indices = array ? hooks->createIndexArray() : hooks->createIndexBuffer();
        // The list moves into the pick before loading, because a client index array points at it
        // for as long as the pick is drawn.
        if (array)
            pick.arrays[i] = std::move(picked[i]);
        const std::vector<std::uint32_t>& source = array ? pick.arrays[i] : picked[i];
        const bool loaded = indices->load(source.data(), std::uint32_t(source.size()));
        // Stored before the result is checked, so that release below covers the failed one too.
        pick.indices.push_back(std::move(indices));
        if (!loaded) {
            // Drawn in full instead; the failed pick stays, so it is not tried every frame.
            pick.release();
            pick.indices.clear();
            pick.arrays.clear();
            return nullptr;
        }
    }
    return &pick;
}

// Leaves the entries in place; callers then erase the pick or clear its list, so nothing is
// released twice.
void Geometry::VisiblePick::release()
{
    for (auto& made : indices)
        made->release();
}

void Geometry::releaseVisibleTriangles() const
{
    for (VisiblePick& pick : m_visiblePicks)
        pick.release();
    m_visiblePicks.clear();
}

std::uint64_t Geometry::drawnVertexCount() const
{
    std::uint64_t count = 0;
    for (const MeshDrawForm& form : m_drawForms)
        count += form.sourceRecords.size();
    return count;
}

// Names, for each drawn vertex, the mesh vertex it was taken from: record 5 of a chunk with
// indexBase 3000 gives 3005. The order is the one draw uses for its colour offsets, so colours
// made along this list line up. Without draw forms each vertex stands for itself.
std::vector<std::uint64_t> Geometry::drawnVertexRecords() const
{
    std::vector<std::uint64_t> out;
    if (m_drawForms.empty()) {
        out.resize(m_vertexCount);
        for (std::uint64_t v = 0; v < m_vertexCount; ++v)
            out[v] = v;
        return out;
    }
    for (std::size_t i = 0; i < m_drawForms.size() && i < m_chunks.size(); ++i)
        for (std::uint32_t record : m_drawForms[i].sourceRecords)
            out.push_back(std::uint64_t(m_chunks[i]->indexBase) + record);
    return out;
}

// Compares the bounds within a tolerance, the placement and the tab shape. Vertices are not
// compared, so different meshes that agree in these three count as equal.
bool Geometry::equals(const Geometry& other) const
{
    return m_bounds.isAlmostEqual(other.m_bounds) && m_matrix == other.m_matrix && m_tabShape == other.m_tabShape;
}

std::size_t Geometry::hash() const
{
    std::size_t seed = std::size_t(m_bounds.hash());
    // The shifted seed makes the result depend on the order in which the fields are mixed in.
    seed ^= std::size_t(m_matrix.hash()) + 0x9e3779b9U + (seed << 6) + (seed >> 2);
    seed ^= std::hash<std::string>()(m_tabShape) + 0x9e3779b9U + (seed << 6) + (seed >> 2);
    return seed;
}

} // namespace kelvora
