// The window around a dialog keeps its state: after an item dialog's OK the project tree, the
// status bar, the views and the simulation's operation list follow what the dialog changed;
// messages have their texts and only the expected ones appear; commands are enabled and checked
// by what they show, and the keyboard focus goes back where the dialog came from.

#include "dialog_tabs.h"
#include "tree_click.h"
#include "window_state_scenario.h"

#include "app/kv_main_window.h"
#include "app/kv_status_bar.h"
#include "app/main_control.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/kv_tree_model.h"
#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/view/dlg_animation.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "dialogs/view/dlg_view_objects.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "support/test_env.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/txt.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>

namespace kelvora::test {
namespace {

// Add and Copy in the part dialog, then OK: the tree lists the new operations at once, and the
// tree's rows and the part's operations agree.
TEST_F(WindowStateScenario, OperationsAddedAndCopiedInThePartDialogAppearInTheTreeAfterOk)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    const QStringList before = operationNames(part());
    ASSERT_EQ(treeOperations(part()), before);
    modals.then<DlgPart>([&](DlgPart& dialog) {
        auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
        chooseAddEntry(dialog, "Add Geometry Operation");
        clickListRow(list, 0);
        click(&dialog, "btnCopyOperation");
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    ASSERT_EQ(part().numberOfOperations(), before.size() + 2);
    EXPECT_EQ(joined(treeOperations(part())), joined(operationNames(part())));
}

// The operation chosen in the tree is removed in the part dialog and the dialog closed with OK:
// the program goes on (it used to crash on the status bar's or the tree's stale item), the tree
// and the shown simulation's operation list hold what is left, and the tree's current item lives.
TEST_F(WindowStateScenario, RemovingTheChosenOperationInThePartDialogLeavesTreeAndStatusBarOnLiveItems)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    ASSERT_NO_FATAL_FAILURE(loadVectorData());
    part().addVectorOperation()->setName("V");
    part().addGeometryOperation()->setName("G2");
    control().refreshProjectTree();
    // A vector operation without chosen curves cannot be simulated: the window says so.
    expected.expect(QStringLiteral("could not be shown due to an error"), QMessageBox::Ok);
    trigger("actionShowSimulation");
    auto* simulated = waitForWindow<DlgSimulationItems>();
    ASSERT_NE(simulated, nullptr);
    ASSERT_EQ(joined(listRows(simulated->list())), joined(operationNames(part())));
    const struct {
        const char* name;
        const char* removed;
    } cases[] = {{"a vector operation", "V"}, {"a geometry operation", "G2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList listed = operationNames(part());
        const int row = int(listed.indexOf(c.removed));
        ASSERT_GE(row, 0);
        clickTreeItem(window(), part().allOperations()[std::size_t(row)]);
        ASSERT_EQ(tree->currentProjectItem(), part().allOperations()[std::size_t(row)]);
        expected.expect(kRemoveQuestion, QMessageBox::Yes);
        modals.then<DlgPart>([&](DlgPart& dialog) {
            auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
            clickListRow(list, row);
            click(&dialog, "btnRemoveOperation");
            pressOk(dialog);
        });
        trigger("actionParameters_EditPart");
        ASSERT_TRUE(modals.allPlayed());
        // Repaints and the status bar's next look at its item.
        settleFor(100);
        QStringList left = listed;
        left.removeAt(row);
        EXPECT_EQ(joined(operationNames(part())), joined(left));
        EXPECT_EQ(joined(treeOperations(part())), joined(left));
        EXPECT_EQ(joined(listRows(simulated->list())), joined(left));
        ProjectItem* current = tree->currentProjectItem();
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(current == &project() || current == &part()
                    || left.contains(QString::fromStdString(current->name())));
        // The status bar speaks of the tree's item: the project's two data files, or the part's block.
        auto* bar = qobject_cast<KvStatusBar*>(window().statusBar());
        ASSERT_NE(bar, nullptr);
        control().updateStatusBar();
        EXPECT_TRUE(
            bar->mainInfoText().startsWith(current == &project() ? "Various data files loaded" : "Block dimensions"))
            << bar->mainInfoText().toStdString();
    }
}

// A vector operation cut deeper than the block: Write NC-program File warns before it
// calculates, and the box says how far below the block the depth goes (it used to show its
// buttons only); Cancel stops there.
TEST_F(WindowStateScenario, TheWarningOfADepthBelowTheBlockSaysHowFar)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    ASSERT_NO_FATAL_FAILURE(loadVectorData());
    // Only the vector operation, all its curves profiled 40 mm deep in the 25 mm box.
    VectorOperation* vector = part().addVectorOperation();
    vector->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    vector->setMachiningDepthZ(-40.0);
    part().removeChild(0);
    control().refreshProjectTree();
    ASSERT_EQ(part().numberOfOperations(), 1);
    const double below = part().materialBlock().bottomZ() - (part().materialBlock().topZ() - 40.0);
    ASSERT_GT(below, 1.0);
    expected.expect(QStringLiteral("The current machining depth Z-value goes %1 below the material block.")
                        .arg(QString::fromStdString(::Txt::formatDistanceWithUnit(below))),
                    QMessageBox::Cancel);
    trigger("actionWriteNcFile");
    EXPECT_TRUE(expected.allShown());
}

// A vector project's part holds vector operations only: Parameters > Operation Parameters...
// is enabled and opens the operation's dialog; its OK says that no curves are chosen yet.
TEST_F(WindowStateScenario, OperationParametersOpenForAPartWithOnlyVectorOperations)
{
    trigger("actionVector_Project_New");
    ASSERT_NO_FATAL_FAILURE(loadVectorData());
    ASSERT_GT(part().numberOfOperations(), 0);
    for (OperationBase* operation : part().allOperations())
        ASSERT_EQ(operation->type(), OperationBase::kVector);
    expected.expect(QStringLiteral("No curves have been selected."), QMessageBox::Ok);
    modals.then<Dlg2DOperation>([](Dlg2DOperation& dialog) { pressOk(dialog); });
    trigger("actionParameters_EditOperation");
    EXPECT_TRUE(modals.allPlayed());
}

// A double click in the view opens Items Visible; after its OK the window is active again and
// the keys go to the view: Ctrl+C copies the picture, not the part chosen in the tree.
TEST_F(WindowStateScenario, TheKeyboardFocusReturnsToTheViewItsDialogCameFrom)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    KvDrawViewSet* views = window().drawViewSet();
    ASSERT_NE(views, nullptr);
    KvDrawView* view = views->currentView();
    ASSERT_TRUE(waitUntil([&] { return view->isExposed(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window().windowHandle()));
    clickTreeItem(window(), &part());
    const QPoint middle(view->width() / 2, view->height() / 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(waitUntil([&] { return views->isAncestorOf(QApplication::focusWidget()) || views->hasFocus(); }))
        << "a click in the view takes the keys";
    modals.then<DlgViewObjects>([](DlgViewObjects& dialog) { pressOk(dialog); });
    QTest::mouseDClick(view, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window().windowHandle(), 2000)) << "the main window is active again";
    settleFor(50);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == views || views->isAncestorOf(focus)))
        << "the keys go to " << (focus ? focus->metaObject()->className() : "nothing");
    const int parts = project().numberOfParts();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(focus ? focus : &window(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(project().numberOfParts(), parts) << "Ctrl+C made a part";
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull()) << "Ctrl+C copies the views' picture";
}

// Show Animation, then the animation window's Close: the command is no longer checked, on the
// toolbar at once and in its menu when that opens.
TEST_F(WindowStateScenario, ShowAnimationIsUncheckedOnceItsWindowCloses)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    QAction* command = findAction("actionShowAnimation");
    ASSERT_NE(command, nullptr);
    modals.then<DlgMillingTime>([](DlgMillingTime& d) { click(&d, "Close"); });
    trigger("actionShowAnimation");
    auto* animation = waitForWindow<DlgAnimation>(60000);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(command->isChecked());
    click(animation, "Close");
    ASSERT_TRUE(waitUntil([&] { return !animation->isVisible(); }));
    EXPECT_FALSE(command->isChecked()) << "on the toolbar";
    // The menu that holds it, opened as a click on its title does.
    for (QMenu* menu : window().menuBar()->findChildren<QMenu*>())
        if (menu->actions().contains(command)) {
            menu->popup(window().mapToGlobal(QPoint(20, 20)));
            EXPECT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
            EXPECT_FALSE(command->isChecked()) << "in the menu " << menu->title().toStdString();
            menu->close();
        }
}

// The wizard's last step shows the simulation through its box; the simulation window's own
// Hide ends it, and both the box and Show Simulation let go of their check.
TEST_F(WindowStateScenario, TheWizardsSimulationBoxFollowsTheSimulationHiddenFromItsWindow)
{
    DlgWizardBase* wizard = startWizard(WizardBasic3D);
    ASSERT_NE(wizard, nullptr);
    files.then([](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(scenarioBox())); });
    click(findButton(wizard->currentPage(), "buttonBrowse"));
    while (wizard->nextId() != -1)
        ASSERT_TRUE(next(*wizard)) << "stopped on page " << wizard->currentId();
    auto* box = child<QCheckBox>(wizard->currentPage(), "checkSimulation");
    ASSERT_NE(box, nullptr);
    modals.then<DlgMillingTime>([](DlgMillingTime& d) { click(&d, "Close"); });
    click(box);
    auto* simulated = waitForWindow<DlgSimulationItems>(60000);
    ASSERT_NE(simulated, nullptr);
    ASSERT_TRUE(box->isChecked());
    QAction* command = findAction("actionShowSimulation");
    ASSERT_TRUE(command && command->isChecked());
    click(simulated->hideButton());
    ASSERT_TRUE(waitUntil([&] { return !simulated->isVisible(); }));
    EXPECT_FALSE(box->isChecked()) << "the wizard's box";
    EXPECT_FALSE(command->isChecked()) << "Show Simulation";
}

// The simulation's operation list is shown, then File > New Vector Project: the list goes with
// the old project's simulation, and what it holds is the new project's operations.
TEST_F(WindowStateScenario, OperationsToSimulateDoNotOutliveTheirProject)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    part().operation(0)->setName("Old geometry operation");
    trigger("actionShowSimulation");
    auto* simulated = waitForWindow<DlgSimulationItems>(60000);
    ASSERT_NE(simulated, nullptr);
    ASSERT_EQ(joined(listRows(simulated->list())), "Old geometry operation");
    project().setUnmodified();
    trigger("actionVector_Project_New");
    settleFor(50);
    EXPECT_FALSE(simulated->isVisible()) << "the old project's simulation window stays open";
    EXPECT_FALSE(findAction("actionShowSimulation")->isChecked());
    EXPECT_EQ(simulated->part(), &part());
    EXPECT_EQ(joined(listRows(simulated->list())), joined(operationNames(part())));
}

// Options > Default Part Parameters... and OK on a fresh configuration, nothing changed: the
// reminder, then no message at all (the default part has no data whose area could fail).
TEST_F(WindowStateScenario, DefaultPartParametersOkOnAFreshConfigurationShowsNoError)
{
    expected.expect(QStringLiteral("You're about to change the settings for the default part."), QMessageBox::Ok);
    modals.then<DlgPart>([](DlgPart& dialog) { pressOk(dialog); });
    trigger("actionDefault_Part");
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_TRUE(expected.allShown());
    EXPECT_EQ(expected.shown().size(), 1) << expected.shown().join("\n").toStdString();
}

// Each command of the Options menu that edits a default first says what the edit is for, and
// its dialog closes with OK.
TEST_F(WindowStateScenario, EveryDefaultCommandOpensWithItsReminder)
{
    const struct {
        const char* action;
        const char* reminder;
    } cases[] = {
        {"actionDefault_Project", "You're about to change the settings for the default project."},
        {"actionDefault_Part", "You're about to change the settings for the default part."},
        {"actionDefault_GeometryOperation",
         "You're about to change the settings for the default geometry operation(s)."},
        {"actionDefault_VectorOperation", "You're about to change the settings for the default vector operation(s)."},
        {"actionDefault_BitmapOperation", "You're about to change the settings for the default bitmap operation(s)."},
        {"actionDefault_ItemsVisible", "You're about to change the settings for the default view."},
        {"actionDefault_Viewpoint", "You're about to change the settings for the default viewpoint."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const int before = int(expected.shown().size());
        expected.expect(QString::fromLatin1(c.reminder), QMessageBox::Ok);
        modals.then<QDialog>([](QDialog& dialog) { pressOk(dialog); });
        trigger(c.action);
        EXPECT_TRUE(modals.allPlayed());
        EXPECT_TRUE(expected.allShown());
        EXPECT_EQ(int(expected.shown().size()), before + 1);
        expected.clear();
    }
}

} // namespace
} // namespace kelvora::test
