// The project dialog over projects read from .kvj files: chains made on the Chaining tab reach
// the model and come back from the file, a part removed on the General tab leaves its chains,
// parts added and removed before Cancel, duplicate names, the advanced restore, and a
// screenshot of each tab.

#include "project_dialog_fixture.h"

#include "dialogs/project/dlg_project_advanced.h"
#include "dialogs/project/dlg_project_chaining.h"
#include "dialogs/project/dlg_project_general.h"

#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/stacked_widget.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// Chains the listed parts' operations, in that order, into one new chain on the page.
void chainOperations(DlgProjectChaining& page, KvProject& project, std::initializer_list<int> parts)
{
    // The moves below name no chain, so the new one has to be created first for them to land in
    // it.
    page.onButtonCreate();
    for (int part : parts) {
        // Rows are searched by operation and not taken from the part index, because every move
        // takes a row out of this list. With six parts of which 0 to 3 are already chained, part 4
        // sits at row 0, and once it has moved, part 5 is at row 0 as well.
        ListBoxChainOperation* unchained = page.unchainedList();
        for (int row = 0; row < unchained->count(); ++row)
            if (unchained->operationAt(row) == project.part(part)->operation(0))
                unchained->setCurrentRow(row);
        // The move runs whether or not the search found a row, so callers must list parts whose
        // operation is still unchained. Otherwise it acts on whatever row was current before.
        page.onMoveUnchained2Chained();
    }
}

// The model's chain from first, by operation names.
std::vector<std::string> chainNames(OperationBase* first)
{
    // The limit of ten names ends the walk if the links ever form a loop: two operations that
    // point at each other give ten names and a failed comparison, not a test that hangs. A null
    // first operation gives an empty list.
    std::vector<std::string> out;
    for (OperationBase* operation = first; operation && out.size() < 10; operation = operation->chainedOperation())
        out.push_back(operation->name());
    return out;
}

using ProjectDialog = ProjectDialogFixture;

TEST_F(ProjectDialog, TabsFollowTheirOrderAndEachIsPictured)
{
    auto project = projectWithParts({"A", "B"});
    DlgProject dialog(project.get(), false, nullptr);
    const QString expected[] = {"General", "Vector", "Geometry", "Bitmap", "Chaining", "Advanced"};
    // This has to be an ASSERT, because the loop runs to the dialog's own tab count and uses it to
    // index expected. With a seventh tab it would read past the end of the array.
    ASSERT_EQ(dialog.tabs()->count(), int(std::size(expected)));
    for (int i = 0; i < dialog.tabs()->count(); ++i) {
        EXPECT_EQ(dialog.tabs()->tabText(i), expected[i]);
        dialog.tabs()->setCurrentIndex(i);
        // The page is made current before the picture is taken, so each image shows its own tab.
        // The tab text in lower case goes into the name, so "Vector" is saved as "project_vector".
        EXPECT_FALSE(screenshot(dialog, "project_" + expected[i].toLower().toStdString()).empty());
    }
    dialog.reject();
}

TEST_F(ProjectDialog, ChainOfTwoPartsSurvivesOkAndTheFile)
{
    // Three parts are made so that one operation, B1, stays out of the chain and can be checked
    // for having no link.
    auto project = projectWithParts({"A", "B", "C"});
    {
        // The block ends this dialog before the model is checked and written, so the checks below
        // see what OK stored and not what a page still holds.
        DlgProject dialog(project.get(), false, nullptr);
        DlgProjectChaining& page = *dialog.chainingPage();
        EXPECT_FALSE(page.chainCombo()->isEnabled()) << "no chain yet";
        // The order runs against the project order on purpose. A chain that was sorted by part
        // would come out as A1, C1, while the expected result is C1, A1.
        chainOperations(page, *project, {2, 0});
        ASSERT_TRUE(pressOk(dialog));
    }
    EXPECT_EQ(chainNames(operationOf(*project, 2)), (std::vector<std::string>{"C1", "A1"}));
    EXPECT_EQ(operationOf(*project, 1)->chainedOperation(), nullptr);

    // The reread project has operations of its own, so its chain can only come from what was
    // written to the file. That is why the checks below go by name and not by pointer.
    auto reread = roundTrip(*project);
    DlgProject dialog(reread.get(), false, nullptr);
    DlgProjectChaining& page = *dialog.chainingPage();
    // The counts are asserted because the lines after them read the first combo entry and rows 0
    // and 1 of the list.
    ASSERT_EQ(page.chainCombo()->count(), 1);
    EXPECT_EQ(page.chainCombo()->itemText(0), QStringLiteral("Chain 1"));
    ASSERT_EQ(page.chainedList()->count(), 2);
    EXPECT_EQ(page.chainedList()->operationAt(0)->name(), "C1");
    EXPECT_EQ(page.chainedList()->operationAt(1)->name(), "A1");
    // Only B1 is left over; an operation that is in a chain must not be offered again as
    // unchained.
    EXPECT_EQ(page.unchainedList()->count(), 1);
    dialog.reject();
}

TEST_F(ProjectDialog, ChainTooShortIsReportedAndNotLinked)
{
    auto project = projectWithParts({"A", "B"});
    DlgProject dialog(project.get(), false, nullptr);
    chainOperations(*dialog.chainingPage(), *project, {0});
    // Answers are queued before the call that opens the box, here OK, which stores the chain. The
    // chain holds only A1, and a link needs two operations.
    messages.answer(QMessageBox::Ok);
    // The short chain brings a message but does not make OK refuse: the dialog applies the rest
    // and the chain is dropped.
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(messageTexts(),
              std::vector<QString>{QStringLiteral(
                  "At least 1 chain was not created, because there were not enough items in the chain.")});
    EXPECT_EQ(operationOf(*project, 0)->chainedOperation(), nullptr);
}

TEST_F(ProjectDialog, ChainIdsReuseOnlyTheHighest)
{
    auto project = projectWithParts({"A", "B", "C", "D", "E", "F"});
    DlgProject dialog(project.get(), false, nullptr);
    DlgProjectChaining& page = *dialog.chainingPage();
    chainOperations(page, *project, {0, 1});
    chainOperations(page, *project, {2, 3});
    chainOperations(page, *project, {4, 5});
    // delete Chain 3, then Chain 1: the next chain is Chain 3 again
    for (int index : {2, 0}) {
        messages.answer(QMessageBox::Yes);
        // The higher index goes first, so Chain 1 is still at index 0 when its turn comes. The
        // other way round, Chain 3 would have moved from index 2 to 1.
        page.chainCombo()->setCurrentIndex(index);
        page.onButtonRemove();
    }
    // Both removed chains give back their two operations, so E1, F1, A1 and B1 are unchained. E1
    // and F1 were freed first, yet A1 is expected on top, which shows that the list is ordered by
    // project and not by time of release.
    EXPECT_EQ(page.unchainedList()->count(), 4);
    EXPECT_EQ(page.unchainedList()->operationAt(0)->name(), "A1") << "back in project order";
    page.onButtonCreate();
    // Only Chain 2 is left, so the new number is one above the highest, 2 + 1 = 3. The gap at 1 is
    // not filled.
    EXPECT_EQ(page.chainCombo()->currentText(), QStringLiteral("Chain 3"));
    dialog.reject();
}

// A part in the middle of a chain is removed on the General tab: the chain closes over it and
// no operation keeps a link to the deleted part's operation.
TEST_F(ProjectDialog, RemovedPartLeavesItsChainFirst)
{
    auto project = projectWithParts({"A", "B", "C"});
    // The links are set in the model before the dialog is made, so the chaining page loads A1, B1,
    // C1 as an existing chain.
    operationOf(*project, 0)->setChainedOperation(operationOf(*project, 1));
    operationOf(*project, 1)->setChainedOperation(operationOf(*project, 2));
    DlgProject dialog(project.get(), false, nullptr);
    DlgProjectGeneral& general = *dialog.generalPage();
    ASSERT_EQ(dialog.chainingPage()->chainedList()->count(), 3);
    general.partsList()->setCurrentRow(1);
    messages.answer(QMessageBox::Yes);
    general.onButtonRemovePart();
    // The chaining page drops the operation as soon as the part is removed from the list, although
    // the part itself stays in the project until the store.
    EXPECT_EQ(dialog.chainingPage()->chainedList()->count(), 2);
    // the general page stores before the chaining page links anew: in between, the surviving
    // operations must already link past the deleted one
    OperationBase* last = operationOf(*project, 2);
    // C1 is fetched before this call because the store deletes part B and moves C from index 2 to
    // 1. The pointer stays good, since C itself survives.
    general.store(false);
    ASSERT_EQ(project->numberOfParts(), 2);
    EXPECT_EQ(operationOf(*project, 0)->chainedOperation(), last);
    ASSERT_TRUE(pressOk(dialog));
    ASSERT_EQ(project->numberOfParts(), 2);
    EXPECT_EQ(chainNames(operationOf(*project, 0)), (std::vector<std::string>{"A1", "C1"}));
}

TEST_F(ProjectDialog, RemovingEveryChainedPartDropsTheChain)
{
    auto project = projectWithParts({"A", "B", "C"});
    operationOf(*project, 1)->setChainedOperation(operationOf(*project, 2));
    DlgProject dialog(project.get(), false, nullptr);
    DlgProjectGeneral& general = *dialog.generalPage();
    for (int i = 0; i < 2; ++i) {
        // Row 1 is right both times: it is B at first, and C moves up into it once B is gone. Each
        // removal asks for confirmation and so needs its own answer.
        general.partsList()->setCurrentRow(1);
        messages.answer(QMessageBox::Yes);
        general.onButtonRemovePart();
    }
    EXPECT_EQ(dialog.chainingPage()->chainCombo()->count(), 0);
    ASSERT_TRUE(pressOk(dialog));
    ASSERT_EQ(project->numberOfParts(), 1);
    EXPECT_EQ(operationOf(*project, 0)->chainedOperation(), nullptr);
}

TEST_F(ProjectDialog, CancelUndoesAddAndRemoveOfParts)
{
    // The second name already takes the first free suffix, so a copy of "Part" has to go on to
    // "Part [#2]".
    auto project = projectWithParts({"Part", "Part [#1]"});
    // The pointers are kept to show that Cancel leaves the very same part objects in place, in
    // their old order, and not new ones with equal names.
    Part* first = project->part(0);
    Part* second = project->part(1);
    DlgProject dialog(project.get(), false, nullptr);
    DlgProjectGeneral& general = *dialog.generalPage();
    general.partsList()->setCurrentRow(0);
    general.onButtonCopyPart();
    ASSERT_EQ(project->numberOfParts(), 3) << "a copy lives in the project at once";
    EXPECT_EQ(project->part(2)->name(), "Part [#2]");
    EXPECT_EQ(dialog.chainingPage()->unchainedList()->count(), 3);
    general.partsList()->setCurrentRow(1);
    messages.answer(QMessageBox::Yes);
    general.onButtonRemovePart();
    EXPECT_EQ(project->numberOfParts(), 3) << "a removal waits for the store";
    dialog.reject();
    ASSERT_EQ(project->numberOfParts(), 2);
    EXPECT_EQ(project->part(0), first);
    EXPECT_EQ(project->part(1), second);
}

TEST_F(ProjectDialog, PartListEditsReachTheProjectOnOk)
{
    auto project = projectWithParts({"A", "B", "C"});
    Part* c = project->part(2);
    DlgProject dialog(project.get(), false, nullptr);
    DlgProjectGeneral& general = *dialog.generalPage();
    general.partsList()->setCurrentRow(2);
    // The row is selected only once, so the second move relies on the selection following the
    // part. C goes from row 2 to 1 to 0, which makes the list C, A, B, and the rename at row 1
    // hits A.
    general.onButtonMovePartUp();
    general.onButtonMovePartUp();
    general.partsList()->item(1)->setText(QStringLiteral("Renamed"));
    ASSERT_TRUE(pressOk(dialog));
    ASSERT_EQ(project->numberOfParts(), 3);
    EXPECT_EQ(project->part(0), c);
    EXPECT_EQ(project->part(1)->name(), "Renamed");
    EXPECT_EQ(project->part(2)->name(), "B");
}

TEST_F(ProjectDialog, DuplicatePartNamesRefuseOk)
{
    auto project = projectWithParts({"A", "B"});
    DlgProject dialog(project.get(), false, nullptr);
    DlgProjectGeneral& general = *dialog.generalPage();
    messages.answer(QMessageBox::Ok); // while editing
    messages.answer(QMessageBox::Ok); // at OK
    general.partsList()->item(1)->setText(QStringLiteral("A"));
    // Entering the same duplicate a second time must not bring up a second warning; the second
    // queued answer has to be left for OK.
    general.partsList()->item(1)->setText(QStringLiteral("A"));
    ASSERT_EQ(messages.requests.size(), 1u) << "warned once while editing";
    EXPECT_FALSE(pressOk(dialog));
    // The count is asserted before back() is called, which needs a request to be there.
    ASSERT_EQ(messages.requests.size(), 2u);
    EXPECT_TRUE(messages.requests.back().caption.endsWith(QStringLiteral("Project Parameter Error")));
    // A refused OK writes nothing of the rename: the project still has the old name.
    EXPECT_EQ(project->part(1)->name(), "B");
    dialog.reject();
}

TEST_F(ProjectDialog, SinglePartCannotBeRemovedOrMoved)
{
    auto project = projectWithParts({"A"});
    DlgProject dialog(project.get(), false, nullptr);
    for (const char* name : {"btnRemovePart", "btnMovePartUp", "btnMovePartDown"}) {
        auto* button = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        // The lookup goes by object name and gives null if a button is renamed, so it is asserted
        // before the pointer is used.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    dialog.reject();
}

// Restore Defaults warns that the machine stays, then every page resets: the chains go, the
// notes empty, the machine is kept.
TEST_F(ProjectDialog, RestoreDefaultsKeepsTheMachineAndDropsChainsAndNotes)
{
    auto project = projectWithParts({"A", "B"});
    project->setNotes({"kept until restored"});
    operationOf(*project, 0)->setChainedOperation(operationOf(*project, 1));
    DlgProject dialog(project.get(), true, nullptr);
    EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Default Project Parameters")));
    EXPECT_FALSE(dialog.generalPage()->partsList()->isEnabled());
    messages.answer(QMessageBox::Ok);
    dialog.onRestoreDefaults();
    EXPECT_EQ(messageTexts(),
              std::vector<QString>{QStringLiteral("Note that the default machine will not be changed.")});
    // The pages reset at once, but the project takes the change only with applyChanges, so notes
    // and links are checked after it.
    EXPECT_EQ(dialog.chainingPage()->chainCombo()->count(), 0);
    EXPECT_EQ(dialog.chainingPage()->unchainedList()->count(), 2);
    ASSERT_TRUE(dialog.applyChanges(true));
    EXPECT_TRUE(project->notes().empty());
    EXPECT_EQ(operationOf(*project, 0)->chainedOperation(), nullptr);
    EXPECT_EQ(project->millingMachine(), machine);
}

TEST_F(ProjectDialog, AdvancedRestoreWaitsForOkAndSurvivesTheFile)
{
    auto project = projectWithParts({"A"});
    project->setAlwaysShowFlag("CalculationWarnings", false);
    project->setAlwaysShowFlag("UseChainQuestion", false);
    {
        DlgProject dialog(project.get(), false, nullptr);
        ASSERT_TRUE(dialog.advancedPage()->restoreButton()->isEnabled());
        dialog.advancedPage()->restoreButton()->click();
        // The restore button was clicked, but the project's flags must stay turned off until the
        // dialog is applied.
        dialog.reject();
    }
    EXPECT_EQ(project->alwaysShowFlagsTurnedOff().size(), 2u) << "Cancel keeps the set";
    auto reread = roundTrip(*project);
    EXPECT_EQ(reread->alwaysShowFlagsTurnedOff().size(), 2u);
    {
        DlgProject dialog(reread.get(), false, nullptr);
        dialog.advancedPage()->restoreButton()->click();
        ASSERT_TRUE(dialog.applyChanges(false));
        // The button has nothing left to restore after the apply, and the reject that follows must
        // not bring the two flags back.
        EXPECT_FALSE(dialog.advancedPage()->restoreButton()->isEnabled());
        dialog.reject();
    }
    EXPECT_TRUE(reread->alwaysShowFlagsTurnedOff().empty());
    // Written once more, because an empty set has to come back from the file as empty too.
    EXPECT_TRUE(roundTrip(*reread)->alwaysShowFlagsTurnedOff().empty());
}

} // namespace
} // namespace kelvora::test
