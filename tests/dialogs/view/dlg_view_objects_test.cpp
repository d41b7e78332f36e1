// The Items Visible dialogs on view scenes. The active view's: the five operation boxes show
// the combined states of the selected operations and write back into them, OK stores the
// groups and the operations (reporting newly shown grids and toolpaths), a part without
// operations and the animation mode disable what cannot apply. The default one: Restore
// Defaults gives a new view's items, OK gives all four default views the same items.

#include "dialogs/view/dlg_view_default_objects.h"
#include "dialogs/view/dlg_view_objects.h"
#include "dialogs/view/view_items_form.h"
#include "view_project.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/list_project_items.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kelvora {
namespace {

using test::ViewProject;
using D = DlgViewObjects;

// A part with two geometry operations; the second shows its toolpath, the first its Z-grid.
class ItemsVisible : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.part().addGeometryOperation(p.drivers.ball);
        ASSERT_EQ(p.scene(0).operationDrawingCount(), 2u);
        for (int i = 0; i < 2; ++i)
            p.scene(0).operationDrawing(std::size_t(i))->setVisible(false);
        p.scene(0).operationDrawing(0)->setZGridVisible(true);
        p.scene(0).operationDrawing(1)->setToolpathVisible(true);
        p.scene(0).operationDrawing(0)->setToolpathVisible(false);
        p.scene(0).operationDrawing(1)->setZGridVisible(false);
    }
    ViewProject p;
};

TEST_F(ItemsVisible, TheBoxesCombineTheSelectedOperationsAndWriteBack)
{
    DlgViewObjects dialog(p.scene(0));
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgViewObjects").empty());
    // No operation is shown in the view: every row starts selected.
    EXPECT_EQ(dialog.operationList()->selectedItems().size(), 2);
    EXPECT_EQ(dialog.operationBox(D::ZGrid)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog.operationBox(D::Toolpath)->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(dialog.operationBox(D::Segment)->isEnabled());

    // A click on a partial box checks it for every selected operation, the next unchecks.
    dialog.operationBox(D::ZGrid)->click();
    EXPECT_EQ(dialog.operationBox(D::ZGrid)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.state(0, D::ZGrid), D::kShown);
    EXPECT_EQ(dialog.state(1, D::ZGrid), D::kShown);
    EXPECT_EQ(dialog.state(1, D::Toolpath), D::kShown) << "a partial box writes nothing";
    EXPECT_EQ(dialog.state(0, D::Toolpath), D::kHidden);

    // One row selected: the boxes show that operation alone.
    dialog.operationList()->clearSelection();
    dialog.operationList()->item(1)->setSelected(true);
    EXPECT_EQ(dialog.operationBox(D::Toolpath)->checkState(), Qt::Checked);
    dialog.operationBox(D::Toolpath)->click();
    EXPECT_EQ(dialog.state(1, D::Toolpath), D::kHidden);

    // The second operation is shown in the view after OK.
    dialog.operationList()->setItemChecked(dialog.operationList()->item(1), true);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const Drawing_OperationBase* first = p.scene(0).operationDrawing(0);
    const Drawing_OperationBase* second = p.scene(0).operationDrawing(1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(first->isZGridVisible());
    EXPECT_TRUE(second->isZGridVisible());
    EXPECT_FALSE(second->isToolpathVisible());
    EXPECT_TRUE(dialog.newItemsShown()) << "the second operation's Z-grid was hidden";
}

TEST_F(ItemsVisible, HidingAndTheGeneralGroupsShowNothingNew)
{
    DlgViewObjects dialog(p.scene(0));
    dialog.operationList()->clearSelection();
    dialog.operationList()->item(0)->setSelected(true);
    dialog.operationBox(D::ZGrid)->click(); // hides the first operation's Z-grid
    dialog.form().checkBox(&SceneViewSettings::useFog)->click();
    dialog.form().titleEdit()->setValue("Front view");
    dialog.accept();
    EXPECT_FALSE(dialog.newItemsShown());
    EXPECT_FALSE(p.scene(0).operationDrawing(0)->isZGridVisible());
    EXPECT_FALSE(p.scene(0).useFog());
    EXPECT_EQ(p.scene(0).name(), "Front view");
}

TEST(ItemsVisibleWithout, OperationsOrOutsideAnimation)
{
    struct Case {
        const char* name;
        bool removeOperation;
        bool animation;
    };
    for (const Case& c : {Case{"a part without operations", true, false}, Case{"the animation mode", false, true}}) {
        SCOPED_TRACE(c.name);
        ViewProject p;
        if (c.removeOperation) {
            ASSERT_TRUE(p.part().removeOperationAt(0, false, false));
        }
        p.scene(0).setAnimationShown(c.animation);
        DlgViewObjects dialog(p.scene(0));
        EXPECT_FALSE(dialog.operationBox(D::Toolpath)->isEnabled());
        if (c.removeOperation) {
            EXPECT_EQ(dialog.operationList()->count(), 0);
            for (int k = 0; k < D::OperationDrawingCount; ++k) {
                EXPECT_FALSE(dialog.operationBox(D::OperationDrawing(k))->isEnabled()) << k;
                EXPECT_EQ(dialog.operationBox(D::OperationDrawing(k))->checkState(), Qt::Unchecked) << k;
            }
        } else {
            EXPECT_FALSE(dialog.simulationBox()->isEnabled());
            EXPECT_FALSE(dialog.operationList()->isEnabled());
        }
        // The other groups are still stored.
        dialog.form().checkBox(&SceneViewSettings::showToolpathArrows)->click();
        dialog.accept();
        EXPECT_TRUE(p.scene(0).showToolpathArrows());
    }
}

// What a new view shows, as the default items table gives it.
SceneViewSettings newViewItems()
{
    SceneViewSettings s;
    s.name = "";
    s.showName = false;
    s.showOrientator = true;
    s.useFog = true;
    s.showWorkingArea = false;
    s.showVectors = true;
    s.showVectorsPoints = false;
    s.showGeometryRendered = true;
    s.showDownwardFaces = false;
    s.showGeometryWireframe = false;
    s.removeHiddenLines = false;
    s.showGeometryPoints = false;
    s.showBitmap = true;
    s.showBitmapTranslucent = true;
    s.showToolpathPoints = false;
    s.showToolpathArrows = false;
    s.showToolpathRapid = true;
    s.showSegment = true;
    s.showSegmentTranslucent = false;
    s.show3DSupportTabs = true;
    s.show3DSupportTabsAsWireframe = false;
    s.showWorkpieceZeroPoint = true;
    s.showCadZeroPoint = false;
    s.showSubsegments = true;
    s.showSubsegmentTranslucent = false;
    return s;
}

// The items of a view's settings, without its camera and size.
SceneViewSettings itemsOf(SceneViewSettings s)
{
    const SceneViewSettings camera;
    s.width = s.height = 0;
    s.rotationX = camera.rotationX;
    s.rotationY = camera.rotationY;
    s.rotationZ = camera.rotationZ;
    s.panningX = s.panningY = 0.0;
    s.zooming = camera.zooming;
    return s;
}

// Every picture of both dialogs comes from the resources, and a click on it works its box.
TEST(ItemsVisiblePictures, EveryPictureLoadsAndAClickOnItTogglesItsBox)
{
    ViewProject p;
    DlgViewObjects active(p.scene(0));
    DlgViewDefaultObjects defaults(p.part());
    struct Case {
        const char* name;
        QWidget* dialog;
        int pictures;
    };
    // Active view: 19 in the four groups, the simulation and the five operation boxes; the
    // default dialog: the same groups and the areas row with its two.
    for (const Case& c : {Case{"active view", &active, 25}, Case{"default view", &defaults, 21}}) {
        SCOPED_TRACE(c.name);
        int count = 0;
        for (QLabel* picture : c.dialog->findChildren<QLabel*>()) {
            if (!picture->objectName().endsWith(QStringLiteral("Picture")))
                continue;
            ++count;
            EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
            auto* box = c.dialog->findChild<CheckBox*>(picture->objectName().chopped(7));
            ASSERT_NE(box, nullptr) << picture->objectName().toStdString();
            EXPECT_EQ(picture->isEnabled(), box->isEnabled()) << picture->objectName().toStdString();
            if (!box->isEnabled())
                continue;
            const Qt::CheckState before = box->checkState();
            QTest::mouseClick(picture, Qt::LeftButton);
            EXPECT_NE(box->checkState(), before) << picture->objectName().toStdString();
        }
        EXPECT_EQ(count, c.pictures);
    }
}

TEST(DlgViewDefaultObjects, RestoreDefaultsAndOkGiveAllFourViewsTheNewViewItems)
{
    ViewProject p;
    // The default views differ from a new view and from each other.
    for (int view = 0; view < 4; ++view) {
        SceneViewSettings s = p.scene(view).viewSettings();
        s.name = "view " + std::to_string(view);
        s.showName = view % 2 == 0;
        s.useFog = false;
        s.showSubsegments = false;
        s.showToolpathArrows = view == 3;
        p.scene(view).setViewSettings(s);
    }
    const SceneViewSettings topBefore = p.scene(1).viewSettings();
    {
        DlgViewDefaultObjects dialog(p.part());
        dialog.restoreDefaultsButton()->click();
        dialog.reject();
        EXPECT_EQ(p.scene(1).viewSettings(), topBefore) << "Cancel after Restore Defaults changes nothing";
    }
    DlgViewDefaultObjects dialog(p.part());
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgViewDefaultObjects").empty());
    dialog.restoreDefaultsButton()->click();
    dialog.accept();
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE(view);
        EXPECT_EQ(itemsOf(p.scene(view).viewSettings()), itemsOf(newViewItems()));
    }
    EXPECT_EQ(p.scene(1).viewSettings().rotationX, topBefore.rotationX) << "each view keeps its camera";
}

TEST(DlgViewDefaultObjects, TitleTextAndDependentsAndUnchangedOk)
{
    ViewProject p;
    p.project->setUnmodified();
    {
        DlgViewDefaultObjects dialog(p.part());
        dialog.accept();
        EXPECT_FALSE(p.project->isModified()) << "OK without a change leaves the default project as it was";
    }
    DlgViewDefaultObjects dialog(p.part());
    CheckBox* block = dialog.form().checkBox(&SceneViewSettings::showSegment);
    CheckBox* translucent = dialog.form().checkBox(&SceneViewSettings::showSegmentTranslucent);
    translucent->setValue(true);
    block->click();
    EXPECT_FALSE(translucent->isEnabled());
    dialog.form().titleEdit()->setValue("Default title");
    ASSERT_FALSE(dialog.form().checkBox(&SceneViewSettings::showName)->isChecked());
    dialog.accept();
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE(view);
        const SceneViewSettings s = p.scene(view).viewSettings();
        EXPECT_EQ(s.name, "Default title") << "stored even while the title is not shown";
        EXPECT_FALSE(s.showSegment);
        EXPECT_TRUE(s.showSegmentTranslucent) << "a disabled dependent keeps its value";
    }
}

} // namespace
} // namespace kelvora
