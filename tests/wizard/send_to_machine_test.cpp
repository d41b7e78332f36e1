// The last step: the milling time that waits for every operation, and the two-sided log: its
// file names and block sizes, and the error box (path and the system's reason) when the file
// cannot be written.

#include "wizard_fixture.h"

#include "wizard/send_to_machine_page_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_send_to_machine_page.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include "support/test_env.h"

#include <QFile>

namespace kelvora::test {
namespace {

using SendToMachine = WizardSuite;

TEST_F(SendToMachine, MillingTimeWaitsForEveryOperationOfThePart)
{
    beginRun(WizardBasic3D);
    // After beginRun the part holds just the placeholder operation. Constructing the dialog brings
    // it to the three step operations, so the dialog has to exist before the part is inspected.
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    SendToMachinePageController* send = dialog.sendPage->controller();
    Part* part = shell->currentProject()->part(0);
    ASSERT_EQ(part->numberOfOperations(), 3);
    // Two of the three operations get toolpaths here, so the milling time must stay 0 instead of
    // showing a partial sum.
    shell->calculateToolpaths(shell->currentProject(), {part->operation(0), part->operation(1)});
    EXPECT_EQ(send->millingTime(), 0.0);
    ASSERT_TRUE(send->calculateParts(0, 2));
    EXPECT_GT(send->millingTime(), 0.0);
}

TEST_F(SendToMachine, TheLogNamesTheProgramsWrittenAndTheBlockSizes)
{
    beginRun(WizardTwoSided);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    SendToMachinePageController* send = dialog.sendPage->controller();
    send->loadValues();
    const std::string folder = makeTempDir("wizard_log");
    const QString path = QString::fromStdString(folder + "/wizardlog.txt");
    ASSERT_TRUE(send->writeLog(path));
    // The shell's open count goes up by one for a log that was written; the refused write in the
    // next test leaves it at 0.
    EXPECT_EQ(shell->opened, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Nothing written yet: both program lines read "<none>".
    EXPECT_EQ(text.count(QStringLiteral("\n<none>\n")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(path));
    const MaterialBlock& block = shell->currentProject()->part(0)->materialBlock();
    // Sizes are printed in fixed notation with two decimals, so a width of 80 reads "X size: 80.00
    // mm".
    const QString xLine = QStringLiteral("X size: %1 mm").arg(block.sizeX(), 0, 'f', 2);
    EXPECT_TRUE(text.contains(xLine)) << xLine.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Z size: %1 mm  (must be exact!)").arg(block.sizeZ(), 0, 'f', 2)));
}

TEST_F(SendToMachine, ALogThatCannotBeWrittenIsReportedWithItsPathAndReason)
{
    beginRun(WizardTwoSided);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    SendToMachinePageController* send = dialog.sendPage->controller();
    const std::string folder = makeTempDir("wizard_log_refused");
    // A folder in the way of the file: the system refuses to open it for writing.
    const QString path = QString::fromStdString(folder);
    // The box opens inside writeLog, so its answer is registered before the call.
    messages->expect(QStringLiteral("The wizard log could not be written to"), QMessageBox::Ok);
    EXPECT_FALSE(send->writeLog(path));
    EXPECT_EQ(shell->opened, 0);
    ASSERT_EQ(messages->requests.size(), 1u);
    // This reference points into the request list, which the second writeLog below extends.
    // Growing the list can move its elements, so box is used only before that call.
    const MessageBoxRequest& box = messages->requests[0];
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
    // Repeating the failed open yields the system's own reason, which keeps platform-dependent
    // wording out of the test. The error string is read after the open, since that call sets it.
    QFile probe(path);
    probe.open(QIODevice::WriteOnly);
    EXPECT_TRUE(box.text.contains(probe.errorString())) << box.text.toStdString();

    // A second way to fail: QFile creates no parent folders. The requests accumulate, so this box
    // is the second entry, at index 1.
    const QString missing = QString::fromStdString(folder + "/no/such/folder/wizardlog.txt");
    messages->expect(QStringLiteral("The wizard log could not be written to"), QMessageBox::Ok);
    EXPECT_FALSE(send->writeLog(missing));
    ASSERT_EQ(messages->requests.size(), 2u);
    EXPECT_TRUE(messages->requests[1].text.contains(missing));
}

} // namespace
} // namespace kelvora::test
