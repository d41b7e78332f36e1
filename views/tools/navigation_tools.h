#pragma once
// The drag tools of the camera: rotate, pan (Shift swaps the two while no middle button is
// held) and zoom about the press point.

#include "views/tools/abstract_tool.h"

#include <QCursor>

namespace kelvora {

// Pan and rotate share their drag; they differ in which action is the primary one.
class DragNavigationTool : public AbstractTool {
    Q_OBJECT

public:
    // The middle button exchanges the rotate and pan tools for a drag through these.
    void startDrag(const QPoint& pos);
    void endDrag();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

protected:
    DragNavigationTool(Drawing_ViewScene* scene, bool rotatePrimary);

private:
    void rotateStep(const QPoint& pos);
    void panStep(const QPoint& pos);

    bool m_rotatePrimary;
    QPoint m_lastPos;
    QCursor m_primaryCursor;
    QCursor m_secondaryCursor;
};

class PanTool final : public DragNavigationTool {
    Q_OBJECT
public:
    explicit PanTool(Drawing_ViewScene* scene);
};

class RotateTool final : public DragNavigationTool {
    Q_OBJECT
public:
    explicit RotateTool(Drawing_ViewScene* scene);
};

class ZoomTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit ZoomTool(Drawing_ViewScene* scene);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_lastPos;
    QPoint m_pressPos;
    QCursor m_zoomInCursor;
    QCursor m_zoomOutCursor;
};

} // namespace kelvora
