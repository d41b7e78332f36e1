// The action table against the real controllers: every slot it names exists in the controller
// that runs it, and the window's actions run the controllers' commands.

#include "app/action_connections.h"
#include "app/commands/calculation_commands.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/library_commands.h"
#include "app/commands/output_commands.h"
#include "app/commands/pane_commands.h"
#include "app/commands/preferences_commands.h"
#include "app/commands/print_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/commands/view_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/scenario/expected_messages.h"
#include "main_window_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "ui/toolkit/file_dialog_driver.h"

#include <QAction>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QToolBar>

#include <iterator>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Each runner's controller class, in the order of CommandRunner.
const QMetaObject* const kRunnerMeta[] = {
    &MainControl::staticMetaObject,    &PrintCommands::staticMetaObject,       &DataFileCommands::staticMetaObject,
    &PaneCommands::staticMetaObject,   &LibraryCommands::staticMetaObject,     &PreferencesCommands::staticMetaObject,
    &OutputCommands::staticMetaObject, &CalculationCommands::staticMetaObject, &ProjectFileCommands::staticMetaObject,
    &ViewCommands::staticMetaObject,   &KvMainWindow::staticMetaObject,
};
static_assert(std::size(kRunnerMeta) == kCommandRunnerCount);

TEST(ActionControllerSlots, EveryTableSlotIsAPublicControllerSlotWithoutArguments)
{
    for (const ActionSlot& entry : actionSlots()) {
        SCOPED_TRACE(entry.slot);
        const QMetaObject& meta = *kRunnerMeta[static_cast<std::size_t>(entry.runner)];
        const int index = meta.indexOfSlot((QByteArray(entry.slot) + "()").constData());
        ASSERT_GE(index, 0) << "missing in the command controller";
        EXPECT_EQ(meta.method(index).access(), QMetaMethod::Public);
    }
    const int markTitle = MainControl::staticMetaObject.indexOfSlot((QByteArray(kMarkTitleSlot) + "()").constData());
    ASSERT_GE(markTitle, 0) << "the after step's slot";
    EXPECT_EQ(MainControl::staticMetaObject.method(markTitle).access(), QMetaMethod::Public);
}

class ActionControllerTest : public test::AppContextFixture {
protected:
    test::ExpectedMessages messages;
};

// The projects the action installed while it ran (closing one installs none).
int projectsMadeBy(QAction* action, MainControl& control)
{
    QSignalSpy installed(&control, &MainControl::currentProjectChanged);
    action->trigger();
    int made = 0;
    for (const QList<QVariant>& arguments : installed)
        made += arguments.at(0).value<KvProject*>() != nullptr;
    return made;
}

TEST_F(ActionControllerTest, WindowActionsRunTheControllersCommands)
{
    KvMainWindow window;
    const MainWindowForm& form = window.form();
    form.actionView_ToolbarBtnSize_48->trigger();
    EXPECT_EQ(window.toolbarButtonSize(), 48);
    EXPECT_EQ(form.mainToolBar->iconSize(), QSize(48, 48));

    ASSERT_TRUE(form.actionView_StatusBar->isChecked());
    form.actionView_StatusBar->trigger();
    EXPECT_FALSE(window.isStatusBarShown());

    // Each command runs once: the window wires every action exactly once.
    EXPECT_EQ(projectsMadeBy(form.actionProject_New, window.mainControl()), 1);
    EXPECT_NE(window.mainControl().project(), nullptr);
}

// A load, and Open, end with the title's unsaved mark, also when nothing was loaded: a project
// changed before shows the mark as soon as the command returns.
TEST_F(ActionControllerTest, OpenAndTheLoadsMarkTheTitleOfAChangedProject)
{
    KvMainWindow window;
    const MainWindowForm& form = window.form();
    test::FileDialogDriver files; // cancels every file dialog
    const auto marked = [&] { return window.windowTitle().startsWith(QLatin1Char('*')); };
    const struct {
        FormAction action;
        bool asksToSave;
    } cases[] = {
        {&MainWindowForm::actionProject_Open, true},
        {&MainWindowForm::actionProject_LoadGeometryFile, false},
        {&MainWindowForm::actionProject_LoadVectorFile, false},
        {&MainWindowForm::actionProject_LoadBitmapFile, false},
    };
    for (const auto& c : cases) {
        QAction* action = form.*c.action;
        SCOPED_TRACE(action->objectName().toStdString());
        ASSERT_TRUE(window.mainControl().projectFiles().newProject(false));
        window.mainControl().project()->setNotes({"edited"});
        ASSERT_FALSE(marked());
        ASSERT_TRUE(action->isEnabled());
        if (c.asksToSave)
            messages.expect(QStringLiteral("Save changes"), QMessageBox::Cancel);
        const int dialogs = files.dialogsSeen();
        action->trigger();
        EXPECT_TRUE(messages.allShown());
        EXPECT_EQ(files.dialogsSeen(), dialogs + (c.asksToSave ? 0 : 1)) << "cancelled at the question";
        EXPECT_TRUE(marked());
    }
}

// Editing the default part can change the default project's kind: the New Project submenu
// moves its default and the other entries make projects of their own kind again.
TEST_F(ActionControllerTest, ANewDefaultKindRewiresTheNewProjectSubmenu)
{
    KvMainWindow window;
    const MainWindowForm& form = window.form();
    context->defaultProject()->project()->resetToSingleOperation(OperationBase::kBitmap);
    window.mainControl().updateNewProjectMenu();
    EXPECT_EQ(form.menuProject_New->defaultAction(), form.actionBitmap_Project_New);
    EXPECT_EQ(form.actionBitmap_Project_New->shortcuts(), QKeySequence::keyBindings(QKeySequence::New));

    struct Case {
        QAction* action;
        int kind;
    } cases[] = {
        {form.actionVector_Project_New, OperationBase::kVector},
        {form.actionGeometry_Project_New, OperationBase::kGeometry},
        {form.actionBitmap_Project_New, OperationBase::kBitmap},
        {form.actionProject_New, OperationBase::kBitmap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        ASSERT_EQ(projectsMadeBy(c.action, window.mainControl()), 1);
        const KvProject* made = window.mainControl().project();
        const OperationBase* first = made->activePart() ? made->activePart()->firstOperation() : nullptr;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->type(), c.kind);
    }
}

} // namespace
} // namespace kelvora
