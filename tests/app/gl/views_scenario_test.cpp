// The main view set in the running window under Xvfb, driven with Qt Test over a project
// holding a binary STL cube: a first click only selects a view, a drag rotates it with one
// history entry, the arrow keys move the current view by geometry, the mouse wheel zooms only
// the view under it, a rotate-Y thumb wheel drag turns the current view, and the picture of a
// two-view layout shows both views. A screenshot of the window in each layout is kept under
// the build tree for a look by eye.

#include "app/commands/data_file_commands.h"
#include "app/commands/preferences_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/scenario/expected_messages.h"
#include "app/unit/main_window_fixture.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "geometry/graphics_data.h"
#include "gl_window_fixture.h"
#include "model/part/part.h"
#include "model/part/scene_factory.h"
#include "model/project/kv_project.h"
#include "model/settings/default_project.h"
#include "support/modal_wait.h"
#include "support/test_env.h"
#include "views/kv_draw_view.h"
#include "views/kv_main_view_set.h"
#include "views/space_mouse/space_mouse_controller.h"
#include "support/tolerances.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <functional>

namespace kelvora {
namespace {

using test::artefactPath;
using test::settle;
using test::waitFor;

const Rgba kScenarioBackground{0, 0, 64, 255};
const Rgba kScenarioModel{40, 220, 40, 255};
const QString kBinaryCube = QString::fromStdString(kelvora::test::dataPath("geometry/data/stl/cube-binary.stl"));
using kelvora::test::kExactAngleTol;

// The model colour lit from any side: green well above red and blue.
bool isLitModelColour(QRgb p)
{
    return qGreen(p) > 80 && qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60;
}

int modelPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isLitModelColour(image.pixel(x, y)) ? 1 : 0;
    return n;
}

class ViewsScenario : public test::GlWindowFixture {
protected:
    void SetUp() override
    {
        GlWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        context->preferences().setBackgroundColor(kScenarioBackground);
        context->preferences().setGeometryRenderedColor(kScenarioModel);
        // The untitled project, and the file loaded into it, take the default project's layout.
        context->defaultProject()->defaultPart()->setWindowLayout(1);
        showWindow(1200, 900);
        ASSERT_TRUE(waitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        ASSERT_NE(window->drawViewSet(), nullptr) << "Xvfb offers OpenGL: the window holds the view set";
        ASSERT_TRUE(window->mainControl().dataFiles().loadGeometryFile(kBinaryCube.toStdString(), false));
        settle(300);
        ASSERT_EQ(views().shownViewCount(), 4) << "four views from the default project's layout";
    }

    KvDrawViewSet& views() { return *window->drawViewSet(); }
    KvDrawView& view(int i) { return *views().view(i); }
    Drawing_ViewScene& scene(int i) { return *view(i).scene(); }
    Part& part() { return *window->mainControl().project()->activePart(); }
    void setLayout(int layout)
    {
        part().setWindowLayout(layout);
        window->applyActivePartLayout();
        settle(300);
    }
    QPoint centre(int i) { return QPoint(view(i).width() / 2, view(i).height() / 2); }
};

TEST_F(ViewsScenario, AFirstClickSelectsAViewAndADragRotatesItWithOneHistoryEntry)
{
    ASSERT_EQ(views().currentViewIndex(), 0);
    ASSERT_EQ(window->spaceMouseController()->currentTarget(), &view(0).cameraControl());
    const Viewpoint before = scene(1).camera().viewpoint();
    const Viewpoint first = scene(0).camera().viewpoint();
    const int history = scene(1).camera().historyBackCount();

    QTest::mouseClick(&view(1), Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(views().currentViewIndex(), 1);
    EXPECT_EQ(window->mainControl().activeViewIndex(), 1) << "the controller's active view follows";
    EXPECT_EQ(window->spaceMouseController()->currentTarget(), &view(1).cameraControl())
        << "the 3D mouse moves the current view";
    EXPECT_EQ(scene(1).camera().viewpoint(), before) << "the selecting click moves no camera";
    EXPECT_EQ(scene(1).camera().historyBackCount(), history);

    // Now the current view: a drag rotates, and the whole drag is one history entry.
    const QPoint from = centre(1);
    QTest::mousePress(&view(1), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&view(1), from + QPoint(6 * step, 2 * step));
    QTest::mouseRelease(&view(1), Qt::LeftButton, {}, from + QPoint(48, 16));
    const Viewpoint after = scene(1).camera().viewpoint();
    EXPECT_FALSE(after.rotationX == before.rotationX && after.rotationY == before.rotationY
                 && after.rotationZ == before.rotationZ)
        << "the drag turned the view";
    EXPECT_EQ(scene(1).camera().historyBackCount(), history + 1);
    EXPECT_FALSE(scene(1).isMoving()) << "the release ends the camera move";
    EXPECT_EQ(scene(0).camera().viewpoint(), first) << "the other views keep their cameras";
}

// How far the model's Z axis leans sideways on the screen (0 upright), from the matrix the view
// draws with.
double zAxisLean(ViewCamera& camera)
{
    double x = 0.0, y = 0.0, z = 1.0;
    camera.computeModelView().transformVector(x, y, z);
    return std::abs(x) / std::sqrt(x * x + y * y + z * z);
}

// Toggles "lock horizon" in the Preferences dialog of the Options menu and presses OK.
void setLockHorizonInThePreferencesDialog(MainControl& control, Preferences& preferences, bool lock)
{
    // the dialog's OK checks that the data and drivers folders exist
    const std::string folder = test::makeTempDir("lock_horizon");
    preferences.setDataLocation(folder);
    preferences.setDriversLocation(folder);
    // No sample count is granted to a window of this test (the program's start-up probe did not
    // run): a stored one would be dropped on OK with the note that a restart is needed.
    preferences.setSampleBuffers(0);
    test::ExpectedMessages messages;
    bool ran = false;
    test::ModalWait<QDialog> wait([&](QDialog& modal) {
        QDialog* dialog = &modal;
        auto* check = dialog->findChild<QCheckBox*>("checkLockHorizon");
        if (!check) {
            ADD_FAILURE() << "no preferences dialog with the lock";
            dialog->reject();
            return;
        }
        ran = true;
        // As the user finds the box (its tab, then its entry in the tab's list of pages), ticks
        // it and presses OK.
        if (auto* tabs = dialog->findChild<QTabWidget*>())
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->widget(t)->isAncestorOf(check))
                    tabs->setCurrentIndex(t);
        QWidget* page = check;
        while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget()))
            page = page->parentWidget();
        for (QListWidget* list : dialog->findChildren<QListWidget*>())
            for (QListWidgetItem* item : list->findItems(page->windowTitle(), Qt::MatchExactly))
                if (list->isVisible())
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_TRUE(check->isVisible()) << "the box's page is shown";
        if (check->isChecked() != lock)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        EXPECT_EQ(check->isChecked(), lock) << "the click on the box";
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    control.preferences().showPreferences();
    EXPECT_TRUE(ran);
}

// "Lock horizon" keeps the model's Z axis upright while a drag turns the view: for the views
// that were open when it was switched on in the Preferences dialog, no longer once it is
// switched off there, and for the scenes of a project made while it is set.
TEST_F(ViewsScenario, LockHorizonKeepsTheZAxisUprightWhileADragTurnsTheView)
{
    const auto dragCurrentView = [&] {
        ASSERT_EQ(views().currentViewIndex(), 0);
        const QPoint from = centre(0);
        QTest::mousePress(&view(0), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&view(0), from + QPoint(6 * step, 4 * step));
        QTest::mouseRelease(&view(0), Qt::LeftButton, {}, from + QPoint(48, 32));
    };
    ASSERT_FALSE(context->preferences().rotationLockZAxis());
    view(0).setViewpoint(ViewFront);
    dragCurrentView();
    const double leanUnlocked = zAxisLean(scene(0).camera());
    ASSERT_GT(leanUnlocked, 0.01) << "without the lock the drag leans the Z axis";

    setLockHorizonInThePreferencesDialog(window->mainControl(), context->preferences(), true);
    ASSERT_TRUE(context->preferences().rotationLockZAxis());
    EXPECT_LT(zAxisLean(scene(0).camera()), 1e-6) << "switching the lock on stands the view upright";
    const Viewpoint upright = scene(0).camera().viewpoint();
    dragCurrentView();
    EXPECT_NE(scene(0).camera().viewpoint(), upright) << "the drag turned the view";
    EXPECT_LT(zAxisLean(scene(0).camera()), 1e-6);

    setLockHorizonInThePreferencesDialog(window->mainControl(), context->preferences(), false);
    ASSERT_FALSE(context->preferences().rotationLockZAxis());
    view(0).setViewpoint(ViewFront);
    dragCurrentView();
    EXPECT_NEAR(zAxisLean(scene(0).camera()), leanUnlocked, 1e-9) << "switched off, the drag leans it again";

    context->preferences().setRotationLockZAxis(true);
    ASSERT_TRUE(window->mainControl().projectFiles().newProject(false));
    ASSERT_TRUE(window->mainControl().dataFiles().loadGeometryFile(kBinaryCube.toStdString(), false));
    settle(300);
    view(0).setViewpoint(ViewFront);
    const Viewpoint front = scene(0).camera().viewpoint();
    dragCurrentView();
    EXPECT_NE(scene(0).camera().viewpoint(), front) << "the drag turned the new project's view";
    EXPECT_LT(zAxisLean(scene(0).camera()), 1e-6) << "a new project's views take the lock as they are made";
}

// The arrow keys move the current view by the frames' geometry; the opposite arrow returns to
// the view just left.
TEST_F(ViewsScenario, ArrowKeysFollowTheFramesGeometry)
{
    struct Case {
        const char* name;
        int layout;
        int start;
        std::vector<Qt::Key> keys;
        int clickBefore; // a view clicked after the first key, -1 for none
        int expected;
    };
    const Case cases[] = {
        {"layout 1: Left from view 0 (top right) to view 1", 1, 0, {Qt::Key_Left}, -1, 1},
        {"layout 1: Right returns by the opposite-arrow rule", 1, 0, {Qt::Key_Left, Qt::Key_Right}, -1, 0},
        {"layout 1: Down from view 0 to view 3", 1, 0, {Qt::Key_Down}, -1, 3},
        {"layout 1: Up from view 0 goes nowhere", 1, 0, {Qt::Key_Up}, -1, 0},
        {"layout 1: a click resets the rule, Right goes by geometry", 1, 0, {Qt::Key_Left, Qt::Key_Right}, 2, 3},
        {"layout 2: Right from a small view to the large view 0", 2, 1, {Qt::Key_Right}, -1, 0},
        {"layout 2: Left from view 0 to the nearest small view", 2, 0, {Qt::Key_Left}, -1, 2},
        {"layout 0: a single view does not move", 0, 0, {Qt::Key_Right}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLayout(c.layout);
        // The start view is chosen with the mouse, which forgets the last arrow.
        if (views().shownViewCount() > 1) {
            const int other = c.start == 0 ? 1 : 0;
            QTest::mouseClick(&view(other), Qt::LeftButton, {}, centre(other));
            QTest::mouseClick(&view(c.start), Qt::LeftButton, {}, centre(c.start));
        }
        ASSERT_EQ(views().currentViewIndex(), c.start);
        for (std::size_t k = 0; k < c.keys.size(); ++k) {
            if (k == 1 && c.clickBefore >= 0)
                QTest::mouseClick(&view(c.clickBefore), Qt::LeftButton, {}, centre(c.clickBefore));
            QTest::keyClick(&views(), c.keys[k]);
        }
        EXPECT_EQ(views().currentViewIndex(), c.expected);
        EXPECT_EQ(window->mainControl().activeViewIndex(), c.expected);
    }
}

TEST_F(ViewsScenario, TheWheelZoomsOnlyTheViewUnderIt)
{
    std::array<double, 4> zoom{};
    for (int i = 0; i < 4; ++i)
        zoom[std::size_t(i)] = scene(i).camera().zoomPercent();
    const QPointF at = centre(3);
    QWheelEvent wheel(at, view(3).mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(&view(3), &wheel);
    // One notch forward at speed 1 zooms out by 1.1.
    EXPECT_NEAR(scene(3).camera().zoomPercent(), zoom[3] / 1.1, 1e-9);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scene(i).camera().zoomPercent(), zoom[std::size_t(i)]) << "view " << i;
    EXPECT_EQ(views().currentViewIndex(), 0) << "the wheel does not change the current view";
    EXPECT_TRUE(waitFor([&] { return !view(3).cameraControl().isWheelZooming(); }, 2000))
        << "the wheel zoom ends after its last step";
    EXPECT_FALSE(scene(3).isMoving());
}

TEST_F(ViewsScenario, ATenPixelDragOnTheRotateYWheelTurnsTheCurrentViewNineDegrees)
{
    view(0).setViewpoint(ViewTop);
    ASSERT_TRUE(scene(0).camera().isTopView());
    KvThumbWheelRotY& wheel = window->mainViewSet()->controlSet().wheelRotateY();
    ASSERT_EQ(wheel.width(), 50);
    QSignalSpy rotated(&wheel, &KvThumbWheel::rotated);
    const int history = scene(0).camera().historyBackCount();
    std::array<Viewpoint, 4> others;
    for (int i = 1; i < 4; ++i)
        others[std::size_t(i)] = scene(i).camera().viewpoint();

    QTest::mousePress(&wheel, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseMove(&wheel, QPoint(30, 8));
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, QPoint(30, 8));

    ASSERT_EQ(rotated.count(), 1);
    // 10 pixels of a 50-pixel wheel are 18 degrees of drag; the view turns by half.
    EXPECT_NEAR(rotated.at(0).at(0).toDouble(), 9.0, kExactAngleTol);
    const ViewCamera& camera = scene(0).camera();
    EXPECT_NEAR(std::abs(camera.rotationY()), 9.0, 1e-6) << "a turn about Y from the top view";
    EXPECT_NEAR(camera.rotationX(), 0.0, 1e-6);
    EXPECT_NEAR(camera.rotationZ(), 0.0, 1e-6);
    EXPECT_EQ(camera.historyBackCount(), history + 1) << "the wheel press recorded the viewpoint";
    EXPECT_FALSE(scene(0).isMoving()) << "the release ended the camera move";
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(scene(i).camera().viewpoint(), others[std::size_t(i)]) << "view " << i << " keeps its camera";
}

TEST_F(ViewsScenario, ThePictureOfLayoutThreeShowsBothViews)
{
    setLayout(3);
    ASSERT_EQ(views().shownViewCount(), 2);
    const QImage picture = views().grabImage();
    ASSERT_FALSE(picture.isNull());
    picture.save(artefactPath("views_layout3_picture.png"));
    EXPECT_EQ(picture.size(), views().size());
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(modelPixels(picture, views().frame(i)->geometry()), 500) << "the cube shows in view " << i;
    // Each view sits one pixel inside its frame: the frame's corner keeps the frame line.
    const QRect frame0 = views().frame(0)->geometry();
    EXPECT_FALSE(isLitModelColour(picture.pixel(frame0.topLeft())));
}

// The window's picture: its widgets, with each shown view's frame drawn in place. Taken from
// the program rather than the screen, so windows of other suites on the same X server cannot
// cover it.
QImage windowPicture(KvMainWindow& window)
{
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    KvDrawViewSet& views = *window.drawViewSet();
    for (int i = 0; i < views.shownViewCount(); ++i) {
        KvDrawView* view = views.view(i);
        painter.drawImage(view->container()->mapTo(&window, QPoint(0, 0)), view->grabShownFrame());
    }
    return image;
}

TEST_F(ViewsScenario, ScreenshotOfTheWindowInEachLayout)
{
    // Views per layout, as the part's model counts them.
    const std::array<int, 7> viewCounts{1, 4, 4, 2, 2, 3, 3};
    for (int layout = 0; layout <= 6; ++layout) {
        setLayout(layout);
        const int shown = views().shownViewCount();
        EXPECT_EQ(shown, viewCounts[std::size_t(layout)]) << "layout " << layout;
        const QImage shot = windowPicture(*window);
        EXPECT_TRUE(shot.save(artefactPath(QStringLiteral("views_layout_%1.png").arg(layout))));
        for (int i = 0; i < shown; ++i) {
            const QRect r(views().frame(i)->mapTo(window.get(), QPoint(0, 0)), views().frame(i)->size());
            EXPECT_GT(modelPixels(shot, r), 200) << "layout " << layout << ", view " << i;
        }
    }
}

} // namespace
} // namespace kelvora
