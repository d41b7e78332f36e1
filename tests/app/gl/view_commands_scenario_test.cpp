// The View menu's commands pressed in the running window under Xvfb over a four-view layout
// with a cube: the viewpoints and zoom steps act on the active view only and step through its
// history, a zoom marks the title, every view takes the chosen mouse tool, the measuring
// tool's readings reach the status bar, and the thumb wheels follow their action's check.

#include "app/kv_main_window.h"
#include "app/kv_status_bar.h"
#include "app/main_control.h"
#include "app/main_window_form.h"
#include "model/project/kv_project.h"
#include "gl_window_fixture.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "views/kv_main_view_set.h"
#include "views/tools/rect_tracker.h"

#include <QAction>
#include <QTest>
#include <QWindow>

namespace kelvora {
namespace {

using test::settle;
using test::waitFor;

const QString kViewCommandsCube = QString::fromStdString(kelvora::test::dataPath("geometry/data/stl/cube-binary.stl"));

class ViewCommandsScenario : public test::GlWindowFixture {
protected:
    void SetUp() override
    {
        GlWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        context->defaultProject()->defaultPart()->setWindowLayout(1);
        showWindow(1200, 900);
        ASSERT_TRUE(waitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        ASSERT_NE(window->drawViewSet(), nullptr);
        ASSERT_TRUE(window->mainControl().dataFiles().loadGeometryFile(kViewCommandsCube.toStdString(), false));
        settle(300);
        ASSERT_EQ(views().shownViewCount(), 4);
    }

    const MainWindowForm& form() { return window->form(); }
    KvDrawViewSet& views() { return *window->drawViewSet(); }
    KvDrawView& view(int i) { return *views().view(i); }
    const ViewCamera& camera(int i) { return view(i).scene()->camera(); }
    bool titleMarked() { return window->windowTitle().startsWith(QLatin1Char('*')); }
};

// Another view of the same part shows what each standard viewpoint looks like; the command
// must bring the active view there and leave the others alone.
TEST_F(ViewCommandsScenario, ViewpointsTurnTheActiveViewOnlyAndStepThroughItsHistory)
{
    ASSERT_TRUE(window->mainControl().activateView(2));
    const struct {
        FormAction action;
        int code;
    } cases[] = {
        {&MainWindowForm::actionView_Top, ViewTop},
        {&MainWindowForm::actionView_Front, ViewFront},
        {&MainWindowForm::actionView_Right, ViewRight},
        {&MainWindowForm::actionView_Bottom, ViewBottom},
        {&MainWindowForm::actionView_Back, ViewBack},
        {&MainWindowForm::actionView_Left, ViewLeft},
        {&MainWindowForm::actionView_Isometric, ViewIsometric},
        {&MainWindowForm::actionView_Default, ViewDefault},
    };
    const Viewpoint untouched = camera(0).viewpoint();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        view(3).setViewpoint(c.code);
        (form().*c.action)->trigger();
        EXPECT_EQ(camera(2).viewpoint().rotationX, camera(3).viewpoint().rotationX);
        EXPECT_EQ(camera(2).viewpoint().rotationY, camera(3).viewpoint().rotationY);
        EXPECT_EQ(camera(2).viewpoint().rotationZ, camera(3).viewpoint().rotationZ);
        EXPECT_EQ(camera(0).viewpoint(), untouched) << "a view that is not the active one";
    }

    form().actionView_Top->trigger();
    const Viewpoint top = camera(2).viewpoint();
    form().actionView_Front->trigger();
    const Viewpoint front = camera(2).viewpoint();
    ASSERT_NE(top, front);
    form().actionView_Previous->trigger();
    EXPECT_EQ(camera(2).viewpoint(), top);
    form().actionView_Next->trigger();
    EXPECT_EQ(camera(2).viewpoint(), front);
}

TEST_F(ViewCommandsScenario, ZoomStepsZoomTheActiveViewAndMarkTheTitle)
{
    ASSERT_TRUE(window->mainControl().activateView(1));
    const double start = camera(1).zoomPercent();
    const double other = camera(0).zoomPercent();
    form().actionView_ZoomIn->trigger();
    const double in = camera(1).zoomPercent();
    EXPECT_GT(in, start);
    form().actionView_ZoomOut->trigger();
    EXPECT_LT(camera(1).zoomPercent(), in);
    form().actionView_ZoomIn->trigger();
    form().actionView_ZoomAll->trigger();
    EXPECT_EQ(camera(1).zoomPercent(), 100.0) << "zoom all fits the data again";
    EXPECT_EQ(camera(0).zoomPercent(), other);

    // A fresh project's title is unmarked; the zoom's change marks it at once, before any
    // repaint could.
    auto fresh = KvProject::createNewProject();
    fresh->setUnmodified();
    window->mainControl().installProject(fresh.release());
    ASSERT_FALSE(titleMarked());
    form().actionView_ZoomIn->trigger();
    EXPECT_TRUE(titleMarked());
}

TEST_F(ViewCommandsScenario, EveryViewTakesTheChosenMouseTool)
{
    using Has = bool (CameraControl::*)() const;
    const struct {
        FormAction action;
        Has has;
    } cases[] = {
        {&MainWindowForm::actionView_MousePanning, &CameraControl::isPanToolActive},
        {&MainWindowForm::actionView_MouseZooming, &CameraControl::isZoomToolActive},
        {&MainWindowForm::actionView_MouseZoomWindow, &CameraControl::isZoomWindowToolActive},
        {&MainWindowForm::actionView_Measuring, &CameraControl::isMeasurementToolActive},
        {&MainWindowForm::actionView_MouseRotation, &CameraControl::isRotateToolActive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((form().*c.action)->objectName().toStdString());
        (form().*c.action)->trigger();
        for (int i = 0; i < KvDrawViewSet::maxViewCount; ++i)
            EXPECT_TRUE((view(i).cameraControl().*c.has)()) << "view " << i;
    }
}

// The bar shows pixels with Ctrl only while it knows the measuring tool is on, so a reading in
// pixels proves that both the start and the reading came through.
TEST_F(ViewCommandsScenario, TheMeasuringToolsReadingsReachTheStatusBar)
{
    auto* bar = qobject_cast<KvStatusBar*>(window->statusBar());
    ASSERT_NE(bar, nullptr);
    form().actionView_Measuring->trigger();
    auto* tool = dynamic_cast<MeasurementTool*>(view(1).cameraControl().tool());
    ASSERT_NE(tool, nullptr);

    emit tool->measurementTaken(30, 40, 1500.0, 12.3456, 0, 0, 0);
    EXPECT_TRUE(bar->messageText().contains("1500 mm")) << bar->messageText().toStdString();
    QTest::keyPress(bar, Qt::Key_Control, Qt::ControlModifier);
    emit tool->measurementTaken(30, 40, 1500.0, 12.3456, 0, 0, 0);
    QTest::keyRelease(bar, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(bar->messageText().contains("30 pixels")) << bar->messageText().toStdString();

    // Pressing the command again installs nothing twice: one reading, one line.
    form().actionView_Measuring->trigger();
    emit tool->measurementToolStopped();
    QTest::keyPress(bar, Qt::Key_Control, Qt::ControlModifier);
    emit tool->measurementTaken(30, 40, 1500.0, 12.3456, 0, 0, 0);
    QTest::keyRelease(bar, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(bar->messageText().contains("1500 mm")) << "the tool's stop reached the bar";
}

TEST_F(ViewCommandsScenario, TheThumbWheelsFollowTheirActionsCheck)
{
    KvDrawViewControlSet& wheels = window->mainViewSet()->controlSet();
    QAction* action = form().actionView_Thumbwheels;
    const bool shown = wheels.areThumbWheelsVisible();
    ASSERT_EQ(action->isChecked(), shown);
    action->trigger();
    EXPECT_EQ(action->isChecked(), !shown);
    EXPECT_EQ(wheels.areThumbWheelsVisible(), !shown);
    action->trigger();
    EXPECT_EQ(wheels.areThumbWheelsVisible(), shown);
}

} // namespace
} // namespace kelvora
