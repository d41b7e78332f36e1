#pragma once
// The base of every mouse tool of a view: the tool is one of its window's mouse observers
// while it is its camera's current tool, and reacts only to the buttons and drags it knows.

#include "views/i_mouse_observer.h"

#include <QObject>
#include <QPointer>
#include <QPoint>

namespace kelvora {

class Drawing_ViewScene;
class GLBaseWindow;

class AbstractTool : public QObject, public IMouseObserver {
    Q_OBJECT

public:
    // scene: not owned; null for tools that work on their controller's data.
    explicit AbstractTool(Drawing_ViewScene* scene = nullptr);
    ~AbstractTool() override;

    // Remembers the window and becomes one of its mouse observers.
    virtual void activate(GLBaseWindow* window);
    virtual void deactivate();
    virtual bool allowsContextMenu() const { return true; }

    void setScene(Drawing_ViewScene* scene);
    Drawing_ViewScene* scene() const { return m_scene; }
    GLBaseWindow* window() const;

    void mousePressEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void leaveEvent(QEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}

protected:
    // Opens the camera-move bracket: one history entry per drag, the scene in its moving state.
    void beginCameraMove();
    // Closes it; a frame drawn fast is drawn again in full quality.
    void endCameraMove();
    void setWindowCursor(const QCursor& cursor);
    void unsetWindowCursor();
    void repaint();

    // Guarded: a tool may outlive the dialog whose window it was activated on.
    QPointer<GLBaseWindow> m_window;
    Drawing_ViewScene* m_scene = nullptr;
    bool m_alternateMode = false;
};

// A right-button drag starts only beyond the 5 x 5 pixel square around the press, so a right
// click leaves the camera alone and opens the context menu.
bool movedBeyondClickTolerance(const QPoint& a, const QPoint& b);

} // namespace kelvora
