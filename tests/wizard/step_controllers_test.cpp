// The 3D operation step controllers' checks and cutter changes: the cutter against the block
// height and against the roughing cutter, a new roughing cutter with its skin, precision and
// layers and the finishing step following it, and the workpiece zero-point codes.

#include "wizard_fixture.h"

#include "wizard/operation_page_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_finishing_page.h"
#include "wizard/wizard_roughing_page.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

namespace kelvora::test {
namespace {

constexpr double kStepLengthTol = 1e-3; // mm

class StepControllers : public WizardSuite {
protected:
    Cutter* cutter(CutterType type, double diameter)
    {
        cutters.push_back(std::make_unique<Cutter>(type, diameter));
        return cutters.back().get();
    }
    void setBlockHeight(double height)
    {
        Part* part = shell->currentProject()->part(0);
        MaterialBlock block = part->materialBlock();
        Box3D box = block.box();
        box.minZ = box.maxZ - height;
        block.setCustom(true, box, 0.0, 0.0);
        part->setMaterialBlock(block, false);
    }
    std::size_t boxesCaptioned(const QString& caption) const
    {
        std::size_t n = 0;
        for (const MessageBoxRequest& r : messages->requests)
            n += r.caption.contains(caption) ? 1 : 0;
        return n;
    }
    // Destroyed after the project that uses them (members go after TearDown).
    std::vector<std::unique_ptr<Cutter>> cutters;
};

TEST_F(StepControllers, TwoSidedCutterMustFitTheBlockHeight)
{
    beginRun(WizardTwoSided);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    FinishingPageController* finishing = dialog.finishingPage->finishingController();
    setBlockHeight(10.0);
    struct Case {
        const char* name;
        CutterType type;
        double diameter;
        bool fits;
    };
    // Flat cutters by their radius, ball noses by their diameter, within 1e-4.
    const Case cases[] = {
        {"flat 20: radius 10 equals the height", CutterType::Flat, 20.0, true},
        {"flat 20.01", CutterType::Flat, 20.01, false},
        {"ball 10.00005", CutterType::BallNose, 10.00005, true},
        {"ball 10.01", CutterType::BallNose, 10.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finishing->setOperationCutter(cutter(c.type, c.diameter));
        EXPECT_EQ(finishing->cutterFitsBlockHeight(), c.fits);
    }
}

TEST_F(StepControllers, AFinishingCutterWiderThanTheRoughingOneWarnsOrRefusesTwoSided)
{
    struct Case {
        const char* name;
        int type;
        double width;
        bool passes;
        const char* caption; // the box shown, or empty
    };
    const Case cases[] = {
        {"same width", WizardBasic3D, 6.0, true, ""},
        {"wider, basic 3D", WizardBasic3D, 6.001, true, "Wizard Warning"},
        {"wider, two-sided", WizardTwoSided, 6.001, false, "Wizard Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages->requests.clear();
        beginRun(c.type);
        Basic3DTestWizard dialog(runner.get(), shell->currentProject());
        Operation* roughing = runner->roughingOperation();
        ASSERT_NE(roughing, nullptr);
        ASSERT_DOUBLE_EQ(roughing->cutter()->getCuttingWidth(), 6.0);
        FinishingPageController* finishing = dialog.finishingPage->finishingController();
        finishing->setOperationCutter(cutter(CutterType::Flat, c.width));
        if (*c.caption)
            messages->expect(QStringLiteral("The finishing cutter has a larger diameter than the roughing cutter."),
                             QMessageBox::Ok);
        EXPECT_EQ(finishing->checkCutterAgainstRoughing(), c.passes);
        if (*c.caption == 0) {
            EXPECT_TRUE(messages->requests.empty());
        } else {
            EXPECT_EQ(boxesCaptioned(QString::fromLatin1(c.caption)), 1u);
        }
    }
}

TEST_F(StepControllers, ANewRoughingCutterResetsSkinPrecisionAndLayersAndTheFinishingStepFollows)
{
    beginRun(WizardBasic3D);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    dialog.show();
    // On the roughing page; the finishing page has not been shown yet.
    dialog.button(QWizard::NextButton)->click();
    dialog.button(QWizard::NextButton)->click();
    ASSERT_EQ(dialog.currentId(), 3);
    RoughingPageController* roughing = dialog.roughingPage->roughingController();

    Cutter* wide = cutter(CutterType::Flat, 10.0);
    wide->setCuttingLength(16.0);
    roughing->changeCutter(wide, false, 0.0);
    Operation* operation = roughing->operation();
    ASSERT_EQ(operation->cutter(), wide);
    // Skin 1; precision (10 + 2) / 5; layers min(16, 16 / 2, 10), custom as it is not 16.
    EXPECT_NEAR(operation->roughingSkin(), 1.0, kStepLengthTol);
    EXPECT_NEAR(dialog.roughingPage->getSkin(), 1.0, kStepLengthTol);
    EXPECT_NEAR(operation->toolpathDistance(), 2.4, kStepLengthTol);
    EXPECT_NEAR(dialog.roughingPage->getToolpathDistance(), 2.4, kStepLengthTol);
    EXPECT_NEAR(operation->roughingLayerHeight(), 8.0, kStepLengthTol);
    EXPECT_EQ(operation->roughingLayerMethod(), 1);

    // The finishing step takes the roughing cutter with its own default precision 10 / 17.
    Operation* finishing = runner->finishingOperation(0);
    EXPECT_EQ(finishing->cutter(), wide);
    EXPECT_NEAR(finishing->toolpathDistance(), 10.0 / 17.0, kStepLengthTol);

    // Choosing the cutter the operation has changes nothing.
    dialog.roughingPage->setSkin(0.25);
    roughing->changeCutter(wide, false, 0.0);
    EXPECT_NEAR(dialog.roughingPage->getSkin(), 0.25, kStepLengthTol);
}

TEST_F(StepControllers, UnusedRoughingPassesAndLosesItsOperation)
{
    beginRun(WizardBasic3D);
    Basic3DTestWizard dialog(runner.get(), shell->currentProject());
    RoughingPageController* roughing = dialog.roughingPage->roughingController();
    ASSERT_NE(runner->roughingOperation(), nullptr);
    roughing->setUsed(false);
    EXPECT_TRUE(roughing->validate());
    roughing->storeValues();
    EXPECT_EQ(runner->roughingOperation(), nullptr);
    EXPECT_EQ(shell->currentProject()->part(0)->numberOfOperations(), 2);
    EXPECT_FALSE(runner->fieldStore().value(wizard_field::useRoughing));
    EXPECT_TRUE(runner->fieldStore().contains(wizard_field::useRoughing));
}

TEST_F(StepControllers, ZeroPointCodesMapOntoTheTranslationMethods)
{
    beginRun(WizardBasic3D);
    Part* part = shell->currentProject()->part(0);
    struct Case {
        int code, zMethod;
        int x, y; // translation methods
        int xyCode, xzCode;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 0, 3},  {1, 1, 3, 1, 1, 4}, {2, 0, 6, 1, 2, 2},
        {4, 1, 3, 3, 4, 4},  {8, 2, 6, 5, 8, 0}, // Z method 2 (bottom) has no X by Z code
        {12, 1, 6, 5, 8, 5},                     // codes above 8 go to the maximum corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PageControllerBase::setZeroPoint(part, c.code, c.zMethod);
        EXPECT_EQ(part->translationMethodX(), c.x);
        EXPECT_EQ(part->translationMethodY(), c.y);
        EXPECT_EQ(part->translationMethodZ(), c.zMethod);
        EXPECT_EQ(PageControllerBase::zeroPointXYCode(part), c.xyCode);
        EXPECT_EQ(PageControllerBase::zeroPointXZCode(part), c.xzCode);
    }
}

} // namespace
} // namespace kelvora::test
