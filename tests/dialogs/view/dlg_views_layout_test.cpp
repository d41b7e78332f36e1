// The views layout dialog on a part with view scenes: the picture with standard viewpoints
// gives the four views default, top, front and right at zoom 100; plain choices only set the
// layout code; the sync flag and the views-changed answer.

#include "dialogs/view/dlg_views_layout.h"
#include "view_project.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/radio_group.h"
#include "support/screenshot_checks.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::ViewProject;

using kelvora::test::kExactAngleTol;

TEST(DlgViewsLayout, StandardViewpointLayoutsSetTheFourScenes)
{
    struct Case {
        const char* name;
        int startLayout;
        int buttonId;
        int expectedLayout;
    };
    const Case cases[] = {
        {"two by two with standard viewpoints from one view", 0, 10000, 1},
        {"two by two with standard viewpoints keeps layout 1", 1, 10000, 1},
        {"one large view with standard viewpoints", 0, 10001, 2},
    };
    // Default, top, front, right: the angles the viewpoint codes stand for.
    const double expected[4][3] = {{-75.0, 30.0, 7.6}, {0.0, 0.0, 0.0}, {-90.0, 0.0, 0.0}, {-90.0, -90.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewProject p;
        p.part().setWindowLayout(c.startLayout);
        for (int view = 0; view < 4; ++view) {
            ViewCamera& camera = p.scene(view).camera();
            camera.rotate(10.0 * view, 5.0, 1.0, RotateSet, true);
            camera.pan(30.0, -12.0, PanSet);
            camera.zoom(250.0, ZoomSet);
            camera.clearViewpointHistory();
        }
        DlgViewsLayout dialog(p.part(), 0);
        ASSERT_TRUE(dialog.layoutGroup()->setCheckedId(c.buttonId));
        dialog.accept();
        EXPECT_EQ(p.part().windowLayout(), c.expectedLayout);
        EXPECT_TRUE(dialog.viewsChanged());
        for (int view = 0; view < 4; ++view) {
            SCOPED_TRACE(view);
            const ViewCamera& camera = p.scene(view).camera();
            EXPECT_NEAR(camera.rotationX(), expected[view][0], kExactAngleTol);
            EXPECT_NEAR(camera.rotationY(), expected[view][1], kExactAngleTol);
            EXPECT_NEAR(camera.rotationZ(), expected[view][2], kExactAngleTol);
            EXPECT_EQ(camera.panX(), 0.0);
            EXPECT_EQ(camera.panY(), 0.0);
            EXPECT_EQ(camera.zoomPercent(), 100.0);
            EXPECT_EQ(camera.historyBackCount(), 1) << "the old viewpoint is in the history";
        }
    }
}

TEST(DlgViewsLayout, PlainChoicesAndTheSyncFlag)
{
    struct Case {
        const char* name;
        int startLayout;
        bool startSync;
        int buttonId;
        bool sync;
        bool partModified;
        bool viewsChanged;
    };
    const Case cases[] = {
        {"unchanged: nothing happens", 1, false, 1, false, false, false},
        {"another layout", 1, false, 3, false, true, false},
        {"sync on with several views", 1, false, 1, true, true, true},
        {"sync on with one view", 0, false, 0, true, true, false},
        {"sync off", 1, true, 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewProject p;
        p.part().setWindowLayout(c.startLayout);
        p.part().setSyncViews(c.startSync, 0);
        p.project->setUnmodified();
        const Viewpoint before = p.scene(2).camera().viewpoint();
        DlgViewsLayout dialog(p.part(), 0);
        EXPECT_EQ(dialog.layoutGroup()->checkedId(), c.startLayout) << "the part's own layout is selected";
        ASSERT_TRUE(dialog.layoutGroup()->setCheckedId(c.buttonId));
        dialog.syncCheckBox()->setValue(c.sync);
        dialog.accept();
        EXPECT_EQ(p.part().windowLayout(), c.buttonId);
        EXPECT_EQ(p.part().syncViews(), c.sync);
        EXPECT_EQ(p.project->isModified(), c.partModified);
        EXPECT_EQ(dialog.viewsChanged(), c.viewsChanged);
        if (!c.sync || c.startSync) {
            EXPECT_EQ(p.scene(2).camera().viewpoint(), before) << "plain layouts leave the viewpoints";
        }
    }
}

TEST(DlgViewsLayout, Screenshot)
{
    ViewProject p;
    DlgViewsLayout dialog(p.part(), 0);
    EXPECT_TRUE(test::showsItsContent(dialog, test::saveDialogScreenshot(dialog, "DlgViewsLayout")));
}

} // namespace
} // namespace kelvora
