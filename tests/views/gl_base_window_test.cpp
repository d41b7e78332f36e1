// The GL base window: the shared context outlives any one view, mouse events reach every
// observer (also when one switches tools during a press), Escape is signalled, a busy window
// swallows input but still tells of a leave, and the back buffer counts as clear right after
// a swap.

#include "views/gl_base_window.h"
#include "views/i_mouse_observer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QResizeEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvora {
namespace {

bool waitFor(const std::function<bool()>& done, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

std::unique_ptr<GLBaseWindow> shownWindow()
{
    auto window = std::make_unique<GLBaseWindow>();
    window->resize(160, 120);
    window->show();
    waitFor([&] { return window->isExposed() && window->isValid(); });
    return window;
}

struct Recorder : IMouseObserver {
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        lastPos = e->position().toPoint();
        if (onPress)
            onPress();
    }
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void leaveEvent(QEvent*) override { ++leaves; }
    void wheelEvent(QWheelEvent*) override { ++wheels; }

    int presses = 0;
    int releases = 0;
    int leaves = 0;
    int wheels = 0;
    QPoint lastPos;
    std::function<void()> onPress;
};

// The first view used to be the others' share context: closing it left the rest pointing at a
// deleted context. Every view now shares a context of its own that stays.
TEST(GLBaseWindow, TheSharedContextOutlivesTheFirstWindow)
{
    auto first = shownWindow();
    ASSERT_TRUE(first->isValid());
    ASSERT_NE(GLBaseWindow::shareContext(), nullptr);
    EXPECT_TRUE(QOpenGLContext::areSharing(first->context(), GLBaseWindow::shareContext()));
    first->makeCurrent();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(gl->glIsTexture(texture));
    first->doneCurrent();
    first.reset();

    auto second = shownWindow();
    ASSERT_TRUE(second->isValid()) << "a view made after the first one closed gets a context";
    EXPECT_TRUE(QOpenGLContext::areSharing(second->context(), GLBaseWindow::shareContext()));
    second->makeCurrent();
    EXPECT_TRUE(QOpenGLContext::currentContext()->functions()->glIsTexture(texture))
        << "the first view's texture lives on in the shared context";
    second->doneCurrent();
    ASSERT_TRUE(GLBaseWindow::makeShareContextCurrent()) << "shared resources can be freed without any view";
    QOpenGLContext::currentContext()->functions()->glDeleteTextures(1, &texture);
    QOpenGLContext::currentContext()->doneCurrent();
}

TEST(GLBaseWindow, MouseEventsReachEveryObserverAlsoWhenOneSwitchesToolsDuringAPress)
{
    auto window = shownWindow();
    Recorder camera;
    Recorder oldTool;
    Recorder newTool;
    window->addMouseObserver(&camera);
    window->addMouseObserver(&oldTool);
    // The camera swaps the tool on the press, as the middle button does.
    camera.onPress = [&] {
        window->removeMouseObserver(&oldTool);
        window->addMouseObserver(&newTool);
    };
    // Whichever order the observers are walked in, the dispatch survives the switch.
    QTest::mousePress(window.get(), Qt::MiddleButton, {}, QPoint(10, 20));
    QTest::mouseRelease(window.get(), Qt::MiddleButton, {}, QPoint(10, 20));
    EXPECT_EQ(camera.presses, 1);
    EXPECT_LE(oldTool.presses, 1);
    EXPECT_EQ(oldTool.releases, 0) << "a removed observer hears nothing more";
    EXPECT_EQ(newTool.releases, 1);
    const double ratio = window->devicePixelRatio();
    EXPECT_EQ(camera.lastPos, QPoint(int(10 * ratio), int(20 * ratio))) << "positions in device pixels";
    window->removeMouseObserver(&camera);
    window->removeMouseObserver(&newTool);
}

TEST(GLBaseWindow, EscapeIsSignalledAndABusyWindowSwallowsInputButNotLeaves)
{
    auto window = shownWindow();
    Recorder observer;
    window->addMouseObserver(&observer);
    int escapes = 0;
    QObject::connect(window.get(), &GLBaseWindow::keyPressed, [&](int key) { escapes += key == Qt::Key_Escape; });
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);

    window->setBusy(true);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 30));
    QWheelEvent wheel(QPointF(30, 30), QPointF(30, 30), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window.get(), &wheel);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QEvent leave(QEvent::Leave);
    QGuiApplication::sendEvent(window.get(), &leave);
    EXPECT_EQ(observer.presses, 0);
    EXPECT_EQ(observer.wheels, 0);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(observer.leaves, 1);
    window->setBusy(false);
    window->removeMouseObserver(&observer);
}

TEST(GLBaseWindow, TheBackBufferCountsAsClearRightAfterASwap)
{
    auto window = shownWindow();
    ASSERT_TRUE(waitFor([&] { return !window->needsClear(); })) << "cleared after the first frame's swap";
    QResizeEvent resize(QSize(200, 150), window->size());
    QGuiApplication::sendEvent(window.get(), &resize);
    EXPECT_TRUE(window->needsClear()) << "a resize needs a clear again";
    window->update();
    EXPECT_TRUE(waitFor([&] { return !window->needsClear(); })) << "and the next swap clears it";
}

} // namespace
} // namespace kelvora
