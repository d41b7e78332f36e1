#pragma once
// The part's material-removal simulation in a view: the simulated surface in the simulation
// colour and, with the comparison on, rest material in green and cells cut too deep in red.
// Drawn from the part's prepared meshes when the simulation is buffered, else triangulated
// afresh at every draw.

#include "drawing/core/drawing.h"
#include "drawing/simulation/simulation_drawing_triangulators.h"

namespace kelvora {

class Drawing_ViewScene;
class Part;

class Drawing_PartSimulation final : public Drawing {
public:
    static const QColor kRestColour;
    static const QColor kRemovedColour;

    Drawing_PartSimulation(const Drawing_ViewScene& scene, Part& part);
    ~Drawing_PartSimulation() override;

    void draw() override;

private:
    // False when an exception ended the drawing.
    bool drawBuffered();
    bool drawDirect();

    const Drawing_ViewScene& m_scene;
    Part& m_part;
    PartSimulationDrawingTriangulator m_flat;
    PartSimulationDrawing3DTriangulator m_rotary;
};

// Set before a simulation mesh goes to the graphics card and cleared after the frame: still set
// at the next start, it tells that the last run died inside the graphics driver.
void markSimulationBuffering();
void endSimulationBufferingFrame();

} // namespace kelvora
