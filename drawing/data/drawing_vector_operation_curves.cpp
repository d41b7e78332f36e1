/*
 * Draws the curves selected by a vector operation as coloured outlines over the scene. Each call
 * to draw starts afresh: it leaves early when there is nothing to show, collects the curves,
 * derives the colour from the preferences through dimmedSelectionColour, and builds one set of
 * options shared by all curves. Drawing_VectorData then draws them one by one until the budget
 * runs out.
 */
#include "drawing/data/drawing_vector_operation_curves.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/polyline.h"
#include "vector/vector_settings.h"

#include <limits>
#include <vector>

namespace kelvora {

QColor dimmedSelectionColour(const QColor& selection, const QColor& background, bool dim)
{
    // rgb() reports full opacity whatever the colour's alpha is, so two colours that differ only
    // in alpha count as equal here.
    if (!dim || selection.rgb() != gl::inverseColor(background).rgb())
        return selection;
    // On a white background the inverse is black, so a dimmed black selection becomes 127 in each
    // component: half of 255, rounded down.
    return gl::mixColor(selection, background, gl::isMidGrey(background) ? 25.0 : 50.0);
}

// The scene is kept by reference and the operation by plain pointer, so both must stay alive for
// as long as draw can be called. A null operation is allowed and draws nothing.
Drawing_VectorOperationCurves::Drawing_VectorOperationCurves(const Drawing_ViewScene& scene,
                                                             const VectorOperation* operation)
    : m_operation(operation), m_scene(scene)
{
    Drawing::setVisible(false);
    Drawing::clearModified();
}

Drawing_VectorOperationCurves::~Drawing_VectorOperationCurves() = default;

void Drawing_VectorOperationCurves::draw()
{
    if (!isVisible() || !m_operation || !m_scene.vectorData().isVisible() || !m_operation->hasSelectedCurves())
        return;
    const Part& part = m_scene.part();
    const KvProject* project = part.project();
    std::vector<Polyline*> curves;
    m_operation->allSelectedCurves(curves, false);
    // Only quick drawing is held to the scene's budget; a full drawing gets a limit so high that
    // it hardly matters.
    long long budget = m_scene.isQuickDrawing() ? m_scene.drawingBudget() : std::numeric_limits<int>::max();
    const Preferences& prefs = drawingPreferences();
    const QColor colour =
        dimmedSelectionColour(toQColor(prefs.selectionColor()), toQColor(prefs.backgroundColor()), m_dim);
    const bool points = m_scene.vectorData().showPoints() || m_scene.lineWidth() > 1.0;
    const bool rotary = part.useRotationAxis();
    const bool prewrapped = rotary && project && project->usesPrewrappedVectorDataForRotational();
    const bool useZ = project && project->useVectorDataZValues();
    const Point3D c = part.sceneCentre();

    CurveDrawOptions options;
    // wrap and prewrapped are never both set: on a rotary part, data that is already wrapped must
    // not be wrapped round the axis a second time.
    options.vertices = {.wrap = rotary && !prewrapped,
                        .useZValues = useZ,
                        .prewrapped = prewrapped,
                        .radius = part.materialBlock().topZ(),
                        .offset = Point3D{-c.x, -c.y, -c.z},
                        .transform = &part.vectorSettings().matrix()};
    options.drawPoints = points;

    // Covers the fog switch, the current colour and the polygon mode changed below, so the next
    // drawing finds them as they were.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    if (m_scene.useFog())
        glEnable(GL_FOG);
    gl::setGlColor(colour, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const Polyline* curve : curves) {
        budget -= 1;
        if (budget <= 0)
            break;
        Drawing_VectorData::drawCurve(&m_scene, *curve, options);
    }
    glPopAttrib();
}

} // namespace kelvora
