// The viewpoint dialog on a view scene: OK writes back what the edits hold (the angles and the
// zoom exactly as read, the panning cut to whole pixels) and records at most one history entry;
// the zoom must stay above 0; Cancel changes nothing.

#include "dialogs/view/dlg_view_viewpoint.h"
#include "view_project.h"

#include "ui/toolkit/line_edit_numeric.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

namespace kelvora {
namespace {

using test::ViewProject;

// Types over the edit's whole text, as a user does.
void type(QLineEdit& edit, const char* text)
{
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromLatin1(text));
}

TEST(DlgViewViewpoint, OkWritesTheEditsAndOneHistoryEntry)
{
    struct Case {
        const char* name;
        double panX, panY; // the scene's panning before
        std::function<void(DlgViewViewpoint&)> edit;
        Viewpoint expected; // angles, pan and zoom after OK
        int historyEntries;
    };
    const double rx = -37.123456, ry = 400.5, rz = 7.6;
    const Case cases[] = {
        {"no typing, whole pixels: nothing changes", 12.0, -3.0, nullptr, {rx, ry, rz, 12.0, -3.0, 0.0, 123.456}, 0},
        {"no typing, fractional panning is cut toward zero",
         12.7,
         -3.5,
         nullptr,
         {rx, ry, rz, 12.0, -3.0, 0.0, 123.456},
         1},
        {"only the zoom typed",
         12.0,
         -3.0,
         [](DlgViewViewpoint& d) { type(*d.zoomEdit(), "250"); },
         {rx, ry, rz, 12.0, -3.0, 0.0, 250.0},
         1},
        {"angles outside a turn are not normalised",
         12.0,
         -3.0,
         [](DlgViewViewpoint& d) { type(*d.rotationEdit(0), "-720"); },
         {-720.0, ry, rz, 12.0, -3.0, 0.0, 123.456},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewProject p;
        ViewCamera& camera = p.scene(0).camera();
        camera.rotate(rx, ry, rz, RotateSet, true);
        camera.pan(c.panX, c.panY, PanSet);
        camera.zoom(123.456, ZoomSet);
        camera.clearViewpointHistory();
        DlgViewViewpoint dialog(p.scene(0));
        if (c.edit)
            c.edit(dialog);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const Viewpoint& v = camera.viewpoint();
        EXPECT_EQ(v.rotationX, c.expected.rotationX);
        EXPECT_EQ(v.rotationY, c.expected.rotationY);
        EXPECT_EQ(v.rotationZ, c.expected.rotationZ);
        EXPECT_EQ(v.panX, c.expected.panX);
        EXPECT_EQ(v.panY, c.expected.panY);
        EXPECT_EQ(v.zoom, c.expected.zoom);
        EXPECT_EQ(camera.historyBackCount(), c.historyEntries);
        if (c.historyEntries == 1) {
            // The previous-viewpoint command returns to the viewpoint the dialog opened on.
            ASSERT_TRUE(camera.setViewpoint(ViewPrevious));
            EXPECT_EQ(camera.panX(), c.panX);
            EXPECT_EQ(camera.zoomPercent(), 123.456);
        }
    }
}

TEST(DlgViewViewpoint, ZoomMustStayAboveZeroAndCancelKeepsTheScene)
{
    ViewProject p;
    ViewCamera& camera = p.scene(0).camera();
    camera.clearViewpointHistory();
    const Viewpoint before = camera.viewpoint();
    DlgViewViewpoint dialog(p.scene(0));
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgViewViewpoint").empty());
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {Case{"0", false}, Case{"-5", false}, Case{"0.01", true}, Case{"", false}}) {
        SCOPED_TRACE(c.text);
        dialog.zoomEdit()->setText(c.text);
        EXPECT_EQ(dialog.zoomEdit()->validate(false), c.valid);
    }
    dialog.rotationEdit(1)->setText("12");
    dialog.reject();
    EXPECT_EQ(camera.viewpoint(), before);
    EXPECT_EQ(camera.historyBackCount(), 0);
}

} // namespace
} // namespace kelvora
