// The wizard dialog frame: the cancel question and what it does to the project's wizard type,
// Back that stays on a page that does not validate and the help topics.

#include "wizard_fixture.h"

#include "wizard/wizard.h"
#include "wizard/wizard_finishing_page.h"

#include "ui/toolkit/combo_box_precision.h"

#include "model/project/kv_project.h"

namespace kelvora::test {
namespace {

using WizardDialog = WizardSuite;

TEST_F(WizardDialog, CancelAsksBeforeTheLastPageAndForgetsTheWizardTypeOnYes)
{
    struct Case {
        const char* name;
        bool lastPage;
        QMessageBox::StandardButton answer;
        bool closes;
        int typeAfter;
        std::size_t questions;
    };
    // Each case starts with the type at WizardBasic3D, and only Yes turns it into WizardNone. The
    // last row has 0 questions, so its No is never queued: the dialog closes and the type stays.
    const Case cases[] = {
        {"No keeps the dialog", false, QMessageBox::No, false, WizardBasic3D, 1},
        {"Yes closes and forgets", false, QMessageBox::Yes, true, WizardNone, 1},
        {"the last page closes without asking", true, QMessageBox::No, true, WizardBasic3D, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded messages outlive each pass of the loop, so old requests are dropped here
        // and leftover answers at the end; otherwise the question count would include earlier
        // cases.
        messages->requests.clear();
        beginRun(WizardBasic3D);
        KvProject* project = shell->currentProject();
        project->setWizardType(WizardBasic3D);
        Basic3DTestWizard dialog(runner.get(), project);
        dialog.show();
        // The dialog opens on page 1, so five presses of Next lead to page 6.
        if (c.lastPage)
            for (int i = 0; i < 5; ++i)
                dialog.button(QWizard::NextButton)->click();
        ASSERT_EQ(dialog.currentId(), c.lastPage ? 6 : 1);
        if (c.questions)
            messages->expect(QStringLiteral("Are you sure you want to cancel the Wizard?"), c.answer);
        dialog.reject();
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(project->wizardType(), c.typeAfter);
        EXPECT_EQ(messages->requests.size(), c.questions);
        messages->clearExpected();
    }
}

TEST_F(WizardDialog, BackStaysOnAPageThatDoesNotValidate)
{
    beginRun(WizardBasic3D);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    dialog.show();
    // Three presses from page 1 reach page 4, the finishing page, whose box is edited below.
    for (int i = 0; i < 3; ++i)
        dialog.button(QWizard::NextButton)->click();
    ASSERT_EQ(dialog.currentId(), 4);
    // A precision the box cannot read.
    dialog.finishingPage->precisionBox()->setEditText(QStringLiteral("x"));
    // The box names the precision as its label does.
    messages->expect(QStringLiteral("Distance between toolpaths should be higher than 0.00."), QMessageBox::Ok);
    // Back is tried twice from page 4: with the unreadable text it raises the message and stays,
    // and with 0.3 it validates and leads to page 3.
    dialog.button(QWizard::BackButton)->click();
    EXPECT_EQ(dialog.currentId(), 4);
    EXPECT_TRUE(shell->projectErrors.empty()) << "going back runs no project check";
    dialog.finishingPage->precisionBox()->setEditText(QStringLiteral("0.3"));
    dialog.button(QWizard::BackButton)->click();
    EXPECT_EQ(dialog.currentId(), 3);
}

TEST_F(WizardDialog, HelpShowsThePageTopicOrTheWizardTypeTopic)
{
    beginRun(WizardBasic3D);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    dialog.show();
    dialog.showHelp();
    EXPECT_EQ(shell->helpTopics.back(), QStringLiteral("hidd_wizard_type.htm")) << "a page without topic";
    // Four presses from page 1 end on page 5, which has its own topic. This time help is asked for
    // through the button instead of a direct call; both ways append to helpTopics, so back() is
    // the newest.
    for (int i = 0; i < 4; ++i)
        dialog.button(QWizard::NextButton)->click();
    ASSERT_EQ(dialog.currentId(), 5);
    dialog.button(QWizard::HelpButton)->click();
    EXPECT_EQ(shell->helpTopics.back(), QStringLiteral("hidd_wizard_contourlines.htm"));
}

} // namespace
} // namespace kelvora::test
