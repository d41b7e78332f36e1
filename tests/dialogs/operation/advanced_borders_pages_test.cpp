// The Advanced page's ambient skipping under the strategy and the Borders page's custom borders:
// which controls the choices enable and what the pages store.

#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_borders_page.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "support/tolerances.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

using kelvora::test::kTypedNumberTol;

// Each test opens a DlgOperation on a2, which the fixture made a waterline operation with the
// cutter Ball 6, clicks radios and boxes on one page and checks which edits and boxes are enabled.
// The Advanced tests put known values on a2 before the dialog opens, so that a changed value can
// be told from a loaded one.
class AdvancedBordersPagesTest : public OperationDialogFixture {};

TEST_F(AdvancedBordersPagesTest, ContourDisablesAmbientSkippingAndStoresMachineAll)
{
    // storedMethod is what a2 holds after store(). The test clicks method 2 for both families:
    // waterline keeps it, contour stores 0 instead.
    struct Case {
        const char* name;
        int family;
        bool radiosEnabled;
        int storedMethod;
    } cases[] = {
        {"waterline", Operation::Waterline, true, 2},
        {"contour", Operation::Contour, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each pass, because the waterline pass stores method 2 and a false flag into
        // a2.
        a2->setSkipAmbientMethod(0);
        a2->setSkipAmbientIgnoreEnclosed(true);
        DlgOperation dialog(a2, false, nullptr);
        DlgOperationAdvancedPage& page = *dialog.advancedPage();
        // "Machine all" leaves nothing to ignore.
        EXPECT_FALSE(page.checkSkipAmbIgnoreEnclosed->isEnabled());
        page.radioSkipAmb[2]->click();
        EXPECT_TRUE(page.checkSkipAmbIgnoreEnclosed->isEnabled());
        // The box opens ticked from the stored flag, so this click clears it. Waterline stores
        // that false, while contour leaves a2 at true.
        page.checkSkipAmbIgnoreEnclosed->click();
        dialog.strategyPage()->showStrategy(c.family);
        page.updateControls();
        EXPECT_EQ(page.radioSkipAmb[1]->isEnabled(), c.radiosEnabled);
        page.store(false);
        EXPECT_EQ(a2->skipAmbientMethod(), c.storedMethod);
        // Contour leaves the stored flag alone.
        EXPECT_EQ(a2->skipAmbientIgnoreEnclosed(), c.family == Operation::Contour);
    }
}

TEST_F(AdvancedBordersPagesTest, VerticalSurfacesOffResetsTheRatio)
{
    a2->setCheckVerticalSurfacesRatio(true);
    a2->setVerticalSurfacesRatio(7);
    DlgOperation dialog(a2, false, nullptr);
    DlgOperationAdvancedPage& page = *dialog.advancedPage();
    EXPECT_TRUE(page.editVertSurfacesRatio->isEnabled());
    page.radioVertSurfacesNot->click();
    EXPECT_EQ(page.editVertSurfacesRatio->value(), 20);
    EXPECT_FALSE(page.editVertSurfacesRatio->isEnabled());
}

TEST_F(AdvancedBordersPagesTest, CustomBordersFollowUniformAndMethodsFillTheEdits)
{
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    DlgOperationBordersPage& page = *dialog.bordersPage();
    // Ball 6 stays within the area by its radius on every side.
    page.radioSize[DlgOperationBordersPage::CutterWithin]->click();
    // 6 / 2 = 3, and a border that pulls the area inwards is negative, hence -3.
    for (LineEditDoubleDistance* edit : {page.editXStart, page.editXEnd, page.editYStart, page.editYEnd})
        EXPECT_NEAR(edit->value(), -3.0, kTypedNumberTol);
    EXPECT_FALSE(page.editXStart->isEnabled());
    page.radioSize[DlgOperationBordersPage::NoExtra]->click();
    EXPECT_NEAR(page.editYEnd->value(), 0.0, kTypedNumberTol);
    page.radioSize[DlgOperationBordersPage::Custom]->click();
    // A click toggles, so it is sent only when the box is off; otherwise it would turn uniform off
    // and free the other edits.
    if (!page.checkUniform->isChecked())
        page.checkUniform->click();
    EXPECT_TRUE(page.editXStart->isEnabled());
    EXPECT_FALSE(page.editXEnd->isEnabled());
    // With uniform on, X start leads: the 1.5 entered here has to appear in the other three edits,
    // which are locked.
    page.editXStart->setValueText(QStringLiteral("1.5"), true);
    for (LineEditDoubleDistance* edit : {page.editXEnd, page.editYStart, page.editYEnd})
        EXPECT_NEAR(edit->value(), 1.5, kTypedNumberTol);
    page.checkUniform->click();
    EXPECT_TRUE(page.editYEnd->isEnabled());
    dialog.close();
}

} // namespace
} // namespace kelvora::test
