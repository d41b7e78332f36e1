#pragma once
// The camera controller of one OpenGL view: it owns the view's current mouse tool and moves the
// scene's camera from the mouse wheel, pinch gestures, the middle and extra mouse buttons, the
// thumb wheels and the 3D mouse. Every change goes through the scene, which keeps the viewpoint
// and its history.

#include "views/i_mouse_observer.h"

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <functional>

#include <map>
#include <memory>

class QElapsedTimer;
class QTimer;

namespace kelvora {

class AbstractTool;
class Drawing_ViewScene;
class GLBaseWindow;

class CameraControl : public QObject, public IMouseObserver {
    Q_OBJECT

public:
    explicit CameraControl(QObject* parent = nullptr);
    // Deactivates and deletes the current tool.
    ~CameraControl() override;

    // What the 3D mouse drives: nothing happens unless canNavigate().
    // True with window and scene, no zoom rectangle dragged and no wheel zoom running.
    virtual bool canNavigate() const;
    // Button functions 1 to 21 (viewpoints, zoom all, preference toggles, 90-degree turns);
    // any other goes to the button command, when one is set.
    virtual void executeButtonFunction(int function);
    // The owner's commands behind the other functions (the main views' dialogs and panes).
    using ButtonCommand = std::function<void(int function)>;
    void setButtonCommand(ButtonCommand command) { m_buttonCommand = std::move(command); }
    // The movement stopped: the scene leaves the moving state.
    virtual void finishCameraMove();
    // Pan in view pixels, zoom in percent, rotations in degrees; the first report of a
    // movement records the viewpoint history once.
    virtual void moveCamera(double panX, double panY, double zoom, double rotX, double rotY, double rotZ);

    // Not owned.
    virtual void setWindow(GLBaseWindow* window);
    GLBaseWindow* window() const;
    // Not owned; the current tool follows.
    void setScene(Drawing_ViewScene* scene);
    Drawing_ViewScene* scene() const { return m_scene; }

    // Takes the tool; the old one is deactivated and deleted, the new one activated on the
    // window (which must be set).
    void setTool(std::unique_ptr<AbstractTool> tool);
    AbstractTool* tool() const { return m_tool.get(); }
    void setRotateTool();
    void setPanTool();
    void setZoomTool();
    void setZoomWindowTool();
    void setMeasurementTool();
    bool isRotateToolActive() const;
    bool isPanToolActive() const;
    bool isZoomToolActive() const;
    bool isZoomWindowToolActive() const;
    bool isMeasurementToolActive() const;
    bool isZoomWindowTracking() const;

    // Viewpoint 0 to 9 (7 default, 8 previous, 9 next); repaints and returns the viewpoint
    // type (10 for a free view).
    virtual int setViewpoint(int code);
    // The zoom cursor that matches the zoom direction preference.
    QCursor zoomCursor() const;

    // Thumb-wheel steps: the scene moves (fast drawing) until the wheel's interaction ends.
    void rotateByWheel(int mode, double x, double y, double z);
    void panByWheel(int mode, double x, double y);
    void zoomByWheel(double percent);

    // IMouseObserver
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void leaveEvent(QEvent*) override {}
    void wheelEvent(QWheelEvent* event) override;
    bool gestureEvent(QNativeGestureEvent* event) override;

    bool isWheelZooming() const { return m_wheelTimer != nullptr; }

private slots:
    void onWheelTimer();

private:
    void repaint();
    void wheelZoom(const QWheelEvent& event);
    void turnBy90(int mode, double x, double y, double z);

    std::unique_ptr<AbstractTool> m_tool;
    // Guarded: an edit controller outlives its dialog's window.
    QPointer<GLBaseWindow> m_window;
    Drawing_ViewScene* m_scene = nullptr;
    std::unique_ptr<QTimer> m_wheelTimer;
    std::unique_ptr<QElapsedTimer> m_wheelClock;
    std::map<int, int> m_buttonViewpoints;
    ButtonCommand m_buttonCommand;
    bool m_moveStarted = false;
    bool m_middleDrag = false;
    QCursor m_zoomInCursor;
    QCursor m_zoomOutCursor;
    bool m_zoomCursorShown = false;
    double m_gestureZoom = 1.0;
};

} // namespace kelvora
