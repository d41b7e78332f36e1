#pragma once
// The mouse tools of the support tab editor: a click adds a tab where the part's outline is
// nearest, selects the tab under the pointer, or deletes it; a drag moves or resizes it. The tabs
// belong to the controller; these tools only hand it the pixels.

#include "foundation/math/box3d.h"
#include "foundation/math/point2d.h"
#include "views/edit/freeform_polygon_edit.h"
#include "views/tools/abstract_tool.h"
#include "views/tools/item_tools.h"
#include "views/tools/stepped_turn.h"

#include <QCursor>

namespace kelvora {

class EditGeoTabsController;

class AddGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit AddGeoTabTool(EditGeoTabsController* control);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    EditGeoTabsController* m_control;
    QCursor m_cursor;
};

class ActivateGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit ActivateGeoTabTool(EditGeoTabsController* control);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    EditGeoTabsController* m_control;
};

class DeleteGeoTabTool final : public DeleteItemTool {
    Q_OBJECT

public:
    explicit DeleteGeoTabTool(EditGeoTabsController* control);

private:
    int itemAt(const QPoint& devicePixel) const override;
    void deleteItem(int index) override;

    EditGeoTabsController* m_control;
};

// Tabs are moved only where the view looks along Z; the picked tab becomes the selected one.
class MoveGeoTabTool final : public MoveItemTool {
    Q_OBJECT

public:
    explicit MoveGeoTabTool(EditGeoTabsController* control);

private:
    bool picksInThisView() const override;
    int itemAt(const QPoint& devicePixel) const override;
    void picked(int index) override;
    void translateItem(int index, double dx, double dy) override;
    void commit() override;

    EditGeoTabsController* m_control;
};

// The resize tool. Side views: a drag of a tab's box edge resizes it (top and bottom edges its Z
// range, the side edges its X or Y range). Top and bottom views: what lies under the pointer
// before the press chooses the handle: a corner scales the tab about its centre in its own frame
// (Shift keeps the proportions, Shift and Ctrl only the size along which the pointer moved more),
// a side moves parallel to itself, and the ring just outside a corner turns the tab (with Shift,
// Ctrl or both in steps of 15, 1 or 5 degrees). A click elsewhere picks the tab under it. A drag
// ends with one change of the tab.
class ResizeGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    enum class Handle { None, Corner, Side, Turn };

    explicit ResizeGeoTabTool(EditGeoTabsController* control);

    Handle handle() const { return m_handle; }

    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hoverSideView(const QPoint& pixel);
    void hoverAlongZ(const QPoint& pixel);
    void setHandle(Handle handle);
    void pressAlongZ(const QPoint& pixel);
    void dragAlongZ(const QPoint& pixel, Qt::KeyboardModifiers modifiers);
    void turn(const QPoint& pixel, Qt::KeyboardModifiers modifiers);
    void scale(const Point2D& pointer, Qt::KeyboardModifiers modifiers);

    EditGeoTabsController* m_control;
    QCursor m_verticalCursor;
    QCursor m_horizontalCursor;
    QCursor m_scaleCursor;
    QCursor m_sideCursor;
    QCursor m_turnCursor;
    bool m_turnDisabled;
    // Side views.
    int m_tab = -1; // the one whose edge is dragged
    int m_edge = 0; // EditGeoTabsController::BoxEdge
    // Top and bottom views. The handle is chosen while hovering; a press and its drag keep it.
    Handle m_handle = Handle::None;
    bool m_pressed = false;
    QPoint m_last;           // the pixel of the press or of the last drag step
    PolygonVertex m_side;    // the side under the pointer
    PolygonVertex m_grabbed; // the corner or side the drag works on; none when nothing was grabbed
    Point2D m_startPoint;    // the grabbed corner as it was at the press
    bool m_resizing = false;
    Box3D m_startBox;        // the outline's bounds in its frame at the first scale step
    bool m_flippedX = false; // the sign of the last scale factor, for the tool's life
    bool m_flippedY = false;
    SteppedTurn m_turn;
};

} // namespace kelvora
