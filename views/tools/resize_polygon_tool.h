#pragma once
// The freeform area editor's Adjust Boundary tool. What lies under the mouse before the press
// chooses the handle: in a view along Z a polygon point (moved; with Ctrl or Shift the polygon
// is scaled about its bounds' centre instead), a polygon edge (moved parallel to itself) or the
// ring just outside a polygon's points (the polygon turns, with Shift, Ctrl or both in steps of
// 15, 1 or 5 degrees); in a side view the top or bottom edge of the area's box (its Z range).

#include "foundation/math/box3d.h"
#include "views/edit/freeform_polygon_edit.h"
#include "views/tools/abstract_tool.h"
#include "views/tools/stepped_turn.h"

namespace kelvora {

class EditFreeformSegmentControl;

class ResizePolygonTool final : public AbstractTool {
    Q_OBJECT

public:
    enum Mode : int { None = 0, TopEdge = 1, BottomEdge = 2, MovePoint = 5, MoveLine = 6, Rotate = 7, Resize = 8 };

    explicit ResizePolygonTool(EditFreeformSegmentControl* control);

    int mode() const { return m_mode; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hover(const QPoint& pixel, Qt::KeyboardModifiers modifiers);
    void setMode(int mode);
    void drag(const QPoint& pixel, Qt::KeyboardModifiers modifiers);
    void rotate(const QPoint& pixel, Qt::KeyboardModifiers modifiers);
    void resize(const Point2D& pointer, Qt::KeyboardModifiers modifiers);

    EditFreeformSegmentControl* m_control;
    int m_mode = None;
    bool m_pressed = false;
    QPoint m_last;
    Point2D m_startPoint;    // the grabbed point as it was at the press
    PolygonVertex m_grabbed; // modes 5, 7 and 8
    PolygonVertex m_edge;    // mode 6: the edge's first point
    bool m_resizing = false;
    Box3D m_startBox;
    bool m_flippedX = false; // the sign of the last scale factor, for the whole tool's life
    bool m_flippedY = false;
    SteppedTurn m_turn;
    bool m_rotationDisabled = false;
};

} // namespace kelvora
