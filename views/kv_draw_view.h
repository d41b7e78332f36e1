#pragma once
// One OpenGL view of the main window: a GL base window with its camera (and tool) and the
// drawing layer's render control. It decides which mouse events reach the camera (a first
// click only selects the view), when the context menu opens, what a double click does and
// which model coordinates the status bar shows under the mouse.

#include "drawing/render/render_control.h"
#include "foundation/math/point3d.h"
#include "views/camera_control.h"
#include "views/gl_base_window.h"

namespace kelvora {

class Drawing_ViewScene;
class KvDrawViewSet;

class KvDrawView final : public GLBaseWindow {
    Q_OBJECT

public:
    // viewSet: the set the view belongs to; not owned.
    explicit KvDrawView(KvDrawViewSet* viewSet);
    ~KvDrawView() override;

    void setViewIndex(int index) { m_viewIndex = index; }
    int viewIndex() const { return m_viewIndex; }
    CameraControl& cameraControl() { return m_camera; }
    RenderControl& renderControl() { return m_render; }
    // The active part's scene of this view (the camera follows it), or null.
    Drawing_ViewScene* scene();

    bool isCurrentView() const;
    // True unless the view is current (or anyView), has a scene and shows no playing animation.
    bool isInputBlocked(bool anyView);
    // The Menu key opens the context menu at the mouse cursor.
    bool handleKeyPress(int key);
    // pos in logical window coordinates.
    void showContextMenu(const QPoint& pos);
    // 0 top ... 6 isometric, 7 default, 8 previous, 9 next.
    void setViewpoint(int code);
    void pushViewpointHistory();
    void applyRotationLock();
    void reinitializeGL();
    void clearCurrentCoordinates();
    // The picture the view shows, drawn again off screen (the back buffer is cleared after
    // each swap).
    QImage grabShownFrame();

signals:
    void currentCoordinatesChanged(bool validXYZ, bool validX, bool validY, bool validZ,
                                   const kelvora::Point3D& coordinates, double minViewSize);
    void drawn();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void paintGL() override;

private:
    RenderControl::Surface surface() const;
    void emitCurrentCoordinates(const QMouseEvent& event);

    KvDrawViewSet* m_viewSet;
    int m_viewIndex = 0;
    CameraControl m_camera;
    RenderControl m_render;
    bool m_ignoreMouse = false;
    bool m_mousePressed = false;
};

} // namespace kelvora
