// The operation dialog on a project read from a .kvj file: a cutter chosen on the General page
// reaches the Strategy page before anything is stored, "Apply to chain" carries the edited
// values to the chained operation, and the saved project differs from the file read only in
// the keys the edit touched.

#include "operation_dialog_fixture.h"

#include "dialogs/operation/dlg_operation_roughing_page.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/operation/widget_strategy_parallel.h"

#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"
#include "ui/toolkit/help_recorder.h"

#include "model/part/material_block.h"
#include "support/fake_progress.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

#include <QLabel>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

class OperationDialogTest : public OperationDialogFixture {
protected:
    static void chooseCutter(DlgOperationGeneralPage& general, const std::string& name)
    {
        const int index = general.comboCutter->findText(QString::fromStdString(name));
        ASSERT_GE(index, 0) << name;
        general.comboCutter->setCurrentIndex(index);
    }
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(OperationDialogTest, DiscCutterFallsBackToParallelWithThicknessPrecisionAndCancelKeepsTheProject)
{
    const std::string before = writeAsStored();
    {
        DlgOperation dialog(a1, false, nullptr);
        dialog.show();
        QApplication::processEvents();
        DlgOperationGeneralPage& general = *dialog.generalPage();
        DlgOperationStrategyPage& strategy = *dialog.strategyPage();
        ASSERT_EQ(strategy.checkedMainStrategy(), Operation::Waterline);

        messages.answer(QMessageBox::Ok); // the special cutter's warning
        chooseCutter(general, "Disc 20");
        EXPECT_EQ(general.currentCutter(), disc);
        // A disc is a special cutter that is no laser: only Parallel is left, and it is chosen.
        EXPECT_EQ(strategy.checkedMainStrategy(), Operation::Parallel);
        EXPECT_EQ(strategy.stackDetails->currentWidget(), strategy.widget(Operation::Parallel));
        for (int family = 1; family < 8; ++family)
            EXPECT_FALSE(strategy.radio(family)->isEnabled()) << family;
        // The distance entries count in the thickness t, and the information label says so.
        ASSERT_GT(general.comboToolpathDistance->count(), 0);
        for (int i = 0; i < general.comboToolpathDistance->count(); ++i)
            EXPECT_TRUE(general.comboToolpathDistance->itemText(i).contains("(t"))
                << general.comboToolpathDistance->itemText(i).toStdString();
        EXPECT_EQ(general.labelInfoToolpathDistCalc->text(), "(t=thickness of cutter) / (odd number)");
        EXPECT_FALSE(general.labelInfoToolpathDistCalc->isHidden());
        // From an ordinary to a special cutter: the disc's defaults, a ninth of its 2 mm thickness
        // and of its 20 mm diameter (shown to two decimals).
        EXPECT_NEAR(general.toolpathDistanceValue(), 2.0 / 9.0, 0.006);
        EXPECT_NEAR(general.toolpathStepsizeValue(), 20.0 / 9.0, 0.006);
        ASSERT_FALSE(messages.requests.empty());
        EXPECT_TRUE(messages.requests.back().text.contains("Special cutter"));
        EXPECT_TRUE(dialog.hasBeenModified());
        dialog.reject();
        EXPECT_FALSE(dialog.wasStored());
    }
    EXPECT_EQ(a1->cutter(), ball);
    EXPECT_EQ(a1->strategy(), WaterlineTopDown);
    EXPECT_EQ(writeAsStored(), before);
}

TEST_F(OperationDialogTest, ApplyToChainGivesTheChainedOperationTheAngleAndTheDisc)
{
    const std::string before = writeAsStored();
    DlgOperation dialog(a1, false, nullptr);
    dialog.show();
    QApplication::processEvents();
    DlgOperationGeneralPage& general = *dialog.generalPage();
    DlgOperationStrategyPage& strategy = *dialog.strategyPage();
    QPushButton* chain = dialog.applyToChainButton();
    ASSERT_NE(chain, nullptr);
    EXPECT_FALSE(chain->isEnabled());

    // Parallel at 30 degrees with the ball cutter.
    dialog.tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    QTest::mouseClick(strategy.radio(Operation::Parallel), Qt::LeftButton);
    ASSERT_EQ(strategy.checkedMainStrategy(), Operation::Parallel);
    auto* parallel = static_cast<WidgetOperationStrategyParallel*>(strategy.widget(Operation::Parallel));
    ASSERT_TRUE(parallel->angleEdit()->isEnabled());
    typeInto(parallel->angleEdit(), "30");
    EXPECT_TRUE(chain->isEnabled());
    chain->click();
    EXPECT_FALSE(chain->isEnabled()); // the store clears it
    EXPECT_EQ(a1->strategy(), ParallelX);
    EXPECT_DOUBLE_EQ(a1->squareStrategyParallelAngle(), 30.0);
    EXPECT_EQ(a2->strategy(), ParallelX);
    EXPECT_DOUBLE_EQ(a2->squareStrategyParallelAngle(), 30.0);
    EXPECT_EQ(a2->cutter(), ball);
    // The stored file changes in the strategy, the angle, the refinement factor (the
    // waterline's default 3 becomes the parallel's 1) and the borders, which the part widens
    // for lines at an angle, of both operations; nowhere else.
    const std::string afterAngle = writeAsStored();
    std::set<std::string> expected;
    for (const char* section : {"Part0 Operation0/", "Part0 Operation1/"})
        for (const char* key : {"Strategy", "StrategyParallelAngle", "ToolpathSubSamplingFactor", "BordersizeStartX",
                                "BordersizeStartY", "BordersizeEndX", "BordersizeEndY"})
            expected.insert(std::string(section) + key);
    EXPECT_EQ(changedKeys(before, afterAngle), expected);

    // The disc, carried along the chain as well.
    dialog.tabs()->setCurrentIndex(0);
    QApplication::processEvents();
    messages.requests.clear();
    messages.answer(QMessageBox::Ok);
    chooseCutter(general, "Disc 20");
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.contains("Special cutter")) << messages.requests[0].text.toStdString();
    chain->click();
    EXPECT_EQ(a1->cutter(), disc);
    EXPECT_EQ(a2->cutter(), disc);
    EXPECT_EQ(a2->strategy(), ParallelX);
    // A special cutter that is no laser machines along the axes only.
    EXPECT_DOUBLE_EQ(a2->squareStrategyParallelAngle(), 0.0);
    // The disc changes the cutter, the precision (its defaults), the angle (back to 0), the
    // borders and the roughing layer height taken from the cutter; nothing else.
    expected.clear();
    for (const char* section : {"Part0 Operation0/", "Part0 Operation1/"})
        for (const char* key :
             {"Cutter", "ToolpathDistance", "ToolpathStepsize", "StrategyParallelAngle", "RoughingLayer",
              "BordersizeStartX", "BordersizeStartY", "BordersizeEndX", "BordersizeEndY"})
            expected.insert(std::string(section) + key);
    EXPECT_EQ(changedKeys(afterAngle, writeAsStored()), expected);
    dialog.accept();
    EXPECT_TRUE(dialog.wasStored());
}

// An edited operation that the simulation shows asks before it is applied, as that resets the
// simulation; Cancel keeps the operation as it was. An unedited or unsimulated one asks nothing.
TEST_F(OperationDialogTest, ApplyAsksBeforeAnEditResetsTheSimulation)
{
    const struct {
        const char* name;
        bool simulated;
        bool edited;
        QMessageBox::StandardButton answer;
        bool asked;
        bool applied;
    } cases[] = {
        {"simulated, edited, confirmed", true, true, QMessageBox::Ok, true, true},
        {"simulated, edited, refused", true, true, QMessageBox::Cancel, true, false},
        {"simulated, unedited", true, false, QMessageBox::Cancel, false, true},
        {"not simulated, edited", false, true, QMessageBox::Cancel, false, true},
    };
    // A toolpath of one cut across the block stands for a calculated one.
    class CutAcross : public toolpath::TypeRoot {
    public:
        std::uint64_t estimatedMemoryUse(int) const override { return 0; }
        int calculate(IProgress*) override { return 0; }
        void clear() override {}
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a1->setName("Waterline");
        auto root = std::make_unique<CutAcross>();
        const MaterialBlock& block = part->materialBlock();
        root->movements().movements() = {toolpath::TCMovementBaseData(block.minX(), block.minY(), block.maxZ()),
                                         toolpath::TCMovementBaseData(block.maxX(), block.maxY(), block.minZ())};
        root->setCalculated();
        a1->setToolpathRoot(std::move(root));
        part->setSimulatedOperations(c.simulated ? std::vector<OperationBase*>{a1} : std::vector<OperationBase*>{});
        test::FakeProgress progress;
        part->updateSimulation(&progress);
        ASSERT_EQ(part->isOperationSimulated(a1), c.simulated);
        DlgOperation dialog(a1, false, nullptr);
        dialog.show();
        if (c.edited)
            typeInto(dialog.generalPage()->editName, "Renamed");
        messages.requests.clear();
        messages.answers.clear();
        messages.answer(c.answer);
        EXPECT_EQ(dialog.applyChanges(false), c.applied);
        EXPECT_EQ(!messages.requests.empty(), c.asked);
        if (c.asked) {
            EXPECT_TRUE(messages.requests[0].text.startsWith("This operation is used in the simulation."));
        }
        EXPECT_EQ(a1->name(), c.edited && c.applied ? "Renamed" : "Waterline");
        dialog.close();
    }
}

// Help on a tab opens the dialog's page at that tab's own section.
TEST_F(OperationDialogTest, HelpOpensTheSectionOfTheCurrentTab)
{
    HelpRecorder help;
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    const std::pair<DlgPropertyPage*, const char*> tabs[] = {
        {dialog.generalPage(), "general"},   {dialog.strategyPage(), "strategy"}, {dialog.roughingPage(), "roughing"},
        {dialog.segmentPage(), "area"},      {dialog.bordersPage(), "borders"},   {dialog.movementPage(), "movement"},
        {dialog.advancedPage(), "advanced"},
    };
    for (const auto& [page, topic] : tabs) {
        SCOPED_TRACE(topic);
        ASSERT_NE(page, nullptr);
        dialog.setCurrentPage(page);
        help.requests.clear();
        dialog.onHelp();
        ASSERT_EQ(help.requests.size(), 1u);
        EXPECT_EQ(help.requests[0].first, QStringLiteral("hidd_parameters_geometry_operation.htm"));
        EXPECT_EQ(help.requests[0].second.toStdString(), std::string("hidd_parameters_geometry_operation_") + topic);
    }
    dialog.close();
}

} // namespace
} // namespace kelvora::test
