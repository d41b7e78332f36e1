// The set-centre controller on a part's own scene: which coordinates a pick writes in each
// viewpoint, where and how large the cross is drawn, and the dialog round trip.

#include "views/edit/set_centre_control.h"

#include "ui/toolkit/line_edit_numeric.h"
#include "view_fixture.h"
#include "views/edit/dlg_set_centre.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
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
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<DlgSetCentre*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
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
        const QString folder = QStringLiteral(KELVORA_TEST_BUILD_DIR "/artefacts");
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

} // namespace
} // namespace kelvora::test
