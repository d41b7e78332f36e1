// The operation parameters command around the operation dialog: only a store recalculates and
// marks the project as edited by hand; an edit that was cancelled leaves it as it was.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "drivers/milling_machine.h"
#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "main_window_fixture.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kelvora {
namespace {

class EditOperationTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
    }
    void TearDown() override
    {
        window.reset();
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
    control().setViewCalculator([&](KvProject&, bool) {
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
            DlgOperation* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<DlgOperation*>(w); d && d->isVisible())
                    dialog = d;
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
    control().setViewCalculator({});
}

} // namespace
} // namespace kelvora
