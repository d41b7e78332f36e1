// The two searches the support-tab builder runs on the part's placed geometry: the vertices
// furthest out in X and Y, and the point of the outline (seen from above) that a tab aimed
// at a target should touch.

#include "model/part/part_geometry_settings.h"

#include "foundation/math/angles.h"
#include "foundation/math/triangle2d.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora {

namespace {

// NotFound lets findSupport go on to its next pass, while Failed ends the whole search at once.
enum class SearchAnswer { Found, NotFound, Failed };

// Gives vertices and normals in their placed position and leaves the collection untouched. It
// holds only references and pointers, so the collection and both matrices must outlive it.
struct PlacedMesh {
    const GeometryCollection& collection;
    const Matrix4x4* transform; // null when the placement is the identity
    const Matrix4x4* normalTransform;

    Point3D vertex(const Geometry& g, std::uint64_t v) const
    {
        Point3D p = g.getVertexPosition(v);
        if (transform)
            p.transform(*transform);
        return p;
    }
    // A null normalTransform returns the normal as stored. extremePoints passes null here because
    // it never reads normals.
    Point3D normal(Point3D n) const
    {
        if (normalTransform)
            n.transformNormal(*normalTransform);
        return n;
    }
};

// Degrees by which target lies beyond the ends of edge a-b: 0 when its perpendicular foot
// falls on the edge.
double edgeScore(const Point2D& a, const Point2D& b, const Point2D& target)
{
    // For a = (0,0), b = (10,0) the target (5,3) sees two acute angles and scores 0. The target
    // (13,3) makes 135 degrees at b and scores 45. The edge must have a length, since both
    // quotients divide by it.
    const Point2D ab = b - a;
    const Point2D at = target - a;
    const Point2D bt = target - b;
    const double length = ab.length();
    double angleA = 0.0;
    double angleB = 0.0;
    // A target exactly on an end leaves that angle at 0, which avoids a division by zero. The
    // clamp keeps rounding from pushing the cosine past 1, where acos gives NaN.
    if (at.length() > 0.0)
        angleA = std::acos(std::clamp(Point2D::dot(ab, at) / (length * at.length()), -1.0, 1.0)) * RAD_TO_DEG;
    if (bt.length() > 0.0)
        angleB = std::acos(std::clamp(-Point2D::dot(ab, bt) / (length * bt.length()), -1.0, 1.0)) * RAD_TO_DEG;
    return std::max(0.0, std::max(angleA, angleB) - 90.0);
}

double lineDistance(const Point2D& a, const Point2D& b, const Point2D& target)
{
    // The cross product is the area of the parallelogram over a-b, so dividing by the base leaves
    // its height: 30 / 10 = 3 for a = (0,0), b = (10,0), target (5,3). This measures to the
    // endless line, not to the edge, and needs a and b to differ.
    const Point2D ab = b - a;
    return std::abs(Point2D::cross(ab, target - a)) / ab.length();
}

// One pass of the search. skipLevel leaves out horizontal facets. limitVertices decides how the
// box counts: when set, only vertices inside it can be the nearest; when clear, a facet needs a
// corner inside and the support itself must lie inside. Without a box limitVertices has no effect.
SearchAnswer searchSupport(const PlacedMesh& mesh, const Point2D& target, const Box3D* within, bool skipLevel,
                           bool limitVertices, Point3D& support, Point2D* direction)
{
    const GeometryCollection& collection = mesh.collection;
    // 1. the vertices nearest to the target in XY, per geometry
    std::vector<std::vector<std::uint64_t>> nearest(static_cast<std::size_t>(collection.count()));
    double best = DBL_MAX;
    Point3D nearestPoint;
    for (int gi = 0; gi < collection.count(); ++gi) {
        const Geometry& g = *collection.get(gi);
        for (std::uint64_t v = 0; v < g.getVertexCount(); ++v) {
            const Point3D p = mesh.vertex(g, v);
            if (limitVertices && within && !within->contains(p))
                continue;
            const double d = hypotenuse(p.x - target.x, p.y - target.y);
            // A closer vertex makes the lists of all geometries stale, not just this one's. The
            // equality test below then enters the vertex itself, and later ones at exactly the
            // same distance join it, such as the top and bottom of an upright edge.
            if (d < best) {
                best = d;
                nearestPoint = p;
                for (auto& list : nearest)
                    list.clear();
            }
            if (d == best)
                nearest[static_cast<std::size_t>(gi)].push_back(v);
        }
    }
    // If no vertex qualified, the lists are all empty, no facet is looked at below, and the pass
    // answers NotFound.
    const Point2D toTarget = target - nearestPoint.toPoint2D();

    // 2. and 3. facets around them that face the target, and their best edge
    bool anyFacet = false;
    double bestScore = DBL_MAX;
    double bestDistance = DBL_MAX;
    Point3D winA, winB;
    Triangle2D winTriangle;
    for (int gi = 0; gi < collection.count(); ++gi) {
        const std::vector<std::uint64_t>& listed = nearest[static_cast<std::size_t>(gi)];
        if (listed.empty())
            continue;
        const Geometry& g = *collection.get(gi);
        for (std::uint64_t f = 0; f < g.getFacetCount(); ++f) {
            const FacetVertexIndices indices = g.getFacetIndices(f);
            const Point3D normal = mesh.normal(indices.normal);
            // Level means a unit normal pointing straight up or down within 1e-4: z = -0.99995 is
            // skipped, z = 0.999 is not.
            if (skipLevel && std::abs(std::abs(normal.z) - 1.0) <= 1e-4)
                continue;
            bool usesListed = false;
            // Facets are matched by vertex index, so a facet that merely has a corner at the same
            // position under another index does not count.
            for (std::uint64_t v : indices.vertices)
                usesListed = usesListed || std::find(listed.begin(), listed.end(), v) != listed.end();
            if (!usesListed)
                continue;
            Point3D corners[3];
            bool inside[3] = {true, true, true};
            bool anyInside = false;
            for (int k = 0; k < 3; ++k) {
                corners[k] = mesh.vertex(g, indices.vertices[static_cast<std::size_t>(k)]);
                // Without a box the corners keep their initial true, so the tests below need no
                // separate case.
                if (within)
                    inside[k] = within->contains(corners[k]);
                anyInside = anyInside || inside[k];
            }
            if (within && !limitVertices && !anyInside)
                continue;
            const Point2D normalXY(normal.x, normal.y);
            // Seen from above, the facet must look towards the target. The test is dropped when
            // there is no direction to compare: for a facet whose normal has no XY part, or when
            // the target lies on the nearest vertex.
            if (!normalXY.isZero() && !toTarget.isZero() && !(Point2D::dot(normalXY, toTarget) > 0.0))
                continue;
            for (int k = 0; k < 3; ++k) {
                const Point3D& a = corners[k];
                const Point3D& b = corners[(k + 1) % 3];
                double score = DBL_MAX;
                double distance = DBL_MAX;
                // An upright edge is a point when seen from above, and its zero length would be a
                // divisor in edgeScore and lineDistance. Such an edge, like one with both ends
                // outside the box, keeps the worst score.
                const bool sameXY = std::abs(a.x - b.x) <= 1e-4 && std::abs(a.y - b.y) <= 1e-4;
                const bool outside = within && !inside[k] && !inside[(k + 1) % 3];
                if (!sameXY && !outside) {
                    score = edgeScore(a.toPoint2D(), b.toPoint2D(), target);
                    distance = lineDistance(a.toPoint2D(), b.toPoint2D(), target);
                }
                // The first edge wins even with the worst score, so a facet without a usable edge
                // still counts as found and leads to the nearest vertex. The distance settles
                // equal scores: of two edges scoring 0 at distances 3 and 5, the one at 3 wins.
                if (!anyFacet || score < bestScore || (score == bestScore && distance < bestDistance)) {
                    anyFacet = true;
                    bestScore = score;
                    bestDistance = distance;
                    winA = a;
                    winB = b;
                    winTriangle = Triangle2D(corners[0].toPoint2D(), corners[1].toPoint2D(), corners[2].toPoint2D());
                }
            }
        }
    }
    // 4. nothing faces the target, or the target sits on the facet itself
    if (!anyFacet)
        return SearchAnswer::NotFound;
    // A target over the winning facet has no outline between it and the part, so looser passes are
    // not tried.
    if (winTriangle.contains(target))
        return SearchAnswer::Failed;
    // 5. the foot on the winning edge, else the nearest vertex
    if (bestScore == 0.0) {
        // A score of 0 comes only from an edge that passed the sameXY test, so the divisor is not
        // zero. For a = (0,0), b = (10,0), target (5,3), t is 50 / 100 = 0.5, and the height is
        // taken halfway between both ends.
        const Point2D a = winA.toPoint2D();
        const Point2D ab = winB.toPoint2D() - a;
        const double t = std::clamp(Point2D::dot(target - a, ab) / Point2D::dot(ab, ab), 0.0, 1.0);
        support = Point3D(a.x + ab.x * t, a.y + ab.y * t, winA.z + (winB.z - winA.z) * t);
    } else {
        support = nearestPoint;
    }
    if (direction) {
        // The direction is a unit vector from the support to the target, or zero when the two
        // coincide.
        Point2D d = target - support.toPoint2D();
        const double length = d.length();
        *direction = length > 0.0 ? d / length : Point2D();
    }
    // With limitVertices the nearest vertex was already held to the box, so a foot outside it is
    // accepted. A NotFound from here has already written support and direction; they count only
    // once findSupport returns true.
    if (limitVertices || !within || within->contains(support))
        return SearchAnswer::Found;
    return SearchAnswer::NotFound;
}

} // namespace

void PartGeometrySettings::extremePoints(Point3D* minXPoint, Point3D* maxXPoint, Point3D* minYPoint, Point3D* maxYPoint,
                                         const Box3D* within) const
{
    // Each start value loses to any real vertex. If no vertex qualifies, the points come back with
    // DBL_MAX or -DBL_MAX in the coordinate searched, by which a caller can tell.
    Point3D minX(DBL_MAX, 0.0, 0.0), maxX(-DBL_MAX, 0.0, 0.0), minY(0.0, DBL_MAX, 0.0), maxY(0.0, -DBL_MAX, 0.0);
    if (const GeometryCollection* collection = geometries()) {
        const bool identity = m_transform.isIdentity();
        const PlacedMesh mesh{*collection, identity ? nullptr : &m_transform, nullptr};
        for (int gi = 0; gi < collection->count(); ++gi) {
            const Geometry& g = *collection->get(gi);
            for (std::uint64_t v = 0; v < g.getVertexCount(); ++v) {
                const Point3D p = mesh.vertex(g, v);
                if (within && !within->contains(p))
                    continue;
                // The strict comparisons keep the first of several equally extreme vertices. One
                // vertex can serve as more than one extreme.
                if (p.x < minX.x)
                    minX = p;
                if (p.x > maxX.x)
                    maxX = p;
                if (p.y < minY.y)
                    minY = p;
                if (p.y > maxY.y)
                    maxY = p;
            }
        }
    }
    if (minXPoint)
        *minXPoint = minX;
    if (maxXPoint)
        *maxXPoint = maxX;
    if (minYPoint)
        *minYPoint = minY;
    if (maxYPoint)
        *maxYPoint = maxY;
}

bool PartGeometrySettings::findSupport(const Point2D& target, Point3D& support, Point2D* direction,
                                       const Box3D* within) const
{
    const GeometryCollection* collection = geometries();
    if (!collection || collection->count() == 0)
        return false;
    const bool identity = m_transform.isIdentity();
    const PlacedMesh mesh{*collection, identity ? nullptr : &m_transform, identity ? nullptr : &m_normalTransform};
    // Each pair is skipLevel, limitVertices. Sloping and upright facets are tried first, with the
    // box applied to the facets and then to the vertices; only after both fail do level facets
    // join in, in the same order.
    constexpr bool kPasses[4][2] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& pass : kPasses) {
        switch (searchSupport(mesh, target, within, pass[0], pass[1], support, direction)) {
        case SearchAnswer::Found: return true;
        case SearchAnswer::Failed: return false;
        // This break leaves only the switch, so the loop goes on to the next pass.
        case SearchAnswer::NotFound: break;
        }
    }
    return false;
}

} // namespace kelvora
