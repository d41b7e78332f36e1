#pragma once
// The mouse tools of the freeform area editor that work on its polygons directly (the shapes
// are drawn by the draw-shape tool): a click deletes the polygon under the mouse, a drag moves
// it.

#include "views/tools/item_tools.h"

namespace kelvora {

class EditFreeformSegmentControl;

class DeletePolygonTool final : public DeleteItemTool {
    Q_OBJECT

public:
    explicit DeletePolygonTool(EditFreeformSegmentControl* control);

private:
    int itemAt(const QPoint& devicePixel) const override;
    void deleteItem(int index) override;

    EditFreeformSegmentControl* m_control;
};

class MovePolygonTool final : public MoveItemTool {
    Q_OBJECT

public:
    explicit MovePolygonTool(EditFreeformSegmentControl* control);

private:
    int itemAt(const QPoint& devicePixel) const override;
    void translateItem(int index, double dx, double dy) override;
    void commit() override;

    EditFreeformSegmentControl* m_control;
};

} // namespace kelvora
