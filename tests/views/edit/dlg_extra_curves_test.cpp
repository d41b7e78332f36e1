/*
 * Drives the extra-curves dialog the way a user would: its widgets are found by object name,
 * changed, and confirmed through pressOk. Each dialog is built from an initial ExtraCurves and a
 * flag telling whether a curve selection exists. A taken OK is checked through dialog.result(), a
 * refused one through pressOk returning false and the text of the single recorded message. Tests
 * that expect a refusal queue the answer to that message before they press OK.
 */
#include "views/edit/dlg_extra_curves.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "support/test_env.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

class DlgExtraCurvesTest : public ::testing::Test {
protected:
    template <typename T>
    static T* child(DlgExtraCurves& dialog, const char* name)
    {
        // A changed object name or widget class gives null here. ASSERT macros work only in void
        // functions, so EXPECT reports the name and the null still goes back to the caller.
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(nullptr, widget) << name;
        return widget;
    }
    static void showDialog(DlgExtraCurves& dialog)
    {
        dialog.show();
        QApplication::processEvents();
    }
    // OK: true when the dialog closed with the result 1.
    static bool pressOk(DlgExtraCurves& dialog)
    {
        dialog.accept();
        QApplication::processEvents();
        // DlgExtraCurves has its own result() that returns the curves and hides the int of
        // QDialog, hence the qualified call. When accept() refuses, the value stays 0 (Rejected).
        return dialog.QDialog::result() == QDialog::Accepted;
    }
    static ExtraCurves aroundSelection(double offset)
    {
        ExtraCurves s;
        s.setExtraCurveAroundSelection(true);
        s.setExtraCurveAroundSelectionOffset(offset);
        s.setSkipEnclosedCurves(true);
        return s;
    }

    // Built anew for each test, so requests starts empty and a size of 1 means exactly one
    // message. The dialogs are locals of the test bodies, so the runner outlives them.
    ScriptedMessageRunner messages;
};

TEST_F(DlgExtraCurvesTest, WithoutSelectionTheCurveAroundItStaysOff)
{
    const ExtraCurves initial;
    DlgExtraCurves dialog(&initial, false);
    showDialog(dialog);
    auto* around = child<CheckBox>(dialog, "checkExtraCurveAroundSelection");
    EXPECT_FALSE(around->isEnabled());
    // Even a box checked behind the user's back does not turn it on.
    around->QCheckBox::setChecked(true);
    // The qualified call above ticks the disabled box directly in QCheckBox. OK must still store
    // the option as off, and without a message.
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_FALSE(dialog.result().hasExtraCurveAroundSelection());
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(DlgExtraCurvesTest, CurveAroundSelectionKeptWithoutSelectionIsRefusedWithTheOptionsName)
{
    messages.answer(QMessageBox::Ok);
    // The option arrives switched on although there is no selection. Its box must then stay
    // enabled, unlike in the test above, or the user could not clear it.
    const ExtraCurves initial = aroundSelection(2.0);
    DlgExtraCurves dialog(&initial, false);
    showDialog(dialog);
    EXPECT_TRUE(child<CheckBox>(dialog, "checkExtraCurveAroundSelection")->isEnabled());
    EXPECT_FALSE(pressOk(dialog));
    ASSERT_EQ(1u, messages.requests.size());
    EXPECT_EQ(QStringLiteral("You have not made a curve selection in the Edit Curve Selection dialog. So you cannot "
                             "use option 'Curve around selection'."),
              messages.requests[0].text);
    EXPECT_TRUE(dialog.isVisible());

    // Switching it off is the way out.
    child<CheckBox>(dialog, "checkExtraCurveAroundSelection")->setChecked(false);
    EXPECT_TRUE(pressOk(dialog));
    EXPECT_FALSE(dialog.result().hasExtraCurveAroundSelection());
}

TEST_F(DlgExtraCurvesTest, CurveAroundSelectionNeedsAnOffsetOtherThanZero)
{
    messages.answer(QMessageBox::Ok);
    const ExtraCurves initial = aroundSelection(0.0);
    DlgExtraCurves dialog(&initial, true);
    showDialog(dialog);
    auto* offset = child<LineEditDoubleDistance>(dialog, "editExtraCurvesASOffset");
    EXPECT_TRUE(offset->isEnabled());
    EXPECT_TRUE(child<CheckBox>(dialog, "checkExtraCurveASNoEnclosed")->isChecked());
    EXPECT_FALSE(pressOk(dialog));
    ASSERT_EQ(1u, messages.requests.size());
    EXPECT_EQ(QStringLiteral("The Offset for the Curve around current selection may not be zero."),
              messages.requests[0].text);

    offset->setValue(-1.5); // inside the selection is allowed
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_TRUE(dialog.result().hasExtraCurveAroundSelection());
    EXPECT_DOUBLE_EQ(-1.5, dialog.result().extraCurveAroundSelectionOffset());
    // Both flags pass through unchanged: aroundSelection() set the first, and the second was not
    // set.
    EXPECT_TRUE(dialog.result().skipsEnclosedCurves());
    EXPECT_FALSE(dialog.result().skipsSelectionForCalculation());
}

TEST_F(DlgExtraCurvesTest, BlockEdgeOffsetIsStoredWhetherOrNotTheCurveIsOn)
{
    struct Case {
        bool on;
        double offset;
    };
    // Zero is a valid offset at the block edge, though it is refused around a selection. In the
    // second case 4.0 is put into a disabled field and must still be stored.
    for (const Case c : {Case{true, 0.0}, Case{false, 4.0}}) {
        SCOPED_TRACE(c.on);
        const ExtraCurves initial;
        DlgExtraCurves dialog(&initial, true);
        showDialog(dialog);
        child<CheckBox>(dialog, "checkExtraCurveAtBlockEdge")->setChecked(c.on);
        EXPECT_EQ(c.on, child<LineEditDoubleDistance>(dialog, "editExtraCurvesBEOffset")->isEnabled());
        child<LineEditDoubleDistance>(dialog, "editExtraCurvesBEOffset")->setValue(c.offset);
        ASSERT_TRUE(pressOk(dialog));
        EXPECT_EQ(c.on, dialog.result().extraCurveAtBlockEdge());
        EXPECT_DOUBLE_EQ(c.offset, dialog.result().extraCurveAtBlockEdgeOffset());
    }
}

TEST_F(DlgExtraCurvesTest, AroundSelectionOptionsFollowItsCheckBox)
{
    const ExtraCurves initial = aroundSelection(3.0);
    DlgExtraCurves dialog(&initial, true);
    showDialog(dialog);
    const QString folder = QString::fromStdString(kelvora::test::buildPath("views/artefacts"));
    QDir().mkpath(folder);
    dialog.grab().save(folder + QStringLiteral("/dlg_extra_curves.png"));

    child<CheckBox>(dialog, "checkExtraCurveAroundSelection")->setChecked(false);
    // The names cover edits, check boxes and labels, so they are looked up as plain QWidget.
    for (const char* name : {"editExtraCurvesASOffset", "checkExtraCurveASNoEnclosed", "checkExtraCurveASSkipForCalc",
                             "labelExtraCurvesASOffset", "labelOutlineCurveASDistUnit"})
        EXPECT_FALSE(child<QWidget>(dialog, name)->isEnabled()) << name;
    // The spaces at both ends belong to the expected button text.
    EXPECT_EQ(QStringLiteral("  Generate / Update  "),
              child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->text());
}

} // namespace
} // namespace kelvora::test
