// The status bar's item line as the user changes the item shown: the part's block dimensions
// after the part dialog changed the block, a vector operation's machining level (its own Z), and
// that level or an operation's precision after the operation dialog changed them.

#include "dialog_tabs.h"
#include "program_scenario.h"
#include "tree_click.h"

#include "app/kv_main_window.h"
#include "app/kv_status_bar.h"
#include "dialogs/operation/dlg_operation.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "support/test_env.h"

namespace kelvora::test {
namespace {

class StatusBarScenarios : public ProgramScenario {
protected:
    KvStatusBar& bar() { return *qobject_cast<KvStatusBar*>(window().statusBar()); }
    void clickItem(const ProjectItem* item) { clickTreeItem(window(), item); }
    // Two rectangles loaded as File > Load Vector Data does.
    void loadVectorData()
    {
        const std::string path = dataPath("wizard/data/two_rectangles.svg");
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(path)); });
        trigger(QStringLiteral("actionProject_LoadVectorFile"));
        ASSERT_TRUE(project().isVectorDataPresent());
    }
    // The operation's dialog opened from its row in the tree, text typed into the field, OK.
    template <class Dialog>
    void editInDialog(OperationBase& operation, const QString& field, const QString& text)
    {
        modals.then<Dialog>([field, text](Dialog& d) {
            QWidget* edit = child<QWidget>(&d, field);
            ASSERT_NE(edit, nullptr);
            showTabOf(d, edit);
            typeInto(edit, text);
            pressOk(d);
        });
        doubleClickTreeItem(window(), &operation);
        ASSERT_TRUE(modals.allPlayed());
    }
};

TEST_F(StatusBarScenarios, TheBlockDimensionsFollowThePartDialog)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    clickItem(&part);
    ASSERT_TRUE(bar().mainInfoText().startsWith(QStringLiteral("Block dimensions")))
        << bar().mainInfoText().toStdString();
    const QString before = bar().mainInfoText();

    modals.then<DlgPart>([](DlgPart& d) {
        auto* sizes = child<QWidget>(&d, QStringLiteral("radioSegmentCustomSizes"));
        ASSERT_NE(sizes, nullptr);
        // The page that holds the block comes to the front first, as the user picks its tab.
        showTabOf(d, sizes);
        click(sizes);
        typeInto(child<QWidget>(&d, QStringLiteral("editDimZ")), QStringLiteral("31"));
        pressOk(d);
    });
    trigger(QStringLiteral("actionParameters_EditPart"));
    EXPECT_NEAR(part.materialBlock().sizeZ(), 31.0, 1e-9);
    EXPECT_NE(bar().mainInfoText(), before);
    EXPECT_TRUE(bar().mainInfoText().contains(QStringLiteral("31.00"))) << bar().mainInfoText().toStdString();
}

TEST_F(StatusBarScenarios, AVectorOperationsMachiningLevelIsItsOwnZ)
{
    ASSERT_NO_FATAL_FAILURE(loadVectorData());
    Part& part = *project().activePart();
    VectorOperation* operation = part.addVectorOperation(part.operation(0)->cutter(), true, false);
    ASSERT_NE(operation, nullptr);
    operation->setMachiningDepthZ(-3.5);
    control().refreshProjectTree();
    clickItem(operation);
    EXPECT_TRUE(bar().extraInfoText().startsWith(QStringLiteral("Machining level: -3.50")))
        << bar().extraInfoText().toStdString() << " (block height " << part.materialBlock().heightZ() << ")";
}

TEST_F(StatusBarScenarios, TheMachiningLevelFollowsTheOperationDialog)
{
    ASSERT_NO_FATAL_FAILURE(loadVectorData());
    Part& part = *project().activePart();
    VectorOperation* operation = part.addVectorOperation(part.operation(0)->cutter(), true, false);
    ASSERT_NE(operation, nullptr);
    ASSERT_NE(operation->machiningDepthZ(), -2.25);
    control().refreshProjectTree();
    clickItem(operation);
    ASSERT_TRUE(bar().extraInfoText().startsWith(QStringLiteral("Machining level: ")))
        << bar().extraInfoText().toStdString();

    // The operation has no curves yet: its calculation after OK says so.
    messages.expect(QStringLiteral("No curves have been selected."), QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(
        editInDialog<Dlg2DOperation>(*operation, QStringLiteral("editZLevel"), QStringLiteral("-2.25")));
    ASSERT_NEAR(operation->machiningDepthZ(), -2.25, 1e-9);
    EXPECT_TRUE(bar().extraInfoText().startsWith(QStringLiteral("Machining level: -2.25")))
        << bar().extraInfoText().toStdString();
}

// The geometry operation's dialog: another distance between toolpaths and OK shows it at once.
TEST_F(StatusBarScenarios, ThePrecisionFollowsTheOperationDialog)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    auto* operation = dynamic_cast<Operation*>(project().activePart()->operation(0));
    ASSERT_NE(operation, nullptr);
    const double before = operation->toolpathDistanceFor();
    clickItem(operation);
    ASSERT_TRUE(bar().extraInfoText().startsWith(QStringLiteral("Precision: "))) << bar().extraInfoText().toStdString();
    const QString shownBefore = bar().extraInfoText();

    ASSERT_NO_FATAL_FAILURE(
        editInDialog<DlgOperation>(*operation, QStringLiteral("comboToolpathDistance"), QStringLiteral("0.5")));
    ASSERT_NE(operation->toolpathDistanceFor(), before);
    // Millimetres with two decimals, as a fresh install shows them.
    const QString expected = QStringLiteral("Precision: %1 / %2")
                                 .arg(operation->toolpathDistanceFor(), 0, 'f', 2)
                                 .arg(operation->toolpathPrecision(), 0, 'f', 2);
    EXPECT_NE(bar().extraInfoText(), shownBefore);
    EXPECT_EQ(bar().extraInfoText(), expected);
}

} // namespace
} // namespace kelvora::test
