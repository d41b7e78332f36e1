#pragma once
// The VRML scene tree: one root per read, one node per grouping node, each with the transform
// fields of the file and links to geometry (coordinates, indexed face sets, boxes) and, for a
// USE, to nodes defined elsewhere. After parsing, facets are built in millimetres, node
// matrices are computed and the facets handed to the geometry builder.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point3d.h"
#include "geometry/facet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
class GeometryBuilder;
} // namespace kelvora

namespace kelvora::vrml {

class VRMLGeometry {
public:
    enum Kind { FaceSet = 1, Box = 2, Coordinates = 6 };
    static constexpr int AnyKind = -1;

    explicit VRMLGeometry(int kind) : kind(kind) {}
    virtual ~VRMLGeometry();

    int kind;
    std::vector<Facet> facets; // filled by buildFacets, in millimetres
    std::string name;          // the DEF name; empty when none
};

class Geometry_Coordinates final : public VRMLGeometry {
public:
    Geometry_Coordinates() : VRMLGeometry(Coordinates) {}
    std::vector<double> values; // three per point, file units (metres)
};

class Geometry_IndexedFaceSet final : public VRMLGeometry {
public:
    Geometry_IndexedFaceSet() : VRMLGeometry(FaceSet) {}
    const Geometry_Coordinates* coordinates = nullptr; // not owned
    std::vector<double> indices;                       // polygons of point numbers, each ended by -1
    std::int64_t indexPosition = 0;                    // input offset of its coordIndex field, for error reports
};

class Geometry_Box final : public VRMLGeometry {
public:
    Geometry_Box() : VRMLGeometry(Box) {}
    double sizeX = 2.0; // file units (metres)
    double sizeY = 2.0;
    double sizeZ = 2.0;
};

class VRMLNode {
public:
    template <typename T>
    struct Link {
        T* target = nullptr;
        bool owned = false; // where it was defined; false for a USE reference
    };

    // The root of a read: it owns every node and geometry made during the read.
    VRMLNode() = default;
    VRMLNode(const VRMLNode&) = delete;
    VRMLNode& operator=(const VRMLNode&) = delete;

    // A new child of this node, recorded in the root and linked as owned. The links without the
    // owned flag (USEs) only point to nodes defined before, so the links never form a loop.
    VRMLNode* addChild();
    // Records geometry in the root and links it to this node as owned.
    VRMLGeometry* addGeometry(std::unique_ptr<VRMLGeometry> geometry);
    // This node's geometry links from the newest, then the parent's, up to the root. With
    // AnyKind the name must equal; with a kind the kind must match and an empty name matches
    // any name.
    VRMLGeometry* findGeometry(const std::string& name, int kind) const;
    // The newest face set among this node's own links, or null.
    Geometry_IndexedFaceSet* findFaceSet() const;
    const Geometry_Coordinates* nearestCoordinates() const;
    void setName(std::string name) { this->name = std::move(name); }
    VRMLNode& root();

    VRMLNode* parent = nullptr;
    bool transformed = false;
    bool matrixGiven = false;
    Point3D centre;           // millimetres
    Point3D scaleOrientation; // axis times angle, radians
    Point3D scale{1.0, 1.0, 1.0};
    Point3D rotation;    // axis times angle, radians
    Point3D translation; // millimetres
    Matrix4x4 matrix;
    std::vector<Link<VRMLNode>> children;
    std::vector<Link<VRMLGeometry>> geometries;
    std::vector<std::unique_ptr<VRMLNode>> allNodes;          // root only
    std::vector<std::unique_ptr<VRMLGeometry>> allGeometries; // root only
    std::string name;
};

// Builds the facets of every face set and box, coordinates times factor. False when a face set
// names a point beyond its coordinates (*errorPosition: its coordIndex offset).
bool buildFacets(VRMLNode& root, double factor, std::int64_t* errorPosition);
// The matrix of every transformed node whose matrix was not given in the file.
void computeNodeMatrices(VRMLNode& root);

// USEd geometry and nodes may add at most this many facets to a read (as many as the 3D DXF
// reader's block copies), and USE links may nest this deep: a few bytes that use a use of a
// use double the facets at every step.
constexpr std::int64_t kMaxUsedFacets = 5'000'000;
constexpr int kMaxUseDepth = 1024;

// What the hand-over left out of the USEs, by the DEF name of the first one cut.
struct UseCuts {
    std::string firstTooMany; // first USE cut at the facet budget
    std::string firstTooDeep; // first USE dropped for its depth
    std::int64_t count = 0;   // USE copies cut or dropped
};

// Adds every facet to the builder, each moved by the matrices of its node and the node's
// ancestors (a grouping node's transform applies to everything below it). A USE link adds
// the facets of what it names again where it stands, under that node's matrices; what USE
// links add is held to usedFacetBudget.
UseCuts handFacetsTo(const VRMLNode& root, GeometryBuilder& builder, std::int64_t usedFacetBudget = kMaxUsedFacets);

} // namespace kelvora::vrml
