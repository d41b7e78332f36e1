// A run from the start command to the dialog's end: a project without wizard type gets a new
// project and the choose dialog without any question; a wizard project asks whether to go on
// with it and, on Yes, opens its wizard directly; the dialog's end returns the window to normal.

#include "wizard_fixture.h"

#include "wizard/wizard.h"

#include "drawing/data/drawing_segment.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace kelvora::test {
namespace {

// The choose dialog's stand-in: accepted as soon as it runs.
class ChooseStandIn : public DlgWizardBase {
public:
    ChooseStandIn(Wizard* runner, KvProject* project) : DlgWizardBase(nullptr, runner, project)
    {
        addWizardPage(new PlaceholderPage(this, QStringLiteral("Type")));
        disableCancelQuestion();
    }
    void completeProject() override {}
    OperationBase* createOperation(Part*, const QString&) override { return nullptr; }
    int exec() override
    {
        QTimer::singleShot(0, this, &QDialog::accept);
        return DlgWizardBase::exec();
    }
};

class RunnerStart : public WizardSuite {
protected:
    void SetUp() override
    {
        WizardSuite::SetUp();
        shell->dialogFactory = [this](int type, QWidget*, Wizard* runner, KvProject* project) -> DlgWizardBase* {
            made.push_back(type);
            if (type == WizardChoosing)
                return new ChooseStandIn(runner, project);
            return type == WizardBasic3D ? new Basic3DTestWizard(runner, project) : nullptr;
        };
        shell->chosenType = [](DlgWizardBase*) { return int(WizardBasic3D); };
    }
    void endRun()
    {
        ASSERT_NE(runner->dialog(), nullptr);
        messages->expect(QStringLiteral("Are you sure you want to cancel the Wizard?"), QMessageBox::Yes);
        runner->dialog()->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<int> made;
};

TEST_F(RunnerStart, AProjectWithoutWizardTypeGetsANewProjectAndTheChooseDialog)
{
    ASSERT_TRUE(shell->newProject(false));
    shell->newProjects = 0;
    runner->start(true);
    EXPECT_TRUE(messages->requests.empty()) << "no existing-project question";
    EXPECT_EQ(shell->newProjects, 1);
    EXPECT_EQ(made, (std::vector<int>{WizardChoosing, WizardBasic3D}));
    EXPECT_EQ(runner->wizardType(), WizardBasic3D);
    EXPECT_EQ(shell->currentProject()->wizardType(), WizardBasic3D);
    EXPECT_TRUE(shell->wizardMode);
    runner->fieldStore().set(wizard_field::useContour, false);
    // A page hid the part's segment; cancelling shows it again.
    auto* scene = dynamic_cast<Drawing_ViewScene*>(shell->currentProject()->part(0)->scene(0));
    ASSERT_NE(scene, nullptr);
    runner->showSegments(false, false);
    ASSERT_FALSE(scene->partSegment().isVisible());

    endRun();
    EXPECT_TRUE(scene->partSegment().isVisible());
    EXPECT_EQ(runner->dialog(), nullptr);
    EXPECT_FALSE(shell->wizardMode);
    EXPECT_EQ(runner->wizardType(), WizardNone);
    EXPECT_FALSE(runner->fieldStore().contains(wizard_field::useContour));
    // Cancelled before the last page: the project is no wizard project any more.
    EXPECT_EQ(shell->currentProject()->wizardType(), WizardNone);
}

TEST_F(RunnerStart, AWizardProjectAsksAndOnYesContinuesInItsWizard)
{
    ASSERT_TRUE(shell->newProject(false));
    shell->newProjects = 0;
    shell->currentProject()->setWizardType(WizardBasic3D);
    messages->expect(QStringLiteral("Would you like to use this existing project?"), QMessageBox::Yes);
    runner->start(true);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].text, QStringLiteral("Would you like to use this existing project?"));
    EXPECT_EQ(shell->newProjects, 0);
    EXPECT_EQ(made, (std::vector<int>{WizardBasic3D}));
    EXPECT_TRUE(runner->isUsingExisting());
    endRun();
    EXPECT_FALSE(runner->isUsingExisting());
}

// A shell that makes no choose dialog: the start ends there, no wizard running.
TEST_F(RunnerStart, WithoutTheChooseDialogNoWizardRuns)
{
    shell->dialogFactory = {};
    runner->start(true);
    EXPECT_EQ(runner->dialog(), nullptr);
    EXPECT_FALSE(shell->wizardMode);
}

} // namespace
} // namespace kelvora::test
