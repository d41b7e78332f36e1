/*
 * Checks that a graphics task runs with a GL context of its own that shares objects with the
 * views' context, and that the views' context is current again afterwards, whether the task
 * returns or throws. The factory makes the shared context from the one that is current when the
 * task is started, and runTask() passes back the task's result. Without a current context there is
 * nothing to share, and the task still runs, only without GL.
 */
#include "drawing/gl/gl_task_context.h"
#include "view_context.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace kelvora::gl {
namespace {

// Four RGBA pixels, all different, so swapped rows, columns or channels show up; the last also has
// an alpha other than 255.
constexpr std::array<std::uint8_t, 16> texturePixels = {
    255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40,
};

TEST_F(ViewContext, TaskUploadsThroughTheSharedContextAndTheViewsSeeIt)
{
    GlTaskContextFactory factory;
    GLuint texture = 0;
    bool sharedAndCurrent = false;
    const std::function<int()> task = [&] {
        QOpenGLContext* current = QOpenGLContext::currentContext();
        // Evaluated inside the task, as its context is only current there; the flag is checked
        // after runTask() returns.
        sharedAndCurrent = current && current != &m_context && QOpenGLContext::areSharing(current, &m_context)
                           && current->thread() == QThread::currentThread();
        if (!current)
            return 1;
        QOpenGLFunctions* gl = current->functions();
        gl->glGenTextures(1, &texture);
        gl->glBindTexture(GL_TEXTURE_2D, texture);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texturePixels.data());
        // Completes the upload in this context before the other one reads the texture.
        gl->glFinish();
        return 0;
    };
    ASSERT_EQ(runTask(task, &factory), 0);
    EXPECT_TRUE(sharedAndCurrent);
    EXPECT_EQ(QOpenGLContext::currentContext(), &m_context) << "the views' context is current again";

    // Read the texture back through the views' context.
    QOpenGLFunctions* gl = m_context.functions();
    ASSERT_TRUE(gl->glIsTexture(texture));
    // Textures are shared between contexts but framebuffer objects are not, so this one is created
    // in the views' context.
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(gl->glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::array<std::uint8_t, 16> read{};
    gl->glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, texturePixels);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context.defaultFramebufferObject());
    gl->glDeleteFramebuffers(1, &framebuffer);
    gl->glDeleteTextures(1, &texture);
}

TEST_F(ViewContext, ExceptionOfAGraphicsTaskReachesTheCallerAfterTheContextWasReleased)
{
    GlTaskContextFactory factory;
    // The exact type must arrive at the caller, not just some exception.
    const std::function<int()> task = []() -> int { throw std::length_error("mesh too large"); };
    EXPECT_THROW(runTask(task, &factory), std::length_error);
    EXPECT_EQ(QOpenGLContext::currentContext(), &m_context);
}

TEST(GlTaskContextFactory, NoCurrentContextGivesNone)
{
    // A plain TEST without the fixture, so no context is expected; this confirms it.
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    GlTaskContextFactory factory;
    EXPECT_EQ(factory.createSharedContext(), nullptr);
    bool ran = false;
    // The 3 shows that the task's own return value comes through when no context could be made.
    EXPECT_EQ(runTask(
                  [&ran] {
                      ran = QOpenGLContext::currentContext() == nullptr;
                      return 3;
                  },
                  &factory),
              3);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace kelvora::gl
