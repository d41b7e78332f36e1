/*
 * Keeps the link between a mouse tool, the window it listens to and the scene whose camera it
 * moves. A derived tool wraps its own setup around activate and deactivate; the cursor and repaint
 * helpers do nothing while no window is set.
 */
#include "views/tools/abstract_tool.h"

#include "drawing/scene/drawing_view_scene.h"
#include "views/gl_base_window.h"

#include <cstdlib>

namespace kelvora {

AbstractTool::AbstractTool(Drawing_ViewScene* scene) : m_scene(scene) {}

AbstractTool::~AbstractTool() = default;

GLBaseWindow* AbstractTool::window() const
{
    return m_window;
}

void AbstractTool::activate(GLBaseWindow* window)
{
    m_window = window;
    if (m_window)
        m_window->addMouseObserver(this);
}

void AbstractTool::deactivate()
{
    if (m_window)
        m_window->removeMouseObserver(this);
    m_window = nullptr;
}

void AbstractTool::setScene(Drawing_ViewScene* scene)
{
    if (scene != m_scene)
        m_scene = scene;
}

void AbstractTool::beginCameraMove()
{
    // A second begin within one move adds no further history entry.
    if (!m_scene || m_scene->isMoving())
        return;
    m_scene->camera().pushViewpointHistory();
    m_scene->setMoving(true);
}

void AbstractTool::endCameraMove()
{
    if (!m_scene)
        return;
    // Read before the move ends, so the test sees the mode the last frame was drawn in.
    const bool wasQuick = m_scene->isQuickDrawing();
    m_scene->setMoving(false);
    if (wasQuick)
        repaint();
}

void AbstractTool::setWindowCursor(const QCursor& cursor)
{
    if (m_window)
        m_window->setCursor(cursor);
}

void AbstractTool::unsetWindowCursor()
{
    if (m_window)
        m_window->unsetCursor();
}

void AbstractTool::repaint()
{
    if (m_window)
        m_window->update();
}

bool movedBeyondClickTolerance(const QPoint& a, const QPoint& b)
{
    // An offset of 2 pixels is still a click; 3 in either direction is a drag.
    return std::abs(a.x() - b.x()) > 2 || std::abs(a.y() - b.y()) > 2;
}

} // namespace kelvora
