/*
 * Copies the frame out of the buffer with take and paints it back with put, which works without
 * any scene data. Both save the pixel-store settings they change, and put also restores the other
 * state and the matrices it touches.
 */
#include "drawing/gl/frame_copy.h"

#include "drawing/gl/gl_functions.h"

#include <algorithm>
#include <cstddef>

namespace kelvora::gl {

void FrameCopy::take(int width, int height)
{
    // An empty pixel array is what marks "no frame", so the old width and height may stay behind:
    // put checks the array before it uses them.
    if (width <= 0 || height <= 0) {
        m_pixels.clear();
        return;
    }
    m_pixels.resize(std::size_t(width) * std::size_t(height));
    m_width = width;
    m_height = height;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Row length 0 packs rows at the width read, and four-byte pixels need no padding, so width x
    // height elements hold the frame exactly.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
    glPopClientAttrib();
}

bool FrameCopy::put(int width, int height) const
{
    if (m_pixels.empty() || width <= 0 || height <= 0)
        return false;
    // A view resized meanwhile shows the frame from its upper left corner, cut or with a band.
    const int columns = std::min(width, m_width);
    const int rows = std::min(height, m_height);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // The attribute stack does not hold the matrices, so they are pushed separately.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPixelZoom(1.0f, 1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
    // Rows count from the bottom, so keeping the top means skipping low ones. A frame 100 high in
    // a view of 80 skips 20 rows; in a view of 120 it skips none and starts at y = 20, with the
    // band below.
    glPixelStorei(GL_UNPACK_SKIP_ROWS, m_height - rows);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glRasterPos2i(0, height - rows);
    glDrawPixels(columns, rows, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    return true;
}

} // namespace kelvora::gl
