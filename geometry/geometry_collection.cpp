/*
 * Presents a list of geometries as one mesh, with facet and vertex numbers running on from member
 * to member. locate() turns such a number into a member and that member's own number, and the
 * lookups then pass it on, some applying the member's export matrix. The totals and bounds are
 * kept up to date as members come and go, but a member that changes later is not noticed until
 * updateBounds() runs. Whether members are deleted on removal depends on the ownership flag. The
 * measuring methods read vertices or facets afresh, and computeExtents() spreads that work over
 * threads.
 */
#include "geometry/geometry_collection.h"

#include "foundation/math/numeric.h"
#include "foundation/platform/row_parallel.h"
#include "foundation/platform/thread_budget.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"

#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace kelvora {

namespace {

// The visitor gets a copy of each position, so the stored vertices do not move. The identity test
// is made once, outside the loops.
void forEachVertex(const Geometry& g, const Matrix4x4* m, auto&& visit)
{
    const bool moved = m && !m->isIdentity();
    for (const auto& chunk : g.chunks()) {
        for (std::uint32_t v = 0; v < chunk->vertexCount; ++v) {
            Point3D p = chunk->vertexPosition(v);
            if (moved)
                p.transform(*m);
            visit(p);
        }
    }
}

} // namespace

GeometryCollection::GeometryCollection(bool ownsGeometries) : m_ownsGeometries(ownsGeometries) {}

GeometryCollection::~GeometryCollection()
{
    clear();
}

// Owned geometries are deleted through a short-lived unique_ptr; others stay alive for their
// owner. Bounds are updated last because they are read from the list, which has to be empty by
// then.
void GeometryCollection::clear()
{
    if (m_ownsGeometries)
        for (Geometry* g : m_geometries)
            std::unique_ptr<Geometry> owned(g);
    m_geometries.clear();
    m_vertexTotal = 0;
    m_facetTotal = 0;
    updateBounds();
}

// Null and a geometry already in the list are ignored, so no member is counted or deleted twice.
// An index below 0 or above the count appends.
void GeometryCollection::addGeometry(Geometry* g, int index)
{
    if (!g || contains(g))
        return;
    if (index < 0 || index > count())
        m_geometries.push_back(g);
    else
        m_geometries.insert(m_geometries.begin() + index, g);
    m_vertexTotal += g->getVertexCount();
    m_facetTotal += g->getFacetCount();
    updateBounds();
}

void GeometryCollection::removeGeometry(Geometry* g)
{
    const int i = indexOf(g);
    if (i < 0)
        return;
    // The counts are read while the geometry still exists: an owning collection deletes it a few
    // lines below. They must equal what addGeometry() added, or the totals drift.
    m_vertexTotal -= g->getVertexCount();
    m_facetTotal -= g->getFacetCount();
    m_geometries.erase(m_geometries.begin() + i);
    if (m_ownsGeometries)
        std::unique_ptr<Geometry> owned(g);
    updateBounds();
}

// Hands ownership to the caller. A collection that does not own its members returns null and keeps
// the geometry in the list.
std::unique_ptr<Geometry> GeometryCollection::takeGeometry(Geometry* g)
{
    const int i = indexOf(g);
    if (i < 0 || !m_ownsGeometries)
        return nullptr;
    m_vertexTotal -= g->getVertexCount();
    m_facetTotal -= g->getFacetCount();
    m_geometries.erase(m_geometries.begin() + i);
    updateBounds();
    return std::unique_ptr<Geometry>(g);
}

int GeometryCollection::indexOf(const Geometry* g) const
{
    const auto it = std::find(m_geometries.begin(), m_geometries.end(), g);
    return it == m_geometries.end() ? -1 : int(it - m_geometries.begin());
}

Geometry* GeometryCollection::getGeometry(int i) const
{
    return i < 0 || i >= count() ? nullptr : m_geometries[std::size_t(i)];
}

// Only spaces are replaced here; quotes stay, unlike in Geometry::setName().
void GeometryCollection::setName(const std::string& name)
{
    m_name = name;
    std::replace(m_name.begin(), m_name.end(), ' ', '_');
}

// Changes n from a collection-wide number to the member's own. With members of 10, 5 and 8 facets,
// 12 is not below 10, becomes 2, and is below 5, so the result is member 1 with n = 2. Empty
// members are passed over. A number past the end gives -1.
template <typename CountOf>
int GeometryCollection::locate(std::uint64_t& n, CountOf countOf) const
{
    // A single member takes the number as it is, without comparing it with the count, so callers
    // must stay below the total.
    if (m_geometries.size() == 1)
        return 0;
    for (std::size_t i = 0; i < m_geometries.size(); ++i) {
        const std::uint64_t c = countOf(*m_geometries[i]);
        if (n < c)
            return int(i);
        n -= c;
    }
    return -1;
}

// Export matrices are matched to members by position. A null result, from a short list or a null
// entry, means the member is exported unmoved.
const Matrix4x4* GeometryCollection::exportMatrixOf(int member) const
{
    if (m_exportMatrices.empty() || member < 0 || std::size_t(member) >= m_exportMatrices.size())
        return nullptr;
    return m_exportMatrices[std::size_t(member)];
}

void GeometryCollection::getFacet(std::uint64_t f, Facet& out, bool withNormal, std::uint64_t* member) const
{
    // From here on f is the member's own facet number, because locate() changes it.
    const int i = locate(f, [](const Geometry& g) { return g.getFacetCount(); });
    // Member 0 is also reported when nothing was found; out is then left as it was.
    if (member)
        *member = i < 0 ? 0 : std::uint64_t(i);
    if (i >= 0)
        m_geometries[std::size_t(i)]->getFacet(f, out, withNormal);
}

void GeometryCollection::getFacetTransformed(std::uint64_t f, Facet& out) const
{
    const int i = locate(f, [](const Geometry& g) { return g.getFacetCount(); });
    if (i < 0)
        return;
    m_geometries[std::size_t(i)]->getFacet(f, out, true);
    if (const Matrix4x4* m = exportMatrixOf(i))
        out.transform(*m, true);
}

void GeometryCollection::getFacetNormal(std::uint64_t f, Facet& out) const
{
    const int i = locate(f, [](const Geometry& g) { return g.getFacetCount(); });
    if (i >= 0)
        out.normal = m_geometries[std::size_t(i)]->getFacetNormal(f);
}

FacetVertexIndices GeometryCollection::getFacetVertexIndices(std::uint64_t f) const
{
    FacetVertexIndices out;
    const int i = locate(f, [](const Geometry& g) { return g.getFacetCount(); });
    if (i < 0)
        return out;
    out = m_geometries[std::size_t(i)]->getFacetIndices(f);
    // A member's vertex numbers start at 0, so the vertices of the members before it are added.
    // After members with 30 and 15 vertices, the third member's vertex 2 becomes 47.
    std::uint64_t before = 0;
    for (int k = 0; k < i; ++k)
        before += m_geometries[std::size_t(k)]->getVertexCount();
    for (auto& v : out.vertices)
        v += before;
    return out;
}

void GeometryCollection::getVertexPosition(std::uint64_t v, Point3D& out, int* member) const
{
    const int i = locate(v, [](const Geometry& g) { return g.getVertexCount(); });
    if (member)
        *member = std::max(i, 0);
    if (i >= 0)
        out = m_geometries[std::size_t(i)]->getVertexPosition(v);
}

void GeometryCollection::getVertexPositionTransformed(std::uint64_t v, Point3D& out) const
{
    const int i = locate(v, [](const Geometry& g) { return g.getVertexCount(); });
    if (i < 0)
        return;
    out = m_geometries[std::size_t(i)]->getVertexPosition(v);
    if (const Matrix4x4* m = exportMatrixOf(i))
        out.transform(*m);
}

void GeometryCollection::updateBounds()
{
    // Without members the result is a default box, not the empty box, which is only a starting
    // value for unite().
    if (m_geometries.empty()) {
        m_bounds = Box3D();
        return;
    }
    m_bounds = Box3D::emptyBox();
    for (const Geometry* g : m_geometries)
        m_bounds.unite(g->getBoundingBox());
}

// Goes through the members' vertices again instead of their stored boxes, since a box around moved
// vertices can be tighter than a moved box.
Box3D GeometryCollection::computeBounds(const Matrix4x4* m) const
{
    if (m_geometries.empty())
        return Box3D();
    Box3D box = Box3D::emptyBox();
    for (const Geometry* g : m_geometries)
        box.unite(g->computeBounds(m));
    return box;
}

double GeometryCollection::maxDistanceFromXAxis(const Matrix4x4* m) const
{
    // Without any vertex this value is returned as it is, so a caller can get a large negative
    // number, whereas computeExtents() starts its radius at 0.
    double best = -DBL_MAX;
    for (const Geometry* g : m_geometries)
        forEachVertex(*g, m, [&](const Point3D& p) { best = std::max(best, hypotenuse(p.y, p.z)); });
    return best;
}

void GeometryCollection::computeExtents(Box3D& box, bool useRadius, double& maxRadius, double& floor,
                                        bool lowestUpFacing, const Matrix4x4* m) const
{
    // Least and greatest values only, so parts of the mesh taken on the worker threads and
    // joined give what one pass gives: a chunk of vertices, a block of facets a part.
    struct Extent {
        Box3D box = Box3D::emptyBox();
        double maxRadius = 0.0;
        double floor = DBL_MAX;
    };
    const int threads = platform::calculationThreads();
    std::vector<const MeshChunk*> chunks;
    for (const Geometry* g : m_geometries)
        for (const auto& chunk : g->chunks())
            chunks.push_back(chunk.get());
    const bool moved = m && !m->isIdentity();
    // Each part writes only to its own element and the vector is not resized meanwhile, so no lock
    // is needed. The results are joined after the parallel loop.
    std::vector<Extent> ofChunk(chunks.size());
    forEachChunk(int(chunks.size()), 1, threads, [&](int c, int) {
        Extent& e = ofChunk[std::size_t(c)];
        const MeshChunk& chunk = *chunks[std::size_t(c)];
        for (std::uint32_t v = 0; v < chunk.vertexCount; ++v) {
            Point3D p = chunk.vertexPosition(v);
            if (moved)
                p.transform(*m);
            // For the radius test that follows, y = 3 and z = 4 give a sum of 7 and a distance of
            // 5: with a maximum of 8 so far, no root is taken.
            e.box.extend(p);
            // The root is only worth taking when the cheap upper bound can beat the maximum.
            if (std::abs(p.y) + std::abs(p.z) > e.maxRadius)
                e.maxRadius = std::max(e.maxRadius, hypotenuse(p.y, p.z));
        }
    });
    box = Box3D::emptyBox();
    maxRadius = 0.0;
    for (const Extent& e : ofChunk) {
        box.unite(e.box);
        maxRadius = std::max(maxRadius, e.maxRadius);
    }
    if (lowestUpFacing) {
        // This value remains when no facet faces up, so callers must expect it.
        floor = DBL_MAX;
        // normals go through the inverse transpose: under a scale followed by a rotation the
        // matrix itself can turn an upward normal downward
        Matrix4x4 normalMatrix;
        if (m) {
            m->inverted(normalMatrix);
            // The translation is cleared before the transpose, which would move it to the other
            // edge of the matrix.
            normalMatrix.clearTranslation();
            normalMatrix.transpose();
        }
        constexpr std::uint64_t kBlock = 1 << 16;
        for (const Geometry* g : m_geometries) {
            const std::uint64_t count = g->getFacetCount();
            // Rounds up: 100,000 facets make two blocks of at most 65,536, the second ending at
            // the facet count. A member without facets makes none.
            std::vector<Extent> ofBlock(std::size_t((count + kBlock - 1) / kBlock));
            forEachChunk(int(ofBlock.size()), 1, threads, [&](int b, int) {
                double& lowest = ofBlock[std::size_t(b)].floor;
                const std::uint64_t last = std::min(count, (std::uint64_t(b) + 1) * kBlock);
                for (std::uint64_t f = std::uint64_t(b) * kBlock; f < last; ++f) {
                    Facet facet = g->getFacet(f);
                    if (m) {
                        // The false leaves the normal unturned, so that the next line applies the
                        // inverse transpose to the stored one.
                        facet.transform(*m, false);
                        facet.normal.transformNormal(normalMatrix);
                    }
                    // Strictly above 0, so vertical walls do not count. The facet's lowest corner
                    // is what is compared.
                    if (facet.normal.z > 0.0)
                        lowest = std::min(lowest, facet.minZ());
                }
            });
            for (const Extent& e : ofBlock)
                floor = std::min(floor, e.floor);
        }
    } else {
        // The radius stands in for the floor on request; useRadius has no effect when
        // lowestUpFacing is set.
        floor = useRadius ? maxRadius : box.minZ;
    }
}

// Searches from the back, so among members with the same name the one latest in the list is found.
// An empty name matches nothing, even an unnamed member.
Geometry* GeometryCollection::findByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (auto it = m_geometries.rbegin(); it != m_geometries.rend(); ++it)
        if ((*it)->getName() == name)
            return *it;
    return nullptr;
}

Geometry* GeometryCollection::findByName(const QString& name) const
{
    return findByName(name.toStdString());
}

bool GeometryCollection::findNearestVertex(double x, double y, Point3D& found, const Matrix4x4* m,
                                           double maxDistance) const
{
    // Each hit lowers the limit for the members after it: starting from 5, a vertex at distance 3
    // means the next member must offer one nearer than 3. So found always holds the nearest so
    // far, and a tie stays with the earlier member.
    double best = maxDistance;
    bool any = false;
    for (const Geometry* g : m_geometries) {
        if (g->findNearestVertex(x, y, found, m, best)) {
            any = true;
            best = hypotenuse(found.x - x, found.y - y);
            // A distance of 0 cannot be beaten, and passed on it would read as "no limit".
            if (best == 0.0)
                break;
        }
    }
    return any;
}

// Members are compared pairwise by position, so the same geometries in another order are not
// equal. The collection's name and export matrices play no part.
bool GeometryCollection::equals(const GeometryCollection& other) const
{
    if (count() != other.count())
        return false;
    for (int i = 0; i < count(); ++i)
        if (!get(i)->equals(*other.get(i)))
            return false;
    return true;
}

std::size_t GeometryCollection::hash() const
{
    std::size_t seed = 0;
    // The shifted seed makes the result depend on the order of the members, as equals() does. An
    // empty collection gives 0.
    for (const Geometry* g : m_geometries)
        seed ^= g->hash() + 0x9e3779b9U + (seed << 6) + (seed >> 2);
    return seed;
}

} // namespace kelvora
