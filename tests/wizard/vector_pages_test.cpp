// The vector and inlay wizards' pages walked on real SVG drawings (made by
// tests/wizard/data/make-vector-fixtures.py): what the operation does with closed and with open
// curves, each setting followed from its page into the project, a vector run calculated with the
// real engine to an NC program that rs274 reads, and the inlay's settings in the base's and the
// plug's operations. Each page is saved as a picture.

#include "vector_wizard_fixture.h"

#include "dialogs/vector_operation/scoped_vector_operation_editors.h"

#include "wizard/vector_page_controllers.h"
#include "wizard/vector_strategy_control.h"
#include "wizard/wizard.h"
#include "wizard/wizard_send_to_machine_page.h"
#include "wizard/wizard_vec_inlay_base_page.h"
#include "wizard/wizard_vec_inlay_design_page.h"
#include "wizard/wizard_vec_inlay_plug_page.h"
#include "wizard/wizard_vector_machining_page.h"
#include "wizard/wizard_vector_material_page.h"
#include "wizard/wizard_vector_operation_page.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "model/settings/application_context.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"

#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace kelvora::test {
namespace {

constexpr double kVectorLengthTol = 1e-6; // mm: values pass through the edits unrounded at this size

// The default project's vector operation: the template every wizard vector operation copies.
VectorOperation* templateVectorOperation()
{
    Part* part = defaultTemplatePart();
    return part ? part->firstVectorOperation(false) : nullptr;
}

template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Types a value into an edit as the user does.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

class VectorPages : public VectorWizardSuite {};

struct CurvesCase {
    const char* name;
    const char* file;
    bool templatePocketsAll;
    int profiling, pocketing, vCarving; // selection methods after the load
    bool pocketingOffered;
    int mainStrategy; // as the operation page shows it
};

const CurvesCase kCurvesCases[] = {
    {"closed curves keep pocketing all", "two_rectangles.svg", true, 0, 2, 0, true, VectorStrategyControl::Pocketing},
    {"open curves are profiled", "open_paths.svg", true, 2, 0, 0, false, VectorStrategyControl::Profiling},
    {"closed curves with nothing to keep are profiled", "two_rectangles.svg", false, 2, 0, 0, true,
     VectorStrategyControl::Profiling},
};

TEST_F(VectorPages, LoadingADrawingChoosesWhatTheOperationDoesWithItsCurves)
{
    for (const CurvesCase& c : kCurvesCases) {
        SCOPED_TRACE(c.name);
        VectorOperation* templateOperation = templateVectorOperation();
        ASSERT_NE(templateOperation, nullptr);
        templateOperation->setProfilingSelection(c.templatePocketsAll ? 0 : 2, {}, std::string());
        templateOperation->setPocketingSelection(c.templatePocketsAll ? 2 : 0, {}, std::string());
        beginVectorRun(WizardVector);
        KvProject* project = shell->currentProject();
        VectorTestWizard dialog(runner.get(), project);
        dialog.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(dialog.currentId(), 1);

        shell->vectorPath = dataPath(std::string("wizard/data/") + c.file);
        QTest::mouseClick(child<QAbstractButton>(dialog, "btnBrowse"), Qt::LeftButton);
        ASSERT_EQ(project->vectorDataCollection().count(), 1);
        EXPECT_EQ(dialog.machiningPage->vectorFile().toStdString(), shell->vectorPath);
        VectorOperation* operation = runner->vectorOperation();
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->selectMethod(VectorOperation::kProfile), c.profiling);
        EXPECT_EQ(operation->selectMethod(VectorOperation::kPocket), c.pocketing);
        EXPECT_EQ(operation->selectMethod(VectorOperation::kVCarve), c.vCarving);
        // Each drawing holds two curves; whichever kind was chosen machines both.
        EXPECT_EQ(operation->curveCount(), 2);

        next(dialog);
        next(dialog);
        ASSERT_EQ(dialog.currentId(), 3) << lastMessage();
        EXPECT_EQ(dialog.operationPage->strategyControl()->mainStrategy(), c.mainStrategy);
        EXPECT_EQ(child<QRadioButton>(dialog, "radioPocketing")->isEnabled(), c.pocketingOffered);
        // The generated cutter is flat: no V-carving.
        EXPECT_FALSE(child<QRadioButton>(dialog, "radioVCarving")->isEnabled());
        next(dialog);
        ASSERT_EQ(dialog.currentId(), 4) << lastMessage();
        EXPECT_EQ(operation->selectMethod(VectorOperation::kProfile), c.profiling);
        EXPECT_EQ(operation->selectMethod(VectorOperation::kPocket), c.pocketing);
        dialog.reject();
    }
}

TEST_F(VectorPages, EachSettingReachesTheProjectAndTheRunEndsInAProgramRs274Reads)
{
    VectorOperation* templateOperation = templateVectorOperation();
    ASSERT_NE(templateOperation, nullptr);
    templateOperation->setPocketingSelection(2, {}, std::string());
    beginVectorRun(WizardVector);
    KvProject* project = shell->currentProject();
    Part* part = project->part(0);
    VectorTestWizard dialog(runner.get(), project);
    dialog.show();
    QCoreApplication::processEvents();

    // Without a drawing the data step refuses with its own message.
    messages->expect(QStringLiteral("Please load a vector file with curves to machine first."), QMessageBox::Ok);
    next(dialog);
    EXPECT_EQ(dialog.currentId(), 1);

    shell->vectorPath = dataPath("wizard/data/two_rectangles.svg");
    ASSERT_TRUE(dialog.machiningPage->controller()->browseVector());
    saveScreenshot(dialog, "wizard_vector_machining_page");
    typeInto(child<QLineEdit>(dialog, "editRotation"), QStringLiteral("90"));
    typeInto(child<QLineEdit>(dialog, "editZDepth"), QStringLiteral("-3"));
    typeInto(child<QLineEdit>(dialog, "editFMHeight"), QStringLiteral("7"));
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 2) << lastMessage();
    VectorOperation* operation = runner->vectorOperation();
    ASSERT_NE(operation, nullptr);
    EXPECT_NEAR(part->vectorSettings().getRotationZ(), 90.0, kVectorLengthTol);
    EXPECT_NEAR(operation->storedMachiningDepthZ(), -3.0, kVectorLengthTol);
    EXPECT_NEAR(operation->freeMovementHeight(), 7.0, kVectorLengthTol);

    // The material step starts from all CAD data, zero at X and Y minimum on top.
    EXPECT_EQ(part->materialBlock().method(), MaterialBlock::AllCadData);
    EXPECT_EQ(dialog.materialPage->blockMethodCode(0), MaterialBlock::AllCadData);
    EXPECT_EQ(part->translationMethodX(), 1);
    EXPECT_EQ(part->translationMethodY(), 1);
    EXPECT_EQ(part->translationMethodZ(), 1);
    saveScreenshot(dialog, "wizard_vector_material_page");
    // The centre (code 4) and the block's bottom apply at once.
    QTest::mouseClick(child<QAbstractButton>(dialog, "radioZeroXY4"), Qt::LeftButton);
    QTest::mouseClick(child<QAbstractButton>(dialog, "radioZeroBottom"), Qt::LeftButton);
    EXPECT_EQ(part->translationMethodX(), 3);
    EXPECT_EQ(part->translationMethodY(), 3);
    EXPECT_EQ(part->translationMethodZ(), 2);
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 3) << lastMessage();

    // The operation step: same cutter again keeps the speeds; a custom layer height, the offset
    // pocketing's stepover and the speeds reach the operation on Next.
    WizardVectorOperationPage& page = *dialog.operationPage;
    const double feedrate = operation->feedrate();
    const int spindlespeed = operation->spindlespeed();
    page.controller()->applyCutter(operation->cutter());
    EXPECT_DOUBLE_EQ(operation->feedrate(), feedrate);
    EXPECT_EQ(operation->spindlespeed(), spindlespeed);
    QTest::mouseClick(child<QAbstractButton>(dialog, "radioLayerCustom"), Qt::LeftButton);
    typeInto(child<QLineEdit>(dialog, "editLayerHeight"), QStringLiteral("1.5"));
    typeInto(child<QLineEdit>(dialog, "editStepover"), QStringLiteral("30"));
    typeInto(child<QLineEdit>(dialog, "editSpindlespeed"), QString::number(spindlespeed + 1000));
    saveScreenshot(dialog, "wizard_vector_operation_page");

    // Calculate stores the page first, then calculates with the real engine and shows the time.
    dialog.onCustomButton();
    EXPECT_TRUE(operation->isToolpathCalculated()) << lastMessage();
    EXPECT_GT(page.shownSeconds(), 0);
    EXPECT_TRUE(operation->useRoughingLayers());
    EXPECT_EQ(operation->roughingLayerMethod(), 1);
    EXPECT_NEAR(operation->roughingLayerHeight(), 1.5, kVectorLengthTol);
    EXPECT_EQ(operation->pocketStepoverPercentage(), 30);
    EXPECT_EQ(operation->spindlespeed(), spindlespeed + 1000);
    EXPECT_EQ(operation->selectMethod(VectorOperation::kPocket), VectorOperation::kSelectAll);

    // Automatic tabs on the pocketed rectangles: none (tabs hold profiled parts only) or a
    // count; either way the operation takes the method.
    QTest::mouseClick(child<QAbstractButton>(dialog, "radioTabsAutomatic"), Qt::LeftButton);
    EXPECT_EQ(operation->profilingTabsMethod(), 1);
    QTest::mouseClick(child<QAbstractButton>(dialog, "radioTabsNone"), Qt::LeftButton);
    EXPECT_EQ(operation->profilingTabsMethod(), 0);

    next(dialog);
    ASSERT_EQ(dialog.currentId(), 4) << lastMessage();
    const std::string ncPath = (QDir::tempPath() + QStringLiteral("/kelvora_vector_wizard.nc")).toStdString();
    shell->ncPath = ncPath;
    EXPECT_EQ(shell->writeNcProgram(project), ncPath);
    if (rs274Available()) {
        const Rs274Program read = readWithRs274(ncPath);
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        EXPECT_TRUE(read.programEnd);
        EXPECT_FALSE(read.moves.empty());
    }
    QFile::remove(QString::fromStdString(ncPath));
    dialog.reject();
}

TEST_F(VectorPages, InlaySettingsReachTheBaseAndThePlug)
{
    // A V-bit in the library: the inlay V-carves.
    auto vBit = std::make_unique<Cutter>(CutterType::ConicalVBit, 12.0);
    vBit->setName("V-bit 12");
    Cutter* vBitCutter = vBit.get();
    ASSERT_TRUE(context->cutterLibrary().addTool(std::move(vBit), "V-bit 12"));
    beginVectorRun(WizardVecInlay);
    KvProject* project = shell->currentProject();
    InlayTestWizard dialog(runner.get(), project);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(project->numberOfParts(), 2);
    Part* base = project->part(0);
    Part* plug = project->part(1);
    EXPECT_EQ(base->name(), "Base");
    EXPECT_EQ(plug->name(), "Plug");

    shell->vectorPath = dataPath("wizard/data/two_rectangles.svg");
    QTest::mouseClick(child<QAbstractButton>(dialog, "btnBrowse"), Qt::LeftButton);
    EXPECT_EQ(dialog.machiningPage->controller()->usableCurveCount(), 2);
    EXPECT_EQ(dialog.machiningPage->curveSelectionMode(), VectorOperation::kSelectAll);
    typeInto(child<QLineEdit>(dialog, "editRotation"), QStringLiteral("30"));
    saveScreenshot(dialog, "wizard_inlay_machining_page");
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 2) << lastMessage();
    VectorOperation* baseOperation = base->firstVectorOperation(false);
    VectorOperation* plugOperation = plug->firstVectorOperation(false);
    ASSERT_NE(baseOperation, nullptr);
    ASSERT_NE(plugOperation, nullptr);
    // The plug's placement is the base's, mirrored in X.
    EXPECT_NEAR(base->vectorSettings().getRotationZ(), 30.0, kVectorLengthTol);
    EXPECT_NEAR(plug->vectorSettings().getRotationZ(), 30.0, kVectorLengthTol);
    EXPECT_FALSE(base->vectorSettings().getMirrorX());
    EXPECT_TRUE(plug->vectorSettings().getMirrorX());
    EXPECT_FALSE(plug->vectorSettings().getMirrorY());
    // Both V-carve the chosen curves as a custom list.
    for (VectorOperation* op : {baseOperation, plugOperation}) {
        EXPECT_EQ(op->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectCustom);
        EXPECT_EQ(op->vCarveCurveCount(), 2);
        EXPECT_EQ(op->selectMethod(VectorOperation::kProfile), VectorOperation::kSelectNone);
    }

    // Both blocks start fitted to the design by the wizard.
    EXPECT_EQ(dialog.materialPage->blockMethodCode(0), VectorMaterialPageController::kWizardGeneratedBlock);
    EXPECT_EQ(dialog.materialPage->blockMethodCode(1), VectorMaterialPageController::kWizardGeneratedBlock);
    EXPECT_TRUE(plug->isWizardGeneratedCustomBlock());
    saveScreenshot(dialog, "wizard_inlay_material_page");
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 3) << lastMessage();

    EXPECT_EQ(child<QLabel>(dialog, "labelCurves")->text().toStdString(), "Curves to inlay: 2");
    dialog.designPage->setDepths(-4.0, -5.0, -1.0);
    saveScreenshot(dialog, "wizard_inlay_design_page");
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 4) << lastMessage();
    EXPECT_NEAR(baseOperation->storedMachiningDepthZ(), -4.0, kVectorLengthTol);
    EXPECT_NEAR(plugOperation->storedMachiningDepthZ(), -5.0, kVectorLengthTol);
    EXPECT_NEAR(plugOperation->vCarveCurveDepth(), -1.0, kVectorLengthTol);
    EXPECT_NEAR(baseOperation->vCarveCurveDepth(), 0.0, kVectorLengthTol);

    // The base and plug steps each store into their own part's operation.
    EXPECT_EQ(dialog.basePage->controller()->operation(), baseOperation);
    EXPECT_EQ(dialog.plugPage->controller()->operation(), plugOperation);
    // Choosing the V-bit in the base's cutter box gives the base's V-carving that cutter.
    auto* cutterBox = child<ComboBoxToolBase>(*dialog.basePage, "comboCutter");
    const int vBitIndex = cutterBox->findText(QStringLiteral("V-bit 12"));
    ASSERT_GE(vBitIndex, 0);
    cutterBox->setCurrentIndex(vBitIndex);
    EXPECT_EQ(baseOperation->cutter(), vBitCutter);
    EXPECT_NE(plugOperation->cutter(), vBitCutter);
    QTest::mouseClick(child<QAbstractButton>(*dialog.basePage, "radioLayerCustom"), Qt::LeftButton);
    typeInto(child<QLineEdit>(*dialog.basePage, "editLayerHeight"), QStringLiteral("0.8"));
    // Calculate V-carves the base's two rectangles with the real engine and shows the time.
    dialog.onCustomButton();
    EXPECT_TRUE(baseOperation->isToolpathCalculated()) << lastMessage();
    EXPECT_GT(dialog.basePage->shownSeconds(), 0);
    EXPECT_FALSE(plugOperation->isToolpathCalculated());
    saveScreenshot(dialog, "wizard_inlay_base_page");
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 5) << lastMessage();
    QTest::mouseClick(child<QAbstractButton>(*dialog.plugPage, "radioLayerCustom"), Qt::LeftButton);
    typeInto(child<QLineEdit>(*dialog.plugPage, "editLayerHeight"), QStringLiteral("0.6"));
    saveScreenshot(dialog, "wizard_inlay_plug_page");
    dialog.plugPage->applyValues();
    EXPECT_EQ(baseOperation->roughingLayerMethod(), 1);
    EXPECT_NEAR(baseOperation->roughingLayerHeight(), 0.8, kVectorLengthTol);
    EXPECT_EQ(plugOperation->roughingLayerMethod(), 1);
    EXPECT_NEAR(plugOperation->roughingLayerHeight(), 0.6, kVectorLengthTol);
    // The inlay steps keep the data step's V-carving selection.
    EXPECT_EQ(plugOperation->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectCustom);
    messages->expect(QStringLiteral("Are you sure you want to cancel the Wizard?"), QMessageBox::Yes);
    dialog.reject();
}

// Plays the curve selection: records what it was opened on, keeps only the first curve and
// answers as set.
struct FirstCurveSelection final : ScopedVectorOperationEditors {
    bool accept = true;
    int calls = 0;
    CurveSelectionKind kind = CurveSelectionKind::kProfiling;
    const VectorOperation* edited = nullptr;
    int editedSelection = -1;
    size_t offered = 0;
    bool editCurveSelection(QWidget*, VectorOperation& operation, CurveSelectionKind k,
                            CurveSelectionChoice& choice) override
    {
        ++calls;
        kind = k;
        edited = &operation;
        editedSelection = operation.selectMethod(VectorOperation::kVCarve);
        offered = choice.curves.size();
        choice.curves.resize(std::min<size_t>(choice.curves.size(), 1));
        return accept;
    }
};

TEST_F(VectorPages, SelectCurvesEditsACopyForVCarvingAndOnlyOkReachesBaseAndPlug)
{
    beginVectorRun(WizardVecInlay);
    KvProject* project = shell->currentProject();
    InlayTestWizard dialog(runner.get(), project);
    dialog.show();
    QCoreApplication::processEvents();
    shell->vectorPath = dataPath("wizard/data/two_rectangles.svg");
    QTest::mouseClick(child<QAbstractButton>(dialog, "btnBrowse"), Qt::LeftButton);
    ASSERT_EQ(dialog.machiningPage->curveSelectionMode(), VectorOperation::kSelectAll);
    auto* select = child<QAbstractButton>(dialog, "btnSelectCurves");

    FirstCurveSelection editor;
    editor.accept = false;
    select->click();
    ASSERT_EQ(editor.calls, 1);
    EXPECT_EQ(editor.kind, CurveSelectionKind::kVCarving);
    EXPECT_EQ(editor.offered, 2u);
    // The editor works on a copy that holds the wizard's curves as a custom list.
    EXPECT_EQ(editor.editedSelection, VectorOperation::kSelectCustom);
    EXPECT_NE(editor.edited, project->part(0)->firstVectorOperation(false));
    EXPECT_NE(editor.edited, project->part(1)->firstVectorOperation(false));
    EXPECT_EQ(dialog.machiningPage->curveSelectionMode(), VectorOperation::kSelectAll);

    editor.accept = true;
    select->click();
    EXPECT_EQ(editor.calls, 2);
    EXPECT_EQ(dialog.machiningPage->curveSelectionMode(), VectorOperation::kSelectCustom);
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 2) << lastMessage();
    for (Part* part : {project->part(0), project->part(1)}) {
        VectorOperation* op = part->firstVectorOperation(false);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectCustom);
        EXPECT_EQ(op->vCarveCurveCount(), 1);
    }
    messages->expect(QStringLiteral("Are you sure you want to cancel the Wizard?"), QMessageBox::Yes);
    dialog.reject();
}

TEST_F(VectorPages, BlockCodeReportsTheWizardsOwnCustomBlockOnly)
{
    beginVectorRun(WizardVecInlay);
    KvProject* project = shell->currentProject();
    InlayTestWizard dialog(runner.get(), project);
    shell->vectorPath = dataPath("wizard/data/two_rectangles.svg");
    ASSERT_TRUE(dialog.machiningPage->controller()->browseVector());
    VectorMaterialPageController& controller = *dialog.materialPage->controller();
    controller.loadValues();
    Part* plug = project->part(1);
    struct Case {
        const char* name;
        int method;
        int code;
    };
    const Case cases[] = {
        {"fitted by the wizard", VectorMaterialPageController::kWizardGeneratedBlock,
         VectorMaterialPageController::kWizardGeneratedBlock},
        {"custom block set by the user", MaterialBlock::CustomBoundaries, MaterialBlock::CustomBoundaries},
        {"all CAD data", MaterialBlock::AllCadData, MaterialBlock::AllCadData},
        {"fitted again", VectorMaterialPageController::kWizardGeneratedBlock,
         VectorMaterialPageController::kWizardGeneratedBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.applyBlockMethod(plug, c.method, nullptr);
        EXPECT_EQ(controller.blockMethodCode(1), c.code);
    }
    // A custom block given keeps its box; the design's own box is 35 + 45 mm wide in X.
    MaterialBlock custom = plug->materialBlock();
    Box3D box = custom.box();
    box.maxX += 10.0;
    custom.setCustom(true, box, 0.0, 0.0);
    controller.applyBlockMethod(plug, MaterialBlock::CustomBoundaries, &custom);
    EXPECT_NEAR(plug->materialBlock().box().maxX, box.maxX, kVectorLengthTol);
    EXPECT_EQ(controller.blockMethodCode(1), MaterialBlock::CustomBoundaries);
}

} // namespace
} // namespace kelvora::test
