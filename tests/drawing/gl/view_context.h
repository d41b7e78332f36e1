#pragma once
// The views' context of the GL suites: an offscreen surface with a Mesa context current on the
// GUI thread, as in the program while it draws or runs tasks.

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <gtest/gtest.h>

namespace kelvora::gl {

class ViewContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_surface.create();
        ASSERT_TRUE(m_context.create()) << "no OpenGL context: is Mesa (libgl1-mesa-dri) installed?";
        ASSERT_TRUE(m_context.makeCurrent(&m_surface));
        const QSurfaceFormat format = m_context.format();
        ASSERT_GE(format.majorVersion() * 10 + format.minorVersion(), 21) << "OpenGL 2.1 or newer is needed";
    }
    void TearDown() override { m_context.doneCurrent(); }

    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
};

} // namespace kelvora::gl
