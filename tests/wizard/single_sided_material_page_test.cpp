// The material step of the basic 3D wizard on the openscad box of 80 x 40 x 25 (X 0..80,
// Y 0..40, Z 0..25): custom sizes, the zero-point buttons, the support choice and the checks of
// the dimension edits, driven through the page's own controls.

#include "wizard_fixture.h"

#include "wizard/wizard.h"
#include "wizard/wizard_3d_single_sided_material_page.h"

#include "foundation/math/box3d.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTest>

namespace kelvora::test {
namespace {

constexpr double kSingleSidedTol = 1e-6;

class SingleSidedMaterialPage : public WizardSuite {
protected:
    void SetUp() override
    {
        WizardSuite::SetUp();
        beginRun(WizardBasic3D);
        part = shell->currentProject()->part(0);
        dialog = std::make_unique<Basic3DTestWizard>(runner.get(), shell->currentProject());
        dialog->show();
        QCoreApplication::processEvents();
        dialog->button(QWizard::NextButton)->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(dialog->currentId(), 2);
        page = dialog->materialPage;
    }
    void TearDown() override
    {
        dialog.reset();
        WizardSuite::TearDown();
    }
    void click(const char* name)
    {
        auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    static void type(LineEditDouble* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void apply() { dialog->button(QWizard::CustomButton1)->click(); }

    Part* part = nullptr;
    std::unique_ptr<Basic3DTestWizard> dialog;
    Wizard3DSingleSidedMaterialPage* page = nullptr;
};

TEST_F(SingleSidedMaterialPage, FirstEntryGivesTheGeometryBoxAndTheLeftFrontTopZeroPoint)
{
    EXPECT_EQ(part->materialBlock().method(), MaterialBlock::WholeGeometry);
    EXPECT_EQ(page->dimensionsGroup()->checkedId(), 0);
    EXPECT_EQ(part->translationMethodX(), 1);
    EXPECT_EQ(part->translationMethodY(), 1);
    EXPECT_EQ(part->translationMethodZ(), 1);
    EXPECT_EQ(page->zeroPointXYGroup()->checkedId(), 0);
    EXPECT_EQ(page->zeroPointZGroup()->checkedId(), 1);
    // The edits show the block's sizes and stay disabled until Custom is chosen.
    EXPECT_NEAR(page->editDimX()->value(), 80.0, 1e-3);
    EXPECT_NEAR(page->editDimY()->value(), 40.0, 1e-3);
    EXPECT_NEAR(page->editDimZ()->value(), 25.0, 1e-3);
    EXPECT_FALSE(page->editDimX()->isEnabled());
    EXPECT_EQ(dialog->buttonText(QWizard::CustomButton1), QStringLiteral("Apply"));
    saveScreenshot(*dialog, "wizard_single_sided_material_page");
}

TEST_F(SingleSidedMaterialPage, CustomSizesAreCentredInXYAndHangFromTheGeometryTop)
{
    click("radioDimensionsCustom");
    ASSERT_TRUE(page->editDimX()->isEnabled());
    type(page->editDimX(), QStringLiteral("100"));
    type(page->editDimY(), QStringLiteral("60"));
    type(page->editDimZ(), QStringLiteral("30"));
    apply();
    const MaterialBlock& block = part->materialBlock();
    EXPECT_EQ(block.method(), MaterialBlock::CustomBoundaries);
    EXPECT_NEAR(block.minX(), -10.0, kSingleSidedTol);
    EXPECT_NEAR(block.maxX(), 90.0, kSingleSidedTol);
    EXPECT_NEAR(block.minY(), -10.0, kSingleSidedTol);
    EXPECT_NEAR(block.maxY(), 50.0, kSingleSidedTol);
    EXPECT_NEAR(block.minZ(), -5.0, kSingleSidedTol);
    EXPECT_NEAR(block.maxZ(), 25.0, kSingleSidedTol);
    // The page goes on to the roughing step with that block.
    dialog->button(QWizard::NextButton)->click();
    EXPECT_EQ(dialog->currentId(), 3) << messages->requests.size();
    EXPECT_NEAR(part->materialBlock().minZ(), -5.0, kSingleSidedTol);
}

TEST_F(SingleSidedMaterialPage, CustomWithoutTypingKeepsTheBlockAndItsSizes)
{
    const MaterialBlock before = part->materialBlock();
    click("radioDimensionsCustom");
    EXPECT_TRUE(page->editDimZ()->isEnabled());
    EXPECT_NEAR(page->editDimZ()->value(), 25.0, 1e-3);
    EXPECT_NEAR(part->materialBlock().minX(), before.minX(), kSingleSidedTol);
    EXPECT_NEAR(part->materialBlock().maxZ(), before.maxZ(), kSingleSidedTol);
    EXPECT_NEAR(part->materialBlock().minZ(), before.minZ(), kSingleSidedTol);
    // Back to the geometry box: the edits follow the refitted block and lock again.
    click("radioDimensionsGeoHalf");
    EXPECT_EQ(part->materialBlock().method(), MaterialBlock::UpperHalf);
    EXPECT_FALSE(page->editDimZ()->isEnabled());
}

TEST_F(SingleSidedMaterialPage, AZeroSizeStopsTheStepWithTheEditsMessage)
{
    click("radioDimensionsCustom");
    type(page->editDimY(), QStringLiteral("0"));
    messages->expect(QStringLiteral("Y should be higher than 0.000."), QMessageBox::Ok);
    dialog->button(QWizard::NextButton)->click();
    EXPECT_EQ(dialog->currentId(), 2);
}

// "Detail settings..." hands the editor a custom copy of the block over a stand-in of the part,
// with the project's read-out mode. Only an accepted edit reaches the part (and switches the
// choice to Custom, the edits showing the new sizes) and stores the read-out mode back.
TEST_F(SingleSidedMaterialPage, DetailSettingsChangeTheBlockOnlyWhenAccepted)
{
    KvProject* project = shell->currentProject();
    // The geometry box X 0..80, Y 0..40, Z 0..25, drawn 5 wider on each side in X and Y and
    // 10 deeper in the editor.
    const Box3D drawn = Box3D::fromValues(-5, -5, -10, 85, 45, 25);
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        click("radioDimensionsGeoBox");
        project->setUseTranslationForPartSegment(true);
        const Box3D before = part->materialBlock().box();
        ASSERT_EQ(part->materialBlock().method(), MaterialBlock::WholeGeometry);
        Part* edited = nullptr;
        MaterialBlock given;
        bool translatedIn = false;
        bool minRadiusFixed = true;
        shell->blockEditor = [&](Part& standIn, MaterialBlock& block, bool fixed, bool& translated) {
            edited = &standIn;
            given = block;
            translatedIn = translated;
            minRadiusFixed = fixed;
            block.setCustom(true, drawn, 0, 0);
            translated = false;
            return accept;
        };
        click("btnDimensions");
        ASSERT_NE(edited, nullptr);
        EXPECT_NE(edited, part);
        EXPECT_EQ(project->numberOfParts(), 1);
        EXPECT_EQ(given.method(), MaterialBlock::CustomBoundaries);
        EXPECT_NEAR(given.minX(), 0.0, kSingleSidedTol);
        EXPECT_NEAR(given.maxY(), 40.0, kSingleSidedTol);
        EXPECT_NEAR(given.maxZ(), 25.0, kSingleSidedTol);
        EXPECT_TRUE(translatedIn);
        EXPECT_FALSE(minRadiusFixed);

        apply();
        const MaterialBlock& block = part->materialBlock();
        const Box3D expected = accept ? drawn : before;
        EXPECT_EQ(block.method(), accept ? MaterialBlock::CustomBoundaries : MaterialBlock::WholeGeometry);
        EXPECT_EQ(page->dimensionsGroup()->checkedId(), accept ? 1 : 0);
        EXPECT_NEAR(block.minX(), expected.minX, kSingleSidedTol);
        EXPECT_NEAR(block.maxX(), expected.maxX, kSingleSidedTol);
        EXPECT_NEAR(block.minY(), expected.minY, kSingleSidedTol);
        EXPECT_NEAR(block.maxY(), expected.maxY, kSingleSidedTol);
        EXPECT_NEAR(block.minZ(), expected.minZ, kSingleSidedTol);
        EXPECT_NEAR(block.maxZ(), expected.maxZ, kSingleSidedTol);
        EXPECT_NEAR(page->editDimX()->value(), expected.sizeX(), 1e-3);
        EXPECT_NEAR(page->editDimY()->value(), expected.sizeY(), 1e-3);
        EXPECT_NEAR(page->editDimZ()->value(), expected.sizeZ(), 1e-3);
        EXPECT_EQ(project->useTranslationForPartSegment(), !accept);
    }
    EXPECT_EQ(shell->blockEdits, 2);
}

// Each XY button writes its X and Y methods (X max is 6, Y max is 5) with zero offsets; the Z
// buttons write their id. Nothing is written before a click.
TEST_F(SingleSidedMaterialPage, TheZeroPointChangesOnlyWhenItsButtonIsClicked)
{
    part->setTranslation(4, 4, 4, 3.0, 2.0, 1.0, 0.5);
    apply();
    dialog->button(QWizard::NextButton)->click();
    dialog->button(QWizard::BackButton)->click();
    ASSERT_EQ(dialog->currentId(), 2);
    EXPECT_EQ(part->translationMethodX(), 4);
    EXPECT_EQ(part->translationMethodY(), 4);
    EXPECT_EQ(part->translationMethodZ(), 4);
    EXPECT_DOUBLE_EQ(part->translationCustomX(), 3.0);

    struct Case {
        const char* button;
        int x, y;
    };
    // The shown code is 0 (no combination matches): its button comes last, so each click changes
    // the choice.
    const Case cases[] = {
        {"radioXMidYMin", 3, 1}, {"radioXMaxYMin", 6, 1}, {"radioXMinYMid", 1, 3},
        {"radioXMidYMid", 3, 3}, {"radioXMaxYMid", 6, 3}, {"radioXMinYMax", 1, 5},
        {"radioXMidYMax", 3, 5}, {"radioXMaxYMax", 6, 5}, {"radioXMinYMin", 1, 1},
    };
    for (const Case& c : cases) {
        part->setTranslation(4, 4, 1, 3.0, 2.0, 1.0, 0.5);
        click(c.button);
        EXPECT_EQ(part->translationMethodX(), c.x) << c.button;
        EXPECT_EQ(part->translationMethodY(), c.y) << c.button;
        EXPECT_EQ(part->translationMethodZ(), 1) << c.button;
        EXPECT_DOUBLE_EQ(part->translationCustomX(), 0.0) << c.button;
        EXPECT_DOUBLE_EQ(part->translationDist2Part(), 0.0) << c.button;
    }
    const std::pair<const char*, int> zCases[] = {{"radioZMin", 2}, {"radioZMid", 3}, {"radioZMax", 1}};
    for (const auto& [button, z] : zCases) {
        click(button);
        EXPECT_EQ(part->translationMethodZ(), z) << button;
        EXPECT_EQ(part->translationMethodX(), 1) << button;
        EXPECT_EQ(part->translationMethodY(), 1) << button;
    }
}

TEST_F(SingleSidedMaterialPage, TheSupportChoiceSetsTheTabMethodAndShowsTheTabCount)
{
    click("radioSupportsDefault");
    EXPECT_EQ(part->geometryTabMethod(), 1);
    EXPECT_GT(part->geometryTabs().count(), 0);
    EXPECT_EQ(page->textNumTabs()->value(), part->geometryTabs().count());
    EXPECT_FALSE(page->textNumTabs()->isEnabled());
    click("radioSupportsNone");
    EXPECT_EQ(part->geometryTabMethod(), 0);
    EXPECT_EQ(part->geometryTabs().count(), 0);
    EXPECT_EQ(page->textNumTabs()->value(), 0);
}

} // namespace
} // namespace kelvora::test
