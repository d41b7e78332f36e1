// The set-centre controller on a part's own scene: which coordinates a pick writes in each
// viewpoint, where and how large the cross is drawn, and the dialog round trip.

#include "views/edit/set_centre_control.h"

#include "drawing/gl/gl_functions.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "view_fixture.h"
#include "views/edit/dlg_set_centre.h"
#include "views/gl_base_window.h"
#include "views/tools/set_centre_tool.h"

#include "support/modal_wait.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace kelvora::test {
namespace {

class SetCentreControlTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        control = std::make_unique<SetCentreControl>(part, part->operation(0), &x, &y);
        control->ownScene().camera().setViewport(QRect(0, 0, 400, 300));
    }
    void TearDown() override
    {
        control.reset();
        ViewFixture::TearDown();
    }

    double x = 3.0;
    double y = -4.0;
    std::unique_ptr<SetCentreControl> control;
};

// The camera's own pixel-to-model conversion is the independent check; the view's depth axis
// and the axis that runs up the screen in a side view keep their values.
TEST_F(SetCentreControlTest, APickWritesOnlyTheCoordinatesTheViewShows)
{
    struct Case {
        int view;
        bool xChanges, yChanges;
    };
    const QPoint pixel(123, 77);
    for (const Case& c : {Case{ViewTop, true, true}, Case{ViewBottom, true, true}, Case{ViewFront, true, false},
                          Case{ViewBack, true, false}, Case{ViewRight, false, true}, Case{ViewLeft, false, true}}) {
        SCOPED_TRACE(c.view);
        x = 3.0;
        y = -4.0;
        control->setViewpoint(c.view);
        ViewCamera& camera = control->ownScene().camera();
        camera.computeModelView();
        control->updateScreenMapping();
        Point3D expected;
        ASSERT_TRUE(camera.windowToModel(pixel.x() + 1, pixel.y() + 1, part->sceneCentre(), expected));
        control->setCentreFromPixel(pixel.x(), pixel.y());
        EXPECT_NEAR(x, c.xChanges ? expected.x : 3.0, 1e-9);
        EXPECT_NEAR(y, c.yChanges ? expected.y : -4.0, 1e-9);
    }
}

TEST_F(SetCentreControlTest, TheCrossMarksTheCentreAndSpansMostOfASideView)
{
    control->setViewpoint(ViewTop);
    control->updateScreenMapping();
    control->setCentreFromPixel(150, 100);
    EXPECT_EQ(control->centrePixel(), QPoint(150, 100));
    EXPECT_EQ(control->crossHalfHeight(), 25);

    control->setViewpoint(ViewFront);
    control->updateScreenMapping();
    control->setCentreFromPixel(220, 40);
    // The centre is an axis here: the cross stands in the middle of the height, over 80 % of it.
    EXPECT_EQ(control->centrePixel(), QPoint(220, 150));
    EXPECT_EQ(control->crossHalfHeight(), 120);
}

// Picked in the dialog's view, shown in its fields; Cancel would leave the caller's copies to
// the caller, OK hands them over as they stand.
TEST_F(SetCentreControlTest, ThePickShowsInTheDialogsFields)
{
    double shownX = 0.0;
    double shownY = 0.0;
    test::ModalWait<DlgSetCentre> wait([&](DlgSetCentre& modal) {
        DlgSetCentre* dialog = &modal;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
        EXPECT_TRUE(dialog->setCentreButton()->isChecked());
        EXPECT_TRUE(dialog->viewButton(ViewTop)->isChecked());
        control->updateScreenMapping();
        QTest::mouseClick(dialog->glWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 70));
        shownX = dialog->centreXEdit()->value();
        shownY = dialog->centreYEdit()->value();
        // A picture of the dialog with its tool active and the crosshair in the view.
        QTest::mouseMove(dialog->glWindow(), QPoint(120, 90));
        QTest::qWait(100);
        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        const QRect frame = dialog->frameGeometry();
        const QPixmap shot = dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/set_centre_dialog.png")));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(control->exec(nullptr), QDialog::Accepted);
    EXPECT_NE(x, 3.0);
    EXPECT_NE(y, -4.0);
    // The fields show the stored values as the distance edits round them.
    EXPECT_NEAR(shownX, x, 1e-3);
    EXPECT_NEAR(shownY, y, 1e-3);
    EXPECT_EQ(control->dialog(), nullptr);
}

// The crosshair the tool draws instead of the pointer: both lines in a top view, only the
// vertical one in a front view, drawn by inverting the picture's pixels on the shown buffer;
// leaving the view takes it away with the blank pointer, and a repaint does not leave the tool
// erasing a crosshair that is no longer there.
TEST_F(SetCentreControlTest, TheToolsCrosshairFollowsThePointerAndGoesWhenItLeaves)
{
    struct Step {
        int view;
        bool horizontal;
    };
    const Step steps[] = {{ViewTop, true}, {ViewFront, false}};
    std::vector<std::pair<bool, bool>> shown; // (drawn, with its horizontal line) per step
    std::vector<bool> columnInverted;
    bool shownAfterLeave = true, shownAfterRepaint = true;
    Qt::CursorShape whileInside = Qt::ArrowCursor, afterLeave = Qt::BlankCursor;
    test::ModalWait<DlgSetCentre> wait([&](DlgSetCentre& modal) {
        DlgSetCentre* dialog = &modal;
        GLBaseWindow* view = dialog->glWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        auto* tool = qobject_cast<SetCentreTool*>(control->tool());
        ASSERT_NE(tool, nullptr);
        // The shown picture's pixel, read back from the buffer on the screen.
        auto frontPixel = [view](const QPoint& p) {
            view->makeCurrent();
            glReadBuffer(GL_FRONT);
            unsigned char rgba[4] = {};
            glReadPixels(p.x(), view->devicePixelRect().height() - 1 - p.y(), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            glReadBuffer(GL_BACK);
            return QColor(rgba[0], rgba[1], rgba[2]);
        };
        // A viewpoint change may animate over several frames: wait until the picture is still.
        int frames = 0;
        QObject::connect(view, &QOpenGLWindow::frameSwapped, [&frames] { ++frames; });
        auto settle = [&frames] {
            for (int tries = 0; tries < 20; ++tries) {
                const int before = frames;
                QTest::qWait(250);
                if (frames == before)
                    return;
            }
        };
        for (const Step& step : steps) {
            dialog->viewButton(step.view)->click();
            settle();
            // A new place each time: a move to where the pointer already is sends no event.
            const QPoint at(150 + 20 * int(shown.size()), 100);
            // A pixel of the vertical line away from the centre marker.
            const QPoint onLine(at.x(), 20);
            const QColor before = frontPixel(onLine);
            QTest::mouseMove(view, at);
            shown.emplace_back(tool->isCrosshairShown(), tool->crosshairHasHorizontalLine());
            const QColor after = frontPixel(onLine);
            columnInverted.push_back(after.red() == 255 - before.red() && after.green() == 255 - before.green()
                                     && after.blue() == 255 - before.blue());
            whileInside = view->cursor().shape();
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(view, &leave);
        shownAfterLeave = tool->isCrosshairShown();
        afterLeave = view->cursor().shape();
        QTest::mouseMove(view, QPoint(100, 100));
        view->update();
        QTest::qWait(200);
        shownAfterRepaint = tool->isCrosshairShown();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    control->exec(nullptr);
    ASSERT_EQ(shown.size(), std::size(steps));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i].first) << i;
        EXPECT_EQ(shown[i].second, steps[i].horizontal) << i;
        EXPECT_TRUE(columnInverted[i]) << i;
    }
    EXPECT_EQ(whileInside, Qt::BlankCursor);
    EXPECT_FALSE(shownAfterLeave);
    EXPECT_EQ(afterLeave, Qt::ArrowCursor);
    // The pointer is back inside and hidden: the new picture gets the crosshair again.
    EXPECT_TRUE(shownAfterRepaint);
}

} // namespace
} // namespace kelvora::test
