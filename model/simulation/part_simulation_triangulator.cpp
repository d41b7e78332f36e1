/*
 * Turns the simulated height field or voxel grid into triangle meshes ready for display.
 * triangulate fills a window describing the grid and starts the walk, whose triangles come back
 * through the add methods into geometry builders. The height field uses three builders, one per
 * comparison class, while the voxel grid uses one. Geometry is created from a builder only when
 * first asked for, and is kept until reset. A finished mesh is reused, so reset must be called
 * before a changed grid can be triangulated again.
 */
#include "model/simulation/part_simulation_triangulator.h"

#include "foundation/core/progress.h"
#include "geometry/cad_io_controller.h"
#include "geometry/geometry.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/simulation/part_simulation_3d_grid.h"
#include "model/simulation/part_simulation_grid.h"

#include <algorithm>

namespace kelvora {

namespace {

// Triangles this close above the floor are the uncut bottom, which nobody looks at.
constexpr double kFloorDrop = 0.01;

// Tests the highest corner, so a triangle is dropped only if it lies flat at the floor. With the
// floor at 0, corner heights 0, 0 and 0.01 are dropped, while 0, 0 and 0.5 are kept.
bool atFloor(const Facet& f, double floor)
{
    return std::max({f.vertex0.z, f.vertex1.z, f.vertex2.z}) <= floor + kFloorDrop;
}

} // namespace

// Gives null for an empty builder, so callers must expect no geometry. The project's controller
// does the loading if there is one; otherwise the builder creates the geometry itself.
std::unique_ptr<Geometry> createSimulationGeometry(Part* part, GeometryBuilder& builder)
{
    if (builder.getFacetCount() == 0)
        return nullptr;
    ICadIOController* controller = part->project() != nullptr ? part->project()->cadIOController() : nullptr;
    return controller != nullptr ? controller->loadGeoToGraphicsCard(&builder) : builder.createGeometry();
}

PartSimulationTriangulator::PartSimulationTriangulator(Part* part) : m_part(part) {}

PartSimulationTriangulator::~PartSimulationTriangulator() = default;

bool PartSimulationTriangulator::triangulate(IProgress* progress, int from, int to)
{
    if (m_triangulated)
        return true;
    const PartSimulationGrid& grid = m_part->simulationGrid();
    // Starting from a fresh window drops the class pointers of an earlier run, which are set again
    // only if they are still wanted.
    m_window = GridWindow();
    m_window.grid = &grid;
    m_window.stepX = grid.stepX();
    m_window.stepY = grid.stepY();
    const Point3D offset = m_part->simulationDisplayOffset();
    m_window.offsetX = offset.x;
    m_window.offsetY = offset.y;
    m_window.offsetZ = offset.z;
    m_window.floorZ = m_part->materialBlock().bottomZ();
    m_window.topZ = m_part->materialBlock().topZ();
    // Nothing to walk is not a failure. The finished flag stays false, so a later call tries again
    // once the grid has content.
    if (!m_window.isValid())
        return true;
    m_colouring =
        m_part->hasSimulatedOperations() && (m_part->simulationCheckForRemoved() || m_part->simulationCheckForRest());
    // Classes from an outdated comparison would colour the wrong cells, so the window then goes
    // without them.
    if (m_colouring && !grid.isComparisonOutdated()) {
        m_window.firstClasses = &grid.firstTriangleClass();
        m_window.secondClasses = &grid.secondTriangleClass();
    }
    m_current = &m_builders[0];
    if (progress != nullptr)
        progress->setCaption(11);
    // The walk refreshes the grid's own diagonal bits.
    auto& diagonals = const_cast<PartSimulationGrid&>(grid).diagonals();
    if (!GridTriangulator::triangulate(m_window, &diagonals, false, progress, from, to)) {
        // The partial mesh must be emptied here, because reset does nothing while the finished
        // flag is false, and the next run would add its triangles to the leftovers.
        for (auto& b : m_builders)
            b.clear();
        return false;
    }
    m_triangulated = true;
    // Back from around the scene centre to machine coordinates.
    Matrix4x4 toMachine;
    toMachine.translate(m_part->sceneCentre());
    // Runs once per mesh, after the whole walk; the finished flag keeps a second call from
    // shifting the triangles again.
    for (auto& b : m_builders)
        b.transform(toMachine);
    return true;
}

void PartSimulationTriangulator::addSurfaceTriangle(const Facet& facet, int triangleIndex, int row, int column,
                                                    bool firstPiece, int*)
{
    if (atFloor(facet, floorLevel()))
        return;
    // A triangle may arrive in several pieces. The first one picks the builder by class, and the
    // later ones follow it through m_current.
    if (firstPiece) {
        int comparisonClass = 0;
        const PartSimulationGrid& grid = m_part->simulationGrid();
        if (m_colouring && !grid.isComparisonOutdated()) {
            // Indices 0 and 2 take the first class array and the others the second, matching the
            // two triangles per cell that compare classes.
            const ByteArray2D& classes =
                triangleIndex == 0 || triangleIndex == 2 ? grid.firstTriangleClass() : grid.secondTriangleClass();
            // Cells outside the class arrays keep class 0, and the cap at 2 keeps the value within
            // the three builders.
            if (row < classes.getNumRows() && column < classes.getNumColumns())
                comparisonClass = std::min<int>(2, classes.get(row, column));
        }
        m_current = &m_builders[comparisonClass];
    }
    m_current->addFacet(facet);
}

// Walls belong to no cell triangle and have no class, so they go to the builder of class 0.
void PartSimulationTriangulator::addWallTriangle(const Facet& facet)
{
    if (!atFloor(facet, floorLevel()))
        m_builders[0].addFacet(facet);
}

// The class must be 0, 1 or 2. The object keeps the geometry, so the returned pointer is good only
// until reset; it is null while that class has no facets.
Geometry* PartSimulationTriangulator::geometryOf(int comparisonClass)
{
    auto& geometry = m_geometries[comparisonClass];
    if (!geometry)
        geometry = createSimulationGeometry(m_part, m_builders[comparisonClass]);
    return geometry.get();
}

// True while some class has facets whose geometry has not yet been asked for through geometryOf.
bool PartSimulationTriangulator::hasPendingGeometry() const
{
    for (int c = 0; c < 3; ++c)
        if (m_builders[c].getFacetCount() > 0 && !m_geometries[c])
            return true;
    return false;
}

void PartSimulationTriangulator::reset()
{
    if (!m_triangulated)
        return;
    for (auto& b : m_builders)
        b.clear();
    for (auto& g : m_geometries)
        g.reset();
    m_triangulated = false;
}

PartSimulation3DTriangulator::PartSimulation3DTriangulator(Part* part) : m_part(part) {}

PartSimulation3DTriangulator::~PartSimulation3DTriangulator() = default;

bool PartSimulation3DTriangulator::triangulate(IProgress* progress, int from, int to)
{
    if (m_triangulated)
        return true;
    const PartSimulation3DGrid& grid = m_part->simulation3DGrid();
    m_window = VoxelWindow();
    m_window.grid = &grid;
    // The row heights are handed over only if there is exactly one entry per grid row; otherwise
    // the walk gets null instead of a list that does not fit.
    m_window.rowLowZ = grid.rowLowZ().size() == std::size_t(grid.getNumRows()) ? &grid.rowLowZ() : nullptr;
    m_window.rowInnerZ = grid.rowInnerZ().size() == std::size_t(grid.getNumRows()) ? &grid.rowInnerZ() : nullptr;
    m_window.pointB = grid.displayOffset();
    m_window.dx = grid.dx();
    m_window.dy = grid.dy();
    m_window.dz = grid.dz();
    m_window.skipInner = !m_part->hasSimulatedOperations();
    if (!m_window.isValid())
        return true; // nothing simulated yet: no mesh
    if (progress != nullptr)
        progress->setCaption(11);
    if (!Grid3DTriangulator::triangulate(m_window, progress, from, to)) {
        // As with the height field, a cancelled run empties its builder itself, since reset would
        // skip it.
        m_builder.clear();
        return false;
    }
    m_triangulated = true;
    return true;
}

void PartSimulation3DTriangulator::addTriangle(const Point3D& a, const Point3D& b, const Point3D& c,
                                               const Point3D& normal)
{
    m_builder.addFacet(a, b, c, normal);
}

bool PartSimulation3DTriangulator::hasPendingGeometry() const
{
    return m_builder.getFacetCount() > 0 && !m_geometry;
}

// Created on first use and then kept. An empty builder gives null, which is not remembered, so a
// later call tries again.
Geometry* PartSimulation3DTriangulator::geometry()
{
    if (!m_geometry)
        m_geometry = createSimulationGeometry(m_part, m_builder);
    return m_geometry.get();
}

void PartSimulation3DTriangulator::reset()
{
    if (!m_triangulated)
        return;
    m_builder.clear();
    m_geometry.reset();
    m_triangulated = false;
}

} // namespace kelvora
