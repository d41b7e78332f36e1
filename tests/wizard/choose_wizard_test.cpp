// The choose dialog: the start page's message while no type is checked, the step bar following
// the checked type, the remembered last choice, and Next accepting only with a type.

#include "wizard_fixture.h"

#include "wizard/dlg_choose_wizard.h"
#include "wizard/wizard.h"
#include "wizard/wizard_start_page.h"

#include "foundation/settings/user_settings.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace kelvora::test {
namespace {

using ChooseWizard = WizardSuite;

TEST_F(ChooseWizard, WithoutAChoiceNextStaysWithTheMessageAndAChoiceIsRememberedAndAccepted)
{
    beginRun(WizardChoosing);
    DlgChooseWizard dialog(nullptr, runner.get(), shell->currentProject());
    dialog.show();
    EXPECT_EQ(dialog.selectedType(), -1);

    // Queued before the click, because the message comes up while the click is still being
    // handled.
    messages->expect(QStringLiteral("Please select a wizard first."), QMessageBox::Ok);
    dialog.button(QWizard::NextButton)->click();
    EXPECT_TRUE(dialog.isVisible());
    // Asserted rather than expected, because the next line reads the first entry and needs it to
    // exist.
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].text, QStringLiteral("Please select a wizard first."));
    EXPECT_TRUE(messages->requests[0].caption.endsWith(QStringLiteral("Wizard Error")));

    dialog.startPage()->wizardButtons()->button(WizardTwoSided)->click();
    EXPECT_EQ(dialog.flowWidget().wizardType(), WizardTwoSided);
    // The type is stored as soon as its button is clicked, before Next is pressed, so a fresh
    // settings object opened under the same name already reads it.
    EXPECT_EQ(UserSettings(QStringLiteral("Settings")).value("LastSelectedWizardType").toInt(), WizardTwoSided);
    saveScreenshot(dialog, "wizard_choose_dialog");
    dialog.button(QWizard::NextButton)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedType(), WizardTwoSided);
}

TEST_F(ChooseWizard, PreselectsTheTypeChosenLastAndCancelsWithoutAQuestion)
{
    // Written before the dialog is built, since the checks below want the type and the step bar
    // set right after construction, before show.
    UserSettings(QStringLiteral("Settings")).setValue("LastSelectedWizardType", WizardBitmap);
    beginRun(WizardChoosing);
    DlgChooseWizard dialog(nullptr, runner.get(), shell->currentProject());
    EXPECT_EQ(dialog.selectedType(), WizardBitmap);
    EXPECT_EQ(dialog.flowWidget().wizardType(), WizardBitmap);
    dialog.show();
    dialog.reject();
    EXPECT_TRUE(messages->requests.empty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The preselection stays within the dialog: after the reject the project still has no wizard
    // type.
    EXPECT_EQ(shell->currentProject()->wizardType(), WizardNone);
}

} // namespace
} // namespace kelvora::test
