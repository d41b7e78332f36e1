#include "views/tools/draw_shape_tool.h"

#include "drawing/scene/drawing_view_scene.h"
#include "ui/toolkit/gui_functions.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kelvora {

namespace {

// With Shift the drag is square in pixels: the longer side shrinks to the shorter one, toward
// the press.
QPoint squared(QPoint pointer, const QPoint& press)
{
    const int dx = pointer.x() - press.x();
    const int dy = pointer.y() - press.y();
    const int side = std::min(std::abs(dx), std::abs(dy));
    if (std::abs(dy) < std::abs(dx))
        pointer.setX(press.x() + (dx < 0 ? -side : side));
    else
        pointer.setY(press.y() + (dy < 0 ? -side : side));
    return pointer;
}

} // namespace

DrawShapeTool::DrawShapeTool(EditFreeformSegmentControl* control, Shape shape, BlockClamp clamp)
    : m_control(control), m_shape(shape), m_clamp(clamp)
{
}

DrawShapeTool::~DrawShapeTool() = default;

void DrawShapeTool::activate(GLBaseWindow* window)
{
    AbstractTool::activate(window);
    m_crosshair.attach(window);
}

void DrawShapeTool::deactivate()
{
    m_crosshair.detach();
    if (m_dragging)
        finish();
    unsetWindowCursor();
    AbstractTool::deactivate();
}

void DrawShapeTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window || m_dragging || !m_control->isTopOrBottomView())
        return;
    m_crosshair.hide();
    m_control->updateScreenMapping();
    const QPoint pixel = m_window->toDevicePixels(event->position());
    const Point2D at = m_control->toPlane(pixel);
    // A shape never starts outside the block.
    if (!m_control->isInsideMaterialBlock(at.x, at.y)) {
        beep();
        return;
    }
    setWindowCursor(QCursor(Qt::CrossCursor));
    const QPoint second = pixel + QPoint(kStartSizePixels, kStartSizePixels);
    const Point2D corner = m_control->toPlane(second);
    m_started.makeShape(static_cast<int>(m_shape), at.x, at.y, corner.x, corner.y,
                        std::max(3, m_control->numberOfPoints()));
    m_started.updateBounds();
    const Box3D& box = m_started.bounds();
    m_aspect = box.sizeX() > 0.0 ? box.sizeY() / box.sizeX() : 1.0;
    std::vector<Polyline> edited = m_control->polygons();
    edited.push_back(m_started);
    m_control->setPolygons(std::move(edited));
    m_index = static_cast<int>(m_control->polygons().size()) - 1;
    m_pressPixel = pixel;
    m_pressPoint = at;
    m_dragging = true;
    setCursorPosition(m_window->mapToGlobalPixels(second));
}

void DrawShapeTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    const QPoint pixel = m_window->toDevicePixels(event->position());
    if (m_dragging) {
        // A move without the button comes from the pointer being put on the second corner.
        if (event->buttons() & Qt::LeftButton)
            fitTo(pixel, event->modifiers());
        return;
    }
    if (event->buttons() & Qt::LeftButton)
        return;
    m_crosshair.moveTo(pixel, m_control->ownScene());
}

void DrawShapeTool::fitTo(QPoint pixel, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier)
        pixel = squared(pixel, m_pressPixel);
    m_control->updateScreenMapping();
    const Point2D& a = m_pressPoint;
    Point2D b = m_control->toPlane(pixel);
    // A shape lower than wide as made (a triangle) keeps that proportion, so Shift gives an
    // equilateral one.
    if (m_aspect < 1.0)
        b.y = a.y + (b.y - a.y) * m_aspect;
    if (m_clamp == BlockClamp::On)
        m_control->clampToMaterialBlockXY(b.x, b.y);
    // A flat box would lose the shape: the last one stays until the pointer leaves the press's
    // row and column.
    if (b.x == a.x || b.y == a.y)
        return;
    std::vector<Polyline> edited = m_control->polygons();
    if (m_index < 0 || m_index >= static_cast<int>(edited.size()))
        return;
    // Above the press row the shape is mirrored about its middle row: each crossing of that row
    // turns it over once, so the side it started with (an ellipse's first point) stays on the
    // press row. Fitting the shape as made each time keeps no rounding from earlier steps.
    Polyline fitted = m_started;
    fitted.fitToRect(a.x, a.y, b.x, b.y, pixel.y() < m_pressPixel.y());
    edited[static_cast<std::size_t>(m_index)] = std::move(fitted);
    m_control->setPolygons(std::move(edited));
}

void DrawShapeTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragging)
        finish();
    unsetWindowCursor();
}

void DrawShapeTool::finish()
{
    m_dragging = false;
    m_index = -1;
    m_control->commitChange();
}

void DrawShapeTool::leaveEvent(QEvent*)
{
    m_crosshair.hide();
    unsetWindowCursor();
}

void DrawShapeTool::wheelEvent(QWheelEvent*)
{
    m_crosshair.reset();
}

} // namespace kelvora
