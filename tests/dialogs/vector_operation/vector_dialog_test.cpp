// The vector operation dialog itself: title and defaults mode, the temporary operation behind
// the graphical editors, the pages' rules that mend older faults, each machining kind set up in
// the dialog and written as an NC program that LinuxCNC's rs274 reads, and a picture per page.

#include "vector_dialog_fixture.h"
#include "vector_dialog_helpers.h"

#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_general_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_roughing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"

#include "drivers/file_tool_base.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "support/fake_progress.h"
#include "toolpath/strategies/vector/type_polyline.h"
#include "support/machine_moves_check.h"
#include "support/part_machine_rules.h"
#include "support/rs274_reader.h"
#include "support/screenshot_checks.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

void chooseLayer(QWidget* page, const char* layer)
{
    auto* combo = child<ComboBox>(page, "comboSelectCurvesLayers");
    combo->setCurrentIndex(combo->findText(QLatin1String(layer)));
}

using VectorDialog = VectorDialogFixture;

TEST_F(VectorDialog, TitleFollowsTheTypedNameAndDefaultsModeSaysSo)
{
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show(); // edits count from the dialog's first showing
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vector Operation Parameters - 'Text'"));
    auto* name = child<LineEditStdString>(dialog.generalPage(), "editName");
    name->setText(QStringLiteral("Outline"));
    emit name->textEdited(name->text());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vector Operation Parameters - 'Outline'"));
    EXPECT_EQ(operation->name(), "Text"); // nothing stored yet

    Part defaults(project.get(), flat6, true);
    auto* defaultOperation = defaults.firstVectorOperation(false);
    ASSERT_NE(defaultOperation, nullptr);
    Dlg2DOperation defaultDialog(defaultOperation, true, nullptr);
    EXPECT_TRUE(defaultDialog.windowTitle().startsWith(QStringLiteral("Default ")));
}

TEST_F(VectorDialog, SelectionEditorWorksOnATemporaryOperationThatLeavesNoTrace)
{
    loadVectorFile("groups.svg");
    // The edited operation is chained to another one; opening the selection must keep the link.
    VectorOperation* next = part->addVectorOperation(flat6);
    ASSERT_TRUE(operation->setChainedOperation(next));
    part->setUnmodifiedState(true);
    const int operations = part->numberOfOperations();
    int typedStepover = 0;
    Cutter* temporaryCutter = nullptr;
    editors->curveSelection = [&](QWidget*, VectorOperation& temporary, CurveSelectionKind kind,
                                  CurveSelectionChoice& choice) {
        EXPECT_EQ(kind, CurveSelectionKind::kPocketing);
        EXPECT_EQ(temporary.selectMethod(VectorOperation::kProfile), VectorOperation::kSelectNone);
        EXPECT_EQ(temporary.chainedOperation(), nullptr);
        typedStepover = temporary.pocketStepoverPercentage();
        temporaryCutter = temporary.cutter();
        choice.curves.clear();
        temporary.usableCurves(VectorOperation::kPocket, "A", choice.curves);
        choice.pocketStrategy = 1;
        choice.pocketDirection = 2;
        return true;
    };
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show(); // edits count from the dialog's first showing
    auto* combo = child<ComboBoxToolBase>(dialog.generalPage(), "comboCutter");
    combo->setCurrentIndex(combo->findText(QStringLiteral("Flat 8")));
    auto& pocketing = *dialog.pocketingPage();
    click(&pocketing, "radioSelectCurvesAll");
    child<LineEditInt>(&pocketing, "editOffsetStepover")->setValue(40);
    click(&pocketing, "btnSelectCurves");

    // The unsaved values reached the temporary operation, and it is gone again.
    EXPECT_EQ(typedStepover, 40);
    EXPECT_EQ(temporaryCutter, flat8);
    EXPECT_EQ(part->numberOfOperations(), operations);
    EXPECT_FALSE(part->isModified());
    EXPECT_EQ(operation->chainedOperation(), next);
    EXPECT_EQ(pocketing.curveCount(), 2);
    EXPECT_TRUE(pocketing.isSelectionCustom());
    ASSERT_TRUE(dialog.applyChanges(false)) << shownMessages();
    EXPECT_EQ(operation->chainedOperation(), next);
    EXPECT_EQ(operation->pocketingDirection(), CuttingDirection::Climb);
    EXPECT_EQ(operation->selectMethod(VectorOperation::kPocket), VectorOperation::kSelectCustom);
}

TEST_F(VectorDialog, PocketingOffsetNeverKeepsMeanderNotEvenAfterRestoreDefaults)
{
    Part defaults(project.get(), flat6, true);
    auto* defaultOperation = defaults.firstVectorOperation(false);
    ASSERT_NE(defaultOperation, nullptr);
    Dlg2DOperation dialog(defaultOperation, true, nullptr);
    dialog.show();
    auto& pocketing = *dialog.pocketingPage();
    dialog.onRestoreDefaults();
    EXPECT_TRUE(pocketing.isOffset());
    ASSERT_TRUE(dialog.applyChanges(false)) << shownMessages();
    EXPECT_EQ(defaultOperation->pocketingStrategy(), PocketingStrategy::Offset);
    EXPECT_NE(defaultOperation->pocketingDirection(), CuttingDirection::Meander);
}

// A cutter that allows no roughing layers shows a height of zero under its maximum: the page
// says so and lets the user leave it for another tab, but not apply.
TEST_F(VectorDialog, RoughingLayersOfACutterThatAllowsNoneStopOnlyTheApply)
{
    flat6->setCuttingLength(0.0);
    ASSERT_DOUBLE_EQ(flat6->getMaximumLayerDepth(), 0.0);
    operation->setUseRoughingLayers(true);
    operation->setRoughingLayerMethod(0, 0.0);
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show();
    auto& roughing = *dialog.roughingPage();
    ASSERT_TRUE(roughing.isUseLayersChecked());
    ASSERT_DOUBLE_EQ(roughing.layerHeight(), 0.0);
    for (const bool leaving : {true, false}) {
        SCOPED_TRACE(leaving ? "leaving the tab" : "applying");
        messages.requests.clear();
        messages.answer(QMessageBox::Ok);
        messages.answer(QMessageBox::Ok);
        EXPECT_EQ(roughing.validate(true, leaving), leaving);
        // Said by the layer height and by the layers themselves.
        ASSERT_EQ(messages.requests.size(), 2u) << shownMessages();
        EXPECT_TRUE(messageShown("Roughing layers are not possible with the selected cutter.")) << shownMessages();
        messages.requests.clear();
        EXPECT_EQ(roughing.validate(false, leaving), leaving);
        EXPECT_TRUE(messages.requests.empty()) << shownMessages();
    }
}

TEST_F(VectorDialog, PocketingStepoverFollowsTheStrategyAndMeanderOnlyForParallel)
{
    loadVectorFile("groups.svg");
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show(); // edits count from the dialog's first showing
    auto& pocketing = *dialog.pocketingPage();
    click(&pocketing, "radioSelectCurvesAll");
    click(&pocketing, "radioStrategyParallel");
    click(&pocketing, "radioDirectionMeander");
    child<LineEditInt>(&pocketing, "editParallelStepover")->setValue(30);
    click(&pocketing, "radioStrategyOffset");
    EXPECT_EQ(child<LineEditInt>(&pocketing, "editOffsetStepover")->value(), 30);
    EXPECT_FALSE(child<QWidget>(&pocketing, "radioDirectionMeander")->isEnabled());
    EXPECT_TRUE(child<QAbstractButton>(&pocketing, "radioDirectionConventional")->isChecked());
    const double angle = operation->parallelPocketAngle();
    child<LineEditDouble>(&pocketing, "editParallelAngle")->setValue(12.0);
    ASSERT_TRUE(dialog.applyChanges(false)) << shownMessages();
    EXPECT_EQ(operation->pocketStepoverPercentage(), 30);
    EXPECT_DOUBLE_EQ(operation->parallelPocketAngle(), angle); // Offset keeps the stored angle
}

// Each kind set up in the dialog, calculated and written: rs274 reads the program, and it runs
// as a machine would run it (plunging at half the feed, no first move at feed, its depth).
TEST_F(VectorDialog, EveryMachiningKindSetUpHereWritesAProgramRs274Reads)
{
    if (!rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    struct Case {
        const char* name;
        const char* file;
        Cutter* VectorDialog::*cutter;
        void (*setUp)(Dlg2DOperation&);
        // The default tabs below the machining level are said when placed and when applied.
        std::size_t tabWarnings = 0;
    };
    const Case cases[] = {
        {"profiling", "groups.svg", &VectorDialog::flat6,
         [](Dlg2DOperation& d) {
             chooseLayer(d.profilingPage(), "A");
             click(d.profilingPage(), "radioTabsDefault");
         },
         2},
        {"pocketing", "groups.svg", &VectorDialog::flat6,
         [](Dlg2DOperation& d) { click(d.pocketingPage(), "radioSelectCurvesAll"); }},
        {"v-carving", "groups.svg", &VectorDialog::vbit, [](Dlg2DOperation& d) { chooseLayer(d.vCarvingPage(), "A"); }},
        {"drilling", "drillholes.dxf", &VectorDialog::flat6,
         [](Dlg2DOperation& d) { click(d.drillingPage(), "radioSelectCurvesAll"); }},
    };
    const std::string folder = makeTempDir("vector_dialog_nc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        loadVectorFile(c.file);
        // The G-code postprocessor a first start generates: programs that end with M30.
        Library_PostProcessor& posts = context->postProcessorLibrary();
        posts.createDefault();
        auto* gcode = dynamic_cast<PostProcessor*>(posts.entryAt(posts.count() - 1)->getTool());
        ASSERT_NE(gcode, nullptr);
        machine->setPostProcessor(gcode);
        operation->setCutter(this->*c.cutter, false);
        operation->setPlungeRate(50);
        {
            Dlg2DOperation dialog(operation, false, nullptr);
            dialog.show(); // edits count from the dialog's first showing
            messages.requests.clear();
            for (std::size_t i = 0; i < c.tabWarnings; ++i)
                messages.answer(QMessageBox::Ok);
            c.setUp(dialog);
            ASSERT_TRUE(dialog.applyChanges(true)) << shownMessages();
            ASSERT_EQ(messages.requests.size(), c.tabWarnings) << shownMessages();
            if (c.tabWarnings) {
                EXPECT_TRUE(messageShown("No tabs will be visible in the toolpath.")) << shownMessages();
            }
        }
        FakeProgress progress;
        ASSERT_EQ(operation->calculate(&progress, false), 0);
        ASSERT_GT(operation->toolpathSize(), 0);
        const std::string path = folder + "/" + c.name + ".nc";
        {
            NcProgramInput input = collectNcProgram(*part, 0, false);
            input.chained = true;
            NcProgramWriter writer(path, false);
            ASSERT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
        }
        const Rs274Program program = readWithRs274(path);
        EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
        EXPECT_TRUE(program.programEnd);
        EXPECT_FALSE(program.moves.empty());
        EXPECT_EQ(checkMachineMoves(path, machineRulesOf(*part)).text(), "");
    }
}

TEST_F(VectorDialog, UnrestrictedDepthShowsOnlyWhatTheLastCalculationFits)
{
    loadVectorFile("groups.svg");
    operation->setCutter(vbit, false);
    operation->setVCarveSelection(VectorOperation::kSelectLayer, {}, "A");
    const auto shown = [](Dlg2DOperation& dialog) {
        return dialog.vCarvingPage()->findChild<LineEditDouble*>(QStringLiteral("editMaxDepthFull"))->text();
    };
    {
        Dlg2DOperation dialog(operation, false, nullptr);
        EXPECT_TRUE(shown(dialog).isEmpty()); // not calculated yet
    }
    FakeProgress progress;
    ASSERT_EQ(operation->calculate(&progress, false), 0);
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show();
    const auto* strategy = dynamic_cast<const toolpath::TypePolyline*>(operation->toolpathRoot());
    ASSERT_NE(strategy, nullptr);
    ASSERT_GT(strategy->maxVCarveDepth(), 0.0);
    auto* full = dialog.vCarvingPage()->findChild<LineEditDouble*>(QStringLiteral("editMaxDepthFull"));
    EXPECT_NEAR(full->value(), -strategy->maxVCarveDepth(), 0.01); // curve depth 0
    click(dialog.vCarvingPage(), "radioSelectCurvesNone");
    EXPECT_TRUE(shown(dialog).isEmpty()); // other curves than calculated
}

// "Selection of 1st Vector Operation" is offered only to a later operation, and only when the
// first one selects something of that kind.
TEST_F(VectorDialog, FirstOperationSelectionIsOfferedOnlyWhereItMeansSomething)
{
    loadVectorFile("groups.svg");
    VectorOperation* second = part->addVectorOperation(flat6);
    operation->setProfilingSelection(VectorOperation::kSelectAll, {}, std::string());
    // The first operation pockets nothing, so pocketing never offers it.
    const struct {
        const char* name;
        VectorOperation* edited;
        bool profilingOffered;
    } cases[] = {{"the first operation itself", operation, false}, {"a later operation", second, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dlg2DOperation dialog(c.edited, false, nullptr);
        EXPECT_EQ(child<QWidget>(dialog.profilingPage(), "radioSelectCurvesFirstOper")->isEnabled(),
                  c.profilingOffered);
        EXPECT_FALSE(child<QWidget>(dialog.pocketingPage(), "radioSelectCurvesFirstOper")->isEnabled());
    }
}

TEST_F(VectorDialog, ScreenshotsOfEveryPage)
{
    loadVectorFile("groups.svg");
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show(); // edits count from the dialog's first showing
    const char* names[8] = {"general",  "zsettings", "profiling", "pocketing",
                            "vcarving", "drilling",  "roughing",  "advanced"};
    for (int page = 0; page < 8; ++page) {
        dialog.tabs()->setCurrentIndex(page);
        const std::string picture = artefact(dialog, std::string("vector_operation_") + names[page]);
        EXPECT_TRUE(showsItsContent(dialog, picture, {dialog.tabs()->tabText(page)})) << names[page];
    }
    dialog.hide();
}

} // namespace
} // namespace kelvora::test
