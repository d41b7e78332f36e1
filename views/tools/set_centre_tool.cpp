#include "views/tools/set_centre_tool.h"

#include "drawing/scene/drawing_view_scene.h"
#include "views/edit/set_centre_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

namespace kelvora {

SetCentreTool::SetCentreTool(SetCentreControl* control) : m_control(control) {}

SetCentreTool::~SetCentreTool() = default;

void SetCentreTool::activate(GLBaseWindow* window)
{
    AbstractTool::activate(window);
    m_crosshair.reset();
    m_front.hold(window);
    // A repaint (a click's new centre among them) shows a picture without the crosshair: it is
    // not erased there but drawn again where the pointer is.
    if (window)
        m_frameSwapped = connect(window, &QOpenGLWindow::frameSwapped, this, &SetCentreTool::redrawCrosshair);
}

void SetCentreTool::deactivate()
{
    onFrontBuffer([this] { m_crosshair.hide(); });
    disconnect(m_frameSwapped);
    m_front.release();
    unsetWindowCursor();
    AbstractTool::deactivate();
}

template <typename Draw>
void SetCentreTool::onFrontBuffer(Draw draw)
{
    if (!m_window || !m_window->context())
        return;
    m_window->makeCurrent();
    m_crosshair.setViewport(gl::beginOverlay(true));
    draw();
    gl::endOverlay();
}

void SetCentreTool::redrawCrosshair()
{
    const bool wasDrawn = m_crosshair.isDrawn();
    m_crosshair.reset();
    if (!wasDrawn || m_control->ownScene().isQuickDrawing())
        return;
    onFrontBuffer([this] { m_crosshair.show(m_at, m_horizontal); });
}

void SetCentreTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    GLBaseWindow* w = window();
    const QPoint at = w ? w->toDevicePixels(event->position()) : event->position().toPoint();
    // The controller redraws the view with the marker at the new centre.
    m_control->setCentreFromPixel(at.x(), at.y());
}

void SetCentreTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    const QPoint at = m_window->toDevicePixels(event->position());
    const Drawing_ViewScene& scene = m_control->ownScene();
    onFrontBuffer([&] {
        m_crosshair.hide();
        // While the camera moves the picture is drawn fast and often: no crosshair over it.
        if (scene.isQuickDrawing() || !scene.camera().viewport().contains(at))
            return;
        // Only a top or bottom view fixes both coordinates with a click.
        m_horizontal = scene.camera().isTopOrBottomView();
        m_at = at;
        m_crosshair.show(at, m_horizontal);
    });
    setWindowCursor(QCursor(Qt::BlankCursor));
}

void SetCentreTool::leaveEvent(QEvent*)
{
    onFrontBuffer([this] { m_crosshair.hide(); });
    unsetWindowCursor();
}

void SetCentreTool::wheelEvent(QWheelEvent*)
{
    // The wheel zooms and redraws the view: the crosshair is gone with the old picture.
    m_crosshair.reset();
}

} // namespace kelvora
