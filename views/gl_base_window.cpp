#include "views/gl_base_window.h"

#include "drawing/gl/gl_functions.h"
#include "drawing/gl/overlay.h"
#include "drawing/render/render_control.h"
#include "drawing/scene/drawing_view_scene.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/i_mouse_observer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointingDevice>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace kelvora {

namespace {

constexpr int kPaintRetryMs = 100;
constexpr int kResizeSettleMs = 150;

// The shared context lives on its own surface: any view may close first without leaving the
// others (and the buffers of the loaded data) without a context to free them in.
struct ShareContext {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
};

ShareContext*& shareHolder()
{
    static ShareContext* holder = nullptr;
    return holder;
}

void releaseShareContext()
{
    delete shareHolder();
    shareHolder() = nullptr;
}

// The scene hides what lies behind by the depth test and keeps the corner indicator's pixels by
// the stencil: without these buffers the last-drawn faces cover the nearer ones.
QSurfaceFormat viewFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(std::max(format.depthBufferSize(), 24));
    format.setStencilBufferSize(std::max(format.stencilBufferSize(), 8));
    return format;
}

QOpenGLContext* ensureShareContext()
{
    if (ShareContext* holder = shareHolder())
        return holder->context.get();
    if (!QGuiApplication::instance())
        return nullptr;
    auto holder = std::make_unique<ShareContext>();
    holder->surface = std::make_unique<QOffscreenSurface>();
    holder->surface->setFormat(viewFormat());
    holder->surface->create();
    holder->context = std::make_unique<QOpenGLContext>();
    holder->context->setFormat(viewFormat());
    if (QOpenGLContext* global = QOpenGLContext::globalShareContext())
        holder->context->setShareContext(global);
    if (!holder->surface->isValid() || !holder->context->create())
        return nullptr; // no OpenGL on this platform: the views share nothing
    shareHolder() = holder.release();
    // Freed while the platform is still there, after every window has gone.
    qAddPostRoutine(releaseShareContext);
    return shareHolder()->context.get();
}

QMouseEvent devicePixelCopy(const QMouseEvent& e, double ratio)
{
    return QMouseEvent(e.type(), e.position() * ratio, e.scenePosition() * ratio, e.globalPosition(), e.button(),
                       e.buttons(), e.modifiers(), QPointingDevice::primaryPointingDevice());
}

} // namespace

GLBaseWindow::GLBaseWindow() : QOpenGLWindow(ensureShareContext(), QOpenGLWindow::NoPartialUpdate, nullptr)
{
    setFlag(Qt::FramelessWindowHint);
    setFormat(viewFormat());
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(kResizeSettleMs);
    connect(&m_resizeSettle, &QTimer::timeout, this, [this] { update(); });
    connect(this, &QOpenGLWindow::frameSwapped, this, &GLBaseWindow::onFrameSwapped);
}

GLBaseWindow::~GLBaseWindow() = default;

QOpenGLContext* GLBaseWindow::shareContext()
{
    ShareContext* holder = shareHolder();
    return holder ? holder->context.get() : nullptr;
}

bool GLBaseWindow::makeShareContextCurrent()
{
    ShareContext* holder = shareHolder();
    return holder && holder->context->makeCurrent(holder->surface.get());
}

void GLBaseWindow::addMouseObserver(IMouseObserver* observer)
{
    if (observer && !hasMouseObserver(observer))
        m_observers.push_back(observer);
}

void GLBaseWindow::removeMouseObserver(IMouseObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

bool GLBaseWindow::hasMouseObserver(const IMouseObserver* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

// A press may switch the tool: observers are walked over a copy, and one removed meanwhile
// gets nothing more of the event.
template <typename Call>
void GLBaseWindow::dispatch(Call call)
{
    const std::vector<IMouseObserver*> observers = m_observers;
    for (IMouseObserver* observer : observers)
        if (hasMouseObserver(observer))
            call(observer);
}

void GLBaseWindow::setContainer(QWidget* container)
{
    m_container = container;
    if (container && devicePixelRatio() > 1.0) {
        QFont font = container->font();
        font.setLetterSpacing(QFont::PercentageSpacing, 110);
        container->setFont(font);
    }
}

QRect GLBaseWindow::devicePixelRect() const
{
    const double ratio = usedPixelRatio();
    return QRect(QPoint(0, 0), QPoint(int(width() * ratio) - 1, int(height() * ratio) - 1));
}

QPoint GLBaseWindow::toDevicePixels(const QPointF& logical) const
{
    return (logical * usedPixelRatio()).toPoint();
}

QPoint GLBaseWindow::mapToGlobalPixels(const QPoint& devicePixels) const
{
    return mapToGlobal((QPointF(devicePixels) / usedPixelRatio()).toPoint());
}

bool GLBaseWindow::event(QEvent* e)
{
    if (e->type() == QEvent::Leave) {
        dispatch([e](IMouseObserver* o) { o->leaveEvent(e); });
        return true;
    }
    if (e->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        const double ratio = usedPixelRatio();
        QNativeGestureEvent copy(g->gestureType(), QPointingDevice::primaryPointingDevice(), g->fingerCount(),
                                 g->position() * ratio, g->scenePosition() * ratio, g->globalPosition(), g->value(),
                                 g->delta());
        const std::vector<IMouseObserver*> observers = m_observers;
        for (IMouseObserver* observer : observers) {
            if (hasMouseObserver(observer) && observer->gestureEvent(&copy)) {
                if (g->gestureType() != Qt::BeginNativeGesture)
                    update();
                return true;
            }
        }
    }
    if (m_busy) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::NativeGesture: return true;
        default: break;
        }
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        emit keyPressed(Qt::Key_Escape);
        return true;
    }
    return QPaintDeviceWindow::event(e);
}

void GLBaseWindow::setBusy(bool busy)
{
    m_busy = busy;
    // The renderer still has the size it had before: it would draw the old picture in a corner
    // of the new window, with bands around it, until something else resized it.
    if (!busy && m_resizePending) {
        // The projection is set in this window's context, not in whichever is current now.
        if (context())
            makeCurrent();
        QResizeEvent resized(size(), size());
        resizeEvent(&resized);
    }
}

void GLBaseWindow::resizeEvent(QResizeEvent* e)
{
    m_needsClear = true;
    m_resizePending = m_busy;
    if (m_busy)
        return;
    QOpenGLWindow::resizeEvent(e);
    update();
    // The frame drawn at once may still go into the buffer of the old size (the window system
    // has not resized the drawable yet): the picture then shows shifted and cut, and nothing
    // draws it again until the camera moves. One more frame, once the resizing has settled.
    m_resizeSettle.start();
}

void GLBaseWindow::paintEvent(QPaintEvent* e)
{
    if (m_busy)
        return;
    QOpenGLWindow::paintEvent(e);
    // A renderer that could not draw its scene showed its last picture: asked again until it
    // can, so the view does not stay behind once the calculation is over.
    if (m_renderer && !m_renderer->canPaintNow() && !m_paintRetryPending) {
        m_paintRetryPending = true;
        QTimer::singleShot(kPaintRetryMs, this, [this] {
            m_paintRetryPending = false;
            update();
        });
    }
}

void GLBaseWindow::mousePressEvent(QMouseEvent* e)
{
    QMouseEvent copy = devicePixelCopy(*e, usedPixelRatio());
    dispatch([&copy](IMouseObserver* o) { o->mousePressEvent(&copy); });
    QOpenGLWindow::mousePressEvent(&copy);
}

void GLBaseWindow::mouseMoveEvent(QMouseEvent* e)
{
    QMouseEvent copy = devicePixelCopy(*e, usedPixelRatio());
    dispatch([&copy](IMouseObserver* o) { o->mouseMoveEvent(&copy); });
    QOpenGLWindow::mouseMoveEvent(&copy);
}

void GLBaseWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    QMouseEvent copy = devicePixelCopy(*e, usedPixelRatio());
    dispatch([&copy](IMouseObserver* o) { o->mouseDoubleClickEvent(&copy); });
    QOpenGLWindow::mouseDoubleClickEvent(&copy);
}

void GLBaseWindow::mouseReleaseEvent(QMouseEvent* e)
{
    Drawing_ViewScene* scene = m_renderer ? m_renderer->scene() : nullptr;
    const bool wasMoving = scene && scene->isMoving();
    QMouseEvent copy = devicePixelCopy(*e, usedPixelRatio());
    dispatch([&copy](IMouseObserver* o) { o->mouseReleaseEvent(&copy); });
    QOpenGLWindow::mouseReleaseEvent(&copy);
    // The scene may have changed under the observers (a tool switch does not, a project does).
    scene = m_renderer ? m_renderer->scene() : nullptr;
    if (!scene)
        return;
    // A camera action that pushed a history entry but left the viewpoint as it was.
    scene->camera().dropCurrentFromHistory();
    if (e->button() == Qt::RightButton && !wasMoving)
        emit customContextMenuRequested(e->position().toPoint());
}

void GLBaseWindow::wheelEvent(QWheelEvent* e)
{
    const double ratio = usedPixelRatio();
    QWheelEvent copy(e->position() * ratio, e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(),
                     e->modifiers(), e->phase(), e->inverted());
    dispatch([&copy](IMouseObserver* o) { o->wheelEvent(&copy); });
    QOpenGLWindow::wheelEvent(&copy);
}

void GLBaseWindow::initializeGL()
{
    gl::drainGlErrors();
    if (m_renderer)
        m_renderer->initializeGL();
    else
        QOpenGLWindow::initializeGL();
}

void GLBaseWindow::resizeGL(int width, int height)
{
    if (m_renderer)
        m_renderer->resizeGL(width, height);
    else
        QOpenGLWindow::resizeGL(width, height);
}

void GLBaseWindow::paintGL()
{
    if (m_painting)
        return;
    m_painting = true;
    if (!m_renderer) {
        QOpenGLWindow::paintGL();
    } else {
        Drawing_ViewScene* scene = m_renderer->scene();
        if (!scene || scene->isMoving() || !m_waitCursorWhilePainting) {
            m_renderer->paintGL();
        } else {
            WaitCursor wait;
            m_renderer->paintGL();
        }
    }
    if (m_frontBufferUsers > 0)
        copyPictureToFront();
    m_needsClear = true;
    m_painting = false;
}

void GLBaseWindow::addFrontBufferUser()
{
    // The front buffer holds no picture yet: one paint fills it.
    if (m_frontBufferUsers++ == 0)
        update();
}

void GLBaseWindow::removeFrontBufferUser()
{
    if (m_frontBufferUsers > 0)
        --m_frontBufferUsers;
}

void GLBaseWindow::copyPictureToFront()
{
    // The renderer may leave a part's viewport set: the copy takes the whole view.
    const QRect r = devicePixelRect();
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, r.width(), r.height());
    gl::copyBackToFront();
    glPopAttrib();
}

void GLBaseWindow::onFrameSwapped()
{
    if (!context())
        return;
    makeCurrent();
    glDrawBuffer(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_needsClear = false;
}

} // namespace kelvora
