/*
 * Gives a worker thread its own OpenGL context that shares objects with the one current on the GUI
 * thread. The factory builds and checks it there, moveToThread hands it over, and the worker calls
 * makeCurrent, does its work and ends with release.
 */
#include "drawing/gl/gl_task_context.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QThread>

namespace kelvora::gl {

// shareWith must not be null, since its surface is read at once.
GlTaskContext::GlTaskContext(QOpenGLContext* shareWith)
    : m_surface(std::make_unique<QOffscreenSurface>()), m_context(std::make_unique<QOpenGLContext>()),
      m_previous(shareWith), m_previousSurface(shareWith->surface())
{
    // The surface must be made on the GUI thread; the worker only makes the context current on it.
    m_surface->setFormat(shareWith->format());
    m_surface->create();
    m_context->setFormat(shareWith->format());
    m_context->setShareContext(shareWith);
    m_context->create();
}

// Defined here because the header only declares the Qt types. The context is destroyed before the
// surface, in reverse order of declaration.
GlTaskContext::~GlTaskContext() = default;

bool GlTaskContext::isValid() const
{
    // A context can be created and still fail to share, in which case shareContext is null.
    return m_surface->isValid() && m_context->isValid() && m_context->shareContext() != nullptr;
}

void GlTaskContext::moveToThread(QThread* thread)
{
    m_context->moveToThread(thread);
}

bool GlTaskContext::makeCurrent()
{
    return m_context->makeCurrent(m_surface.get());
}

void GlTaskContext::release()
{
    // Must run on the worker: a QObject can only be pushed away from the thread it lives in, and
    // the context must not be current when it moves.
    m_context->doneCurrent();
    m_context->moveToThread(QCoreApplication::instance()->thread());
}

void GlTaskContext::restorePrevious()
{
    if (m_previous && m_previousSurface)
        m_previous->makeCurrent(m_previousSurface);
}

std::unique_ptr<ITaskContext> GlTaskContextFactory::createSharedContext()
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current)
        return nullptr;
    auto context = std::make_unique<GlTaskContext>(current);
    if (!context->isValid())
        return nullptr;
    return context;
}

} // namespace kelvora::gl
