// The status bar's item line as the user changes the item shown: the part's block dimensions
// after the part dialog changed the block, and a vector operation's machining level, its own Z.

#include "program_scenario.h"
#include "tree_click.h"

#include "app/kv_main_window.h"
#include "app/kv_status_bar.h"
#include "dialogs/part/dlg_part.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "support/test_env.h"

#include <QTabWidget>

namespace kelvora::test {
namespace {

class StatusBarScenarios : public ProgramScenario {
protected:
    KvStatusBar& bar() { return *qobject_cast<KvStatusBar*>(window().statusBar()); }
    void clickItem(const ProjectItem* item) { clickTreeItem(window(), item); }
};

TEST_F(StatusBarScenarios, TheBlockDimensionsFollowThePartDialog)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    clickItem(&part);
    ASSERT_TRUE(bar().mainInfoText().startsWith(QStringLiteral("Block dimensions"))) << bar().mainInfoText().toStdString();
    const QString before = bar().mainInfoText();

    modals.then<DlgPart>([](DlgPart& d) {
        auto* sizes = child<QWidget>(&d, QStringLiteral("radioSegmentCustomSizes"));
        ASSERT_NE(sizes, nullptr);
        // The page that holds the block comes to the front first, as the user picks its tab.
        for (QTabWidget* tabs : d.findChildren<QTabWidget*>())
            for (int k = 0; k < tabs->count(); ++k)
                if (tabs->widget(k)->isAncestorOf(sizes))
                    tabs->setCurrentIndex(k);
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
    const std::string path = dataPath("wizard/data/two_rectangles.svg");
    files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(path)); });
    trigger(QStringLiteral("actionProject_LoadVectorFile"));
    ASSERT_TRUE(project().isVectorDataPresent());
    Part& part = *project().activePart();
    VectorOperation* operation = part.addVectorOperation(part.operation(0)->cutter(), true, false);
    ASSERT_NE(operation, nullptr);
    operation->setMachiningDepthZ(-3.5);
    control().refreshProjectTree();
    clickItem(operation);
    EXPECT_TRUE(bar().extraInfoText().startsWith(QStringLiteral("Machining level: -3.50")))
        << bar().extraInfoText().toStdString() << " (block height " << part.materialBlock().heightZ() << ")";
}

} // namespace
} // namespace kelvora::test
