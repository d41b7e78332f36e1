#pragma once
// The part's simulation as display meshes: the height field's surface sorted by comparison
// class into plain, rest-material and removed-too-much meshes, or the voxel volume's
// marching-cubes surface for a rotary part.

#include "geometry/geometry_builder.h"
#include "grid/simulation/grid3d_triangulator.h"
#include "grid/simulation/grid_triangulator.h"

#include <memory>

namespace kelvora {

class Geometry;
class IProgress;
class Part;

class PartSimulationTriangulator : public GridTriangulator {
public:
    explicit PartSimulationTriangulator(Part* part);
    ~PartSimulationTriangulator() override;

    bool triangulate(IProgress* progress, int from, int to);
    void reset();
    bool isTriangulated() const { return m_triangulated; }
    bool hasPendingGeometry() const;
    Geometry* geometry() { return geometryOf(0); }
    Geometry* restGeometry() { return geometryOf(1); }
    Geometry* removedGeometry() { return geometryOf(2); }
    const GeometryBuilder& builder(int comparisonClass) const { return m_builders[comparisonClass]; }

protected:
    void addSurfaceTriangle(const Facet& facet, int triangleIndex, int row, int column, bool firstPiece,
                            int* vertexMask) override;
    void addWallTriangle(const Facet& facet) override;

private:
    Geometry* geometryOf(int comparisonClass);

    GridWindow m_window;
    Part* m_part;
    bool m_colouring = false;
    bool m_triangulated = false;
    GeometryBuilder m_builders[3]; // plain, rest (class 1), removed (class 2)
    GeometryBuilder* m_current = &m_builders[0];
    std::unique_ptr<Geometry> m_geometries[3];
};

class PartSimulation3DTriangulator : public Grid3DTriangulator {
public:
    explicit PartSimulation3DTriangulator(Part* part);
    ~PartSimulation3DTriangulator() override;

    bool triangulate(IProgress* progress, int from, int to);
    void reset();
    bool isTriangulated() const { return m_triangulated; }
    bool hasPendingGeometry() const;
    Geometry* geometry();
    const GeometryBuilder& builder() const { return m_builder; }

protected:
    void addTriangle(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& normal) override;

private:
    VoxelWindow m_window;
    Part* m_part;
    GeometryBuilder m_builder;
    std::unique_ptr<Geometry> m_geometry;
    bool m_triangulated = false;
};

// The builder's mesh, through the project's graphics controller when there is one.
std::unique_ptr<Geometry> createSimulationGeometry(Part* part, GeometryBuilder& builder);

} // namespace kelvora
