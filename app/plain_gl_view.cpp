#include "app/plain_gl_view.h"

#include "drawing/gl/gl_graphics_hooks.h"
#include "geometry/graphics_data.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <utility>

namespace kelvora {

namespace {

// The first view of the process loads the OpenGL entry points; the others share them.
bool takeFirstView()
{
    static bool first = true;
    return std::exchange(first, false);
}

} // namespace

bool PlainGlView::isSupported()
{
    static const bool supported = [] {
        QOpenGLContext probe;
        return probe.create();
    }();
    return supported;
}

PlainGlView::PlainGlView(SceneSource scene, QWidget* parent)
    : QOpenGLWidget(parent), m_renderer(std::move(scene), [this] { return surface(); }, takeFirstView(),
                                        devicePixelRatioF())
{
    setObjectName(QStringLiteral("plainGlView"));
    setMinimumSize(64, 64);
}

PlainGlView::~PlainGlView() = default;

RenderControl::Surface PlainGlView::surface() const
{
    const double ratio = devicePixelRatioF();
    RenderControl::Surface s;
    s.width = int(width() * ratio + 0.5);
    s.height = int(height() * ratio + 0.5);
    s.sampleBuffers = format().samples() > 0 ? 1 : 0;
    return s;
}

void PlainGlView::initializeGL()
{
    m_renderer.initializeGL();
    // Loaded data reach the graphics card through the drawing layer's hooks, which need the
    // entry points the first view has just loaded.
    static gl::GlGraphicsHooks hooks;
    if (!graphicsHooks())
        setGraphicsHooks(&hooks);
}

void PlainGlView::resizeGL(int width, int height)
{
    m_renderer.resizeGL(width, height);
}

void PlainGlView::paintGL()
{
    m_renderer.paintGL();
}

} // namespace kelvora
