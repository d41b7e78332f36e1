// The toolpath animation window without a view: what it shows for a part with nothing to
// animate, the speed keys, the stored unit choice, and the captions of a rotary machine while no
// operation is current.

#include "dialogs/view/dlg_animation.h"
#include "view_project.h"

#include "drawing/scene/toolpath_animator.h"
#include "drivers/milling_machine.h"
#include "model/operation/operation_base.h"
#include "ui/toolkit/sliders.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace kelvora {
namespace {

using test::ViewProject;

TEST(DlgAnimation, NothingToAnimateDisablesTheSliderAtZero)
{
    // Both ways of having nothing to play must look the same to the user: an operation that was
    // never calculated, and a part whose only listed operation was removed.
    struct Case {
        const char* name;
        bool removeOperation;
    };
    for (const Case& c : {Case{"an operation without toolpath", false}, Case{"no operation", true}}) {
        SCOPED_TRACE(c.name);
        // A new project for each case, because the second case removes an operation from it.
        ViewProject p;
        if (c.removeOperation) {
            ASSERT_TRUE(p.part().removeOperationAt(0, false, false));
        }
        p.scene(0).setAnimationShown(true);
        DlgAnimation dialog;
        dialog.showForScene(&p.scene(0), nullptr);
        EXPECT_FALSE(dialog.slider()->isEnabled());
        EXPECT_EQ(dialog.slider()->value(), 0);
        EXPECT_FALSE(dialog.button("buttonPlayPause")->isEnabled());
        EXPECT_FALSE(dialog.button("buttonStop")->isEnabled());
        EXPECT_FALSE(dialog.button("buttonNextMove")->isEnabled());
        // The End key needs something to play; it is consumed all the same.
        EXPECT_TRUE(dialog.handleKey(Qt::Key_End, {}));
        EXPECT_EQ(dialog.values(), (std::array<QString, 3>{"0.00", "0.00", "0.00"}));
        EXPECT_EQ(dialog.operationName(), QString());
        EXPECT_FALSE(
            test::saveDialogScreenshot(dialog, c.removeOperation ? "DlgAnimation" : "DlgAnimation_uncalculated")
                .empty());
        dialog.hide();
    }
}

TEST(DlgAnimation, SpeedKeysStepBetweenAnEighthAnd64Times)
{
    ViewProject p;
    p.scene(0).setAnimationShown(true);
    DlgAnimation dialog;
    dialog.showForScene(&p.scene(0), nullptr);
    QToolButton* up = dialog.button("buttonSpeedInc");
    QToolButton* down = dialog.button("buttonSpeedDec");
    QToolButton* speed = dialog.button("buttonSpeed");
    EXPECT_FALSE(speed->isEnabled()) << "the real feed rate is already set";
    EXPECT_TRUE(speed->text().isEmpty());

    // Each key press doubles the speed, so six steps from 1 reach 2^6 = 64, the upper end.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&dialog, Qt::Key_Up);
    EXPECT_EQ(speed->text(), "64x");
    EXPECT_FALSE(up->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Up);
    // The seventh press is checked on the animator itself, since a label that stays at 64x would
    // not prove that the speed did.
    EXPECT_EQ(dialog.animator().speed(), 64.0) << "a disabled step changes nothing";

    // Delete returns straight to speed 1 from any step, which also gives the halving below a known
    // start.
    QTest::keyClick(&dialog, Qt::Key_Delete);
    EXPECT_EQ(dialog.animator().speed(), 1.0);
    EXPECT_TRUE(speed->text().isEmpty()) << "the speed icon again";
    EXPECT_FALSE(speed->icon().isNull());

    // Three halvings from 1 give 1/8, the lower end. The label uses the single fraction character,
    // hence the UTF-8 conversion of the expected text.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&dialog, Qt::Key_Down);
    EXPECT_EQ(speed->text(), QString::fromUtf8("\u215Bx"));
    EXPECT_FALSE(down->isEnabled());
    EXPECT_TRUE(up->isEnabled());
    dialog.hide();
}

TEST(DlgAnimation, TheUnitChoiceIsStoredAndReadByTheNextWindow)
{
    ViewProject p;
    p.scene(0).setAnimationShown(true);
    {
        // The first window lives in its own scope, so it is destroyed before the next one is built
        // and the choice can only pass through what was stored.
        DlgAnimation dialog;
        dialog.showForScene(&p.scene(0), nullptr);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("radioGuiUnits")->isChecked()) << "program units by default";
        EXPECT_EQ(dialog.unitRadioText(1).toStdString(), "NC-program units (mm)");
        // A click is used rather than setChecked because it also emits clicked, as a user's choice
        // would.
        dialog.findChild<QRadioButton*>("radioNcUnits")->click();
        dialog.hide();
    }
    DlgAnimation next;
    // This window is never given a scene or shown, so the stored choice has to be applied by its
    // constructor.
    EXPECT_TRUE(next.findChild<QRadioButton*>("radioNcUnits")->isChecked());
}

// A name read from a project file is shown as it stands: markup in it is not rendered.
TEST(DlgAnimation, TheOperationNameIsPlainText)
{
    ViewProject p;
    const std::string name = "<b>Roughing</b> & <i>finishing</i>";
    p.part().operation(0)->setName(name);
    p.scene(0).operationDrawing(0)->setVisible(true);
    p.scene(0).setAnimationShown(true);
    DlgAnimation dialog;
    dialog.showForScene(&p.scene(0), nullptr);
    // With no view there is no drawn frame to report, so the test calls the handler itself to
    // bring the read-out up to date.
    dialog.onViewDrawn();
    const auto* label = dialog.findChild<QLabel*>("labelOperationName");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), name);
    // The text alone proves little: QLabel returns the string it was given even when it renders it
    // as rich text. The format is what keeps the tags visible as characters.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    dialog.hide();
}

// While no operation is current the captions still follow the machine: a rotary axis along Y
// output as B.
TEST(DlgAnimation, RotaryCaptionsStayWithTheMachineWithoutACurrentOperation)
{
    ViewProject p;
    // The machine gets its rotary axis before the part is told to use it, and the assertion below
    // confirms that the part took the setting. Without it the captions would be those of a
    // three-axis part.
    p.drivers.machine->setRotationAxis(true, 0.0);
    p.drivers.machine->setRotationAxisSwap(true, true);
    p.part().setUseRotationAxis(true, false);
    ASSERT_TRUE(p.part().useRotationAxis());
    // Removing the operation leaves the machine as the only source for the captions.
    ASSERT_TRUE(p.part().removeOperationAt(0, false, false));
    p.scene(0).setAnimationShown(true);
    DlgAnimation dialog;
    dialog.showForScene(&p.scene(0), nullptr);
    dialog.onViewDrawn();
    EXPECT_EQ(dialog.captions(), (std::array<QString, 3>{"Y", "Z", "B"}));
    // The rotary part also adds the angle unit to the program units text, with the ampersand
    // doubled for the button.
    EXPECT_TRUE(dialog.unitRadioText(0).endsWith("&& deg)")) << dialog.unitRadioText(0).toStdString();
    dialog.hide();
}

} // namespace
} // namespace kelvora
