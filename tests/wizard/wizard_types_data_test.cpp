// The rotary, bitmap, vector and inlay wizard dialogs, each run from its data step to the NC
// programs of its parts on a real input (the openscad box, the ImageMagick relief, the SVG
// rectangles), every program read back through rs274. Each page is saved as a picture.

#include "data_step_shell.h"
#include "vector_wizard_fixture.h"

#include "wizard/dlg_bitmap_wizard.h"
#include "wizard/dlg_nsided_wizard.h"
#include "wizard/dlg_vector_wizard.h"
#include "wizard/send_to_machine_page_controller.h"
#include "wizard/vector_page_controllers.h"
#include "wizard/wizard.h"
#include "wizard/wizard_bitmap_machining_page.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_vector_machining_page.h"

#include "model/kv_project.h"
#include "model/operation_base.h"
#include "model/part.h"
#include "model/vector_operation.h"
#include "vector/vector_settings.h"

#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QPushButton>

namespace kelvora::test {
namespace {

class WizardTypeRuns : public VectorWizardSuite {
protected:
    void walkTo(DlgWizardBase& dialog, int id, const std::string& prefix)
    {
        while (dialog.currentId() < id) {
            const int before = dialog.currentId();
            saveScreenshot(dialog, prefix + "_page" + std::to_string(before));
            next(dialog);
            ASSERT_GT(dialog.currentId(), before) << "stopped on page " << before << ": " << lastMessage();
        }
        saveScreenshot(dialog, prefix + "_page" + std::to_string(id));
    }
    void expectProgramsRs274Reads(WizardSendToMachinePage* page, const std::string& name)
    {
        SendToMachinePageController* send = page->controller();
        const std::string folder = makeTempDir("wizard_type_runs_" + name);
        for (int i = 0; i < shell->currentProject()->numberOfParts(); ++i) {
            shell->ncPath = folder + "/" + name + std::to_string(i) + ".nc";
            send->saveNcProgram(i, -1);
            ASSERT_FALSE(readFileBytes(shell->ncPath).empty()) << "part " << i << ": " << lastMessage();
            if (!rs274Available())
                continue;
            const Rs274Program read = readWithRs274(shell->ncPath);
            EXPECT_TRUE(read.errors.empty()) << "part " << i << ": " << joinedErrors(read);
            EXPECT_TRUE(read.programEnd) << "part " << i;
            EXPECT_FALSE(read.moves.empty()) << "part " << i;
        }
    }
};

TEST_F(WizardTypeRuns, RotaryOnTheBox)
{
    beginRun(WizardRotary);
    KvProject* project = shell->currentProject();
    DlgRotationWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    EXPECT_EQ(dialog.pageIds().size(), 6u);
    walkTo(dialog, 5, "wizard_rotary");
    expectProgramsRs274Reads(dialog.sendPage(), "rotary");
}

TEST_F(WizardTypeRuns, BitmapOnTheRelief)
{
    DataStepShell files;
    beginRun(WizardBitmap);
    KvProject* project = shell->currentProject();
    project->removeAllGeometries(false);
    project->part(0)->updateBoundings(true);
    DlgBitmapWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    files.browsed.push_back(dataPath("wizard/data/relief_200x100.png"));
    dialog.bitmapPage()->browseButton()->click();
    ASSERT_TRUE(project->bitmapData() != nullptr);
    walkTo(dialog, 4, "wizard_bitmap");
    expectProgramsRs274Reads(dialog.sendPage(), "bitmap");
}

TEST_F(WizardTypeRuns, VectorOnTwoRectangles)
{
    beginVectorRun(WizardVector);
    KvProject* project = shell->currentProject();
    DlgVectorWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    EXPECT_EQ(dialog.pageIds().size(), 5u);
    shell->vectorPath = dataPath("wizard/data/two_rectangles.svg");
    ASSERT_TRUE(dialog.machiningPage()->controller()->browseVector());
    walkTo(dialog, 4, "wizard_vector");
    const VectorOperation* operation = runner->vectorOperation();
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(operation->hasSelectedCurves());
    expectProgramsRs274Reads(dialog.sendPage(), "vector");
}

TEST_F(WizardTypeRuns, InlayGivesABaseAndItsMirroredPlug)
{
    beginVectorRun(WizardVecInlay);
    KvProject* project = shell->currentProject();
    DlgVecInlayWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    ASSERT_EQ(project->numberOfParts(), 2);
    Part* base = project->part(0);
    Part* plug = project->part(1);
    EXPECT_EQ(base->name(), "Base");
    EXPECT_EQ(plug->name(), "Plug");
    ASSERT_EQ(base->numberOfOperations(), 1);
    EXPECT_EQ(base->operation(0)->name(), "V-Carving");
    EXPECT_TRUE(plug->vectorSettings().getMirrorX());
    EXPECT_FALSE(plug->vectorSettings().getMirrorY());
    EXPECT_FALSE(base->vectorSettings().getMirrorX());

    shell->vectorPath = dataPath("wizard/data/two_rectangles.svg");
    ASSERT_TRUE(dialog.machiningPage()->controller()->browseVector());
    walkTo(dialog, 6, "wizard_inlay");
    expectProgramsRs274Reads(dialog.sendPage(), "inlay");
}

} // namespace
} // namespace kelvora::test
