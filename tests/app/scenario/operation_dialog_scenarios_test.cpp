// The operation dialog opened from the Parameters menu of the program's window and filled in
// as a person does, checked by the project file that File > Save As then writes.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "dialogs/operation/dlg_operation.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "views/edit/dlg_set_centre.h"
#include "views/gl_base_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QTest>
#include <QWindow>
#include <QLineEdit>

#include <string>

namespace kelvora::test {
namespace {

const std::string kOperationBox = scenarioBox();
// The edits show the picked centre to their decimals.
constexpr double kCentreTol = 1e-3;

class OperationDialogScenario : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadGeometry(kOperationBox));
        ASSERT_EQ(project().activePart()->numberOfOperations(), 1);
    }
};

// With "Custom" already the circular strategy's centre, a centre picked with "Set..." is the
// only change of the dialog: OK must store it.
TEST_F(OperationDialogScenario, ACentrePickedWithSetWhenCustomIsChosenIsStored)
{
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        QWidget* page = showTab(dialog, "Strategy");
        click(page, "radioStrategyCircular");
        click(page, "radioCentreCustom");
        pressOk(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    auto* operation = dynamic_cast<Operation*>(project().activePart()->operation(0));
    ASSERT_NE(operation, nullptr);
    ASSERT_EQ(operation->roundStrategyCentreMethod(), 2) << "Custom";

    // The centre picked with the set-centre tool by a click in the dialog's view.
    double pickedX = 0.0;
    double pickedY = 0.0;
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        modals.then<DlgSetCentre>([&](DlgSetCentre& centre) {
            QWindow* view = centre.glWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
            click(centre.setCentreButton());
            // Near the middle: inside the operation area, so no other control of the page changes.
            const QPoint at(view->width() / 2 + 10, view->height() / 2 + 10);
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
            QApplication::processEvents();
            pickedX = centre.centreXEdit()->value();
            pickedY = centre.centreYEdit()->value();
            pressOk(centre);
        });
        click(showTab(dialog, "Strategy"), "Set...");
        pressOk(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    const auto saved = saveProject(scratchPath("round_centre.kvj"));
    ASSERT_NE(saved, nullptr);
    auto* read = dynamic_cast<Operation*>(saved->part(0)->operation(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->roundStrategyCentreMethod(), 2);
    ASSERT_FALSE(pickedX == 0.0 && pickedY == 0.0) << "the click picked the start centre again";
    EXPECT_NEAR(read->roundStrategyCentreX(), pickedX, kCentreTol);
    EXPECT_NEAR(read->roundStrategyCentreY(), pickedY, kCentreTol);
}

} // namespace
} // namespace kelvora::test
