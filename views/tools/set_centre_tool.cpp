#include "views/tools/set_centre_tool.h"

#include "views/edit/set_centre_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

namespace kelvora {

SetCentreTool::SetCentreTool(SetCentreControl* control) : m_control(control) {}

SetCentreTool::~SetCentreTool() = default;

void SetCentreTool::activate(GLBaseWindow* window)
{
    AbstractTool::activate(window);
    setWindowCursor(QCursor(Qt::CrossCursor));
}

void SetCentreTool::deactivate()
{
    unsetWindowCursor();
    AbstractTool::deactivate();
}

void SetCentreTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    GLBaseWindow* w = window();
    const QPoint at = w ? w->toDevicePixels(event->position()) : event->position().toPoint();
    m_control->setCentreFromPixel(at.x(), at.y());
}

} // namespace kelvora
