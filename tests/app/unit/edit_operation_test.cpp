// The operation and part parameters commands around their dialogs: only a store recalculates
// and marks the project as edited by hand; an edit that was cancelled leaves it as it was; a
// stored edit, or an item newly shown in Items Visible, that leaves shown items to calculate
// checks them first.

#include "app/commands/calculation_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/view/dlg_view_objects.h"
#include "drawing/installed_drawing.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drivers/milling_machine.h"
#include "main_window_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/drawing_scene.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

namespace kelvora {
namespace {

// The shown top-level dialog of type D, null when there is none.
template <typename D>
D* shownDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// OK, then the end of the modal loop as the window would.
void acceptShown(QDialog& dialog)
{
    dialog.accept();
    if (dialog.isVisible() || !dialog.result())
        dialog.done(QDialog::Accepted);
}

class EditOperationTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        test::installViewScenes();
        window = std::make_unique<KvMainWindow>();
    }
    void TearDown() override
    {
        window.reset();
        test::removeViewScenes();
        AppContextFixture::TearDown();
    }
    MainControl& control() { return window->mainControl(); }
    KvProject& project() { return *control().project(); }

    test::ScriptedMessageRunner messages;
    std::unique_ptr<KvMainWindow> window;
};

TEST_F(EditOperationTest, OnlyAStoreRecalculatesAndResetsTheWizardType)
{
    Part* part = project().activePart();
    ASSERT_NE(part, nullptr);
    OperationBase* operation = part->firstNonVectorOperation();
    ASSERT_NE(operation, nullptr);
    const MillingMachine* machine = project().millingMachine();
    ASSERT_NE(machine, nullptr);
    operation->setSpeeds(machine->getDefaultFeedrate(), machine->getDefaultSpindlespeed());
    const std::string name = operation->name();
    int calculations = 0;
    control().calculation().setViewCalculator([&](KvProject&, bool) {
        ++calculations;
        return ViewCalculation{false, 0, 0};
    });
    struct Case {
        const char* name;
        bool ok;
        bool result;
        const char* storedName;
        int wizardType;
        bool calculated;
    } cases[] = {
        {"typed, then Cancel", false, false, "", 3, false},
        {"typed, then OK", true, true, "x", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project().setWizardType(3);
        calculations = 0;
        bool seen = false;
        QTimer::singleShot(100, [&] {
            DlgOperation* dialog = shownDialog<DlgOperation>();
            if (!dialog) {
                ADD_FAILURE() << "no operation dialog shown";
                return;
            }
            seen = true;
            QLineEdit* edit = dialog->generalPage()->editName;
            edit->setFocus();
            edit->end(false);
            QTest::keyClicks(edit, "x");
            EXPECT_TRUE(dialog->hasBeenModified());
            if (c.ok)
                dialog->accept();
            else
                dialog->reject();
            // Ends the modal loop as the window would.
            if (dialog->isVisible() || !dialog->result())
                dialog->done(c.ok ? QDialog::Accepted : QDialog::Rejected);
        });
        messages.requests.clear();
        EXPECT_EQ(control().editOperation(operation), c.result);
        for (const auto& r : messages.requests)
            ADD_FAILURE() << "message: " << r.text.toStdString();
        EXPECT_TRUE(seen);
        EXPECT_EQ(operation->name(), name + c.storedName);
        EXPECT_EQ(project().wizardType(), c.wizardType);
        EXPECT_EQ(calculations > 0, c.calculated);
    }
    control().calculation().setViewCalculator({});
}

// Types one letter into the name edit of the visible dialog of type D and presses OK.
template <typename D>
void renameInDialogAndAccept(bool& seen)
{
    QTimer::singleShot(100, [&seen] {
        D* dialog = shownDialog<D>();
        auto* edit = dialog ? dialog->template findChild<QLineEdit*>("editName") : nullptr;
        if (!edit) {
            ADD_FAILURE() << "no dialog with a name edit shown";
            if (dialog)
                dialog->done(QDialog::Rejected);
            return;
        }
        seen = true;
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, "x");
        acceptShown(*dialog);
    });
}

// Shows the toolpath of every operation in the visible Items Visible dialog and presses OK.
void showToolpathsInItemsVisibleAndAccept(bool& seen)
{
    QTimer::singleShot(100, [&seen] {
        DlgViewObjects* dialog = shownDialog<DlgViewObjects>();
        if (!dialog) {
            ADD_FAILURE() << "no Items Visible dialog shown";
            return;
        }
        seen = true;
        dialog->operationList()->selectAll();
        CheckBox* toolpath = dialog->operationBox(DlgViewObjects::Toolpath);
        if (!toolpath->isChecked())
            toolpath->click();
        acceptShown(*dialog);
    });
}

// A stored edit of a part, or of an operation shown with its toolpath still to calculate, and
// a toolpath newly shown in Items Visible, check the active part first: the user reads the
// first failing operation's own error (a geometry operation in a project without geometry),
// then the refresh's warning about what it could not show.
TEST_F(EditOperationTest, TheChecksOwnErrorComesBeforeTheRefreshWarning)
{
    Part* part = project().activePart();
    ASSERT_NE(part, nullptr);
    const MillingMachine* machine = project().millingMachine();
    ASSERT_NE(machine, nullptr);
    OperationBase* failing = part->firstNonVectorOperation();
    ASSERT_NE(failing, nullptr);
    OperationBase* edited = part->addGeometryOperation();
    edited->setName("Second");
    for (OperationBase* operation : {failing, edited}) {
        operation->setSpeeds(machine->getDefaultFeedrate(), machine->getDefaultSpindlespeed());
        ASSERT_NE(part->drawingInView(operation, 0), nullptr);
        part->drawingInView(operation, 0)->setVisible(true);
    }
    ASSERT_FALSE(edited->isToolpathCalculated(false));
    // The refresh's calculation stands in: the shown operation could not be calculated; the
    // simulation-only refresh of the dialog's commit queues nothing.
    control().calculation().setViewCalculator([](KvProject&, bool simulationOnly) {
        return simulationOnly ? ViewCalculation{false, 0, 0} : ViewCalculation{true, 1, 1};
    });
    const QString errorText = QStringLiteral("No geometry files have been loaded.\n\nNote: In order to machine a "
                                             "vector file or bitmap file without (3D) geometry, first remove the "
                                             "Geometry operation.");

    enum class Command { EditOperation, EditPart, ItemsVisible };
    for (const Command command : {Command::EditOperation, Command::EditPart, Command::ItemsVisible}) {
        SCOPED_TRACE(command == Command::EditOperation ? "operation dialog"
                     : command == Command::EditPart    ? "part dialog"
                                                       : "items visible");
        // Items Visible shows the toolpaths itself; the edits find them shown.
        for (OperationBase* operation : {failing, edited})
            part->drawingInView(operation, 0)->setToolpathVisible(command != Command::ItemsVisible);
        bool seen = false;
        messages.requests.clear();
        messages.answer(QMessageBox::Ok); // the check's error
        messages.answer(QMessageBox::Ok); // the refresh's warning
        switch (command) {
        case Command::EditOperation:
            renameInDialogAndAccept<DlgOperation>(seen);
            EXPECT_TRUE(control().editOperation(edited));
            break;
        case Command::EditPart:
            renameInDialogAndAccept<DlgPart>(seen);
            EXPECT_TRUE(control().editPart(part));
            break;
        case Command::ItemsVisible:
            showToolpathsInItemsVisibleAndAccept(seen);
            control().onViewObjects();
            EXPECT_TRUE(part->drawingInView(edited, 0)->isToolpathVisible());
            break;
        }
        EXPECT_TRUE(seen);
        // the part dialog renamed the part
        const QString errorCaption =
            QStringLiteral("Error in Operation '%1' of Part '%2'")
                .arg(QString::fromStdString(failing->name()), QString::fromStdString(part->name()));
        ASSERT_EQ(messages.requests.size(), 2u);
        EXPECT_TRUE(messages.requests[0].caption.contains(errorCaption)) << messages.requests[0].caption.toStdString();
        EXPECT_EQ(messages.requests[0].text, errorText);
        EXPECT_EQ(messages.requests[1].text, MainControl::itemsNotShownWarning());
    }
    control().calculation().setViewCalculator({});
}

} // namespace
} // namespace kelvora
