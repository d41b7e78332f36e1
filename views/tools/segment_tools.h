#pragma once
// The mouse tools of the segment editor: drag an edge (or, in the side view of a cylinder, a
// radius or an end angle) of the segment, move it whole, or draw it anew as a rectangle.

#include "views/tools/abstract_tool.h"
#include "views/tools/rect_tracker.h"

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
    void mouseReleaseEvent(QMouseEvent* event) override;

    // What a press at the pixel would drag: edges of the screen rectangle, or in the side view
    // of a cylinder one of its radii or end angles.
    enum Handle : int {
        None = 0,
        Left = 1,
        Top = 2,
        Right = 4,
        Bottom = 8,
        MinRadius = 16,
        MaxRadius = 32,
        MinAngle = 64,
        MaxAngle = 128,
    };
    int handleAt(const QPoint& devicePixel) const;

private:
    void dragTo(const QPoint& devicePixel);
    // The pointer back onto the grabbed edges of rect after a refused step.
    void warpOntoEdge(const QRect& rect, const QPoint& devicePixel) const;
    QPoint devicePixel(QMouseEvent* event) const;

    EditSegmentControl* m_control;
    int m_handle = None;
};

class MoveSegmentTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit MoveSegmentTool(EditSegmentControl* control);

    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint devicePixel(QMouseEvent* event) const;

    EditSegmentControl* m_control;
    bool m_dragging = false;
    QPoint m_start;
    QRect m_startRect;
};

// A rubber band whose finished rectangle, in device pixels, goes to a callback.
class GuidedRectTracker final : public RectTracker {
    Q_OBJECT

public:
    explicit GuidedRectTracker(Drawing_ViewScene* scene);

    void activate(GLBaseWindow* window) override;
    void deactivate() override;
    void setCallback(std::function<void(const QRect&)> callback) { m_callback = std::move(callback); }

private:
    std::function<void(const QRect&)> m_callback;
};

} // namespace kelvora
