/*
 * Draws an operation's grid as filled, lit cells through the GL matrix stack's current transform.
 * drawRendered takes the grid's placement from currentFrame, lets buildZGridCells fill the kept
 * quad buffers, then sends them in immediate mode with one normal per quad. The buffers are
 * rebuilt on every draw, so they hold no state that a later draw relies on.
 */
#include "drawing/grid/drawing_zgrid_rendered.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "grid/operation_zgrid.h"
#include "model/operation/operation.h"

#include <cmath>

namespace kelvora {

Drawing_ZGridRendered::Drawing_ZGridRendered(const Drawing_ViewScene& scene, const OperationBase* operation)
    : Drawing_ZGrid(scene, operation)
{
}

Drawing_ZGridRendered::~Drawing_ZGridRendered() = default;

void Drawing_ZGridRendered::drawRendered(int colourIndex)
{
    ZGridFrame frame;
    if (!isVisible() || !currentFrame(frame))
        return;
    // A full turn: the first and last angle rows meet (3D and bitmap operations).
    bool fullTurn = false;
    // A vector operation gives null here and a flat grid is not rotary, so both keep fullTurn
    // false. A range of -180 to 180 gives 360 and closes the ring.
    if (const Operation* operation = m_operation->asOperation(); operation && frame.rotary) {
        double minA = 0.0, maxA = 0.0;
        operation->getAreaAngleRange(minA, maxA);
        fullTurn = std::abs((maxA - minA) - 360.0) < 1e-9;
    }
    // Dereferenced without a test: currentFrame has already returned false when there is no grid.
    const OperationZGrid* grid = m_operation->operationZGrid();
    const DoubleArray2D& values = *grid;
    const DrawWindow window = reduceWindow(values.getNumRows() - 1, values.getNumColumns() - 1,
                                           m_scene.isQuickDrawing(), 2LL * m_scene.drawingBudget());
    buildZGridCells(values, frame, window, fullTurn, m_quads);
    if (m_quads.quadCount() == 0)
        return;

    float diffuse[4];
    gl::toGlColor(toQColor(drawingPreferences().zGridRenderedColor(colourIndex % 4)), diffuse, 1.0f);
    // The pushed groups cover the lighting switches, the material, the current normal and the
    // polygon mode, so glPopAttrib undoes all that is set below.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glBegin(GL_QUADS);
    for (std::size_t q = 0; q < m_quads.quadCount(); ++q) {
        glNormal3fv(&m_quads.normals[q * 3]);
        for (int k = 0; k < 4; ++k)
            glVertex3fv(&m_quads.vertices[q * 12 + std::size_t(k) * 3]);
    }
    glEnd();
    glPopAttrib();
}

} // namespace kelvora
