#pragma once
// The mouse tools of the segment editor: drag an edge (or, in the side view of a cylinder, a
// radius or an end angle) of the segment, move it whole, or draw it anew as a rectangle.

#include "views/tools/abstract_tool.h"
#include "views/tools/front_buffer_crosshair.h"
#include "views/tools/rect_tracker.h"

#include <QCursor>
#include <QRect>

#include <functional>

namespace kelvora {

class EditSegmentControl;

class ResizeSegmentTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit ResizeSegmentTool(EditSegmentControl* control);

    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The handle (SegmentHandle) that the last move without a button found under the pointer.
    int handle() const { return m_handle; }

    static constexpr int pixelTolerance = 4;
    static constexpr int angleTolerance = 2;  // degrees
    static constexpr int radiusTolerance = 4; // pixels

private:
    void updateHandle(const QPoint& pos);
    void drag(const QPoint& pos);
    void dragRadial(const QPoint& pos);
    void warpTo(const QPoint& pos) const;
    QPoint devicePixel(QMouseEvent* event) const;

    EditSegmentControl* m_control;
    QRect m_viewRect;
    double m_pressAngle = 0.0;
    bool m_pressFlipped = false;
    int m_handle = 0;
    QPoint m_lastPos;
    QCursor m_radiusCursor;
    QCursor m_angleCursor;
    QCursor m_horizontalCursor;
    QCursor m_verticalCursor;
    QCursor m_diagonalNwseCursor;
    QCursor m_diagonalNeswCursor;
};

class MoveSegmentTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit MoveSegmentTool(EditSegmentControl* control);

    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    bool isHovering() const { return m_hover; }

private:
    void updateHover(const QPoint& pos);
    void drag(const QPoint& pos);
    void warpTo(const QPoint& pos) const;
    QPoint devicePixel(QMouseEvent* event) const;

    EditSegmentControl* m_control;
    QRect m_viewRect;
    bool m_hover = false;
    QPoint m_lastPos;
    QCursor m_cursor;
};

// A rubber band whose finished rectangle, in device pixels, goes to a callback. Until the press,
// guide lines across the view follow the pointer, so the corner can be lined up with what the
// view shows; the drag shows the rubber band alone.
class GuidedRectTracker final : public RectTracker {
    Q_OBJECT

public:
    explicit GuidedRectTracker(Drawing_ViewScene* scene);

    void activate(GLBaseWindow* window) override;
    void deactivate() override;
    void setCallback(std::function<void(const QRect&)> callback) { m_callback = std::move(callback); }
    bool isCrosshairShown() const { return m_crosshair.isShown(); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::function<void(const QRect&)> m_callback;
    FrontBufferCrosshair m_crosshair;
};

} // namespace kelvora
