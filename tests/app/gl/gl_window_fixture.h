#pragma once
// What the GL scenarios share: running the event loop for a while or until something holds,
// the artefacts folder for their pictures, and a fixture that installs the views' scene
// factory and, at the end, closes the test's main window before it takes the factory and the
// views' graphics hooks out again (the next window's views install the hooks anew).

#include "app/commands/data_file_commands.h"
#include "app/kv_main_window.h"
#include "app/unit/main_window_fixture.h"
#include "drawing/installed_drawing.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/graphics_data.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "support/test_env.h"
#include "toolpath/strategies/installed_strategies.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <string>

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
        test::installViewScenes();
    }
    void TearDown() override
    {
        window.reset();
        test::removeViewScenes();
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

// The window in one view with a mesh loaded and its geometry operation calculated as parallel
// lines along X, the toolpath shown; the strategies are installed meanwhile.
class CalculatedMeshWindowFixture : public GlWindowFixture {
protected:
    // prepare adjusts the operation before it is calculated.
    void openCalculated(const std::string& mesh, const std::function<void(Operation&)>& prepare = {})
    {
        test::installStrategies();
        context->defaultProject()->defaultPart()->setWindowLayout(0);
        showWindow(1000, 800);
        settle(300);
        ASSERT_NE(window->drawViewSet(), nullptr) << "Xvfb offers OpenGL: the window holds the view set";
        ASSERT_TRUE(window->mainControl().dataFiles().loadGeometryFile(mesh, false));
        ASSERT_FALSE(part().allOperations().empty());
        operation = dynamic_cast<Operation*>(part().operation(0));
        ASSERT_NE(operation, nullptr);
        operation->setStrategy(ParallelX);
        if (prepare)
            prepare(*operation);
        ASSERT_EQ(operation->calculate(nullptr, false), 0);
        ASSERT_TRUE(operation->isToolpathCalculated(true));
        scene().operationDrawing(0)->setVisible(true);
        scene().operationDrawing(0)->setToolpathVisible(true);
        settle(200);
    }
    void TearDown() override
    {
        window.reset();
        test::removeStrategies();
        GlWindowFixture::TearDown();
    }

    Part& part() { return *window->mainControl().project()->activePart(); }
    Drawing_ViewScene& scene() { return *dynamic_cast<Drawing_ViewScene*>(part().scene(0)); }

    Operation* operation = nullptr;
};

} // namespace kelvora::test
