#include "views/tools/segment_tools.h"

#include "views/edit/edit_segment_control.h"
#include "views/gl_base_window.h"

#include <QCursor>
#include <QMouseEvent>

#include <cmath>

namespace kelvora {

namespace {

// Degrees from a to b the short way round, in [-180, 180).
double angleBetween(double a, double b)
{
    double d = std::fmod(b - a + 180.0, 360.0);
    if (d < 0.0)
        d += 360.0;
    return d - 180.0;
}

QPoint toDevice(const QPointer<GLBaseWindow>& window, const QPointF& logical)
{
    return window ? window->toDevicePixels(logical) : logical.toPoint();
}

} // namespace

ResizeSegmentTool::ResizeSegmentTool(EditSegmentControl* control) : m_control(control) {}

void ResizeSegmentTool::deactivate()
{
    m_handle = None;
    AbstractTool::deactivate();
}

QPoint ResizeSegmentTool::devicePixel(QMouseEvent* event) const
{
    return toDevice(m_window, event->position());
}

int ResizeSegmentTool::handleAt(const QPoint& p) const
{
    m_control->updateScreenGeometry();
    const EditSegment& s = m_control->segment();
    if (m_control->radiusInSideView()) {
        const double pixelsPerUnit = m_control->screenMapping().pixelsPerUnit;
        const double r = m_control->radiusAt(p.x(), p.y());
        const double a = m_control->angleAt(p.x(), p.y());
        int best = None;
        double bestDistance = EditBaseControl::gripRadiusPixels;
        auto consider = [&](int handle, double pixels) {
            if (pixels <= bestDistance) {
                bestDistance = pixels;
                best = handle;
            }
        };
        consider(MaxRadius, std::fabs(r - s.maxR) * pixelsPerUnit);
        consider(MinRadius, std::fabs(r - std::fabs(s.minR)) * pixelsPerUnit);
        const bool fullCircle = std::fabs(s.maxA - s.minA) >= 360.0 - 1e-4;
        if (m_control->isOperationArea() && !fullCircle) {
            const double arcPixels = r * M_PI / 180.0 * pixelsPerUnit;
            consider(MinAngle, std::fabs(angleBetween(s.minA, a)) * arcPixels);
            consider(MaxAngle, std::fabs(angleBetween(s.maxA, a)) * arcPixels);
        }
        return best;
    }
    const QRect& r = m_control->screenRect();
    const int tol = EditBaseControl::edgeTolerancePixels;
    const bool withinRows = p.y() >= r.top() - tol && p.y() <= r.bottom() + tol;
    const bool withinColumns = p.x() >= r.left() - tol && p.x() <= r.right() + tol;
    int handle = None;
    if (withinRows && std::abs(p.x() - r.left()) <= tol)
        handle |= Left;
    else if (withinRows && std::abs(p.x() - r.right()) <= tol)
        handle |= Right;
    // Seen from above, a cylinder's vertical extent is its radius all round: only X is dragged.
    if (!m_control->radiusInTopView()) {
        if (withinColumns && std::abs(p.y() - r.top()) <= tol)
            handle |= Top;
        else if (withinColumns && std::abs(p.y() - r.bottom()) <= tol)
            handle |= Bottom;
    }
    return handle;
}

void ResizeSegmentTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_handle = handleAt(devicePixel(event));
}

void ResizeSegmentTool::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = devicePixel(event);
    if (m_handle == None || !(event->buttons() & Qt::LeftButton)) {
        const int h = handleAt(p);
        if ((h & (Left | Right)) && (h & (Top | Bottom)))
            setWindowCursor(QCursor(Qt::SizeAllCursor));
        else if (h & (Left | Right))
            setWindowCursor(QCursor(Qt::SizeHorCursor));
        else if (h & (Top | Bottom))
            setWindowCursor(QCursor(Qt::SizeVerCursor));
        else if (h != None)
            setWindowCursor(QCursor(Qt::CrossCursor));
        else
            unsetWindowCursor();
        return;
    }
    dragTo(p);
}

void ResizeSegmentTool::dragTo(const QPoint& p)
{
    bool changed = false;
    if (m_handle & (MinRadius | MaxRadius | MinAngle | MaxAngle)) {
        const double r = m_control->radiusAt(p.x(), p.y());
        const double a = m_control->angleAt(p.x(), p.y());
        const EditSegment& s = m_control->segment();
        // The angle follows the mouse the short way from where it was.
        const double minA = s.minA + angleBetween(s.minA, a);
        const double maxA = s.maxA + angleBetween(s.maxA, a);
        // A hollow area through the axis keeps its inner radius negative.
        const double minR = s.minR < 0.0 ? -r : r;
        changed = m_control->applyRadiusAngle(minR, r, minA, maxA, m_handle & MinRadius, m_handle & MaxRadius,
                                              m_handle & MinAngle, m_handle & MaxAngle);
    } else {
        // The outline before the step: a refused step must not leave the next one starting
        // from a rectangle the limits never took.
        const QRect kept = m_control->screenRect();
        // An edge dragged onto or past its opposite side would turn the limits round: ignored.
        if (((m_handle & Left) && p.x() >= kept.right()) || ((m_handle & Right) && p.x() <= kept.left())
            || ((m_handle & Top) && p.y() >= kept.bottom()) || ((m_handle & Bottom) && p.y() <= kept.top()))
            return;
        // An area dragged over the block's side is clipped to it; one that misses it beeps.
        changed = m_control->applyScreenRect(p.x(), p.y(), p.x(), p.y(), m_handle & Left, m_handle & Top,
                                             m_handle & Right, m_handle & Bottom, true, true);
        if (!changed) {
            m_control->restoreScreenRect(kept);
            warpOntoEdge(kept, p);
        }
    }
    if (changed)
        repaint();
}

void ResizeSegmentTool::warpOntoEdge(const QRect& rect, const QPoint& p) const
{
    if (!m_window)
        return;
    QPoint to = p;
    if (m_handle & Left)
        to.setX(rect.left());
    else if (m_handle & Right)
        to.setX(rect.right());
    if (m_handle & Top)
        to.setY(rect.top());
    else if (m_handle & Bottom)
        to.setY(rect.bottom());
    QCursor::setPos(m_window->mapToGlobalPixels(to));
}

void ResizeSegmentTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_handle = None;
}

MoveSegmentTool::MoveSegmentTool(EditSegmentControl* control) : m_control(control) {}

void MoveSegmentTool::deactivate()
{
    m_dragging = false;
    unsetWindowCursor();
    AbstractTool::deactivate();
}

QPoint MoveSegmentTool::devicePixel(QMouseEvent* event) const
{
    return toDevice(m_window, event->position());
}

void MoveSegmentTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control->updateScreenGeometry();
    const QPoint p = devicePixel(event);
    const int tol = EditBaseControl::edgeTolerancePixels;
    m_dragging = m_control->screenRect().adjusted(-tol, -tol, tol, tol).contains(p);
    m_start = p;
    m_startRect = m_control->screenRect();
}

void MoveSegmentTool::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = devicePixel(event);
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        const int tol = EditBaseControl::edgeTolerancePixels;
        if (m_control->screenRect().adjusted(-tol, -tol, tol, tol).contains(p))
            setWindowCursor(QCursor(Qt::SizeAllCursor));
        else
            unsetWindowCursor();
        return;
    }
    const QRect r = m_startRect.translated(p - m_start);
    if (m_control->applyScreenRect(r.left(), r.top(), r.right(), r.bottom(), true, true, true, true, false, false))
        repaint();
}

void MoveSegmentTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

GuidedRectTracker::GuidedRectTracker(Drawing_ViewScene* scene) : RectTracker(scene)
{
    rectangleSelected.connect([this](const QRect& r) {
        if (!m_callback)
            return;
        m_callback(QRect(toDevice(m_window, r.topLeft()), toDevice(m_window, r.bottomRight())));
    });
}

void GuidedRectTracker::activate(GLBaseWindow* window)
{
    RectTracker::activate(window);
    setWindowCursor(QCursor(Qt::CrossCursor));
}

void GuidedRectTracker::deactivate()
{
    unsetWindowCursor();
    RectTracker::deactivate();
}

} // namespace kelvora
