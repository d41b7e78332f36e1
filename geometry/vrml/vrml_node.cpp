/*
 * Keeps the scene tree's ownership and lookups, turns boxes and face sets into triangles, and
 * walks the tree to pass those triangles to the builder. The root's two lists own the nodes and
 * geometries, while the tree holds raw pointers into them. buildFacets and computeNodeMatrices
 * fill in facets and matrices through those lists, and handFacetsTo just reads the results, so
 * both must run before it. HandOver then descends from the root, combining matrices on the way and
 * charging copies made through USE links to one shared budget.
 */
#include "geometry/vrml/vrml_node.h"

#include "geometry/geometry_builder.h"
#include "geometry/tessellator.h"

#include <cmath>

namespace kelvora::vrml {

VRMLGeometry::~VRMLGeometry() = default;

VRMLNode& VRMLNode::root()
{
    VRMLNode* node = this;
    while (node->parent)
        node = node->parent;
    return *node;
}

VRMLNode* VRMLNode::addChild()
{
    auto child = std::make_unique<VRMLNode>();
    child->parent = this;
    VRMLNode* raw = child.get();
    // Storing the child at the root keeps the raw pointers in links valid: when the list grows,
    // the unique_ptr moves but the node stays where it is.
    root().allNodes.push_back(std::move(child));
    children.push_back({raw, true});
    return raw;
}

VRMLGeometry* VRMLNode::addGeometry(std::unique_ptr<VRMLGeometry> geometry)
{
    VRMLGeometry* raw = geometry.get();
    root().allGeometries.push_back(std::move(geometry));
    geometries.push_back({raw, true});
    return raw;
}

VRMLGeometry* VRMLNode::findGeometry(const std::string& wanted, int kind) const
{
    for (const VRMLNode* node = this; node; node = node->parent) {
        for (auto it = node->geometries.rbegin(); it != node->geometries.rend(); ++it) {
            VRMLGeometry* g = it->target;
            // With AnyKind an empty name is compared like any other, so it finds unnamed geometry;
            // with a kind it is a wildcard.
            const bool matches = kind == VRMLGeometry::AnyKind
                                     ? g->name == wanted
                                     : g->kind == kind && (wanted.empty() || g->name == wanted);
            if (matches)
                return g;
        }
    }
    return nullptr;
}

Geometry_IndexedFaceSet* VRMLNode::findFaceSet() const
{
    // Unlike findGeometry, the search stops at this node, so a face set of a parent is not
    // returned.
    for (auto it = geometries.rbegin(); it != geometries.rend(); ++it)
        if (it->target->kind == VRMLGeometry::FaceSet)
            return static_cast<Geometry_IndexedFaceSet*>(it->target);
    return nullptr;
}

const Geometry_Coordinates* VRMLNode::nearestCoordinates() const
{
    // The empty name makes this the newest coordinates here or, failing that, in the closest
    // ancestor that has some; null when there are none.
    return static_cast<const Geometry_Coordinates*>(findGeometry({}, VRMLGeometry::Coordinates));
}

namespace {

void boxFacets(Geometry_Box& box, double factor)
{
    // The box is centred on its origin, so half sizes are enough: sizeX 2 with factor 1000 gives
    // corners at x -1000 and 1000.
    const double hx = factor * box.sizeX / 2.0;
    const double hy = factor * box.sizeY / 2.0;
    const double hz = factor * box.sizeZ / 2.0;
    // Corners 0 to 3 go round the low z side and 4 to 7 repeat that order at high z. The index
    // rows below depend on this numbering.
    const Point3D c[8] = {{-hx, -hy, -hz}, {hx, -hy, -hz}, {hx, hy, -hz}, {-hx, hy, -hz},
                          {-hx, -hy, hz},  {hx, -hy, hz},  {hx, hy, hz},  {-hx, hy, hz}};
    struct Row {
        int a, b, c;
        Point3D normal;
    };
    // Counter-clockwise seen from outside.
    static const Row rows[12] = {
        {0, 3, 2, {0, 0, -1}}, {0, 2, 1, {0, 0, -1}}, {4, 6, 7, {0, 0, 1}}, {4, 5, 6, {0, 0, 1}},
        {0, 1, 5, {0, -1, 0}}, {0, 5, 4, {0, -1, 0}}, {3, 6, 2, {0, 1, 0}}, {3, 7, 6, {0, 1, 0}},
        {0, 4, 7, {-1, 0, 0}}, {0, 7, 3, {-1, 0, 0}}, {1, 6, 5, {1, 0, 0}}, {1, 2, 6, {1, 0, 0}},
    };
    // Clearing first lets a repeated build replace the facets instead of doubling them.
    box.facets.clear();
    for (const Row& r : rows) {
        Facet f;
        f.vertex0 = c[r.a];
        f.vertex1 = c[r.b];
        f.vertex2 = c[r.c];
        f.normal = r.normal;
        box.facets.push_back(f);
    }
}

// Without a normal: the builder derives it.
Facet facetOf(const Point3D& a, const Point3D& b, const Point3D& c)
{
    Facet f;
    f.vertex0 = a;
    f.vertex1 = b;
    f.vertex2 = c;
    return f;
}

// False when a point number lies outside the coordinates.
bool faceSetFacets(Geometry_IndexedFaceSet& set, double factor)
{
    set.facets.clear();
    const std::vector<double>& list = set.indices;
    // Integer division drops an incomplete last point: 7 values count as 2 points.
    const std::size_t pointCount = set.coordinates ? set.coordinates->values.size() / 3 : 0;
    std::size_t i = 0;
    std::vector<Point3D> points;
    while (i < list.size()) {
        std::size_t end = i;
        // Numbers are cut to whole ones before the comparison, so -1.5 ends a polygon as well as
        // -1.
        while (end < list.size() && std::trunc(list[end]) != -1.0)
            ++end;
        const std::size_t first = i;
        // Steps over the -1. The last polygon may lack it: end is then the list size and i goes
        // past it, which ends the loop.
        i = end + 1;
        // Runs of fewer than two numbers are skipped before their range is checked. A set without
        // coordinates yields no facets and still counts as success.
        if (end - first < 2 || !set.coordinates)
            continue;
        points.clear();
        for (std::size_t k = first; k < end; ++k) {
            const double number = std::trunc(list[k]);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // rejected too. The check must come before the conversion to size_t.
            if (!(number >= 0.0 && number < double(pointCount)))
                return false;
            const std::size_t at = std::size_t(number) * 3;
            const std::vector<double>& v = set.coordinates->values;
            points.emplace_back(factor * v[at], factor * v[at + 1], factor * v[at + 2]);
        }
        if (points.size() == 3) {
            // Starting at the second point keeps the winding: 1, 2, 0 runs round the triangle the
            // same way as 0, 1, 2.
            set.facets.push_back(facetOf(points[1], points[2], points[0]));
        } else if (points.size() > 3) {
            std::vector<Point3D> ring = points;
            // Some polygons repeat their first point at the end; the tessellator gets the ring
            // without that copy.
            if (ring.back().equals(ring.front(), 1e-4))
                ring.pop_back();
            // A polygon the tessellator cannot cut becomes a fan.
            std::vector<Facet> cut;
            if (tessellatePolygon(ring, cut)) {
                set.facets.insert(set.facets.end(), cut.begin(), cut.end());
            } else {
                // Each fan triangle shares point 0: four points give (1, 2, 0) and (2, 3, 0).
                // Whatever the tessellator left in cut is dropped.
                for (std::size_t k = 2; k < points.size(); ++k)
                    set.facets.push_back(facetOf(points[k - 1], points[k], points[0]));
            }
        }
    }
    return true;
}

// A rotation by angle (radians) about axis, right-handed, in row-vector form.
Matrix4x4 axisRotation(const Point3D& axisTimesAngle, bool inverse)
{
    Matrix4x4 m;
    // The vector carries both values: its length is the angle and its direction the axis. A zero
    // length has no direction, so the function returns before the division.
    const double angle = axisTimesAngle.length();
    if (angle == 0.0 || !std::isfinite(angle))
        return m;
    const Point3D k = axisTimesAngle / angle;
    const double a = inverse ? -angle : angle;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double t = 1.0 - c;
    // Column-vector Rodrigues matrix R; the row-vector form is its transpose.
    const double r[3][3] = {{c + t * k.x * k.x, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
                            {t * k.y * k.x + s * k.z, c + t * k.y * k.y, t * k.y * k.z - s * k.x},
                            {t * k.z * k.x - s * k.y, t * k.z * k.y + s * k.x, c + t * k.z * k.z}};
    // Example: a quarter turn about z has c = 0 and s = 1, so r[1][0] = 1 lands in m[0][1] and the
    // row vector (1, 0, 0) becomes (0, 1, 0).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m.m[row][col] = r[col][row];
    return m;
}

} // namespace

bool buildFacets(VRMLNode& root, double factor, std::int64_t* errorPosition)
{
    // Going through the owning list builds shared geometry once, in its own local coordinates,
    // however many USE links point to it.
    for (const auto& g : root.allGeometries) {
        if (g->kind == VRMLGeometry::Box) {
            boxFacets(static_cast<Geometry_Box&>(*g), factor);
        } else if (g->kind == VRMLGeometry::FaceSet) {
            auto& set = static_cast<Geometry_IndexedFaceSet&>(*g);
            if (!faceSetFacets(set, factor)) {
                if (errorPosition)
                    *errorPosition = set.indexPosition;
                return false;
            }
        }
    }
    return true;
}

void computeNodeMatrices(VRMLNode& root)
{
    auto compute = [](VRMLNode& node) {
        // A matrix given in the file must not be overwritten by one made from the fields.
        if (!node.transformed || node.matrixGiven)
            return;
        // Minus the centre, the scale in its orientation, the rotation, back by the centre,
        // then the translation: a point is moved by the first step first.
        Matrix4x4 m;
        // Example: with centre (10, 0, 0), scale 2 and nothing else set, x = 12 goes to 2, then 4,
        // then back to 14, so the centre itself stays put.
        m.translate(-node.centre);
        m.multiply(axisRotation(node.scaleOrientation, true));
        m.scale(node.scale.x, node.scale.y, node.scale.z);
        m.multiply(axisRotation(node.scaleOrientation, false));
        m.multiply(axisRotation(node.rotation, false));
        m.translate(node.centre);
        m.translate(node.translation);
        node.matrix = m;
    };
    // Every node once, however often it is used.
    compute(root);
    for (const auto& node : root.allNodes)
        compute(*node);
}

namespace {

// One depth-first walk over the tree. Budget and cut records belong to the object, so they add up
// over the whole walk, while matrix, depth and USE state are passed down as arguments.
class HandOver {
public:
    HandOver(GeometryBuilder& builder, std::int64_t budget) : m_builder(builder), m_budget(budget) {}

    // used: the node is reached through a USE link (useName: the DEF name of the outermost
    // one). Every node and facet a USE copies costs one from the budget.
    void node(const VRMLNode& node, const Matrix4x4& parentMatrix, bool parentMoved, int depth, bool used,
              const std::string& useName)
    {
        if (used && !spend()) {
            cut(m_cuts.firstTooMany, useName);
            return;
        }
        Matrix4x4 matrix = parentMatrix;
        bool moved = parentMoved;
        if (node.transformed) {
            // With row vectors the node's own matrix comes first and the parent's is multiplied
            // after it.
            matrix = node.matrix;
            if (parentMoved)
                matrix.multiply(parentMatrix);
            moved = true;
        }
        for (auto it = node.geometries.rbegin(); it != node.geometries.rend(); ++it) {
            const bool usedHere = used || !it->owned;
            // Inside a used subtree an exhausted budget ends this node. In an owned node just the
            // used geometry is cut short, and the loop goes on because owned facets cost nothing.
            if (!facets(*it->target, matrix, moved, usedHere, used ? useName : it->target->name) && used)
                return;
        }
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
            const std::string& name = used ? useName : it->target->name;
            // Depth counts owned levels too, but only USE links are refused at the limit; owned
            // children are still visited.
            if (!it->owned && depth >= kMaxUseDepth) {
                cut(m_cuts.firstTooDeep, name);
                continue;
            }
            this->node(*it->target, matrix, moved, depth + 1, used || !it->owned, name);
        }
    }

    UseCuts cuts() const { return m_cuts; }

private:
    // False when the budget ended inside the geometry's facets.
    bool facets(const VRMLGeometry& geometry, const Matrix4x4& matrix, bool moved, bool used, const std::string& name)
    {
        // Taken by value, since the same facets may be placed again elsewhere with another matrix.
        for (Facet facet : geometry.facets) {
            if (used && !spend()) {
                cut(m_cuts.firstTooMany, name);
                return false;
            }
            if (moved)
                facet.transform(matrix, !facet.normal.isZero());
            m_builder.addFacet(facet);
        }
        return true;
    }

    bool spend()
    {
        // With a budget of 2, two calls succeed and the third fails without changing m_spent.
        if (m_spent >= m_budget)
            return false;
        ++m_spent;
        return true;
    }

    void cut(std::string& first, const std::string& name)
    {
        // The "?" keeps the field non-empty for an unnamed USE, so a later cut cannot take its
        // place as the first.
        if (first.empty())
            first = name.empty() ? std::string("?") : name;
        ++m_cuts.count;
    }

    GeometryBuilder& m_builder;
    std::int64_t m_budget;
    std::int64_t m_spent = 0; // facets and node copies the USE links made
    UseCuts m_cuts;
};

} // namespace

UseCuts handFacetsTo(const VRMLNode& root, GeometryBuilder& builder, std::int64_t usedFacetBudget)
{
    HandOver handOver(builder, usedFacetBudget);
    handOver.node(root, Matrix4x4(), false, 0, false, std::string());
    return handOver.cuts();
}

} // namespace kelvora::vrml
