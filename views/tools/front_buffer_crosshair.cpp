/*
 * Draws and erases guide lines directly on the front buffer of the attached window. Each drawing
 * step runs inside onFrontBuffer, which makes the context current and brackets it with the overlay
 * state; a buffer swap only resets the record of what is drawn.
 */
#include "views/tools/front_buffer_crosshair.h"

#include "drawing/scene/drawing_view_scene.h"
#include "views/gl_base_window.h"

namespace kelvora {

FrontBufferCrosshair::~FrontBufferCrosshair()
{
    // The connection belongs to the window, which may live on, and its lambda uses this object.
    QObject::disconnect(m_frameSwapped);
}

void FrontBufferCrosshair::attach(GLBaseWindow* window)
{
    detach();
    m_window = window;
    m_lines.reset();
    m_front.hold(window);
    if (window)
        m_frameSwapped = QObject::connect(window, &QOpenGLWindow::frameSwapped, window, [this] { m_lines.reset(); });
}

void FrontBufferCrosshair::detach()
{
    hide();
    QObject::disconnect(m_frameSwapped);
    m_front.release();
    m_window = nullptr;
}

template <typename Draw>
void FrontBufferCrosshair::onFrontBuffer(Draw draw)
{
    if (!m_window || !m_window->context())
        return;
    m_window->makeCurrent();
    m_lines.setViewport(gl::beginOverlay(true));
    draw();
    gl::endOverlay();
}

void FrontBufferCrosshair::hide()
{
    if (m_lines.isDrawn())
        onFrontBuffer([this] { m_lines.hide(); });
}

void FrontBufferCrosshair::moveTo(const QPoint& pixel, const Drawing_ViewScene& scene, bool horizontal)
{
    onFrontBuffer([&] {
        // The old lines go first, also when the checks below then show no new ones.
        m_lines.hide();
        if (scene.isQuickDrawing() || !scene.camera().viewport().contains(pixel))
            return;
        m_lines.show(pixel, horizontal);
    });
}

} // namespace kelvora
