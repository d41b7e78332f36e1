#pragma once
// The task worker's graphics context: an OpenGL context sharing the views' context, on an
// offscreen surface made on the GUI thread. Installed with setTaskContextFactory so the task
// worker of the calculation engine can upload meshes and textures without linking OpenGL.

#include "toolpath/core/task_worker.h"

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QSurface;

namespace kelvora::gl {

class GlTaskContext final : public ITaskContext {
public:
    // GUI thread; shareWith is current on its surface. isValid tells whether it worked.
    explicit GlTaskContext(QOpenGLContext* shareWith);
    ~GlTaskContext() override;

    bool isValid() const;
    QOpenGLContext* context() const { return m_context.get(); }

    void moveToThread(QThread* thread) override;
    bool makeCurrent() override;
    void release() override;
    void restorePrevious() override;

private:
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    QOpenGLContext* m_previous;
    QSurface* m_previousSurface;
};

class GlTaskContextFactory final : public ITaskContextFactory {
public:
    // Shares with the context current on the calling (GUI) thread.
    std::unique_ptr<ITaskContext> createSharedContext() override;
};

} // namespace kelvora::gl
