// The Area tab: the checks of custom limits, the display offset of translated coordinates, and
// a custom area with the translation flag through Apply and a .kvj round trip.

#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_segment_page.h"

#include "ui/toolkit/fake_app_shell.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "views/scoped_part_view_editors.h"

#include "model/project/kv_project.h"
#include "support/tolerances.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

using OA = OperationArea;

using kelvora::test::kTypedNumberTol;

class SegmentPageTest : public OperationDialogFixture {
protected:
    // Writes fixed notation with three decimals, so -10 is entered as "-10.000" and no exponent
    // can appear. Finer digits are rounded away, which is why typed values are compared with
    // kTypedNumberTol.
    static void type(LineEditDouble* edit, double value) { edit->setValueText(QString::number(value, 'f', 3), true); }
};

TEST_F(SegmentPageTest, CustomLimitsNeedMinimumBelowMaximumExceptForZ)
{
    const QString invalid = QStringLiteral(
        "The area values are invalid.\nMake sure that all dimensions are larger than 0 and that the minimum values "
        "are lower than the maximum values.");
    struct Case {
        const char* name;
        double minX, maxX, minY, maxY, minZ, maxZ;
        // X and Y need a real extent, but equal Z limits pass: -6 to -6 is a flat area at one
        // depth. Only a reversed Z, such as -2 to -6, is refused.
        bool valid;
    } cases[] = {
        {"ordinary box", 5, 45, 4, 36, -10, -2, true}, {"X equal", 20, 20, 4, 36, -10, -2, false},
        {"X reversed", 30, 20, 4, 36, -10, -2, false}, {"Y equal", 5, 45, 10, 10, -10, -2, false},
        {"Z equal", 5, 45, 4, 36, -6, -6, true},       {"Z reversed", 5, 45, 4, 36, -2, -6, false},
    };
    // One dialog serves all the cases, so each case has to type all six limits; a value left from
    // the case before would change the result.
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    DlgOperationSegmentPage& page = *dialog.segmentPage();
    page.radioMethod[OA::CustomRectangular]->click();
    ASSERT_EQ(page.methodGroup->checkedId(), OA::CustomRectangular);
    // Set graphically waits for its editor.
    EXPECT_FALSE(page.btnSetGraphically->isEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(page.editMinX, c.minX);
        type(page.editMaxX, c.maxX);
        type(page.editMinY, c.minY);
        type(page.editMaxY, c.maxY);
        type(page.editMinZ, c.minZ);
        type(page.editMaxZ, c.maxZ);
        // Clearing the requests makes the count below belong to this case alone, and an answer is
        // queued only where a message is expected.
        messages.requests.clear();
        if (!c.valid)
            messages.answer(QMessageBox::Ok);
        EXPECT_EQ(page.checkValues(true, true), c.valid);
        if (c.valid) {
            EXPECT_TRUE(messages.requests.empty());
        } else {
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_EQ(messages.requests[0].text, invalid);
            EXPECT_EQ(messages.requests[0].caption.contains(QStringLiteral("Operation Parameter Error")), true);
        }
    }
    dialog.close();
}

TEST_F(SegmentPageTest, CustomAreaAndTranslationFlagSurviveApplyAndTheProjectFile)
{
    part->setTranslation(0, 0, 0, 7.0, -3.0, 2.0, 0.0);
    double tx = 0, ty = 0, tz = 0;
    // The shift is read back instead of being assumed equal to one of the arguments above, and the
    // typed values below are built from it.
    part->translation(tx, ty, tz);
    {
        DlgOperation dialog(a2, false, nullptr);
        dialog.show();
        DlgOperationSegmentPage& page = *dialog.segmentPage();
        page.radioMethod[OA::CustomRectangular]->click();
        // With translated coordinates the edits show the area moved by the part's translation.
        ASSERT_TRUE(page.checkTranslatedCoords->isChecked());
        // Adds the shift to the limit that should be stored. With a tx of 7, for instance, 12 is
        // typed and 5 has to end up in the operation.
        type(page.editMinX, 5.0 + tx);
        type(page.editMaxX, 45.0 + tx);
        type(page.editMinY, 4.0 + ty);
        type(page.editMaxY, 36.0 + ty);
        type(page.editMinZ, -6.0 + tz);
        type(page.editMaxZ, -6.0 + tz);
        // Switching the box off redraws the same area without the shift. It also sets the flag
        // that Apply stores, so it comes after the shifted values are typed.
        page.checkTranslatedCoords->click();
        EXPECT_NEAR(page.editMinX->displayedValue(), 5.0, kTypedNumberTol);
        ASSERT_TRUE(dialog.applyChanges(false));
        dialog.close();
    }
    // Used on both the live operation and the one read from the file, so the two are held to the
    // same limits.
    auto expectArea = [](const Operation& op) {
        const OperationArea& area = op.area();
        EXPECT_EQ(area.selectedMethod(), OA::CustomRectangular);
        EXPECT_NEAR(area.minX(), 5.0, kTypedNumberTol);
        EXPECT_NEAR(area.maxX(), 45.0, kTypedNumberTol);
        EXPECT_NEAR(area.minY(), 4.0, kTypedNumberTol);
        EXPECT_NEAR(area.maxY(), 36.0, kTypedNumberTol);
        EXPECT_NEAR(area.minZ(), -6.0, kTypedNumberTol);
        EXPECT_NEAR(area.maxZ(), -6.0, kTypedNumberTol);
    };
    {
        SCOPED_TRACE("stored");
        expectArea(*a2);
        // The translation flag is kept by the project and not by the operation's area, so it needs
        // its own check here and after reading.
        EXPECT_FALSE(project->useTranslationForOperationSegment());
    }
    std::unique_ptr<KvProject> read = roundTrip(*project);
    // A plain pointer into the project held by read, which therefore has to outlive readOp and the
    // dialog opened on it below.
    auto* readOp = static_cast<Operation*>(read->part(0)->operation(1));
    {
        SCOPED_TRACE("read back");
        expectArea(*readOp);
        EXPECT_FALSE(read->useTranslationForOperationSegment());
    }
    // This dialog is never shown: building it must be enough to fill the page from the operation
    // that was read.
    DlgOperation dialog(readOp, false, nullptr);
    DlgOperationSegmentPage& page = *dialog.segmentPage();
    EXPECT_EQ(page.methodGroup->checkedId(), OA::CustomRectangular);
    EXPECT_FALSE(page.checkTranslatedCoords->isChecked());
    EXPECT_NEAR(page.editMaxX->displayedValue(), 45.0, kTypedNumberTol);
    EXPECT_NEAR(page.editMinZ->displayedValue(), -6.0, kTypedNumberTol);
}

TEST_F(SegmentPageTest, FreeformWithoutAContourIsStoredAsTheMaterialBlock)
{
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    DlgOperationSegmentPage& page = *dialog.segmentPage();
    // Without the translation, the displayed limits can be compared directly with the box's own
    // coordinates.
    page.checkTranslatedCoords->setChecked(false);
    page.radioMethod[OA::Freeform]->click();
    ASSERT_TRUE(page.isFreeformSelected());
    // The limits shown before stay in view; only Z can be typed.
    EXPECT_NEAR(page.editMaxX->displayedValue(), 50.0, kTypedNumberTol);
    EXPECT_FALSE(page.editMinX->isEnabled());
    EXPECT_TRUE(page.editMinZ->isEnabled());
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    // The message is only a warning: after OK, Apply still succeeds and puts the material block in
    // place of the missing contour.
    ASSERT_TRUE(dialog.applyChanges(false));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.startsWith(
        QStringLiteral("You have selected a freeform area, but you have not defined a contour")));
    EXPECT_EQ(a2->area().selectedMethod(), OA::Block);
    // The page has to follow the replacement too, or it would go on showing Freeform while the
    // operation holds Block.
    EXPECT_EQ(page.methodGroup->checkedId(), OA::Block);
    dialog.close();
}

// The views install the real editor; these stand in for a user who draws a box and accepts,
// and one who cancels after drawing.
OperationArea g_editorSawArea;

// Plays a user who draws a box and accepts it. It also clears the translation flag, so the test
// can see that this output is taken over along with the area.
bool drawArea(QWidget*, Part&, OperationBase&, OperationArea& area, bool& showTranslated)
{
    // Copied before the area is overwritten; afterwards the record would show the drawn box and
    // not what the page handed in.
    g_editorSawArea = area;
    // The box lists its three minimum values before its three maximum ones, so X runs from 10 to
    // 30, Y from 5 to 25 and Z from -8 to -1.
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(10, 5, -8, 30, 25, -1), 0, 0, 0, 360);
    showTranslated = false;
    return true;
}

// Differs from the first drawn box in its limits only, and leaves the translation flag as it was.
bool drawAnotherArea(QWidget*, Part&, OperationBase&, OperationArea& area, bool&)
{
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(12, 6, -8, 40, 30, -1), 0, 0, 0, 360);
    return true;
}

// Changes the area and then returns false, so the test fails if the page keeps what a cancelled
// editor wrote.
bool drawAndCancel(QWidget*, Part&, OperationBase&, OperationArea& area, bool&)
{
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(1, 1, -2, 2, 2, -1), 0, 0, 0, 360);
    return false;
}

// The views' set-graphically editor, played by one of the above; the shell stands for the
// application, without which the button does nothing.
struct AreaEditorShell final : test::ScopedPartViewEditors {
    test::ScopedAppShell application;
    bool (*editor)(QWidget*, Part&, OperationBase&, OperationArea&, bool&) = nullptr;
    bool editOperationArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                           bool& showTranslated) override
    {
        // Without a chosen function this returns false, the same result as a cancelled editor.
        return editor && editor(parent, part, operation, area, showTranslated);
    }
};

TEST_F(SegmentPageTest, TheInstalledEditorStartsFromTheShownAreaAndOnlyOkTakesItsBox)
{
    // Declared before the dialogs so that the editor is there when they are built and stays until
    // they are gone.
    AreaEditorShell shell;
    shell.editor = &drawAndCancel;
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    DlgOperationSegmentPage& page = *dialog.segmentPage();
    page.radioMethod[OA::Block]->click();
    ASSERT_TRUE(page.btnSetGraphically->isEnabled());
    // The cancelled box ends at X = 2, so a maximum still at 50 shows that the page kept its own
    // area, along with its method and check box.
    page.btnSetGraphically->click();
    EXPECT_EQ(page.methodGroup->checkedId(), OA::Block);
    EXPECT_NEAR(page.currentArea().maxX(), 50.0, kTypedNumberTol);
    EXPECT_TRUE(page.checkTranslatedCoords->isChecked());

    // The shell looks up the function at each call, so the next click in the same open dialog
    // already uses the new one.
    shell.editor = &drawArea;
    page.btnSetGraphically->click();
    // The editor got the block's limits as a custom box.
    EXPECT_EQ(g_editorSawArea.selectedMethod(), OA::CustomRectangular);
    EXPECT_NEAR(g_editorSawArea.maxX(), 50.0, kTypedNumberTol);
    EXPECT_NEAR(g_editorSawArea.minZ(), -12.0, kTypedNumberTol);
    EXPECT_EQ(page.methodGroup->checkedId(), OA::CustomRectangular);
    EXPECT_FALSE(page.checkTranslatedCoords->isChecked());
    EXPECT_NEAR(page.editMinX->displayedValue(), 10.0, kTypedNumberTol);
    EXPECT_NEAR(page.editMaxY->displayedValue(), 25.0, kTypedNumberTol);
    EXPECT_TRUE(page.editMinX->isEnabled());
    // Up to here only the page holds the drawn box; the checks on a2 below are valid only after
    // Apply.
    ASSERT_TRUE(dialog.applyChanges(false));
    dialog.close();
    EXPECT_EQ(a2->area().selectedMethod(), OA::CustomRectangular);
    EXPECT_NEAR(a2->area().minX(), 10.0, kTypedNumberTol);
    EXPECT_NEAR(a2->area().maxY(), 25.0, kTypedNumberTol);
    EXPECT_NEAR(a2->area().minZ(), -8.0, kTypedNumberTol);
    EXPECT_FALSE(project->useTranslationForOperationSegment());

    // Already custom, nothing else touched: the drawn box alone is a change the dialog applies.
    shell.editor = &drawAnotherArea;
    // A new dialog starts from the custom box just stored. The method therefore stays the same,
    // and only limits such as the minimum X, 10 to 12, tell the dialog that something changed.
    DlgOperation again(a2, false, nullptr);
    again.show();
    again.segmentPage()->btnSetGraphically->click();
    ASSERT_TRUE(again.applyChanges(false));
    again.close();
    EXPECT_NEAR(a2->area().minX(), 12.0, kTypedNumberTol);
    EXPECT_NEAR(a2->area().maxY(), 30.0, kTypedNumberTol);
}

TEST_F(SegmentPageTest, DerivedMethodsShowTheirLimitsReadOnly)
{
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    DlgOperationSegmentPage& page = *dialog.segmentPage();
    page.checkTranslatedCoords->setChecked(false);
    // Block takes its limits from the material, so the edits only display them: X up to 50 and Z
    // down to -12.
    page.radioMethod[OA::Block]->click();
    // The fixture's block is the 50 x 40 x 12 box.
    EXPECT_NEAR(page.editMaxX->displayedValue(), 50.0, kTypedNumberTol);
    EXPECT_NEAR(page.editMinZ->displayedValue(), -12.0, kTypedNumberTol);
    EXPECT_FALSE(page.editMinX->isEnabled());
    EXPECT_FALSE(page.editMinZ->isEnabled());
    // The first geometry operation cannot take its area from itself; the second can.
    EXPECT_TRUE(page.radioMethod[OA::FirstOperation]->isEnabled());
    EXPECT_FALSE(page.radioMethod[OA::BitmapArea]->isVisible());
    // The same button is checked on a1, the first operation, to show that its state depends on the
    // operation being edited.
    DlgOperation first(a1, false, nullptr);
    EXPECT_FALSE(first.segmentPage()->radioMethod[OA::FirstOperation]->isEnabled());
    dialog.close();
}

} // namespace
} // namespace kelvora::test
