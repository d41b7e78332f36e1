// What the Movement, Roughing, Advanced, Borders and Tilt Option pages edit reaches the
// operation with Apply, survives the project file, and shows again in a dialog opened on the
// project read back.

#include "edit_typing.h"
#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_borders_page.h"
#include "dialogs/operation/dlg_operation_movement_page.h"
#include "dialogs/operation/dlg_operation_roughing_page.h"
#include "dialogs/operation/dlg_operation_tilt_option_page.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"

#include "drivers/milling_machine.h"
#include "support/tolerances.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

using kelvora::test::kTypedNumberTol;

// The tests drive the real widgets through editApplyAndReread(), then compare the operation that
// was edited with the one read back. The project read back stays in m_read, so the returned
// operation can be used until the next call or TearDown().
class PagesRoundTripTest : public OperationDialogFixture {
protected:
    // Edits through the dialog, applies, and answers the operation read back from the .kvj.
    Operation* editApplyAndReread(Operation* op, const std::function<void(DlgOperation&)>& edit)
    {
        {
            // The inner block destroys the dialog before the project is written, so only what was
            // applied to the operation can reach the file.
            DlgOperation dialog(op, false, nullptr);
            dialog.show();
            edit(dialog);
            EXPECT_TRUE(dialog.applyChanges(false));
            dialog.close();
        }
        // Storing the new project destroys the one from an earlier call, and with it the operation
        // that call returned.
        m_read = roundTrip(*project);
        // The position is looked up in the fixture's part and used in the first part of the
        // project read back. The cast is unchecked, so the entry there has to be an Operation, and
        // callers test the result for null before using it.
        return static_cast<Operation*>(m_read->part(0)->operation(part->indexOfOperation(op)));
    }
    void TearDown() override
    {
        // The project read back observes the library's machine: it goes before the library.
        m_read.reset();
        OperationDialogFixture::TearDown();
    }
    std::unique_ptr<KvProject> m_read;
};

TEST_F(PagesRoundTripTest, MovementRoughingAdvancedAndBorders)
{
    // The roughing layers typed no longer match the waterline distance: the store warns.
    messages.answer(QMessageBox::Ok);
    // The edits run in a lambda that returns void, which the ASSERT_EQ inside it needs; if that
    // check fails, it leaves the lambda only.
    Operation* read = editApplyAndReread(a2, [](DlgOperation& d) {
        DlgOperationMovementPage& m = *d.movementPage();
        m.directionRadio(CuttingDirection::Climb)->click();
        type(m.editFreeMovementHeight, QStringLiteral("12.5"));
        // A click turns the box over, so the values expected further down rest on the fixture's
        // starting state: this box starts clear and ends true, while checkSort starts ticked and
        // ends false.
        m.checkAlwaysStayLow->click();
        type(m.editFeedratePlunge, QStringLiteral("40"));
        // The waterline strategy shows the first-movements edit.
        ASSERT_EQ(m.stackFeedrateLoad->currentIndex(), 1);
        type(m.editFeedrateFirstMovements, QStringLiteral("60"));
        m.checkSort->click();

        DlgOperationRoughingPage& r = *d.roughingPage();
        r.checkUseLayers->click();
        r.radioLayerHeightCustom->click();
        type(r.editLayerHeight, QStringLiteral("1.5"));
        r.checkRoughPerArea->click();
        type(r.editSkin, QStringLiteral("0.25"));
        r.checkUseRamping->click();
        type(r.editRampingAngle, QStringLiteral("12"));
        r.checkProtectVertSurfaces->click();

        DlgOperationAdvancedPage& a = *d.advancedPage();
        // The index is the method that gets stored, so the second radio is expected later as
        // skipAmbientMethod() 1.
        a.radioSkipAmb[1]->click();
        a.checkSkipAmbIgnoreEnclosed->click();
        a.radioVertSurfacesUse->click();
        type(a.editVertSurfacesRatio, QStringLiteral("7"));
        a.checkColletCollisionDetection->click();

        DlgOperationBordersPage& b = *d.bordersPage();
        b.radioSize[DlgOperationBordersPage::Custom]->click();
        // Since a click toggles, the box is clicked only if it is ticked. It has to end clear for
        // four different widths.
        if (b.checkUniform->isChecked())
            b.checkUniform->click();
        // The widths are all different, so an edit stored in the wrong place shows. getBorders()
        // returns them as 1, 3, 2, 4: X start, Y start, X end, Y end.
        type(b.editXStart, QStringLiteral("1"));
        type(b.editYStart, QStringLiteral("3"));
        type(b.editXEnd, QStringLiteral("2"));
        type(b.editYEnd, QStringLiteral("4"));
    });
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.contains("should match")) << messages.requests[0].text.toStdString();
    // The same checks run on both operations. A failure under "applied" points to the dialog's
    // store, one under "read back" alone to the writing or reading of the file.
    struct Stored {
        Operation* op;
        const char* name;
    } ops[] = {{a2, "applied"}, {read, "read back"}};
    for (const Stored& s : ops) {
        SCOPED_TRACE(s.name);
        const Operation& op = *s.op;
        EXPECT_EQ(op.operationDirection(), CuttingDirection::Climb);
        EXPECT_NEAR(op.freeMovementHeight(), 12.5, kTypedNumberTol);
        EXPECT_TRUE(op.alwaysStayLow());
        EXPECT_EQ(op.plungeRate(), 40);
        EXPECT_EQ(op.storedHighChipLoadRate(), 60);
        EXPECT_FALSE(op.useSort());
        EXPECT_TRUE(op.useRoughingLayers());
        EXPECT_EQ(op.roughingLayerMethod(), 1);
        EXPECT_NEAR(op.roughingLayerHeight(), 1.5, kTypedNumberTol);
        EXPECT_TRUE(op.completeRoughingPerIsland());
        EXPECT_NEAR(op.roughingSkin(), 0.25, kTypedNumberTol);
        EXPECT_TRUE(op.useRoughingRamping());
        EXPECT_NEAR(op.roughingRampingAngle(), 12.0, kTypedNumberTol);
        EXPECT_TRUE(op.roughingProtectVerticalSurfaces());
        EXPECT_EQ(op.skipAmbientMethod(), 1);
        EXPECT_FALSE(op.skipAmbientIgnoreEnclosed());
        EXPECT_TRUE(op.checkVerticalSurfacesRatio());
        EXPECT_EQ(op.verticalSurfacesRatio(), 7);
        EXPECT_TRUE(op.checkForColletCollision());
        EXPECT_EQ(op.borderMethod(), 3);
        double xs = 0, ys = 0, xe = 0, ye = 0;
        op.getBorders(xs, ys, xe, ye);
        EXPECT_NEAR(xs, 1.0, kTypedNumberTol);
        EXPECT_NEAR(ys, 3.0, kTypedNumberTol);
        EXPECT_NEAR(xe, 2.0, kTypedNumberTol);
        EXPECT_NEAR(ye, 4.0, kTypedNumberTol);
    }
    // The pages of a dialog on the project read back show the same.
    DlgOperation dialog(read, false, nullptr);
    // This dialog is never shown, so the pages must have loaded their values by the time it is
    // constructed.
    EXPECT_EQ(dialog.movementPage()->currentDirection(), CuttingDirection::Climb);
    EXPECT_EQ(dialog.movementPage()->currentHighChipLoadRate(), 60);
    EXPECT_FALSE(dialog.movementPage()->checkSort->isChecked());
    EXPECT_NEAR(dialog.roughingPage()->currentLayerHeight(), 1.5, kTypedNumberTol);
    EXPECT_NEAR(dialog.roughingPage()->currentSkin(), 0.25, kTypedNumberTol);
    EXPECT_TRUE(dialog.roughingPage()->isProtectVerticalSurfacesChecked());
    EXPECT_EQ(dialog.advancedPage()->skipAmbientGroup->checkedId(), 1);
    EXPECT_EQ(dialog.advancedPage()->editVertSurfacesRatio->value(), 7);
    EXPECT_EQ(dialog.bordersPage()->borderMethod(), 3);
    // The box follows from the widths read back: 1, 3, 2 and 4 are not equal, so it is clear.
    EXPECT_FALSE(dialog.bordersPage()->checkUniform->isChecked());
    EXPECT_NEAR(dialog.bordersPage()->editYEnd->value(), 4.0, kTypedNumberTol);
    // The Roughing page's protection turns the Advanced page's vertical surfaces off.
    dialog.advancedPage()->updateControls();
    // The group is off although its flag was stored as true, so the protection affects what can be
    // edited here and not the stored value.
    EXPECT_FALSE(dialog.advancedPage()->groupVertSurfaces->isEnabled());
}

TEST_F(PagesRoundTripTest, TiltAnglePresetOrCustom)
{
    machine->set5thAxis(true, false, 100.0);
    part->setUseTiltOption(true);
    ASSERT_TRUE(part->useTiltOption());
    struct Case {
        const char* name;
        double stored;
        // A preset button's id is its angle in degrees, so 30.0 expects id 30. There is no button
        // for 22.5, which expects the custom id.
        int checkedId;
    } loads[] = {{"preset", 30.0, 30}, {"custom", 22.5, DlgOperationTiltOptionPage::kCustomId}};
    for (const Case& c : loads) {
        SCOPED_TRACE(c.name);
        // The angle is stored before the dialog is built, because the page is checked for what it
        // loads.
        a2->setAxisTiltAngle(c.stored);
        DlgOperation dialog(a2, false, nullptr);
        DlgOperationTiltOptionPage* page = dialog.tiltOptionPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->angleGroup->checkedId(), c.checkedId);
        EXPECT_NEAR(page->editAngle->value(), c.stored, kTypedNumberTol);
        EXPECT_EQ(page->textSetAngleInfo->text(),
                  QStringLiteral("Also set this angle in the Extra NC commands, on the Advanced tab"));
    }
    Operation* read = editApplyAndReread(a2, [](DlgOperation& d) {
        DlgOperationTiltOptionPage& t = *d.tiltOptionPage();
        // The preset writes its angle into the edit and locks it; Custom unlocks it again, which
        // has to happen before a number is typed.
        t.angleButtons[3]->click(); // 45
        EXPECT_NEAR(t.editAngle->value(), 45.0, kTypedNumberTol);
        EXPECT_FALSE(t.editAngle->isEnabled());
        t.radioCustom->click();
        EXPECT_TRUE(t.editAngle->isEnabled());
        type(t.editAngle, QStringLiteral("90"));
        // The rejected 90 is replaced by 37.25 before the changes are applied, so the store gets a
        // valid angle. As 37.25 is no preset, it also shows that the custom number is kept and not
        // rounded to a button's.
        EXPECT_FALSE(t.editAngle->validate(false)); // 90 is excluded
        type(t.editAngle, QStringLiteral("37.25"));
    });
    EXPECT_NEAR(a2->axisTiltAngle(), 37.25, kTypedNumberTol);
    ASSERT_NE(read, nullptr);
    EXPECT_NEAR(read->axisTiltAngle(), 37.25, kTypedNumberTol);
}

} // namespace
} // namespace kelvora::test
