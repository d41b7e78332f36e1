// The pages' own behaviour: the operation list, the editors the 3D views install (here fakes),
// and the ambient level following inverse milling.

#include "part_dialog_fixture.h"

#include "dialogs/part/dlg_part_ambient.h"
#include "dialogs/part/dlg_part_general.h"
#include "dialogs/part/dlg_part_segment.h"
#include "dialogs/part/dlg_part_support.h"
#include "dialogs/part/dlg_part_transform.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/fake_app_shell.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/list_project_items.h"
#include "views/scoped_part_view_editors.h"

#include "../../model/placement_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

TEST_F(PartDialogFixture, CopiesAreNumberedAndTheLastOperationCannotGo)
{
    auto project = geometryProject();
    Part* part = project->part(0);
    DlgPart dialog(part, false, nullptr);
    DlgPartGeneral* general = dialog.generalPage();
    EXPECT_FALSE(general->removeButton()->isEnabled());
    EXPECT_FALSE(general->upButton()->isEnabled());
    EXPECT_FALSE(general->downButton()->isEnabled());
    // the second copy is made while the first copy's name is already listed
    OperationBase* first = general->appendOperationFrom(part->operation(0));
    OperationBase* second = general->appendOperationFrom(part->operation(0));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name(), "G1 [#1]");
    EXPECT_EQ(second->name(), "G1 [#2]");
    EXPECT_TRUE(general->removeButton()->isEnabled());
    EXPECT_TRUE(general->upButton()->isEnabled());
    EXPECT_FALSE(general->downButton()->isEnabled());
}

// The dialogs open the views' real editors; these stand in for a user who accepts. The shell
// stands for the application, without which the buttons do nothing.
struct AcceptingEditors final : test::ScopedPartViewEditors {
    test::ScopedAppShell application;
    bool editSupportTabs(QWidget*, Part& working) override
    {
        working.addGeometryTab(loadStlGeometry(boxFacets(Box3D::fromValues(100, 20, 0, 110, 30, 5)), "tab").release());
        return true;
    }
    bool editMaterialBlock(QWidget*, Part&, MaterialBlock& block, bool& showTranslated) override
    {
        block.setCustom(true, Box3D::fromValues(-5, -5, -1, 105, 55, 21), 0, 0);
        showTranslated = false;
        return true;
    }
};

TEST_F(PartDialogFixture, InstalledEditorsReachThePartOnlyOnApply)
{
    const AcceptingEditors editors;
    auto project = geometryProject();
    Part* part = project->part(0);
    {
        DlgPart dialog(part, false, nullptr);
        dialog.supportPage()->onButtonCustom();
        dialog.segmentPage()->onButtonSetGraphically();
        EXPECT_EQ(dialog.supportPage()->checkedMethod(), 2);
        EXPECT_EQ(dialog.segmentPage()->checkedMethod(), MaterialBlock::CustomBoundaries);
        EXPECT_EQ(part->geometryTabs().count(), 0); // the working copy holds the tab until the apply
        ASSERT_TRUE(pressOk(dialog));
    }
    EXPECT_EQ(part->geometryTabMethod(), 2);
    EXPECT_EQ(part->geometryTabs().count(), 1);
    EXPECT_TRUE(part->materialBlock().isCustomBoundaries());
    EXPECT_NEAR(part->materialBlock().box().minX, -5.0, kBoxTol);
    EXPECT_NEAR(part->materialBlock().box().maxZ, 21.0, kBoxTol);
}

TEST_F(PartDialogFixture, WithoutInstalledEditorsTheirButtonsDoNothing)
{
    IAppShell* const previous = setAppShell(nullptr);
    auto project = geometryProject();
    DlgPart dialog(project->part(0), false, nullptr);
    const int method = dialog.segmentPage()->checkedMethod();
    dialog.supportPage()->onButtonCustom();
    dialog.segmentPage()->onButtonSetGraphically();
    EXPECT_EQ(dialog.supportPage()->checkedMethod(), project->part(0)->geometryTabMethod());
    EXPECT_EQ(dialog.segmentPage()->checkedMethod(), method);
    setAppShell(previous);
}

// Default tabs are built from the block shape of the support tabs folder; without it (this
// test's context loaded none) the page falls back to no tabs and says which file it missed.
TEST_F(PartDialogFixture, DefaultTabsWithoutTheirShapeFileSaySoAndFallBackToNone)
{
    ASSERT_EQ(context->cachedGeometry("Block"), nullptr);
    auto project = geometryProject();
    DlgPart dialog(project->part(0), false, nullptr);
    dialog.show();
    auto* radioDefault = dialog.findChild<QRadioButton*>(QStringLiteral("radioSupportsDefault"));
    ASSERT_NE(radioDefault, nullptr);
    ASSERT_TRUE(radioDefault->isEnabled());
    messages.answer(QMessageBox::Ok);
    QTest::mouseClick(radioDefault, Qt::LeftButton);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, "The default support tab file 'Block.stl' could not be loaded.");
    EXPECT_EQ(dialog.supportPage()->checkedMethod(), 0);
}

// The Material page pictures each method beside its button, and a click on a picture
// chooses that method; the block and cylinder sizes show what their edits measure.
TEST_F(PartDialogFixture, MaterialMethodsAndSizesShowTheirPictures)
{
    auto project = geometryProject();
    DlgPart dialog(project->part(0), false, nullptr);
    dialog.show();
    DlgPartSegment* page = dialog.segmentPage();
    const struct {
        const char* picture;
        int method; // chosen by a click on the picture, or -1
    } cases[] = {
        {"imageSegmentWholeGeo", MaterialBlock::WholeGeometry},
        {"imageSegmentHalfGeo", MaterialBlock::UpperHalf},
        {"imageSegmentAllCAD", MaterialBlock::AllCadData},
        {"imageSegmentCustom", MaterialBlock::CustomBoundaries},
        {"imageSegmentBySizes", MaterialBlock::CustomSizes},
        {"imgBlockRect", -1},
        {"imgBlockCyl", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(c.picture));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->pixmap().isNull());
        if (c.method < 0)
            continue;
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(page->checkedMethod(), c.method);
    }
}

TEST_F(PartDialogFixture, InverseMillingMovesTheAmbientLevelBetweenBottomAndTop)
{
    auto project = geometryProject();
    DlgPart dialog(project->part(0), false, nullptr);
    DlgPartAmbient* ambient = dialog.ambientPage();
    CheckBox* inverse = dialog.transformPage()->inverseMillingCheck();
    // the block of the whole geometry: bottom Z 0, top Z 20
    const struct {
        int startMethod;
        bool inverse;
        int method;
        double level;
    } cases[] = {{0, true, 1, 20.0}, {1, false, 0, 0.0}, {2, true, 2, 7.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMethod);
        ambient->methodGroup().setCheckedId(c.startMethod);
        ambient->levelEdit()->setValue(7.5);
        inverse->setValue(c.inverse);
        dialog.transformPage()->onCheckInverseMilling();
        EXPECT_EQ(ambient->checkedMethod(), c.method);
        EXPECT_NEAR(ambient->levelValue(), c.level, kBoxTol);
    }
}

} // namespace
} // namespace kelvora::test
