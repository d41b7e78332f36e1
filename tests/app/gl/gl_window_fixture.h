#pragma once
// What the GL scenarios share: running the event loop for a while or until something holds,
// the artefacts folder for their pictures, and a fixture that installs the views' scene
// factory and, at the end, closes the test's main window before it takes the factory and the
// views' graphics hooks out again (the next window's views install the hooks anew).

#include "app/kv_main_window.h"
#include "app/unit/main_window_fixture.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/scene_factory.h"
#include "geometry/graphics_data.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

namespace kelvora::test {

// Runs the event loop until done() or the time is up; true when done.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs the event loop for ms milliseconds.
inline void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A file in the build's artefacts folder, which is made when missing.
inline QString artefactPath(const QString& name)
{
    const QString dir = QString::fromStdString(kelvora::test::buildPath("artefacts"));
    QDir().mkpath(dir);
    return dir + "/" + name;
}

class GlWindowFixture : public AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        installViewSceneFactory();
    }
    void TearDown() override
    {
        window.reset();
        setSceneFactory({});
        setGraphicsHooks(nullptr);
        AppContextFixture::TearDown();
    }

    // The main window at the screen's top left in the given size, shown.
    void showWindow(int width, int height)
    {
        window = std::make_unique<KvMainWindow>();
        window->move(0, 0);
        window->resize(width, height);
        window->show();
    }

    std::unique_ptr<KvMainWindow> window;
};

} // namespace kelvora::test
