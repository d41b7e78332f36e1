// A basic-3D run walked page by page on a real ASCII STL box of 80 x 40 x 25 with the real
// engine: the step operations and their defaults from the generated 6 mm flat cutter, the
// contouring page's Calculate, switching the contour step off, and the NC program the last page
// writes, read back through rs274. Each page is saved as a picture.

#include "wizard_fixture.h"

#include "wizard/flow_widget.h"
#include "wizard/operation_page_controller.h"
#include "wizard/send_to_machine_page_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_contouring_page.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_roughing_page.h"
#include "wizard/wizard_send_to_machine_page.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/line_edit.h"

#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QTest>

namespace kelvora::test {
namespace {

constexpr double kWalkLengthTol = 1e-3; // mm: the precision box shows three decimals

std::vector<std::string> operationNames(const Part& part)
{
    std::vector<std::string> names;
    for (int i = 0; i < part.numberOfOperations(); ++i)
        names.push_back(part.operation(i)->name());
    return names;
}

class Basic3DWalk : public WizardSuite {
protected:
    std::string lastMessage() const
    {
        return messages->requests.empty() ? std::string("no message") : messages->requests.back().text.toStdString();
    }
    void next(Basic3DTestWizard& dialog)
    {
        dialog.button(QWizard::NextButton)->click();
        QCoreApplication::processEvents();
    }
};

TEST_F(Basic3DWalk, OnABoxGivesTheStepOperationsWithTheirDefaultsAndAProgramRs274Reads)
{
    beginRun(WizardBasic3D);
    KvProject* project = shell->currentProject();
    Part* part = project->part(0);
    Basic3DTestWizard dialog(runner.get(), project);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.currentId(), 1);
    EXPECT_EQ(dialog.flowWidget().currentStep(), 2);
    EXPECT_EQ(dialog.flowWidget().step(1)->state(), FlowStepWidget::FirstPassed);
    saveScreenshot(dialog, "wizard_basic3d_geometry_stand_in");

    // The pages made their operations in machining order; the placeholder is gone.
    EXPECT_EQ(operationNames(*part), (std::vector<std::string>{"Roughing", "Finishing", "Contour-only"}));

    next(dialog);
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 3) << "stopped on a page; messages: " << messages->requests.size();
    saveScreenshot(dialog, "wizard_roughing_page");

    // The generated cutter is a 6 mm flat one with a cutting length of 10.
    Operation* roughing = runner->roughingOperation();
    ASSERT_NE(roughing, nullptr);
    const Cutter* cutter = roughing->cutter();
    ASSERT_NE(cutter, nullptr);
    ASSERT_EQ(cutter->getType(), CutterType::Flat);
    ASSERT_DOUBLE_EQ(cutter->getFluteDiameter(), 6.0);
    ASSERT_DOUBLE_EQ(cutter->getCuttingLength(), 10.0);
    // Skin a tenth of the diameter; precision (6 + 2 x 0.6) / 5; layers half the cutting length.
    EXPECT_NEAR(roughing->roughingSkin(), 0.6, kWalkLengthTol);
    EXPECT_NEAR(roughing->toolpathDistance(), 1.44, kWalkLengthTol);
    EXPECT_NEAR(roughing->toolpathStepsize(), 1.44, kWalkLengthTol);
    EXPECT_EQ(roughing->roughingLayerMethod(), 1);
    EXPECT_NEAR(roughing->roughingLayerHeight(), 5.0, kWalkLengthTol);
    EXPECT_TRUE(roughing->useRoughingLayers());
    EXPECT_NEAR(dialog.roughingPage->getSkin(), 0.6, kWalkLengthTol);
    EXPECT_NEAR(dialog.roughingPage->getToolpathDistance(), 1.44, kWalkLengthTol);
    EXPECT_NEAR(dialog.roughingPage->getLayerHeight(), 5.0, kWalkLengthTol);
    EXPECT_EQ(dialog.roughingPage->getLayerMode(), 1);
    EXPECT_EQ(roughing->mainStrategy(), Operation::Block);

    next(dialog);
    ASSERT_EQ(dialog.currentId(), 4) << lastMessage();
    saveScreenshot(dialog, "wizard_finishing_page");
    Operation* finishing = runner->finishingOperation(0);
    ASSERT_NE(finishing, nullptr);
    EXPECT_NEAR(finishing->toolpathDistance(), 6.0 / 17.0, kWalkLengthTol);
    EXPECT_NEAR(dialog.finishingPage->getToolpathDistance(), 6.0 / 17.0, kWalkLengthTol);
    EXPECT_FALSE(finishing->useRoughingLayers());
    // The roughing page stored its step.
    EXPECT_TRUE(runner->fieldStore().value(wizard_field::useRoughing));
    EXPECT_TRUE(roughing->useRoughingRamping());

    next(dialog);
    ASSERT_EQ(dialog.currentId(), 5);
    saveScreenshot(dialog, "wizard_contouring_page");
    Operation* contour = runner->contourOperation(0);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->strategy(), ContourOnly);
    EXPECT_NEAR(contour->toolpathStepsize(), 6.0 / 9.0, kWalkLengthTol);
    EXPECT_NEAR(dialog.contouringPage->getToolpathStepsize(), 6.0 / 9.0, kWalkLengthTol);
    EXPECT_TRUE(dialog.isCustomButtonCalculate());
    EXPECT_TRUE(dialog.button(QWizard::CustomButton1)->isEnabled());

    // Calculate: the contour is calculated and its time shown.
    const int before = shell->calculations;
    dialog.button(QWizard::CustomButton1)->click();
    EXPECT_EQ(shell->calculations, before + 1);
    EXPECT_TRUE(contour->isToolpathCalculated());
    EXPECT_GT(dialog.contouringPage->shownSeconds(), 0);
    EXPECT_FALSE(dialog.contouringPage->timeEdit()->text().isEmpty());

    // Unticking the step disables Calculate; moving on removes the operation.
    dialog.contouringPage->useCheck()->click();
    EXPECT_FALSE(dialog.button(QWizard::CustomButton1)->isEnabled());
    EXPECT_FALSE(dialog.contouringPage->cutterBox()->isEnabled());
    next(dialog);
    ASSERT_EQ(dialog.currentId(), 6);
    saveScreenshot(dialog, "wizard_send_to_machine_page");
    EXPECT_EQ(operationNames(*part), (std::vector<std::string>{"Roughing", "Finishing"}));
    EXPECT_FALSE(runner->fieldStore().value(wizard_field::useContour));

    // The last page writes the program of the part.
    shell->ncPath = makeTempDir("wizard_basic3d_walk") + "/box.nc";
    SendToMachinePageController* send = dialog.sendPage->controller();
    send->saveNcProgram(0, -1);
    EXPECT_EQ(send->ncFile(0).toStdString(), shell->ncPath);
    const std::string program = readFileBytes(shell->ncPath);
    ASSERT_FALSE(program.empty());
    EXPECT_GT(send->millingTime(), 0.0);
    if (!rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const Rs274Program read = readWithRs274(shell->ncPath);
    EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
    EXPECT_TRUE(read.programEnd);
    EXPECT_FALSE(read.moves.empty()) << program.substr(0, 1500);
}

} // namespace
} // namespace kelvora::test
