/*
 * Draws single curves with immediate-mode OpenGL, optionally with one thickened segment and point
 * marks, and draws a part's tab points over its toned curves. The curve, the fixed height and the
 * tab list are held as plain pointers and read at draw time, so they must stay valid as long as
 * the drawing can be drawn. The normal colour and the segment index belong to each curve drawing,
 * while the highlight colour is one value that they share.
 */
#include "drawing/data/drawing_polyline.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "model/vector/profiling_tabs.h"
#include "vector/polyline.h"

namespace kelvora {

namespace {

// Filled from the preference at the first call only; later changes arrive through
// setHighlightColour, which writes through the returned reference.
QColor& highlightColour()
{
    static QColor colour = toQColor(drawingPreferences().hoveringColor());
    return colour;
}

// Call it after glPushAttrib(GL_POINT_BIT). The pop restores smoothing and size, but blending is
// outside that group, so callers disable it themselves.
void roundPoints()
{
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

Drawing_Polyline::Drawing_Polyline(Drawing_ViewScene* scene, const Polyline* curve, const Point3D& offset,
                                   const double* fixedZ)
    : m_scene(scene), m_curve(curve), m_offset(offset), m_fixedZ(fixedZ)
{
}

Drawing_Polyline::~Drawing_Polyline() = default;

void Drawing_Polyline::setHighlightColour(const QColor& colour)
{
    highlightColour() = colour;
}

void Drawing_Polyline::setColour(const QColor& colour)
{
    m_colour = colour;
    m_highlight = false;
}

// The index is not checked here; draw ignores one that is outside the curve's segments.
void Drawing_Polyline::setHighlight(int segment)
{
    m_highlightSegment = segment;
    m_highlight = true;
}

// The fixed height replaces the point's own Z before the offset is taken off: fixed 5 and offset 2
// give 3.
Point3D Drawing_Polyline::vertex(int index) const
{
    const Point3D& p = *m_curve->getPoint(index);
    return {p.x - m_offset.x, p.y - m_offset.y, (m_fixedZ ? *m_fixedZ : p.z) - m_offset.z};
}

void Drawing_Polyline::draw()
{
    if (!isVisible() || !m_curve || m_curve->isEmpty())
        return;
    const int count = m_curve->count();
    const double lineWidth = m_scene ? m_scene->lineWidth() : 1.0;
    gl::setGlColor(m_colour, 1.0f);
    if (count > 1) {
        glBegin(m_curve->isClosed() ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (int i = 0; i < count; ++i) {
            const Point3D v = vertex(i);
            glVertex3d(v.x, v.y, v.z);
        }
        glEnd();
        // With 4 points the last segment is 3 when closed and 2 when open; the modulo below leads
        // segment 3 back to point 0.
        const int last = m_curve->isClosed() ? count - 1 : count - 2;
        if (m_highlight && m_highlightSegment >= 0 && m_highlightSegment <= last) {
            glLineWidth(GLfloat(3.0 * lineWidth));
            gl::setGlColor(highlightColour(), 1.0f);
            const Point3D a = vertex(m_highlightSegment);
            const Point3D b = vertex((m_highlightSegment + 1) % count);
            glBegin(GL_LINE_STRIP);
            glVertex3d(a.x, a.y, a.z);
            glVertex3d(b.x, b.y, b.z);
            glEnd();
            glLineWidth(GLfloat(lineWidth));
            gl::setGlColor(m_colour, 1.0f);
        }
    }
    // A lone point has no line to show it, so it is marked even with the points switched off.
    if (count != 1 && !m_showPoints && lineWidth <= 1.0)
        return;
    const double size = m_scene ? m_scene->pointSize(5, m_showPoints) : 5.0;
    glPushAttrib(GL_POINT_BIT);
    roundPoints();
    for (int i = 0; i < count; ++i) {
        // The start of an open curve is marked twice as large.
        glPointSize(GLfloat(i == 0 && !m_curve->isClosed() ? 2.0 * size : size));
        // OpenGL does not accept glPointSize between glBegin and glEnd, hence one block per point.
        glBegin(GL_POINTS);
        const Point3D v = vertex(i);
        glVertex3d(v.x, v.y, v.z);
        glEnd();
    }
    glDisable(GL_BLEND);
    glPopAttrib();
}

Drawing_CurveTabs::Drawing_CurveTabs(Drawing_ViewScene* scene, const std::vector<TabRecord>* tabs, Part* part,
                                     double tabZ, const Point3D& offset)
    : m_scene(scene), m_tabs(tabs), m_tabZ(tabZ), m_offset(offset), m_curves(scene, part)
{
    m_curves.setVisible(true);
}

Drawing_CurveTabs::~Drawing_CurveTabs() = default;

bool Drawing_CurveTabs::setTabLength(double length)
{
    if (length == 0.0 || length == m_tabLength)
        return false;
    m_tabLength = length;
    return true;
}

bool Drawing_CurveTabs::setTabHeight(double height)
{
    if (height == 0.0 || height == m_tabHeight)
        return false;
    m_tabHeight = height;
    return true;
}

void Drawing_CurveTabs::draw()
{
    if (!isVisible() || !m_scene)
        return;
    const Preferences& prefs = drawingPreferences();
    const QColor tabColour = toQColor(prefs.selectionColor());
    const double size = m_scene->pointSize(12, true);
    if (m_tabs && !m_tabs->empty()) {
        glPushAttrib(GL_POINT_BIT);
        roundPoints();
        glPointSize(GLfloat(size));
        glBegin(GL_POINTS);
        for (const TabRecord& tab : *m_tabs) {
            // Compared by address, so the hovered tab must be an element of this same vector, not
            // an equal copy.
            gl::setGlColor(&tab == m_hovered ? toQColor(prefs.hoveringColor()) : tabColour, 1.0f);
            glVertex3d(tab.position.x - m_offset.x, tab.position.y - m_offset.y, m_tabZ - m_offset.z);
        }
        glEnd();
        glDisable(GL_BLEND);
        glPopAttrib();
    }
    const QColor background = toQColor(prefs.backgroundColor());
    const QColor toned = gl::brightness(background) < 0.5 ? gl::darker(tabColour, 50) : gl::lighter(tabColour, 50);
    // drawPartCurves leaves the line width alone, so it is set here for the curves and put back
    // afterwards.
    glLineWidth(GLfloat(size / 2.0));
    m_curves.drawPartCurves(false, nullptr, true, Point3D{}, toned, true, false, false);
    glLineWidth(GLfloat(m_scene->lineWidth()));
}

} // namespace kelvora
