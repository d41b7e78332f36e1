// The project tree's structure commands on the offscreen platform: removing, copying, moving
// and adding parts and operations through the tree view, with the questions and warnings the
// controller asks first, and the context menus that offer them.

#include "app/commands/tree_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/navi/context_menus.h"
#include "app/navi/kv_nc_list_view.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/kv_tree_model.h"
#include "app/scenario/expected_messages.h"
#include "drawing/installed_drawing.h"
#include "drawing/scene/drawing_view_scene.h"
#include "main_window_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/default_project.h"
#include "support/screenshot_checks.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Copies the names out as strings in list order, so one comparison with an expected list checks
// the count, the order and the names together.
std::vector<std::string> names(const std::vector<OperationBase*>& operations)
{
    std::vector<std::string> out;
    for (const OperationBase* operation : operations)
        out.push_back(operation->name());
    return out;
}

std::vector<std::string> partNames(const KvProject& project)
{
    std::vector<std::string> out;
    for (const Part* part : project.parts())
        out.push_back(part->name());
    return out;
}

// The entries of a menu by text: enabled, checked.
struct Entry {
    bool found = false;
    bool enabled = false;
    bool checked = false;
};
// The text must match the whole entry, dots included, as in "Add File...", and the first match
// wins. A text that is not in the menu comes back with all three flags false, so it reads as
// disabled too; found tells the two apart.
Entry entry(const QMenu& menu, const QString& text)
{
    for (const QAction* action : menu.actions())
        if (action->text() == text)
            return {true, action->isEnabled(), action->isChecked()};
    return {};
}

// Each test gets a main window, the two-part project p installed in it, and a tree view of its own
// that works on the window's control and tree model. Commands given to the view therefore change
// p, and the model shows the result.
class TreeCommandsTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here before the context is used.
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
        test::installViewScenes();
        // Two parts: "Top" with operations A and B, "Bottom" with C.
        auto built = KvProject::createNewProject();
        ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        Part* first = built->part(0);
        // The first part must hold exactly one operation before it is copied; one is added only if
        // the new project brought none.
        if (first->allOperations().empty())
            first->addOperation(1, ball);
        ASSERT_EQ(first->allOperations().size(), 1u);
        first->setName("Top");
        // The name C is given for the copy's sake: the second part is copied while the first holds
        // just this operation. Only afterwards is the original renamed to A and B added, so
        // neither reaches "Bottom".
        first->allOperations()[0]->setName("C");
        Part* second = built->copyPart(*first);
        ASSERT_NE(second, nullptr);
        second->setName("Bottom");
        first->allOperations()[0]->setName("A");
        first->addOperation(1, ball)->setName("B");
        built->setActivePartIndex(0);
        built->setUnmodified();
        // The unique pointer gives the project up here. p is a plain pointer for the tests to look
        // through, and the fixture does not delete it.
        p = built.release();
        control().installProject(p);
        view.setControl(&control());
        view.setModel(&model());
        view.expandAll();
    }
    void TearDown() override
    {
        // The runner set by the right-click test refers to that test's local variables, so it must
        // not stay installed after the test has ended.
        setContextMenuRunner({});
        // control() and model() go through the window, so neither may be called from here on.
        window.reset();
        test::removeViewScenes();
        AppContextFixture::TearDown();
    }
    MainControl& control() { return window->mainControl(); }
    KvTreeModel& model() { return control().treeModel(); }
    // Indexes are looked up by row on each call and not kept, because adding, copying, moving or
    // removing changes the rows and an older index may no longer fit.
    QModelIndex partIndex(int part) { return model().index(part, 0, model().projectIndex()); }
    QModelIndex operationIndex(int part, int operation) { return model().index(operation, 0, partIndex(part)); }
    // Counts in the project's present order: once "Bottom" has moved up, part(0) is "Bottom" and
    // no longer "Top".
    Part& part(int index) { return *p->part(index); }
    // Reaches only operations of the first part, through their drawings in view 0. 0 stands for A
    // and 1 for B as long as nothing has been moved.
    void setVisible(int operation, bool visible)
    {
        part(0).drawingInView(part(0).allOperations()[std::size_t(operation)], 0)->setVisible(visible);
    }

    // Answers the message boxes. An answer must be set with expect() before the command runs,
    // because the command asks while it is running; requests then holds what was asked.
    test::ExpectedMessages messages;
    std::unique_ptr<KvMainWindow> window;
    KvProjectTreeView view;
    Cutter* ball = nullptr;
    KvProject* p = nullptr;
};

// Remove asks first and acts only on Yes; the last part and a part's last operation stay
// without a question.
TEST_F(TreeCommandsTest, RemoveAsksAndKeepsTheLastPartAndOperation)
{
    // The rows run in this order on one project, each starting from what the row before left.
    // Removing B leaves A as the last operation for the third row, and removing "Bottom" leaves
    // "Top" as the last part for the sixth.
    const struct {
        const char* name;
        int part;
        int operation; // -1: the part itself
        QMessageBox::StandardButton answer;
        std::vector<std::string> parts;
        std::vector<std::string> topOperations;
        std::size_t questions;
    } cases[] = {
        {"operation refused", 0, 1, QMessageBox::No, {"Top", "Bottom"}, {"A", "B"}, 1},
        {"operation removed", 0, 1, QMessageBox::Yes, {"Top", "Bottom"}, {"A"}, 1},
        {"last operation of its part", 0, 0, QMessageBox::Yes, {"Top", "Bottom"}, {"A"}, 0},
        {"part refused", 1, -1, QMessageBox::No, {"Top", "Bottom"}, {"A"}, 1},
        {"part removed", 1, -1, QMessageBox::Yes, {"Top"}, {"A"}, 1},
        {"last part", 0, -1, QMessageBox::Yes, {"Top"}, {"A"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        // An answer is prepared only where a question is due. The rows with 0 questions check
        // through the size of requests that nothing was asked.
        if (c.questions)
            messages.expect(QStringLiteral("Do you really want to remove this"), c.answer);
        view.setCurrentIndex(c.operation < 0 ? partIndex(c.part) : operationIndex(c.part, c.operation));
        view.onRemove();
        EXPECT_EQ(partNames(*p), c.parts);
        // part(0) is "Top" in each row, since the only part this table removes is "Bottom", which
        // stands behind it.
        EXPECT_EQ(names(part(0).allOperations()), c.topOperations);
        EXPECT_EQ(messages.requests.size(), c.questions);
        EXPECT_EQ(model().rowCount(model().projectIndex()), int(c.parts.size())) << "the tree follows";
    }
}

TEST_F(TreeCommandsTest, QuestionsNameTheItem)
{
    view.setCurrentIndex(partIndex(1));
    // A piece of the text is enough to match the question here; the full wording is compared
    // below. The answer No keeps the part, so the project is unchanged for the second question.
    messages.expect(QStringLiteral("remove this part"), QMessageBox::No);
    view.onRemove();
    view.setCurrentIndex(operationIndex(0, 1));
    messages.expect(QStringLiteral("remove this operation"), QMessageBox::No);
    view.onRemove();
    ASSERT_EQ(messages.requests.size(), 2u);
    // The comparison is exact down to the white space: the operation's question has a blank before
    // the line break, the part's has none.
    EXPECT_EQ(messages.requests[0].text, "Do you really want to remove this part\n'Bottom' ?");
    EXPECT_EQ(messages.requests[1].text, "Do you really want to remove this operation \n'B' of part 'Top' ?");
}

// The Delete shortcut and F2 belong to the tree only while it has focus.
TEST_F(TreeCommandsTest, DeleteAndRenameActOnlyWithFocus)
{
    EXPECT_FALSE(view.removeAction().isEnabled());
    EXPECT_FALSE(view.renameAction().isEnabled());
    EXPECT_EQ(view.removeAction().shortcut(), QKeySequence(QKeySequence::Delete));
    // The focus events are sent straight to the view, which is never shown here, so the test does
    // not depend on a window getting real focus. sendEvent returns after the event has been
    // handled, so the actions can be checked at once.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&view, &in);
    EXPECT_TRUE(view.removeAction().isEnabled());
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&view, &out);
    EXPECT_FALSE(view.removeAction().isEnabled());
    EXPECT_FALSE(view.renameAction().isEnabled());
}

// A copy lands at the end under a unique name and becomes the current item, ready to be
// renamed; the project itself is not copied.
TEST_F(TreeCommandsTest, CopyAppendsAUniquelyNamedItemAndMakesItCurrent)
{
    view.setCurrentIndex(model().projectIndex());
    EXPECT_FALSE(view.copyCurrentItem());
    EXPECT_EQ(p->numberOfParts(), 2);

    view.setCurrentIndex(operationIndex(0, 0));
    EXPECT_TRUE(view.copyCurrentItem());
    // The list is fetched after the copy, so it reads A, B and then the new operation at index 2.
    const std::vector<OperationBase*> operations = part(0).allOperations();
    ASSERT_EQ(operations.size(), 3u);
    // The new name itself is left open; it only has to differ from those of the operations beside
    // it.
    EXPECT_NE(operations[2]->name(), "A");
    EXPECT_NE(operations[2]->name(), "B");
    EXPECT_EQ(view.currentProjectItem(), operations[2]);

    view.setCurrentIndex(partIndex(1));
    EXPECT_TRUE(view.copyCurrentItem());
    ASSERT_EQ(p->numberOfParts(), 3);
    EXPECT_NE(part(2).name(), "Bottom");
    EXPECT_NE(part(2).name(), "Top");
    EXPECT_EQ(part(2).numberOfOperations(), 1);
    // Compares addresses, not names: the current item must be the new part object itself.
    EXPECT_EQ(view.currentProjectItem(), &part(2));
}

TEST_F(TreeCommandsTest, MovesReorderPartsAndOperationsAndKeepTheItemCurrent)
{
    view.setCurrentIndex(operationIndex(0, 0));
    // A stays the current item through the moves, so the next two commands act on A again without
    // a new selection: the second move down finds it last and changes nothing, and the move up
    // restores A, B.
    view.onMoveDown();
    EXPECT_EQ(names(part(0).allOperations()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(view.currentProjectItem()->name(), "A");
    view.onMoveDown(); // already last
    EXPECT_EQ(names(part(0).allOperations()), (std::vector<std::string>{"B", "A"}));
    view.onMoveUp();
    EXPECT_EQ(names(part(0).allOperations()), (std::vector<std::string>{"A", "B"}));

    view.setCurrentIndex(partIndex(1));
    // This puts another part in first place, which would bring up the tabs warning if some part
    // used method 3.
    view.onMoveUp();
    EXPECT_EQ(partNames(*p), (std::vector<std::string>{"Bottom", "Top"}));
    EXPECT_EQ(view.currentProjectItem()->name(), "Bottom");
    EXPECT_TRUE(messages.requests.empty()) << "no part uses the first part's tabs";
}

// A part that takes the first part's tabs (method 3) is affected when the first part changes:
// the second part moving up or the first moving down warns, the other moves do not.
TEST_F(TreeCommandsTest, FirstPartTabsWarningWhenTheFirstPartChanges)
{
    view.setCurrentIndex(partIndex(1));
    // The copy of "Bottom" becomes the third part and is the one that depends on the first part's
    // tabs, so neither part named in the rows below is itself the dependent one.
    ASSERT_TRUE(view.copyCurrentItem());
    ASSERT_EQ(p->numberOfParts(), 3);
    part(2).setGeometryTabMethod(3, true, true);
    const struct {
        const char* name;
        int part;
        // 0 is up, 1 is down.
        int direction;
        bool warns;
    } cases[] = {
        {"second part up", 1, 0, true},
        {"first part down", 0, 1, true},
        {"second part down", 1, 1, false},
        {"first part up", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        if (c.warns)
            messages.expect(TreeCommands::firstPartTabsWarning(), QMessageBox::Ok);
        // Asked directly and not through onMoveUp or onMoveDown, so each row can name its part and
        // direction freely. "Second part down" leaves the first place alone, and "first part up"
        // has nowhere to go, so neither warns.
        control().treeCommands().warnFirstPartTabsChanged(&view, &part(c.part), c.direction);
        ASSERT_EQ(messages.requests.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(messages.requests[0].text, TreeCommands::firstPartTabsWarning());
        }
    }
    messages.requests.clear();
    // Removing the first part changes the tabs of the parts that use the first part's: the same warning.
    messages.expect(TreeCommands::firstPartTabsWarning(), QMessageBox::Ok);
    control().treeCommands().warnFirstPartRemoved(&view, &part(0));
    EXPECT_EQ(messages.requests.size(), 1u);
    messages.requests.clear();
    // With the second part gone the first would still be the same, so the third part's tabs are
    // not affected.
    control().treeCommands().warnFirstPartRemoved(&view, &part(1));
    EXPECT_TRUE(messages.requests.empty());
}

// New parts come from the project's row only, new operations from a part's row only; each
// copies the default project's template.
TEST_F(TreeCommandsTest, AddPartAndOperationCopyTheDefaultTemplates)
{
    Part* templatePart = context->defaultProject()->defaultPart();
    ASSERT_NE(templatePart, nullptr);
    const std::string templateName = templatePart->name();

    view.setCurrentIndex(partIndex(0));
    // The current item is a part here, so the command must leave the count at 2.
    view.onAddPart();
    EXPECT_EQ(p->numberOfParts(), 2) << "only from the project's row";

    view.setCurrentIndex(model().projectIndex());
    view.onAddPart();
    ASSERT_EQ(p->numberOfParts(), 3);
    EXPECT_EQ(view.currentProjectItem(), &part(2));

    view.setCurrentIndex(operationIndex(0, 0));
    view.onAddOperation();
    EXPECT_EQ(part(0).numberOfOperations(), 2) << "only from a part's row";

    view.setCurrentIndex(partIndex(1));
    view.onAddOperation();
    // "Bottom" held only C, so the new operation is the second one, at index 1.
    ASSERT_EQ(part(1).numberOfOperations(), 2);
    EXPECT_TRUE(part(1).allOperations()[1]->isGeometryOperation());
    EXPECT_EQ(view.currentProjectItem(), part(1).allOperations()[1]);
}

TEST_F(TreeCommandsTest, PartMenuFollowsThePartsPlace)
{
    // With two parts, the first cannot go up and the last cannot go down. "Top" is the active
    // part, so "Make Current" is offered for "Bottom" only.
    const struct {
        const char* name;
        int part;
        bool up, down, remove, makeCurrent;
    } cases[] = {
        {"first, active part", 0, false, true, true, false},
        {"last part", 1, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContextMenuPart menu(&view, &part(c.part));
        EXPECT_EQ(entry(menu, "Move Up").enabled, c.up);
        EXPECT_EQ(entry(menu, "Move Down").enabled, c.down);
        EXPECT_EQ(entry(menu, "Remove").enabled, c.remove);
        EXPECT_EQ(entry(menu, "Make Current").enabled, c.makeCurrent);
        EXPECT_TRUE(entry(menu, "Rename").enabled);
    }
    // Removed through the project and not through the view, so no question comes up. The menu then
    // refuses "Remove" for the part that is left, just as onRemove does.
    p->removePart(1);
    ContextMenuPart only(&view, &part(0));
    EXPECT_FALSE(entry(only, "Remove").enabled) << "the only part";
}

TEST_F(TreeCommandsTest, OperationMenuFollowsVisibilityAndPlace)
{
    // alone is off when the operation is already the only one shown, and all is on when some
    // operation is hidden: with A shown and B hidden, A's menu has alone off and all on. With A
    // hidden and B shown, both are on.
    const struct {
        const char* name;
        bool shownA, shownB;
        int part, operation;
        const char* toggleText;
        bool toggle, alone, all, up, down, remove;
    } cases[] = {
        {"both shown", true, true, 0, 0, "Make Invisible", true, true, false, false, true, true},
        {"shown alone", true, false, 0, 0, "Make Invisible", true, false, true, false, true, true},
        {"hidden", false, true, 0, 0, "Make Visible", true, true, true, false, true, true},
        {"last of its part", true, true, 0, 1, "Make Invisible", true, true, false, true, false, true},
        {"inactive part, only operation", true, true, 1, 0, "Make Visible", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags apply to A and B of "Top" in each row. In the last row the menu belongs to C
        // of the inactive part, so it says "Make Visible" and has everything off although both
        // flags are true.
        setVisible(0, c.shownA);
        setVisible(1, c.shownB);
        OperationBase* operation = part(c.part).allOperations()[std::size_t(c.operation)];
        ContextMenuOperation menu(&view, operation, control().activeScene());
        const Entry toggle = entry(menu, c.toggleText);
        // Checked apart from enabled, because a wrong toggle text would also read as disabled,
        // which is what the last row expects.
        EXPECT_TRUE(toggle.found);
        EXPECT_EQ(toggle.enabled, c.toggle);
        EXPECT_EQ(entry(menu, "Make Visible and Hide Others").enabled, c.alone);
        EXPECT_EQ(entry(menu, "Make All Visible").enabled, c.all);
        EXPECT_EQ(entry(menu, "Move Up").enabled, c.up);
        EXPECT_EQ(entry(menu, "Move Down").enabled, c.down);
        EXPECT_EQ(entry(menu, "Remove").enabled, c.remove);
    }
}

TEST_F(TreeCommandsTest, ProjectMenuNeedsAFileForRenameAndLocation)
{
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "never saved");
        // The test writes no file at this path; having a path set in the project is enough to
        // enable the two entries.
        p->setFilePath(saved ? std::string("/tmp/job/first.kvj") : std::string());
        for (const bool notes : {false, true}) {
            ContextMenuProject menu(&view, p, notes);
            EXPECT_EQ(entry(menu, "Rename File").enabled, saved);
            EXPECT_EQ(entry(menu, "Open File Location").enabled, saved);
            EXPECT_EQ(entry(menu, "Show/Hide Notes").checked, notes);
            EXPECT_TRUE(entry(menu, "Add Part").enabled);
        }
    }
}

// A right-click opens the menu of the current item's kind; its entries reach the tree's
// commands.
TEST_F(TreeCommandsTest, RightClickRunsTheCurrentItemsMenu)
{
    QString shown;
    QString triggered = QStringLiteral("Copy");
    // The runner is handed the finished menu in place of the user: it notes the menu's class and
    // triggers the entry with the wanted text. Both variables are taken by reference, so the loop
    // below sees what the runner wrote.
    setContextMenuRunner([&](QMenu& menu, const QPoint&) {
        shown = QString::fromLatin1(menu.metaObject()->className());
        for (QAction* action : menu.actions())
            if (action->text() == triggered)
                action->trigger();
    });
    // The part's copy lands at the end, behind "Top" and "Bottom", so row 1 of the first part is
    // still B when the operation's turn comes.
    const struct {
        int part;      // -1: the project
        int operation; // -1: the part
        const char* menu;
    } cases[] = {
        {-1, -1, "kelvora::ContextMenuProject"},
        {1, -1, "kelvora::ContextMenuPart"},
        {0, 1, "kelvora::ContextMenuOperation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        // Emptied so that a right-click that opens no menu fails the comparison and does not pass
        // on the name left by the row before.
        shown.clear();
        // Each Copy rebuilt the tree: the rows are looked up again.
        view.setCurrentIndex(c.part < 0        ? model().projectIndex()
                             : c.operation < 0 ? partIndex(c.part)
                                               : operationIndex(c.part, c.operation));
        view.onContextMenu({});
        EXPECT_EQ(shown, c.menu);
    }
    // "Top" had A and B and gained one copy; the project had two parts and gained one.
    EXPECT_EQ(part(0).numberOfOperations(), 3) << "the operation menu's Copy ran";
    EXPECT_EQ(p->numberOfParts(), 3) << "the part menu's Copy ran";
}

// The NC list's menu by the number of selected files and the output device.
TEST_F(TreeCommandsTest, NCProgramMenuFollowsTheSelection)
{
    KvNCListView list;
    // The number of selected files is passed to the menu, so the list can stay empty. exclude
    // needs at least one file, single exactly one, and send exactly one together with an output
    // device other than "None".
    const struct {
        const char* name;
        int selected;
        const char* device;
        bool exclude, single, send;
    } cases[] = {
        {"none selected", 0, "Printer driver", false, false, false},
        {"one selected", 1, "Printer driver", true, true, true},
        {"one selected, no device", 1, "None", true, true, false},
        {"two selected", 2, "Printer driver", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device is a preference in the shared context, so each row sets its own before its
        // menu is built.
        context->preferences().setNcOutputDevice(c.device);
        ContextMenuNCProgram menu(&list, c.selected);
        EXPECT_EQ(entry(menu, "Remove File from List").enabled, c.exclude);
        EXPECT_EQ(entry(menu, "Delete File").enabled, c.exclude);
        for (const char* text : {"Rename File", "Open File", "Open File Location"})
            EXPECT_EQ(entry(menu, text).enabled, c.single) << text;
        EXPECT_EQ(entry(menu, "Send NC-program File to Machine...").enabled, c.send);
        EXPECT_TRUE(entry(menu, "Add File...").enabled);
    }
}

TEST_F(TreeCommandsTest, MenuScreenshots)
{
    const QString dir = QString::fromStdString(kelvora::test::buildPath("artefacts"));
    // Saving a picture does not create missing folders, so the folder has to exist first.
    QDir().mkpath(dir);
    // With a path set, "Rename File" and "Open File Location" are drawn enabled.
    p->setFilePath("/tmp/job/first.kvj");
    ContextMenuProject project(&view, p, true);
    ContextMenuPart partMenu(&view, &part(0));
    ContextMenuOperation operation(&view, part(0).allOperations()[0], control().activeScene());
    KvNCListView list;
    ContextMenuNCProgram ncList(&list, 1);
    const std::pair<QMenu*, const char*> menus[] = {
        {&ncList, "context_menu_nc_program.png"},
        {&project, "context_menu_project.png"},
        {&partMenu, "context_menu_part.png"},
        {&operation, "context_menu_operation.png"},
    };
    for (const auto& [menu, file] : menus) {
        // The menus are never opened, so they have to be brought to the size of their entries
        // before grab() draws them.
        menu->adjustSize();
        const QPixmap picture = menu->grab();
        // The content check is given the picture's path, so a picture that could not be saved ends
        // the test here.
        ASSERT_TRUE(picture.save(dir + "/" + file));
        EXPECT_TRUE(kelvora::test::showsItsContent(*menu, (dir + "/" + file).toStdString()));
    }
}

} // namespace
} // namespace kelvora
