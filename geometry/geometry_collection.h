#pragma once
// An ordered list of geometries with facet and vertex totals and one mesh-wide numbering of
// facets and vertices across its members, with an optional export matrix per member. The
// project's models, a part's tabs and every export use it.

#include "foundation/math/box3d.h"
#include "geometry/geometry_base.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QString;

namespace kelvora {

class Geometry;

class GeometryCollection {
public:
    explicit GeometryCollection(bool ownsGeometries);
    ~GeometryCollection();
    GeometryCollection(const GeometryCollection&) = delete;
    GeometryCollection& operator=(const GeometryCollection&) = delete;

    // Deletes the members when owning, empties the list, zeroes the totals, updates the bounds.
    void clear();
    // Inserts at index (appends for -1) unless g already is a member; an owning collection
    // takes ownership of a newly inserted g.
    void addGeometry(Geometry* g, int index = -1);
    // Nothing when g is not a member; an owning collection deletes it.
    void removeGeometry(Geometry* g);
    // Like removeGeometry, but g is handed back, never deleted; null when g is not a member or
    // the collection does not own it.
    std::unique_ptr<Geometry> takeGeometry(Geometry* g);
    bool contains(const Geometry* g) const { return indexOf(g) >= 0; }
    int indexOf(const Geometry* g) const;
    int count() const { return int(m_geometries.size()); }
    // Unchecked.
    Geometry* get(int i) const { return m_geometries[std::size_t(i)]; }
    // Null outside 0..count-1.
    Geometry* getGeometry(int i) const;
    bool ownsGeometries() const { return m_ownsGeometries; }

    std::uint64_t vertexTotal() const { return m_vertexTotal; }
    std::uint64_t facetTotal() const { return m_facetTotal; }
    // The totals cut to 32 bits.
    std::uint32_t getVertexTotal() const { return std::uint32_t(m_vertexTotal); }
    std::uint32_t getFacetTotal() const { return std::uint32_t(m_facetTotal); }

    // Spaces become "_". Writers use it as the solid name unless there is exactly one member.
    void setName(const std::string& name);
    const std::string& getName() const { return m_name; }

    // Collection numbering: the member that holds facet f answers with the remainder. Beyond
    // the last member nothing is written and *member is 0.
    void getFacet(std::uint64_t f, Facet& out, bool withNormal, std::uint64_t* member = nullptr) const;
    // With normal, then moved by the member's export matrix when one is set.
    void getFacetTransformed(std::uint64_t f, Facet& out) const;
    // Writes only out.normal.
    void getFacetNormal(std::uint64_t f, Facet& out) const;
    // The member's vertex numbers plus the vertex counts of all members before it.
    FacetVertexIndices getFacetVertexIndices(std::uint64_t f) const;
    void getVertexPosition(std::uint64_t v, Point3D& out, int* member = nullptr) const;
    void getVertexPositionTransformed(std::uint64_t v, Point3D& out) const;

    // n null entries; the matrices are not owned and must outlive the export.
    void setExportMatrixCount(int n) { m_exportMatrices.assign(std::size_t(n), nullptr); }
    void setExportMatrix(int i, const Matrix4x4* m) { m_exportMatrices[std::size_t(i)] = m; }

    const Box3D& getBounds() const { return m_bounds; }
    // The union of the members' bounds; the all-zero box without members.
    void updateBounds();
    Box3D computeBounds(const Matrix4x4* m) const;
    // Largest sqrt(y^2 + z^2) over all vertices moved by m; -DBL_MAX without vertices.
    double maxDistanceFromXAxis(const Matrix4x4* m) const;
    // box: bounds of all vertices moved by m; maxRadius: largest distance from the X axis;
    // floor: the lowest corner z of an upward facet (lowestUpFacing; DBL_MAX when none),
    // else maxRadius (useRadius), else box.minZ.
    void computeExtents(Box3D& box, bool useRadius, double& maxRadius, double& floor, bool lowestUpFacing,
                        const Matrix4x4* m) const;
    // The last member named exactly so; null for an empty text or no match.
    Geometry* findByName(const std::string& name) const;
    Geometry* findByName(const QString& name) const;
    Geometry* findByName(const char* name) const { return findByName(std::string(name)); }
    // Searches the members in order, each with the best distance so far.
    bool findNearestVertex(double x, double y, Point3D& found, const Matrix4x4* m, double maxDistance) const;

    bool equals(const GeometryCollection& other) const;
    std::size_t hash() const;

private:
    // The member holding number n (facets or vertices by countOf) and n reduced to it; -1 past
    // the end.
    template <typename CountOf>
    int locate(std::uint64_t& n, CountOf countOf) const;
    const Matrix4x4* exportMatrixOf(int member) const;

    Box3D m_bounds;
    std::vector<Geometry*> m_geometries; // owned when m_ownsGeometries
    std::vector<const Matrix4x4*> m_exportMatrices;
    std::uint64_t m_vertexTotal = 0;
    std::uint64_t m_facetTotal = 0;
    bool m_ownsGeometries = false;
    std::string m_name;
};

} // namespace kelvora
