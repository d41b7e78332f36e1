// The vector "Transform" tab of the part dialog over the two rectangles of ProjectFileFixture
// (x 0..80, y 0..20): what OK stores reaches the part's placed vector data, the curves its
// vector operation machines and the moves its calculation makes; the panning follows the part's
// translation methods; "Align to..." (here and on the bitmap tab) writes the alignment dialog's
// panning; a custom block follows a quarter turn and refuses other turns. Expected boxes are worked out by hand from
// the values.

#include "part_dialog_fixture.h"

#include "dialogs/data/dlg_translation_alignment.h"
#include "dialogs/part/dlg_bitmap_settings_xy_page.h"
#include "dialogs/part/dlg_part_segment.h"
#include "dialogs/part/dlg_vector_settings_transform_page.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/stacked_widget.h"
#include "ui/toolkit/txt.h"

#include "model/part/bitmap_settings.h"
#include "model/vector/vector_operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"
#include "vector/vector_settings.h"
#include "support/modal_wait.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kelvora::test {
namespace {

void expectBoxXY(const Box3D& actual, const Box3D& expected, double tol)
{
    EXPECT_NEAR(actual.minX, expected.minX, tol);
    EXPECT_NEAR(actual.minY, expected.minY, tol);
    EXPECT_NEAR(actual.maxX, expected.maxX, tol);
    EXPECT_NEAR(actual.maxY, expected.maxY, tol);
}

// Answers the alignment dialog the next click opens: X and Y ids and the reference chosen, or
// OK on its preselection when xId is negative.
bool answerAlignment(QPushButton* opener, int xId, int yId, int reference, int* seenMode = nullptr)
{
    bool seen = false;
    ModalWait<DlgTranslationAlignment> wait(
        [&](DlgTranslationAlignment& dialog) {
            seen = true;
            if (seenMode)
                *seenMode = dialog.windowTitle() == "Align Vector Data" ? 1 : 0;
            if (xId >= 0) {
                dialog.buttonGroup(2)->button(reference)->click();
                dialog.buttonGroup(0)->button(xId)->click();
                dialog.buttonGroup(1)->button(yId)->click();
            }
            dialog.accept();
        },
        ModalExpected::MayOpen);
    opener->click();
    return seen;
}

using VectorTransformPage = PartDialogFixture;

// OK stores the values as shown; the placed vector data and the curves the part's vector
// operation machines move with them.
TEST_F(VectorTransformPage, OkMovesTheVectorDataAndTheMachinedCurves)
{
    const struct Case {
        const char* name;
        double scale;
        bool mirrorX;
        double rotation;
        double panX, panY;
        double storedRotation;
        Box3D placed; // x 0..80, y 0..20 scaled, mirrored in X, turned about Z, panned
    } cases[] = {
        {"scale 2, mirror X, turn 90, pan (5, -3)", 2.0, true, 90.0, 5.0, -3.0, 90.0,
         Box3D::fromValues(-35, -163, 0, 5, -3, 0)},
        {"a turn of 450 is kept as 90", 1.0, false, 450.0, 0.0, 0.0, 90.0, Box3D::fromValues(-20, 0, 0, 0, 80, 0)},
        {"pan only", 1.0, false, 0.0, -10.0, 7.5, 0.0, Box3D::fromValues(-10, 7.5, 0, 70, 27.5, 0)},
    };
    test::installStrategies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = vectorProject(0, 0);
        Part* part = project->part(0);
        DlgPart dialog(part, false, nullptr);
        DlgVectorSettingsTransformPage* page = dialog.vectorTransformPage();
        ASSERT_NE(page, nullptr);
        page->updateControls();
        ASSERT_TRUE(page->panningGroup()->isEnabled());
        page->scaleGui().showValues(c.scale, c.scale, 1.0, false);
        page->mirrorCheck(0)->setValue(c.mirrorX);
        page->rotationEdit()->setValue(c.rotation);
        page->panEdit(0)->setValue(c.panX);
        page->panEdit(1)->setValue(c.panY);
        // Set through the page's own setters, which a person's edits end in: this is about
        // what OK makes of the values.
        dialog.markModifiedNow();
        ASSERT_TRUE(pressOk(dialog));
        const VectorSettings& settings = part->vectorSettings();
        EXPECT_DOUBLE_EQ(settings.getScaleX(), c.scale);
        EXPECT_DOUBLE_EQ(settings.getScaleY(), c.scale);
        EXPECT_DOUBLE_EQ(settings.getScaleZ(), 1.0) << "no Z values: Z stays 1";
        EXPECT_EQ(settings.getMirrorX(), c.mirrorX);
        EXPECT_NEAR(settings.getRotationZ(), c.storedRotation, 1e-9);
        EXPECT_DOUBLE_EQ(settings.getPanX(), c.panX);
        EXPECT_DOUBLE_EQ(settings.getPanY(), c.panY);
        expectBoxXY(settings.getBoundingBox(), c.placed, kBoxTol);
        ASSERT_GE(part->numberOfOperations(), 1);
        auto* operation = dynamic_cast<VectorOperation*>(part->operation(0));
        ASSERT_NE(operation, nullptr);
        operation->updateBoxes();
        expectBoxXY(operation->curvesBox(), c.placed, kBoxTol);
        // The calculation machines the curves where they now lie: whatever the side of the
        // cut, its moves stay centred on the placed rectangles.
        operation->calculate(nullptr, false);
        ASSERT_TRUE(operation->isToolpathCalculated(true));
        Box3D moves = Box3D::emptyBox();
        for (const toolpath::TCMovementBaseData& move : operation->toolpathRoot()->movements().movements())
            moves.extend(move.x(), move.y(), 0.0);
        EXPECT_NEAR(moves.centerX(), c.placed.centerX(), kBoxTol);
        EXPECT_NEAR(moves.centerY(), c.placed.centerY(), kBoxTol);
        EXPECT_TRUE(messages.requests.empty());
    }
    test::removeStrategies();
}

// The panning stays available unless the part's own translation would undo it: vector data only
// and both X and Y placed automatically. There a panning is reset to 0 and the page changed.
TEST_F(VectorTransformPage, PanningFollowsTheTranslationMethods)
{
    const struct Case {
        const char* name;
        int methodX, methodY;
        bool enabled;
    } cases[] = {
        {"both automatic", 1, 1, false},
        {"X none", 0, 1, true},
        {"Y custom", 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = vectorProject(c.methodX, c.methodY);
        project->part(0)->vectorSettings().setPan(4.0, 2.0);
        DlgPart dialog(project->part(0), false, nullptr);
        DlgVectorSettingsTransformPage* page = dialog.vectorTransformPage();
        // The dialog brings its pages up to date as it opens.
        EXPECT_EQ(page->panningGroup()->isEnabled(), c.enabled);
        EXPECT_DOUBLE_EQ(page->panEdit(0)->value(), c.enabled ? 4.0 : 0.0);
        EXPECT_DOUBLE_EQ(page->panEdit(1)->value(), c.enabled ? 2.0 : 0.0);
        EXPECT_EQ(page->isModified(), !c.enabled);
    }
}

// "Align to..." hands the alignment dialog the data as shown without the panning (here turned
// by 90 degrees, not yet stored: x -20..0, y 0..80) and writes back what it works out; OK on its
// preselection changes nothing.
TEST_F(VectorTransformPage, AlignToWritesThePanningOfTheAlignmentDialog)
{
    auto project = vectorProject(0, 0);
    DlgPart dialog(project->part(0), false, nullptr);
    DlgVectorSettingsTransformPage* page = dialog.vectorTransformPage();
    page->rotationEdit()->setValue(90.0);
    const struct Case {
        const char* name;
        int xId, yId;
        double panX, panY;
    } cases[] = {
        {"centre on the CAD zero point", 1, 1, 10.0, -40.0},
        {"right and back", 2, 2, 0.0, -80.0},
        {"left and front", 0, 0, 20.0, 0.0},
        {"OK on the preselection", -1, -1, 20.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->clearModified(true);
        int mode = -1;
        ASSERT_TRUE(answerAlignment(page->alignButton(), c.xId, c.yId, DlgTranslationAlignment::CadZero, &mode));
        EXPECT_EQ(mode, 1) << "vector mode";
        EXPECT_NEAR(page->panEdit(0)->value(), c.panX, kBoxTol);
        EXPECT_NEAR(page->panEdit(1)->value(), c.panY, kBoxTol);
        EXPECT_EQ(page->isModified(), c.xId >= 0);
    }
}

// The bitmap tab's "Align to..." opens the same dialog in bitmap mode over the bitmap's size as
// entered: the ramp is 1000 x 500 pixels at 96 DPI, 264.583 x 132.292 mm; OK stores the panning.
TEST_F(VectorTransformPage, BitmapAlignToCentresTheRamp)
{
    auto project = bitmapProject();
    project->part(0)->setTranslation(0, 0, 1, 0.0, 0.0, 0.0, 0.0);
    DlgPart dialog(project->part(0), false, nullptr);
    DlgBitmapSettingsXYPage* page = dialog.bitmapXYPage();
    page->updateControls();
    auto* align = page->findChild<QPushButton*>("btnTranslateAlign");
    ASSERT_TRUE(align->isEnabled());
    int mode = -1;
    ASSERT_TRUE(answerAlignment(align, 1, 1, DlgTranslationAlignment::CadZero, &mode));
    EXPECT_EQ(mode, 0) << "bitmap mode";
    double sizeX = 0, sizeY = 0, panX = 0, panY = 0;
    page->editedSizeAndPanning(sizeX, sizeY, panX, panY);
    EXPECT_NEAR(panX, -1000.0 / 96.0 * 25.4 / 2.0, kBoxTol);
    EXPECT_NEAR(panY, -500.0 / 96.0 * 25.4 / 2.0, kBoxTol);
    EXPECT_TRUE(page->isModified());
    // OK stores each axis's panning in its own place.
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_NEAR(project->part(0)->bitmapSettings().panningX(), -1000.0 / 96.0 * 25.4 / 2.0, kBoxTol);
    EXPECT_NEAR(project->part(0)->bitmapSettings().panningY(), -500.0 / 96.0 * 25.4 / 2.0, kBoxTol);
}

// Vector data alone with a custom block over them: a quarter turn carries the block along
// (x 0..80, y 0..20 turned: x -20..0, y 0..80), 45 degrees is refused with the block's reason.
TEST_F(VectorTransformPage, CustomBlockFollowsAQuarterTurnAndRefusesOthers)
{
    const struct Case {
        const char* name;
        double rotation;
        bool accepted;
        Box3D block;
    } cases[] = {
        {"90 degrees", 90.0, true, Box3D::fromValues(-20, 0, 0, 0, 80, 10)},
        {"45 degrees", 45.0, false, Box3D::fromValues(0, 0, 0, 80, 20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        auto project = vectorProject(0, 0);
        Part* part = project->part(0);
        MaterialBlock block = part->materialBlock();
        block.setCustom(true, Box3D::fromValues(0, 0, 0, 80, 20, 10), 0, 0);
        part->setMaterialBlock(block, false);
        DlgPart dialog(part, false, nullptr);
        dialog.vectorTransformPage()->rotationEdit()->setValue(c.rotation);
        if (!c.accepted)
            messages.answer(QMessageBox::Ok);
        EXPECT_EQ(dialog.vectorTransformPage()->checkValues(true, true), c.accepted);
        expectBoxXY(dialog.segmentPage()->materialBlock().box(), c.block, kBoxTol);
        if (c.accepted) {
            EXPECT_TRUE(messages.requests.empty());
        } else {
            ASSERT_EQ(messageTexts().size(), 1u);
            EXPECT_EQ(messageTexts()[0], ::Txt::getPartError(9));
        }
    }
}

// The segment page takes the wrap radius of the data as shown: 314.159265 mm in Y wrap around a
// radius of 50 mm.
TEST_F(VectorTransformPage, WrapRadiusFollowsTheShownScale)
{
    auto project = vectorProject(0, 0);
    DlgPart dialog(project->part(0), false, nullptr);
    DlgVectorSettingsTransformPage* page = dialog.vectorTransformPage();
    page->scaleGui().showValues(1.0, 314.159265 / 20.0, 1.0, false);
    EXPECT_NEAR(page->wrapRadius(), 50.0, 1e-6);
    EXPECT_NEAR(dialog.segmentPage()->editedVectorRadius(), 50.0, 1e-6);
}

// A vector project's tab set opens with its Transform tab after General (pictured).
TEST_F(VectorTransformPage, VectorTabSetShowsTheTransformTab)
{
    auto project = vectorProject(0, 0);
    DlgPart dialog(project->part(0), false, nullptr);
    std::vector<QString> titles;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        titles.push_back(dialog.tabs()->tabText(i));
    EXPECT_EQ(titles, (std::vector<QString>{"General", "Transform", "Material", "Zero-point", "Simulation"}));
    dialog.tabs()->setCurrentWidget(dialog.vectorTransformPage());
    EXPECT_FALSE(screenshot(dialog, "part_vector_transform").empty());
    EXPECT_TRUE(dialog.vectorTransformPage()->mirrorCheck(2)->isHidden()) << "no vector Z values";
}

// Defaults mode: the Z row and mirror Z are there, "Align to..." is not offered, and any value
// is accepted.
TEST_F(VectorTransformPage, DefaultsModeShowsZAndOffersNoAlignment)
{
    auto project = vectorProject(0, 0);
    DlgPart dialog(project->part(0), true, nullptr);
    DlgVectorSettingsTransformPage* page = dialog.vectorTransformPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->mirrorCheck(2)->isHidden());
    EXPECT_FALSE(page->alignButton()->isEnabled());
    page->rotationEdit()->setValue(33.0);
    EXPECT_TRUE(page->checkValues(true, true));
    EXPECT_TRUE(messages.requests.empty());
}

} // namespace
} // namespace kelvora::test
