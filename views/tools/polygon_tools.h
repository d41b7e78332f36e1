#pragma once
// The mouse tools of the freeform area editor that work on its polygons directly (the shapes
// are drawn by the draw-shape tool): a click deletes the polygon under the mouse, a drag moves
// it.

#include "views/tools/item_tools.h"

#include <QCursor>

namespace kelvora {

class EditFreeformSegmentControl;

// Both highlight the polygon they would take while the pointer hovers over it and show their
// cursor there (the arrow elsewhere).
class DeletePolygonTool final : public DeleteItemTool {
    Q_OBJECT

public:
    explicit DeletePolygonTool(EditFreeformSegmentControl* control);

    void deactivate() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int itemAt(const QPoint& devicePixel) const override;
    void deleteItem(int index) override;

    EditFreeformSegmentControl* m_control;
    QCursor m_cursor;
};

// In a side view the whole area moves, with its Z range.
class MovePolygonTool final : public MoveItemTool {
    Q_OBJECT

public:
    explicit MovePolygonTool(EditFreeformSegmentControl* control);

    void deactivate() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int itemAt(const QPoint& devicePixel) const override;
    void translateItem(int index, double dx, double dy) override;
    void commit() override;

    EditFreeformSegmentControl* m_control;
    QCursor m_cursor;
};

} // namespace kelvora
