/*
 * Draws a part's simulation either from meshes the part keeps or from triangles sent afresh inside
 * one glBegin block. draw() prepares matrix, lighting and material, lets simulationDrawMode()
 * choose the route, and unwinds the OpenGL stacks even when a route throws. The buffered route
 * sets a stored mark before a pending mesh is drawn, so endSimulationBufferingFrame() has to
 * follow the frame.
 */
#include "drawing/simulation/drawing_part_simulation.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "geometry/geometry.h"
#include "model/settings/context_access.h"
#include "model/part/part.h"

#include <algorithm>
#include <cstdint>

namespace kelvora {

namespace {

const char* const kSimulationBufferingKey = "ProcessingSimulationBuffering";
// Mirrors the stored mark in memory, so that repeated calls within a frame touch the settings
// once.
bool s_bufferingMarked = false;

} // namespace

void markSimulationBuffering()
{
    if (s_bufferingMarked)
        return;
    UserSpecialSettings special;
    special.setValue(kSimulationBufferingKey, true);
    // Written out at once, because a crash in the driver would lose a value still waiting in
    // memory.
    special.sync();
    s_bufferingMarked = true;
}

void endSimulationBufferingFrame()
{
    if (!s_bufferingMarked)
        return;
    UserSpecialSettings special;
    special.setValue(kSimulationBufferingKey, false);
    s_bufferingMarked = false;
}

const QColor Drawing_PartSimulation::kRestColour(26, 178, 26);
const QColor Drawing_PartSimulation::kRemovedColour(255, 0, 0);

// Both triangulators are built on the same part and scene, which are held by reference and must
// outlive this drawing.
Drawing_PartSimulation::Drawing_PartSimulation(const Drawing_ViewScene& scene, Part& part)
    : m_scene(scene), m_part(part), m_flat(part, scene), m_rotary(part, scene)
{
    Drawing::setVisible(false);
    Drawing::clearModified();
}

Drawing_PartSimulation::~Drawing_PartSimulation() = default;

void Drawing_PartSimulation::draw()
{
    if (!isVisible())
        return;
    const Point3D c = m_part.sceneCentre();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(-c.x, -c.y, -c.z);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_FLAT);
    // Chosen before the enable: enabling copies the current colour straight into the tracked
    // material parameters, which by default include the ambient one.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    try {
        if (simulationDrawMode())
            drawBuffered();
        else
            drawDirect();
    } catch (...) {
        // A failed draw leaves the picture as far as it got; the state is restored below.
    }
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPopMatrix();
    glPopAttrib();
}

bool Drawing_PartSimulation::drawBuffered()
{
    // A stale mesh is rebuilt here unless the simulation or its comparison is itself out of date;
    // then, as after a failed triangulation, this draw shows nothing.
    if (!m_part.isTriangulationCurrent()) {
        if (m_part.isSimulationModified() || m_part.comparisonNeedsUpdate())
            return true;
        if (!m_part.triangulate(nullptr))
            return true;
    }
    if (m_part.hasPendingSimulationMesh())
        markSimulationBuffering();
    const QColor simulation = toQColor(drawingPreferences().partSimulationColor());
    const bool quick = m_scene.isQuickDrawing();
    // Held at 0 before the cast, since -1 would become 4294967295.
    const auto budget = std::uint32_t(std::max(0, m_scene.drawingBudget()));
    auto drawMesh = [&](Geometry* mesh, const QColor& colour) {
        if (!mesh)
            return;
        float rgba[4];
        gl::toGlColor(colour, rgba, 1.0f);
        glColor4fv(rgba);
        mesh->draw(quick, budget, nullptr);
    };
    drawMesh(m_part.simulationMesh(), simulation);
    // A rotary part shows its simulated surface alone. On a flat part a check that is off changes
    // the colour, not whether the mesh is drawn.
    if (!m_part.useRotationAxis()) {
        drawMesh(m_part.restMaterialMesh(), m_part.simulationCheckForRest() ? kRestColour : simulation);
        drawMesh(m_part.removedMaterialMesh(), m_part.simulationCheckForRemoved() ? kRemovedColour : simulation);
    }
    return true;
}

bool Drawing_PartSimulation::drawDirect()
{
    const SimulationColours colours(toQColor(drawingPreferences().partSimulationColor()), kRestColour, kRemovedColour);
    glBegin(GL_TRIANGLES);
    try {
        if (m_part.useRotationAxis())
            m_rotary.run(colours);
        else
            m_flat.run(colours);
    } catch (...) {
        // The state calls that draw() makes while unwinding are invalid inside an open glBegin, so
        // the block is closed before the exception travels on.
        glEnd();
        throw;
    }
    glEnd();
    return true;
}

} // namespace kelvora
