#pragma once
// The part's simulation triangulated straight into the current OpenGL context at every draw
// (when the simulation is not buffered): the height field of a flat part with each cell in its
// comparison colour, and the voxel volume of a rotary part. Both keep to the quick-drawing
// window of the scene.

#include "grid/simulation/grid3d_triangulator.h"
#include "grid/simulation/grid_triangulator.h"

#include <QColor>

namespace kelvora {

class Drawing_ViewScene;
class Part;

// Colour indexes of the flat simulation: 0 the simulation colour, 1 rest material, 2 removed.
struct SimulationColours {
    float rgba[3][4];
    SimulationColours(const QColor& simulation, const QColor& rest, const QColor& removed);
};

class PartSimulationDrawingTriangulator final : public GridTriangulator {
public:
    PartSimulationDrawingTriangulator(Part& part, const Drawing_ViewScene& scene);
    // Sends GL_TRIANGLES (normal, colour and vertices) between the caller's glBegin and glEnd.
    // False when the part has no simulation to draw.
    bool run(const SimulationColours& colours);
    int triangleCount() const { return m_triangles; }

protected:
    void addSurfaceTriangle(const Facet& facet, int triangleIndex, int row, int column, bool firstPiece,
                            int* vertexMask) override;
    void addWallTriangle(const Facet& facet) override;

private:
    void sendColour(int index);

    Part& m_part;
    const Drawing_ViewScene& m_scene;
    const SimulationColours* m_colours = nullptr;
    GridWindow m_window;
    bool m_comparison = false;
    bool m_colourSet = false; // the simulation colour stands for the class-free triangles
    int m_lastColour = -1;
    int m_cellColour = 0;
    int m_triangles = 0;
};

class PartSimulationDrawing3DTriangulator final : public Grid3DTriangulator {
public:
    PartSimulationDrawing3DTriangulator(Part& part, const Drawing_ViewScene& scene);
    bool run(const SimulationColours& colours);
    int triangleCount() const { return m_triangles; }

protected:
    void addTriangle(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& normal) override;

private:
    Part& m_part;
    const Drawing_ViewScene& m_scene;
    VoxelWindow m_window;
    int m_triangles = 0;
};

} // namespace kelvora
