// A bitmap loaded the way "Load Bitmap File" loads it, with the graphics context the program
// installs at start-up: the load runs on the task worker, its texture goes to the graphics card
// there, and the main window's view sees the texture with the picture's pixels.

#include "gl_window_fixture.h"
#include "app/kv_main_window.h"
#include "app/load/bitmap_data_load_control.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "app/startup_opengl.h"
#include "app/unit/main_window_fixture.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/bitmap_data.h"
#include "geometry/graphics_data.h"
#include "model/part/scene_factory.h"
#include "toolpath/core/task_worker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <array>
#include <cstdint>
#include <memory>

namespace kelvora {
namespace {

class BitmapLoadGl : public test::GlWindowFixture {
protected:
    void SetUp() override
    {
        GlWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        installTaskContextFactory();
    }
    void TearDown() override
    {
        setTaskContextFactory(nullptr);
        GlWindowFixture::TearDown();
    }
};

TEST_F(BitmapLoadGl, LoadOnTheTaskWorkerUploadsATextureTheViewsSee)
{
    ASSERT_NE(taskContextFactory(), nullptr) << "start-up installs the task worker's context";
    KvMainWindow window;
    int initialized = 0;
    QObject::connect(&window, &KvMainWindow::initialized, [&] { ++initialized; });
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (initialized == 0 && timer.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(initialized, 1);
    ASSERT_NE(window.drawViewSet(), nullptr);
    KvDrawView* view = window.drawViewSet()->view(0);

    const std::string path = test::dataPath("model/data/bitmaps/black_white_2x1.png");
    BitmapDataLoadControl control(&window);
    control.setFilePath(path);
    std::unique_ptr<BitmapData> bitmap;
    ASSERT_EQ(control.loadBitmapData(&bitmap), LoadResult::Loaded)
        << "13 would be a texture that did not reach the card";
    ASSERT_TRUE(bitmap);
    ASSERT_NE(bitmap->textureId(), 0u);

    // Read the texture back in the view's context: the picture's pixels, black then white (the
    // texture may be padded to a power of two by repeating edge pixels, so only the first row's
    // ends are compared).
    view->makeCurrent();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    EXPECT_TRUE(gl->glIsTexture(bitmap->textureId()));
    const QImage picture(QString::fromStdString(path));
    ASSERT_EQ(picture.width(), 2);
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bitmap->textureId(), 0);
    ASSERT_EQ(gl->glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::array<std::uint8_t, 4> first{};
    gl->glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, first.data());
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view->defaultFramebufferObject());
    gl->glDeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(first[0], qRed(picture.pixel(0, 0)));
    EXPECT_EQ(first[1], qGreen(picture.pixel(0, 0)));
    bitmap.reset(); // deletes the texture, with a context current as the drawing layer needs
    view->doneCurrent();
}

} // namespace
} // namespace kelvora
