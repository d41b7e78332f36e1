#pragma once
// The mouse tool of the set-centre dialog: a left press puts the centre under the mouse, while an
// XOR crosshair drawn on the shown picture replaces the pointer in the view.

#include "drawing/gl/overlay.h"
#include "views/front_buffer_use.h"
#include "views/tools/abstract_tool.h"

#include <QMetaObject>
#include <QPoint>

namespace kelvora {

class SetCentreControl;

class SetCentreTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit SetCentreTool(SetCentreControl* control);
    ~SetCentreTool() override;

    void activate(GLBaseWindow* window) override;
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    bool isCrosshairShown() const { return m_crosshair.isDrawn(); }
    // Whether the crosshair shown has its horizontal line (top and bottom views only).
    bool crosshairHasHorizontalLine() const { return m_crosshair.isDrawn() && m_horizontal; }

private:
    // Runs draw with the window's context current and the overlay open on the front buffer.
    template <typename Draw>
    void onFrontBuffer(Draw draw);
    void redrawCrosshair();

    SetCentreControl* m_control;
    gl::CrosshairTracker m_crosshair;
    bool m_horizontal = false;
    QPoint m_at; // device pixels of the crosshair shown
    QMetaObject::Connection m_frameSwapped;
    FrontBufferUse m_front;
};

} // namespace kelvora
