// The vector operation dialog driven as a user would, on real files: drill holes of an R12 DXF
// that ezdxf wrote, layers of an SVG (data/make-fixtures.py), with the pages' messages and what
// OK stores into the operation and the project file.

#include "vector_dialog_fixture.h"
#include "vector_dialog_helpers.h"

#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_general_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"
#include "dialogs/vector_operation/vector_dialog_hooks.h"

#include "model/operation/operation.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

void chooseCutter(QWidget* page, const std::string& name)
{
    auto* combo = child<ComboBoxToolBase>(page, "comboCutter");
    combo->setCurrentIndex(combo->findText(QString::fromStdString(name)));
}

class VectorDialogScenario : public VectorDialogFixture {
public:
    // The vector operation's keys as the project file stores them.
    std::string storedKey(const std::string& key)
    {
        bareDataNames(*project);
        const std::string text = write(*project);
        for (const std::string& needle : {"\n" + key + "=", "\n" + key + " = "}) {
            auto at = text.find(needle);
            if (at == std::string::npos)
                continue;
            at += needle.size();
            return text.substr(at, text.find_first_of("\r\n", at) - at);
        }
        return {};
    }
};

TEST_F(VectorDialogScenario, DrillingCountsTheHolesOfTheDxfAndChecksPeckDepthAgainstTheFlute)
{
    loadVectorFile("drillholes.dxf");
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show(); // edits count from the dialog's first showing
    auto& drilling = *dialog.drillingPage();
    child<LineEditDouble>(&drilling, "editDrillholeTolerance")->setValue(0.1);
    click(&drilling, "radioSelectCurvesAll");
    // Three circles of the cutter's 6 mm, one cross of two 6 mm lines and one point.
    EXPECT_EQ(drilling.shownCount(), 5);

    messages.answer(QMessageBox::Ok);
    chooseCutter(dialog.generalPage(), "Flat 8");
    EXPECT_TRUE(messageShown("The cutter diameter has changed. Therefore the drill hole selection will be set to "
                             "'None'."));
    EXPECT_EQ(drilling.selectionMethod(), VectorOperation::kSelectNone);

    chooseCutter(dialog.generalPage(), "Flat 6");
    click(&drilling, "radioSelectCurvesAll");
    ASSERT_EQ(drilling.shownCount(), 5);
    auto* peck = child<CheckBox>(&drilling, "checkUsePeckDrilling");
    peck->click();
    auto* depth = child<LineEditDouble>(&drilling, "editPeckDepth");
    auto* retraction = child<LineEditDouble>(&drilling, "editPeckRetraction");
    depth->setValue(25.0); // beyond the 20 mm flute
    retraction->setValue(1.0);
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    EXPECT_FALSE(dialog.applyChanges(false));
    EXPECT_TRUE(messageShown(::Txt::getVectorOperationError(*operation, 3007)));
    EXPECT_FALSE(operation->storedUsePeckDrilling());

    depth->setValue(4.0);
    ASSERT_TRUE(dialog.applyChanges(false)) << shownMessages();
    EXPECT_TRUE(operation->storedUsePeckDrilling());
    EXPECT_DOUBLE_EQ(operation->peckDrillingDepth(), 4.0);
    EXPECT_DOUBLE_EQ(operation->peckDrillingRetractionLevel(), 1.0);
    EXPECT_EQ(operation->selectMethod(VectorOperation::kDrill), VectorOperation::kSelectAll);
    EXPECT_DOUBLE_EQ(operation->drillholeCount(), 5.0);
    EXPECT_EQ(storedKey("UsePeckDrilling"), "1");
    EXPECT_NE(storedKey("PeckDrillingDepth").find('4'), std::string::npos);
}

TEST_F(VectorDialogScenario, ProfilingALayerPlacesDefaultTabsAndASideChangeDropsCustomBones)
{
    loadVectorFile("groups.svg");
    // The default tabs lie below the machining level, which is said when they are placed and
    // when the operation is applied.
    messages.answer(QMessageBox::Ok);
    // A graphical editor that places one bone on the first corner of the first profiled curve.
    editors->customDogBones = [](QWidget*, VectorOperation& op) {
        std::vector<Polyline*> curves;
        op.getProfilingCurves(curves, false);
        DogboneRecord bone;
        bone.set(curves.front(), 0, 1, 0);
        const std::vector<DogboneRecord> bones{bone};
        op.setProfilingDogbonesMethod(2, &bones);
        return true;
    };
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show(); // edits count from the dialog's first showing
    auto& profiling = *dialog.profilingPage();
    auto* layers = child<ComboBox>(&profiling, "comboSelectCurvesLayers");
    layers->setCurrentIndex(layers->findText("A"));
    EXPECT_EQ(profiling.curveCount(), 2);
    click(&profiling, "radioTabsDefault");
    EXPECT_FALSE(profiling.customTabs().empty());
    EXPECT_EQ(child<LineEditInt>(&profiling, "textNumTabs")->value(), static_cast<int>(profiling.customTabs().size()));

    click(&profiling, "btnBonesCustom");
    ASSERT_EQ(profiling.customDogbones().size(), 1u);
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    click(&profiling, "radioStrategyInsideRight");
    EXPECT_TRUE(messageShown("The custom dogbones have been removed."));
    EXPECT_TRUE(profiling.customDogbones().empty());

    messages.answer(QMessageBox::Ok);
    ASSERT_TRUE(dialog.applyChanges(false)) << shownMessages();
    EXPECT_TRUE(messageShown("No tabs will be visible in the toolpath.")) << shownMessages();
    EXPECT_TRUE(messages.answers.empty()) << "fewer boxes than expected";
    EXPECT_EQ(operation->selectMethod(VectorOperation::kProfile), VectorOperation::kSelectLayer);
    EXPECT_EQ(operation->selectedLayer(VectorOperation::kProfile), "A");
    EXPECT_EQ(operation->profilingTabsMethod(), 1);
    EXPECT_EQ(operation->profilingDogbonesMethod(), 0);
}

TEST_F(VectorDialogScenario, PocketingStepoverIsStoredWithTheProject)
{
    loadVectorFile("groups.svg");
    ASSERT_EQ(storedKey("PocketStepoverPercentage"), "50");
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show(); // edits count from the dialog's first showing
    auto& pocketing = *dialog.pocketingPage();
    click(&pocketing, "radioSelectCurvesAll");
    EXPECT_EQ(pocketing.curveCount(), 2); // the two closed rectangles
    click(&pocketing, "radioStrategyParallel");
    child<LineEditInt>(&pocketing, "editParallelStepover")->setValue(30);
    ASSERT_TRUE(dialog.applyChanges(false)) << shownMessages();
    EXPECT_EQ(operation->pocketStepoverPercentage(), 30);
    EXPECT_EQ(operation->pocketingStrategy(), PocketingStrategy::Parallel);
    EXPECT_EQ(storedKey("PocketStepoverPercentage"), "30");
}

TEST_F(VectorDialogScenario, VCarvingAddsExactlyOneCleanupWithTheSameSelection)
{
    loadVectorFile("groups.svg");
    operation->setCutter(vbit, false);
    Cutter* chosen = flat6;
    std::string shownName;
    editors->vCarveCleanup = [&](QWidget*, VectorOperation&, const std::string& name, const QString&) {
        shownName = name;
        return chosen;
    };
    const int operationsBefore = part->numberOfOperations();
    {
        Dlg2DOperation dialog(operation, false, nullptr);
        dialog.show(); // edits count from the dialog's first showing
        auto& vCarving = *dialog.vCarvingPage();
        auto* layers = child<ComboBox>(&vCarving, "comboSelectCurvesLayers");
        layers->setCurrentIndex(layers->findText("A"));
        ASSERT_EQ(vCarving.curveCount(), 2);
        click(&vCarving, "btnFlatteningOperation");
        EXPECT_EQ(shownName, "Text Cleanup");
        dialog.reject();
    }
    editors->vCarveCleanup = {};
    ASSERT_EQ(part->numberOfOperations(), operationsBefore + 1);
    auto* cleanup = dynamic_cast<VectorOperation*>(part->operationByName("Text Cleanup"));
    ASSERT_NE(cleanup, nullptr);
    EXPECT_EQ(cleanup->cutter(), flat6);
    EXPECT_EQ(cleanup->selectMethod(VectorOperation::kPocket), VectorOperation::kSelectLayer);
    EXPECT_EQ(cleanup->selectedLayer(VectorOperation::kPocket), "A");
    EXPECT_TRUE(cleanup->useAllowance());
    // The dialog was cancelled: the V-carving operation keeps its own selection.
    EXPECT_EQ(operation->selectMethod(VectorOperation::kVCarve), VectorOperation::kSelectNone);
}

// A name is a plain argument everywhere: percent signs and markers stay as typed, and a name
// taken by an operation of another kind gets the first free number.
TEST_F(VectorDialogScenario, CleanupNameIsMadeUniqueFromThePlainName)
{
    loadVectorFile("groups.svg");
    operation->setCutter(vbit, false);
    operation->setName("Cut %1 %s");
    part->addGeometryOperation(flat6)->setName("Cut %1 %s Cleanup");
    editors->vCarveCleanup = [&](QWidget*, VectorOperation&, const std::string&, const QString&) { return flat6; };
    {
        Dlg2DOperation dialog(operation, false, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vector Operation Parameters - 'Cut %1 %s'"));
        click(dialog.vCarvingPage(), "radioSelectCurvesAll");
        auto* button = child<QPushButton>(dialog.vCarvingPage(), "btnFlatteningOperation");
        EXPECT_EQ(button->text(), QStringLiteral("Add cleanup operation..."));
        button->click();
        EXPECT_EQ(button->text(), QStringLiteral("Update cleanup operation"));
        dialog.reject();
    }
    editors->vCarveCleanup = {};
    auto* cleanup = dynamic_cast<VectorOperation*>(part->operationByName("Cut %1 %s Cleanup [#1]"));
    ASSERT_NE(cleanup, nullptr);
    EXPECT_EQ(cleanup->selectMethod(VectorOperation::kPocket), VectorOperation::kSelectAll);
}

} // namespace
} // namespace kelvora::test
