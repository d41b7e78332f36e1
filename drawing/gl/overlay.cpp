/*
 * Draws temporary lines by inverting the pixels beneath them, so a second identical pass restores
 * the picture. beginOverlay saves attributes and both matrices and endOverlay gives them back, so
 * the two must be paired with the lines drawn in between. CrosshairTracker keeps the last position
 * and a drawn flag, which drawLines flips on each pass.
 */
#include "drawing/gl/overlay.h"

#include "drawing/gl/gl_functions.h"

namespace kelvora::gl {

namespace {

void pushOrtho(double left, double right, double bottom, double top)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void popOrthoAndAttributes()
{
    // Drawing to the front buffer is not followed by a swap, so the flush is what sends it on its
    // way.
    glFlush();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

} // namespace

OverlayRect beginOverlay(bool toFrontBuffer)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ENABLE_BIT
                 | GL_COLOR_BUFFER_BIT | GL_MULTISAMPLE_BIT);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    if (multisampleSupported())
        glDisable(GL_MULTISAMPLE);
    // Offsets of 0.375 make integer coordinates hit pixel centres exactly.
    pushOrtho(-0.375, width - 0.375, height - 0.375, -0.375);
    glDisable(GL_LINE_SMOOTH);
    glColor3f(1.0f, 1.0f, 1.0f);
    if (toFrontBuffer)
        glDrawBuffer(GL_FRONT);
    glEnable(GL_COLOR_LOGIC_OP);
    // White has every colour bit set, so XOR inverts: with 8 bits, 0x30 becomes 0xCF and a second
    // pass gives 0x30 again.
    glLogicOp(GL_XOR);
    return {0, 0, width - 1, height - 1};
}

void endOverlay()
{
    // The colour-buffer group restores the draw buffer and the logic operation.
    popOrthoAndAttributes();
}

void copyBackToFront()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    pushOrtho(0.0, viewport[2], 0.0, viewport[3]);
    // Pixels are copied as fragments, hence the disabled tests; under the new projection this
    // raster position is the viewport's lower-left corner.
    glRasterPos2i(0, 0);
    glReadBuffer(GL_BACK);
    glDrawBuffer(GL_FRONT);
    glCopyPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_COLOR);
    popOrthoAndAttributes();
}

void CrosshairTracker::reset()
{
    m_last = QPoint(-1, -1);
    m_drawn = false;
    m_horizontal = false;
    m_vertical = false;
}

void CrosshairTracker::show(const QPoint& point, bool horizontal)
{
    // A new point is ignored while lines are shown; call hide first, since m_last must keep the
    // place to erase.
    if (m_drawn)
        return;
    m_last = point;
    m_horizontal = horizontal;
    m_vertical = true;
    drawLines();
}

void CrosshairTracker::hide()
{
    if (m_drawn)
        drawLines();
}

void CrosshairTracker::drawLines()
{
    // The rectangle's ends are inclusive: 0 to 799 gives 800.
    const int width = m_viewport.x2 - m_viewport.x1 + 1;
    const int height = m_viewport.y2 - m_viewport.y1 + 1;
    glBegin(GL_LINES);
    if (m_horizontal) {
        glVertex2i(0, m_last.y());
        glVertex2i(width, m_last.y());
    }
    if (m_vertical) {
        glVertex2i(m_last.x(), 0);
        glVertex2i(m_last.x(), height);
    }
    glEnd();
    m_drawn = !m_drawn;
}

} // namespace kelvora::gl
