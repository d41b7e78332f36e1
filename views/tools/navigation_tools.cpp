/*
 * Drives the camera from mouse drags: pan, rotate and zoom. A press notes the position and sets
 * the cursor; each move then hands the camera the step since the last position and asks for a
 * repaint. The camera move begins with the first step that is not held back as a possible right
 * click, and ends on the release.
 */
#include "views/tools/navigation_tools.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "ui/toolkit/gui_functions.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

namespace kelvora {

namespace {

bool navigationLeftOrRight(Qt::MouseButton b)
{
    return b == Qt::LeftButton || b == Qt::RightButton;
}

// The click tolerance holds a right drag back until the camera moves or the mouse has left the
// square around the last position.
bool heldBackRightClick(const QMouseEvent& e, const Drawing_ViewScene& scene, const QPoint& from)
{
    // Once the scene is moving the tolerance no longer counts, so a right drag that comes back to
    // its start keeps working. A left drag is not held back.
    return (e.buttons() & Qt::RightButton) && !scene.isMoving()
           && !movedBeyondClickTolerance(e.position().toPoint(), from);
}

} // namespace

DragNavigationTool::DragNavigationTool(Drawing_ViewScene* scene, bool rotatePrimary)
    : AbstractTool(scene), m_rotatePrimary(rotatePrimary)
{
    const QCursor pan = cursorFromResource(QStringLiteral(":/cursors/cursor_pan.svg"), false);
    const QCursor rotate = cursorFromResource(QStringLiteral(":/cursors/cursor_rotate.svg"), false);
    m_primaryCursor = rotatePrimary ? rotate : pan;
    m_secondaryCursor = rotatePrimary ? pan : rotate;
}

PanTool::PanTool(Drawing_ViewScene* scene) : DragNavigationTool(scene, false) {}

RotateTool::RotateTool(Drawing_ViewScene* scene) : DragNavigationTool(scene, true) {}

// Begins in the primary mode whatever the state of Shift; mousePressEvent switches to the
// secondary one afterwards.
void DragNavigationTool::startDrag(const QPoint& pos)
{
    m_lastPos = pos;
    setWindowCursor(m_primaryCursor);
    m_alternateMode = false;
}

void DragNavigationTool::endDrag()
{
    unsetWindowCursor();
    endCameraMove();
}

void DragNavigationTool::mousePressEvent(QMouseEvent* e)
{
    if (!navigationLeftOrRight(e->button()))
        return;
    startDrag(e->position().toPoint());
    if (!(e->buttons() & Qt::MiddleButton) && isShiftPressed()) {
        setWindowCursor(m_secondaryCursor);
        m_alternateMode = true;
    }
}

void DragNavigationTool::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_scene || !(e->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)))
        return;
    // Returning before m_lastPos is updated lets the distance add up from the press, so a slow
    // drag still leaves the tolerance.
    if (heldBackRightClick(*e, *m_scene, m_lastPos))
        return;
    beginCameraMove();
    const QPoint pos = e->position().toPoint();
    const bool primary = (e->buttons() & Qt::MiddleButton) || !isShiftPressed();
    // Shift may be pressed or released in the middle of a drag. The cursor is set only when the
    // mode changes, not on each move.
    if (primary && m_alternateMode) {
        setWindowCursor(m_primaryCursor);
        m_alternateMode = false;
    } else if (!primary && !m_alternateMode) {
        setWindowCursor(m_secondaryCursor);
        m_alternateMode = true;
    }
    // In the pan tool m_rotatePrimary is false: without Shift primary is true, the two differ and
    // the view pans; with Shift both are false and it rotates.
    if (primary == m_rotatePrimary)
        rotateStep(pos);
    else
        panStep(pos);
    m_lastPos = pos;
    repaint();
}

void DragNavigationTool::mouseReleaseEvent(QMouseEvent* e)
{
    if (navigationLeftOrRight(e->button()))
        endDrag();
}

void DragNavigationTool::rotateStep(const QPoint& pos)
{
    m_scene->camera().rotateByDrag(m_lastPos.x(), m_lastPos.y(), pos.x(), pos.y());
}

void DragNavigationTool::panStep(const QPoint& pos)
{
    // Upward mouse motion pans up: window y grows downwards.
    m_scene->camera().pan(pos.x() - m_lastPos.x(), m_lastPos.y() - pos.y(), PanAdd);
}

ZoomTool::ZoomTool(Drawing_ViewScene* scene)
    : AbstractTool(scene), m_zoomInCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_zoom_pos.svg"), false)),
      m_zoomOutCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_zoom_neg.svg"), false))
{
}

void ZoomTool::mousePressEvent(QMouseEvent* e)
{
    if (!navigationLeftOrRight(e->button()))
        return;
    // m_pressPos stays put as the centre of the zoom for the whole drag, while m_lastPos follows
    // the pointer.
    m_lastPos = m_pressPos = e->position().toPoint();
    setWindowCursor(drawingPreferences().isZoomingDirectionReversed() ? m_zoomInCursor : m_zoomOutCursor);
}

void ZoomTool::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_scene || !(e->buttons() & (Qt::LeftButton | Qt::RightButton)))
        return;
    if (heldBackRightClick(*e, *m_scene, m_lastPos))
        return;
    beginCameraMove();
    const QPoint pos = e->position().toPoint();
    double dy = pos.y() - m_lastPos.y();
    if (drawingPreferences().isZoomingDirectionReversed())
        dy = -dy;
    // The factor is relative to the last step: 10 pixels down give 1.1, 10 pixels up 0.9, and a
    // reversed direction swaps the two. Successive steps multiply.
    m_scene->camera().zoom(dy / 100.0 + 1.0, ZoomMultiplyAtPoint, m_pressPos.x(), m_pressPos.y());
    m_lastPos = pos;
    repaint();
}

void ZoomTool::mouseReleaseEvent(QMouseEvent* e)
{
    if (!navigationLeftOrRight(e->button()))
        return;
    unsetWindowCursor();
    endCameraMove();
}

} // namespace kelvora
