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
#include "wizard/wizard_3d_multi_sided_material_page.h"
#include "wizard/wizard_bitmap_machining_page.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_vector_machining_page.h"

#include "drivers/milling_machine.h"
#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/vector_settings.h"

#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QPushButton>

#include <algorithm>

namespace kelvora::test {
namespace {

// Each run ends in the same two steps: walkTo takes the dialog to its send page, then
// expectProgramsRs274Reads writes and checks one program per part.
class WizardTypeRuns : public VectorWizardSuite {
protected:
    // Moves forward only, so id must not lie before the current page. Called again from the page
    // where it stopped, it saves that page's picture under the same name, now with whatever the
    // test changed in between.
    void walkTo(DlgWizardBase& dialog, int id, const std::string& prefix)
    {
        while (dialog.currentId() < id) {
            const int before = dialog.currentId();
            saveScreenshot(dialog, prefix + "_page" + std::to_string(before));
            expectPageShownWhole(dialog, prefix + "_page" + std::to_string(before));
            next(dialog);
            // A page that refuses Next would otherwise keep this loop running for ever. The ASSERT
            // returns from walkTo only, so the test itself continues.
            ASSERT_GT(dialog.currentId(), before) << "stopped on page " << before << ": " << lastMessage();
        }
        saveScreenshot(dialog, prefix + "_page" + std::to_string(id));
        expectPageShownWhole(dialog, prefix + "_page" + std::to_string(id));
    }
    void expectProgramsRs274Reads(WizardSendToMachinePage* page, const std::string& name)
    {
        SendToMachinePageController* send = page->controller();
        const std::string folder = makeTempDir("wizard_type_runs_" + name);
        for (int i = 0; i < shell->currentProject()->numberOfParts(); ++i) {
            // The shell writes wherever ncPath points, so it is set before each save. A name per
            // part, such as inlay0.nc and inlay1.nc, keeps an earlier part's program from passing
            // for this one's.
            shell->ncPath = folder + "/" + name + std::to_string(i) + ".nc";
            send->saveNcProgram(i, -1);
            ASSERT_FALSE(readFileBytes(shell->ncPath).empty()) << "part " << i << ": " << lastMessage();
            // Without the interpreter only the presence of a program is checked; the loop goes on
            // so that the remaining parts are still written.
            if (!rs274Available())
                continue;
            const Rs274Program read = readWithRs274(shell->ncPath);
            EXPECT_TRUE(read.errors.empty()) << "part " << i << ": " << joinedErrors(read);
            // An error-free read is not enough: the program must also reach its end and contain
            // moves, which a bare header would not.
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
    // Six pages have the ids 0 to 5, which makes 5 in the next line the send page.
    EXPECT_EQ(dialog.pageIds().size(), 6u);
    walkTo(dialog, 5, "wizard_rotary");
    // The machine a first start generates has no A axis: the wizard asks before a 3-axis program.
    messages->expect(QStringLiteral("has no rotation axis: the part is not turned, and the program machines it from "
                                    "the top only, as a plain 3-axis program.\nDo you want to go on?"),
                     QMessageBox::Yes);
    expectProgramsRs274Reads(dialog.sendPage(), "rotary");
}

// On a machine with an A axis the rotary wizard turns the part. The cylinder about the axis spans
// the radii -R..R: a milling depth of that whole range machines the plain block (method 0), one
// of R the block above the axis (method 6), a smaller one a custom area from the top down to
// that depth; each program turns A through a full turn.
TEST_F(WizardTypeRuns, RotaryOnAMachineWithAnAAxisTurnsThePart)
{
    struct Case {
        const char* name;
        // The range is the cylinder's diameter, so 0.5 ends on the axis and 1.0 at the bottom.
        double depthShare; // of the block's radial range
        int areaMethod;
    };
    const Case cases[] = {
        {"depth of the whole block", 1.0, OperationArea::Block},
        {"depth down to the axis", 0.5, OperationArea::BlockAboveAxis},
        {"depth of a quarter of the block", 0.25, OperationArea::CustomRectangular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project for each case, so that no block, depth or operation of the previous one
        // is carried over.
        ASSERT_TRUE(shell->newProject(false));
        KvProject* project = shell->currentProject();
        MillingMachine* machine = project->millingMachine();
        ASSERT_NE(machine, nullptr);
        // Switched on before the run begins and the dialog is built, so that the part is set up
        // with its rotation axis from the start.
        machine->setRotationAxis(true, 0.0);
        runner->beginRun(WizardRotary, false);
        {
            // The enclosing block destroys the dialog before the axis is switched off and before
            // the next case replaces the project the dialog works on.
            DlgRotationWizard dialog(nullptr, runner.get(), project);
            dialog.show();
            Part* part = project->part(0);
            ASSERT_TRUE(part->useRotationAxis());
            // Gives 100, 50 and 25, so the cases do not overwrite each other's pictures and
            // programs.
            const std::string prefix = "wizard_rotary_a_axis_" + std::to_string(static_cast<int>(c.depthShare * 100));
            walkTo(dialog, 2, prefix);
            const MaterialBlock& block = part->materialBlock();
            ASSERT_TRUE(block.isCylindrical());
            // The depth shares only mean what the cases say if the block lies evenly about the
            // axis; the range check below rules out an empty block.
            ASSERT_NEAR(block.bottomZ(), -block.topZ(), 1e-9);
            const double range = block.topZ() - block.bottomZ();
            ASSERT_GT(range, 1.0);
            const double depth = c.depthShare * range;
            // Set while the material page is current; walking on from it carries the depth into
            // the operations' areas, which are checked below.
            dialog.materialPage()->setDepth(depth);
            walkTo(dialog, 5, prefix);
            // Without operations the loop below would check nothing and still pass.
            ASSERT_GT(part->numberOfOperations(), 0);
            for (OperationBase* operation : part->allOperations()) {
                const auto* geometry = dynamic_cast<const Operation*>(operation);
                ASSERT_NE(geometry, nullptr);
                EXPECT_EQ(geometry->area().method(), c.areaMethod) << geometry->name();
                // For a radius of 20 the range is 40, and the shares 1.0, 0.5 and 0.25 give depths
                // of 40, 20 and 10, so the areas end at Z -20, 0 and 10.
                EXPECT_NEAR(geometry->area().bottomZ(), block.topZ() - depth, 1e-6) << geometry->name();
            }

            SendToMachinePageController* send = dialog.sendPage()->controller();
            shell->ncPath = makeTempDir("wizard_rotary_a_axis") + "/" + prefix + ".nc";
            send->saveNcProgram(0, -1);
            const std::string program = readFileBytes(shell->ncPath);
            ASSERT_FALSE(program.empty()) << lastMessage();
            // Needs no interpreter, so it also runs where rs274 is not installed.
            EXPECT_NE(program.find('A'), std::string::npos);
            if (rs274Available()) {
                const Rs274Program read = readWithRs274(shell->ncPath);
                EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
                EXPECT_TRUE(read.programEnd);
                // Reversed start values: the first feed move sets both. With no feed move at all
                // the difference stays hugely negative and the check fails.
                double minA = 1e9, maxA = -1e9;
                for (const Rs274Move& move : read.moves) {
                    // Rapid moves are left out, so turning the part without cutting does not
                    // count.
                    if (!move.feed)
                        continue;
                    minA = std::min(minA, move.a);
                    maxA = std::max(maxA, move.a);
                }
                // the parallel rows run round the whole circumference
                EXPECT_GE(maxA - minA, 300.0);
            }
        }
        // A later project can be given the same machine object, so the axis must not stay on for
        // the next user of it.
        machine->setRotationAxis(false, 0.0);
    }
}

TEST_F(WizardTypeRuns, BitmapOnTheRelief)
{
    DataStepShell files;
    beginRun(WizardBitmap);
    KvProject* project = shell->currentProject();
    // The new project holds the box from the STL. It is removed and the bounds are renewed before
    // the dialog is built, so that the bitmap is the only input.
    project->removeAllGeometries(false);
    project->part(0)->updateBoundings(true);
    DlgBitmapWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    // Filled before the click, because click() runs the whole browse step before it returns; the
    // bitmap can therefore be checked on the next line.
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
    // Set before browsing: the shell falls back on vectorPath when it is asked to load without a
    // path, and with neither it reports failure.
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
    // The inlay V-carves: a V-bit from the library for the base and the plug.
    auto made = std::make_unique<Cutter>(CutterType::Flat, 6.0);
    made->setTypeAndDimensions(CutterType::ConicalVBit, 6.0, 0.0, 30.0);
    made->setName("V-bit 60");
    // Taken before std::move empties made. The library owns the cutter from then on, and the
    // operations of both parts refer to this one object.
    Cutter* vBit = made.get();
    ASSERT_TRUE(context->cutterLibrary().addTool(std::move(made), "V-bit 60"));
    KvProject* project = shell->currentProject();
    DlgVecInlayWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    // Building the dialog has already made both parts. An ASSERT, because part 1 is used right
    // below.
    ASSERT_EQ(project->numberOfParts(), 2);
    Part* base = project->part(0);
    Part* plug = project->part(1);
    EXPECT_EQ(base->name(), "Base");
    EXPECT_EQ(plug->name(), "Plug");
    ASSERT_EQ(base->numberOfOperations(), 1);
    EXPECT_EQ(base->operation(0)->name(), "V-Carving");
    // The plug is turned over to go into the base, so its outline is mirrored in one axis.
    // Mirroring both would amount to a half turn and give no mirror image.
    EXPECT_TRUE(plug->vectorSettings().getMirrorX());
    EXPECT_FALSE(plug->vectorSettings().getMirrorY());
    EXPECT_FALSE(base->vectorSettings().getMirrorX());

    shell->vectorPath = dataPath("wizard/data/two_rectangles.svg");
    ASSERT_TRUE(dialog.machiningPage()->controller()->browseVector());
    // Both parts get the V-bit before the walk, so that the steps and programs that follow work
    // with it.
    for (Part* part : {base, plug})
        part->firstVectorOperation(false)->setCutter(vBit, false);
    walkTo(dialog, 6, "wizard_inlay");
    expectProgramsRs274Reads(dialog.sendPage(), "inlay");
}

} // namespace
} // namespace kelvora::test
