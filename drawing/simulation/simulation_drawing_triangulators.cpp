/*
 * Feeds simulation grids to OpenGL in immediate mode. Each run() describes its grid in a window
 * structure, shortens that window for quick drawing and passes it to the base class, whose
 * callbacks send the resulting triangles. The flat variant carries colour state from one callback
 * to the next, so that a colour is sent when it changes and not with each triangle; run() resets
 * that state because the OpenGL colour may have changed between draws.
 */
#include "drawing/simulation/simulation_drawing_triangulators.h"

#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/toolpath/toolpath_geometry.h"
#include "geometry/facet.h"
#include "model/part/part.h"
#include "model/simulation/part_simulation_3d_grid.h"
#include "model/simulation/part_simulation_grid.h"

#include <algorithm>

namespace kelvora {

namespace {

// Triangles this close above the floor are the uncut bottom, which nobody looks at.
constexpr double kFloorDrop = 0.01;

// The highest corner decides, so a slope rising from the floor is kept. With the floor at 0,
// corners at 0, 0.005 and 0.008 are dropped, while corners at 0, 0 and 0.5 are drawn.
bool atFloor(const Facet& f, double floor)
{
    return std::max({f.vertex0.z, f.vertex1.z, f.vertex2.z}) <= floor + kFloorDrop;
}

void sendFacet(const Facet& f)
{
    // One normal stays current for all three vertices, which gives the facet a single shade.
    glNormal3d(f.normal.x, f.normal.y, f.normal.z);
    glVertex3d(f.vertex0.x, f.vertex0.y, f.vertex0.z);
    glVertex3d(f.vertex1.x, f.vertex1.y, f.vertex1.z);
    glVertex3d(f.vertex2.x, f.vertex2.y, f.vertex2.z);
}

} // namespace

SimulationColours::SimulationColours(const QColor& simulation, const QColor& rest, const QColor& removed)
{
    gl::toGlColor(simulation, rgba[0], 1.0f);
    gl::toGlColor(rest, rgba[1], 1.0f);
    gl::toGlColor(removed, rgba[2], 1.0f);
}

PartSimulationDrawingTriangulator::PartSimulationDrawingTriangulator(Part& part, const Drawing_ViewScene& scene)
    : m_part(part), m_scene(scene)
{
}

bool PartSimulationDrawingTriangulator::run(const SimulationColours& colours)
{
    const PartSimulationGrid& grid = m_part.simulationGrid();
    m_window = GridWindow();
    m_window.grid = &grid;
    if (!m_window.isValid() || grid.getNumRows() < 1 || grid.getNumColumns() < 1)
        return false;
    m_window.stepX = grid.stepX();
    m_window.stepY = grid.stepY();
    // Around the scene centre, as the buffered meshes are drawn.
    const Point3D offset = m_part.simulationDisplayOffset() - m_part.sceneCentre();
    m_window.offsetX = offset.x;
    m_window.offsetY = offset.y;
    m_window.offsetZ = offset.z;
    m_window.floorZ = m_part.materialBlock().bottomZ();
    m_window.topZ = m_part.materialBlock().topZ();
    // The last row and column indexes go in, not the counts. The long long factor keeps the
    // doubling of a large budget from overflowing an int.
    const DrawWindow w = reduceWindow(grid.getNumRows() - 1, grid.getNumColumns() - 1, m_scene.isQuickDrawing(),
                                      2LL * m_scene.drawingBudget());
    // What the reduced window leaves out comes off the far end: with 101 rows and w.m at 40,
    // rowsCutAtEnd is 60.
    m_window.rowsCutAtEnd = grid.getNumRows() - 1 - w.m;
    m_window.columnsCutAtEnd = grid.getNumColumns() - 1 - w.n;

    m_colours = &colours;
    // Classes count when operations were simulated, at least one check is on and the comparison
    // still matches the grid. Otherwise the whole surface keeps the simulation colour.
    m_comparison = m_part.hasSimulatedOperations()
                   && (m_part.simulationCheckForRemoved() || m_part.simulationCheckForRest())
                   && !grid.isComparisonOutdated();
    if (m_comparison) {
        m_window.firstClasses = &grid.firstTriangleClass();
        m_window.secondClasses = &grid.secondTriangleClass();
    }
    m_colourSet = false;
    // No colour index is -1, so the next sendColour() is certain to reach OpenGL.
    m_lastColour = -1;
    m_triangles = 0;
    // Without a comparison this is the one colour sent in the run, as addSurfaceTriangle() then
    // returns ahead of its colour code.
    sendColour(0);
    const bool done = GridTriangulator::triangulate(m_window, nullptr, false, nullptr, 0, 100);
    // The colours belong to the caller and may be gone once run() returns.
    m_colours = nullptr;
    return done;
}

void PartSimulationDrawingTriangulator::sendColour(int index)
{
    if (index == m_lastColour)
        return;
    glColor4fv(m_colours->rgba[index]);
    m_lastColour = index;
}

void PartSimulationDrawingTriangulator::addSurfaceTriangle(const Facet& facet, int triangleIndex, int row, int column,
                                                           bool firstPiece, int*)
{
    if (atFloor(facet, floorLevel()))
        return;
    ++m_triangles;
    if (!m_comparison) {
        sendFacet(facet);
        return;
    }
    // Pieces after the first reuse m_cellColour instead of looking the class up again.
    if (firstPiece) {
        const PartSimulationGrid& grid = m_part.simulationGrid();
        const ByteArray2D& classes =
            triangleIndex == 0 || triangleIndex == 2 ? grid.firstTriangleClass() : grid.secondTriangleClass();
        // A cell outside the class array counts as class 0. Larger classes are held to 2, the last
        // colour in rgba, so a stored 5 cannot index past it.
        m_cellColour = row < classes.getNumRows() && column < classes.getNumColumns()
                           ? std::min<int>(2, classes.get(row, column))
                           : 0;
    }
    // Tells the next wall whether the simulation colour is already current: after a cell of class
    // 2 it is false, and addWallTriangle() switches back to colour 0.
    m_colourSet = m_cellColour == 0;
    sendColour(m_cellColour);
    sendFacet(facet);
}

void PartSimulationDrawingTriangulator::addWallTriangle(const Facet& facet)
{
    if (atFloor(facet, floorLevel()))
        return;
    ++m_triangles;
    if (!m_colourSet) {
        sendColour(0);
        m_colourSet = true;
    }
    sendFacet(facet);
}

PartSimulationDrawing3DTriangulator::PartSimulationDrawing3DTriangulator(Part& part, const Drawing_ViewScene& scene)
    : m_part(part), m_scene(scene)
{
}

bool PartSimulationDrawing3DTriangulator::run(const SimulationColours& colours)
{
    const PartSimulation3DGrid& grid = m_part.simulation3DGrid();
    m_window = VoxelWindow();
    m_window.grid = &grid;
    if (!m_window.isValid() || grid.getNumSlices() < 1 || grid.getNumRows() < 1 || grid.getNumColumns() < 1)
        return false;
    // The row tables are handed over when they hold one entry for each row, and as null otherwise,
    // so a table of another length is never indexed by row.
    m_window.rowLowZ = grid.rowLowZ().size() == std::size_t(grid.getNumRows()) ? &grid.rowLowZ() : nullptr;
    m_window.rowInnerZ = grid.rowInnerZ().size() == std::size_t(grid.getNumRows()) ? &grid.rowInnerZ() : nullptr;
    m_window.pointB = grid.displayOffset();
    m_window.dx = grid.dx();
    m_window.dy = grid.dy();
    m_window.dz = grid.dz();
    m_window.skipInner = !m_part.hasSimulatedOperations();
    // The window is cut in slices and rows but not in columns, so the budget is first divided
    // among the columns: 60000 over 200 columns gives 300, and 600 goes to reduceWindow().
    const long long perColumn = m_scene.drawingBudget() / std::max(1, grid.getNumColumns());
    const DrawWindow w =
        reduceWindow(grid.getNumSlices() - 1, grid.getNumRows() - 1, m_scene.isQuickDrawing(), 2LL * perColumn);
    m_window.slicesCutAtEnd = grid.getNumSlices() - 1 - w.m;
    m_window.rowsCutAtEnd = grid.getNumRows() - 1 - w.n;
    m_triangles = 0;
    // The volume is drawn in one colour, so the rest and removed entries of rgba stay unread here.
    glColor4fv(colours.rgba[0]);
    return Grid3DTriangulator::triangulate(m_window, nullptr, 0, 100);
}

void PartSimulationDrawing3DTriangulator::addTriangle(const Point3D& a, const Point3D& b, const Point3D& c,
                                                      const Point3D& normal)
{
    // Unlike the height field, no triangle is dropped for lying at the floor, and the colour set
    // in run() holds throughout.
    ++m_triangles;
    glNormal3d(normal.x, normal.y, normal.z);
    glVertex3d(a.x, a.y, a.z);
    glVertex3d(b.x, b.y, b.z);
    glVertex3d(c.x, c.y, c.z);
}

} // namespace kelvora
