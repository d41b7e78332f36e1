#pragma once
// What a view window hands its mouse to: the camera or edit controller and the active tool.
// Every position is in device pixels, so it matches the framebuffer and the scene's picks.

class QEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;

namespace kelvora {

class IMouseObserver {
public:
    virtual ~IMouseObserver() = default;
    virtual void mousePressEvent(QMouseEvent* event) = 0;
    virtual void mouseMoveEvent(QMouseEvent* event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent* event) = 0;
    virtual void mouseDoubleClickEvent(QMouseEvent* event) = 0;
    // The event the window received (a leave has no position).
    virtual void leaveEvent(QEvent* event) = 0;
    virtual void wheelEvent(QWheelEvent* event) = 0;
    // True when the observer consumed the gesture; the window offers it to no one else then.
    virtual bool gestureEvent(QNativeGestureEvent*) { return false; }
};

} // namespace kelvora
