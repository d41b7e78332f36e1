#pragma once
// The freeform area editor's Draw Rectangle and Draw Ellipse tool. A press inside the block
// starts a small shape at the press point; the drag fits it to the box between the press point
// and the pointer, so the outline shown while dragging is the polygon the release keeps.

#include "foundation/math/point2d.h"
#include "vector/polyline.h"
#include "views/tools/abstract_tool.h"
#include "views/tools/front_buffer_crosshair.h"

#include <QPoint>

namespace kelvora {

class EditFreeformSegmentControl;

class DrawShapeTool final : public AbstractTool {
    Q_OBJECT

public:
    // The values are the shape kinds of Polyline::makeShape.
    enum class Shape : int { Rectangle = 0, Ellipse = 1 };
    // Whether the dragged corner stays inside the material block.
    enum class BlockClamp { On, Off };

    // An ellipse takes the controller's number of points (at least 3) at each press.
    DrawShapeTool(EditFreeformSegmentControl* control, Shape shape, BlockClamp clamp);
    ~DrawShapeTool() override;

    void activate(GLBaseWindow* window) override;
    // A shape still being dragged is kept as it stands.
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // The distance in device pixels, right and down from the press, of the new shape's second
    // corner; the pointer is put there so the drag goes on from it.
    static constexpr int kStartSizePixels = 10;

private:
    void fitTo(QPoint pixel, Qt::KeyboardModifiers modifiers);
    void finish();

    EditFreeformSegmentControl* m_control;
    Shape m_shape;
    BlockClamp m_clamp;
    bool m_dragging = false;
    QPoint m_pressPixel;  // device pixels
    Point2D m_pressPoint; // plane coordinates of the press
    // The shape as the press made it; every drag step fits a copy of it anew.
    Polyline m_started;
    double m_aspect = 1.0; // height / width of the started shape
    int m_index = -1;      // the shape's place among the area's polygons
    FrontBufferCrosshair m_crosshair;
};

} // namespace kelvora
