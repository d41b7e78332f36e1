#pragma once
// The freeform area editor's point tools in a view along Z: Add Point inserts a point into the
// nearest polygon edge and drags it, Delete Points removes the point under a click or every
// point inside a dragged box, and Draw Polygon places corners one by one while a rubber-band
// edge follows the mouse.

#include "views/tools/abstract_tool.h"
#include "views/tools/rect_tracker.h"
#include "views/edit/freeform_polygon_edit.h"

#include <QCursor>

namespace kelvora {

class EditFreeformSegmentControl;

class NewPointTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit NewPointTool(EditFreeformSegmentControl* control);

    void activate(GLBaseWindow* window) override;
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    EditFreeformSegmentControl* m_control;
    PolygonVertex m_newPoint; // inserted by the press, dragged until the release
    QCursor m_cursor;
};

class DeletePointTool final : public RectTracker {
    Q_OBJECT

public:
    explicit DeletePointTool(EditFreeformSegmentControl* control);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The box in the editors' rubber-band colour, twice as wide as a polygon's line.
    void drawRectangle(const QRect& r) override;

private:
    void updateHoverCursor(const QPoint& devicePixel);
    void deletePointsIn(const QRect& logicalRect);

    EditFreeformSegmentControl* m_control;
    bool m_boxPending = false; // a press away from any point may become a box
    QCursor m_pointCursor;
};

class DrawPolygonTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit DrawPolygonTool(EditFreeformSegmentControl* control);

    void activate(GLBaseWindow* window) override;
    void deactivate() override;
    // The right click that finishes a polygon opens no menu.
    bool allowsContextMenu() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

public slots:
    // Escape finishes the polygon; true when the key was taken.
    bool checkKeyPress(int key);

private:
    void finishPolygon(bool silent);

    EditFreeformSegmentControl* m_control;
    mutable bool m_menuAllowed = true;
};

} // namespace kelvora
