/*
 * Draws the controller's curve pieces with immediate-mode OpenGL, closed ones as loops and open
 * ones as strips.
 */
#include "views/edit/curve_pieces_drawing.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "foundation/preferences/preferences.h"
#include "vector/polyline.h"

namespace kelvora {

void Drawing_CurvePieces::draw()
{
    // A missing or empty list draws nothing and leaves the GL state untouched.
    if (!isVisible() || !m_pieces || m_pieces->empty())
        return;
    const Preferences& prefs = drawingPreferences();
    const QColor selection = toQColor(prefs.selectionColor());
    const QColor background = toQColor(prefs.backgroundColor());
    // A dark background darkens the selection colour and a light one lightens it, so the outlines
    // stand out less than the plain colour would.
    const QColor toned = gl::brightness(background) < 0.5 ? gl::darker(selection, 50) : gl::lighter(selection, 50);
    glLineWidth(3.0f);
    gl::setGlColor(toned, 1.0f);
    for (const Polyline& piece : *m_pieces) {
        glBegin(piece.isClosed() ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (int i = 0; i < piece.count(); ++i) {
            const Point3D& p = *piece.getPoint(i);
            glVertex3d(p.x - m_offset.x, p.y - m_offset.y, m_z - m_offset.z);
        }
        glEnd();
    }
    // Line width is global GL state; without this, later drawings would inherit the width of 3.
    glLineWidth(1.0f);
}

} // namespace kelvora
