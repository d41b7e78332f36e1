#pragma once
// The mouse tools of the freeform area editor that work on its polygons directly (the shapes
// are drawn with a GuidedRectTracker): a click deletes the polygon under the mouse, a drag moves
// it.

#include "views/tools/abstract_tool.h"

namespace kelvora {

class EditFreeformSegmentControl;

class DeletePolygonTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit DeletePolygonTool(EditFreeformSegmentControl* control);

    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditFreeformSegmentControl* m_control;
};

class MovePolygonTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit MovePolygonTool(EditFreeformSegmentControl* control);

    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditFreeformSegmentControl* m_control;
    int m_polygon = -1; // the one being dragged
    QPoint m_last;      // device pixel of the last move
};

} // namespace kelvora
