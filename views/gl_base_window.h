#pragma once
// The OpenGL window every 3D view is made of: it hands mouse, wheel, leave and gesture events
// (in device pixels) to its mouse observers and the OpenGL callbacks to its one renderer, makes
// all views share one context, clears the back buffer right after each swap, and neither
// paints nor takes input while a worker thread uses the shared context.

#include <QOpenGLWindow>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <vector>

class QOpenGLContext;
class QWidget;

namespace kelvora {

class IMouseObserver;
class IRenderer;

class GLBaseWindow : public QOpenGLWindow {
    Q_OBJECT

public:
    GLBaseWindow();
    ~GLBaseWindow() override;

    // The context every view shares: a context of its own on an offscreen surface, made with
    // the first window and kept until the application ends, so no view's departure takes the
    // shared resources' context with it. Null before the first window.
    static QOpenGLContext* shareContext();
    // Makes the shared context current (to free shared buffers and textures); false when there
    // is none.
    static bool makeShareContextCurrent();

    void addMouseObserver(IMouseObserver* observer);
    void removeMouseObserver(IMouseObserver* observer);
    bool hasMouseObserver(const IMouseObserver* observer) const;
    // Not owned; null paints through QOpenGLWindow's defaults.
    void setRenderer(IRenderer* renderer) { m_renderer = renderer; }
    IRenderer* renderer() const { return m_renderer; }

    // The window container made by QWidget::createWindowContainer; not owned.
    void setContainer(QWidget* container);
    QWidget* container() const { return m_container; }

    // While set, the window neither paints nor resizes and swallows input (a worker owns the
    // shared context). A resize meanwhile is applied when it is cleared.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setDrawingSuspended(bool suspended) { setBusy(suspended); }

    // False right after a swap: the back buffer is already clear.
    bool needsClear() const { return m_needsClear; }
    void requestClear() { m_needsClear = true; }

    // While a tool draws on the front buffer, each paint copies its picture there before the
    // swap; counted, as several tools may draw at once. Through FrontBufferUse.
    void addFrontBufferUser();
    void removeFrontBufferUser();

    double usedPixelRatio() const { return devicePixelRatio(); }
    // (0, 0, width x ratio - 1, height x ratio - 1).
    QRect devicePixelRect() const;
    QPoint toDevicePixels(const QPointF& logical) const;
    QPoint mapToGlobalPixels(const QPoint& devicePixels) const;
    QPoint mapToGlobalScaled(const QPoint& logical) const { return mapToGlobal(logical); }

signals:
    void customContextMenuRequested(const QPoint& pos);
    void keyPressed(int key);

public slots:
    void onFrameSwapped();

protected:
    bool event(QEvent* event) override;
    // A resize draws the picture again: a view window inside its container gets no paint of
    // its own when it changes size, and would show the old picture, cut or with empty bands.
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    // A draw view never shows the wait cursor while painting; the set-graphically views do
    // for a slow frame at rest.
    void setWaitCursorWhilePainting(bool on) { m_waitCursorWhilePainting = on; }

private:
    template <typename Call>
    void dispatch(Call call);
    void copyPictureToFront();

    std::vector<IMouseObserver*> m_observers;
    IRenderer* m_renderer = nullptr;
    QWidget* m_container = nullptr;
    bool m_needsClear = true;
    bool m_painting = false;
    bool m_busy = false;
    bool m_waitCursorWhilePainting = true;
    bool m_paintRetryPending = false;
    bool m_resizePending = false; // resized while busy
    QTimer m_resizeSettle;        // one more paint after the last resize of a burst
    int m_frontBufferUsers = 0;
};

} // namespace kelvora
