// The set-centre dialog's numbers: what the centre edits show with translated coordinates and in
// inch, what a typed number stores in millimetres in CAD coordinates, what OK and Cancel return,
// and that a pick in a view that cannot show the centre changes nothing.

#include "views/edit/set_centre_control.h"

#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "view_fixture.h"
#include "views/edit/dlg_set_centre.h"

#include "support/modal_wait.h"
#include "support/test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace kelvora::test {
namespace {

class SetCentreDialogTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // A custom translation of (10, 20, 0): the display adds it to CAD coordinates.
        part->setTranslation(4, 4, 4, 10.0, 20.0, 0.0, 0.0);
        const Point3D t = part->translationPoint();
        ASSERT_DOUBLE_EQ(t.x, 10.0);
        ASSERT_DOUBLE_EQ(t.y, 20.0);
        control = std::make_unique<SetCentreControl>(part, part->operation(0), &x, &y);
        // The choice of an earlier dialog may be stored: each test starts from CAD coordinates.
        control->setUsesTranslatedCoordinates(false);
    }
    void TearDown() override
    {
        control.reset();
        preferences.setDistanceUnitQuietly(false);
        ViewFixture::TearDown();
    }

    // Runs the dialog, does the steps in it once it shows, then presses the button.
    int run(const std::function<void(DlgSetCentre&)>& steps, QDialogButtonBox::StandardButton button)
    {
        ModalWait<DlgSetCentre> wait([&](DlgSetCentre& dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.glWindow()));
            steps(dialog);
            dialog.findChild<QDialogButtonBox*>()->button(button)->click();
        });
        return control->exec(nullptr);
    }
    static void type(LineEditDouble* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    double x = 0.0;
    double y = 0.0;
    std::unique_ptr<SetCentreControl> control;
};

TEST_F(SetCentreDialogTest, TypedNumbersAreReadInTheUserUnitWithoutTheDisplayOffset)
{
    struct Case {
        const char* name;
        bool translated;
        bool inch;
        double shownX, shownY; // the centre (0, 0) as the edits show it
        const char* typedX;
        double storedX; // mm, CAD coordinates
    };
    const Case cases[] = {
        {"millimetres", false, false, 0.0, 0.0, "15", 15.0},
        {"translated coordinates", true, false, 10.0, 20.0, "15", 5.0},
        {"inch", false, true, 0.0, 0.0, "1", 25.4},
        {"inch and translated", true, true, 10.0 / 25.4, 20.0 / 25.4, "1", 25.4 - 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.setDistanceUnitQuietly(c.inch);
        x = 0.0;
        y = 0.0;
        control->setUsesTranslatedCoordinates(c.translated);
        double shownX = -1.0, shownY = -1.0;
        bool boxChecked = !c.translated;
        const int result = run(
            [&](DlgSetCentre& dialog) {
                boxChecked = dialog.findChild<QCheckBox*>()->isChecked();
                // The edits show the unit's value: compare in that unit.
                shownX = dialog.centreXEdit()->text().toDouble();
                shownY = dialog.centreYEdit()->text().toDouble();
                type(dialog.centreXEdit(), c.typedX);
            },
            QDialogButtonBox::Ok);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(boxChecked, c.translated);
        EXPECT_NEAR(shownX, c.shownX, 0.01);
        EXPECT_NEAR(shownY, c.shownY, 0.01);
        EXPECT_NEAR(x, c.storedX, 1e-9);
        EXPECT_EQ(y, 0.0) << "the other coordinate keeps its value";
    }
}

// Switching the box while the dialog is open shifts only the display; the centre stays.
TEST_F(SetCentreDialogTest, TheTranslationBoxShiftsTheDisplayOnly)
{
    x = 3.0;
    y = 4.0;
    double before = 0.0, after = 0.0;
    const int result = run(
        [&](DlgSetCentre& dialog) {
            before = dialog.centreXEdit()->text().toDouble();
            dialog.findChild<QCheckBox*>()->click();
            after = dialog.centreXEdit()->text().toDouble();
        },
        QDialogButtonBox::Ok);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_NEAR(before, 3.0, 1e-9);
    EXPECT_NEAR(after, 13.0, 1e-9);
    EXPECT_TRUE(control->usesTranslatedCoordinates()) << "the caller takes the box over on OK";
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 4.0);
}

TEST_F(SetCentreDialogTest, IsometricPicksChangeNothingAndCancelReportsRejected)
{
    x = 3.0;
    y = 4.0;
    const int result = run(
        [&](DlgSetCentre& dialog) {
            control->setViewpoint(ViewIsometric);
            control->updateScreenMapping();
            for (const QPoint at : {QPoint(60, 70), QPoint(200, 150)})
                QTest::mouseClick(dialog.glWindow(), Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(x, 3.0);
            EXPECT_EQ(y, 4.0);
            // Typing still moves the centre.
            type(dialog.centreYEdit(), "7");
            EXPECT_EQ(y, 7.0);
            const QString folder = QString::fromStdString(kelvora::test::buildPath("dialogs/artefacts"));
            QDir().mkpath(folder);
            EXPECT_TRUE(dialog.grab().save(folder + "/DlgSetCentre.png"));
        },
        QDialogButtonBox::Cancel);
    EXPECT_EQ(result, QDialog::Rejected);
}

} // namespace
} // namespace kelvora::test
