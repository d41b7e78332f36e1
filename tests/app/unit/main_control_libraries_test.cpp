// The library commands of the Options menu: each shows its optional note (the postprocessor
// library has none), then its library dialog on the application's library with the project's
// driver preselected.

#include "app/app_shell.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/scenario/expected_messages.h"
#include "dialogs/drivers/dlg_cutter_library.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "main_window_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/tool_list_view.h"
#include "support/modal_wait.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <functional>

namespace kelvora {
namespace {

// Opens a real main window on the context of AppContextFixture, so both tests work on a project
// made from the stored default one. Each test reads the drivers off that project first, then opens
// a library dialog that blocks the calling line. A ModalWait callback set up beforehand looks into
// the open dialog and closes it, and the checks follow once the call has returned.
class MainControlLibrariesTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the window would be built on a context that has no default project.
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
    }
    void TearDown() override
    {
        // The window goes first because the base TearDown destroys the application context it was
        // built on.
        window.reset();
        AppContextFixture::TearDown();
    }

    test::ExpectedMessages messages;
    std::unique_ptr<KvMainWindow> window;
};

TEST_F(MainControlLibrariesTest, MenuCommandsOpenTheLibrariesWithTheProjectsDrivers)
{
    KvProject& project = *window->mainControl().project();
    ASSERT_NE(project.activePart(), nullptr);
    // operation(0) below is valid only if the part has at least one operation.
    ASSERT_GT(project.activePart()->numberOfOperations(), 0);
    const ToolBase* projectCutter = project.activePart()->operation(0)->cutter();
    const ToolBase* projectMachine = project.millingMachine();
    const ToolBase* projectPostProcessor = project.millingMachine()->getPostProcessor();
    struct Case {
        const char* name;
        QAction* action;
        const char* note;
        const char* title;
        const ToolBase* preselected;
    };
    const Case cases[] = {
        {"cutters", window->form().actionLibrary_Cutters, "You are about to enter the Cutter Library", "Cutter Library",
         projectCutter},
        {"machines", window->form().actionLibrary_Machines, "You are about to enter the Machine Library",
         "Machine Library", projectMachine},
        {"postprocessors", window->form().actionLibrary_Postprocessors,
         "You are about to enter the Postprocessor Library", "PostProcessor Library", projectPostProcessor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.action->isEnabled());
        // Emptied for each case so that requests[0] below is this case's note; otherwise the
        // machines case would still find the cutter note there.
        messages.requests.clear();
        messages.expect(QString::fromLatin1(c.note), QMessageBox::Ok);
        QString title;
        const ToolBase* selected = nullptr;
        bool closed = false;
        // Must be in place before the action is triggered, since the callback has to run while the
        // dialog is open.
        test::ModalWait<DlgToolLibrary> wait(
            [&](DlgToolLibrary& library) {
                // Title and selection are copied out here because the dialog need not exist any
                // more when the checks run.
                title = library.windowTitle();
                selected = library.list()->currentTool();
                library.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
                closed = true;
            },
            test::ModalExpected::MayOpen);
        c.action->trigger();
        // Shows that the callback ran to its end; title and selected mean nothing otherwise.
        EXPECT_TRUE(closed);
        EXPECT_EQ(title, c.title);
        // Compares addresses: the list must hold the very driver object the project uses, not an
        // equal copy.
        EXPECT_EQ(selected, c.preselected);
        ASSERT_FALSE(messages.requests.empty());
        EXPECT_TRUE(messages.requests[0].text.startsWith(c.note));
    }
}

// The operation dialog's cutter library button and the machine dialog's postprocessor library
// button reach the libraries through the application shell, over the asking dialog and with
// its driver chosen.
TEST_F(MainControlLibrariesTest, ShellOpensTheLibrariesOverTheAskingDialog)
{
    KvProject& project = *window->mainControl().project();
    ASSERT_NE(project.activePart(), nullptr);
    Cutter* cutter = project.activePart()->operation(0)->cutter();
    PostProcessor* post = project.millingMachine()->getPostProcessor();
    // selected starts as null in the loop, so a null driver here would match even if no library
    // had opened.
    ASSERT_NE(cutter, nullptr);
    ASSERT_NE(post, nullptr);
    AppShell shell;
    struct Case {
        const char* name;
        // Hides the differing parameters of the two shell calls, so one loop can drive both with
        // just the asking widget.
        std::function<bool(QWidget*)> open;
        const ToolBase* preselected;
        const char* note; // the reminder before the library
    };
    const Case cases[] = {
        {"cutters", [&](QWidget* asking) { return shell.showCutterLibrary(cutter, true, asking); }, cutter,
         "You are about to enter the Cutter Library"},
        {"postprocessors", [&](QWidget* asking) { return shell.showPostProcessorLibrary(post, asking); }, post,
         "You are about to enter the Postprocessor Library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the wait and the call, so it outlives the dialog that takes it as
        // parent. It is never shown; only its address matters.
        QWidget asking;
        QWidget* parent = nullptr;
        const ToolBase* selected = nullptr;
        messages.expect(QString::fromLatin1(c.note), QMessageBox::Ok);
        test::ModalWait<DlgToolLibrary> wait(
            [&](DlgToolLibrary& library) {
                parent = library.parentWidget();
                selected = library.list()->currentTool();
                library.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
            },
            test::ModalExpected::MayOpen);
        // True is expected although the library is left through Close, so the result does not
        // depend on picking another driver.
        EXPECT_TRUE(c.open(&asking));
        EXPECT_EQ(parent, &asking);
        EXPECT_EQ(selected, c.preselected);
    }
}

} // namespace
} // namespace kelvora
