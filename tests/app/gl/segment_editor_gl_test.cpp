// The segment editor as the user reaches it: the operation dialog's Area tab and the part
// dialog's Material tab open it through "Set graphically..." (the editors the application
// installs); a rectangle drawn with the mouse in the real OpenGL view reaches the operation or
// the part only through OK. The camera's own pixel-to-model conversion is the independent check
// of where the mouse was.

#include "dialogs/operation/operation_dialog_fixture.h"
#include "dialogs/part/part_dialog_fixture.h"
#include "support/modal_wait.h"
#include "support/test_env.h"

#include "app/installed_app_shell.h"
#include "guide_lines_check.h"

#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/part/dlg_part_segment.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/material_block.h"
#include "model/operation/operation_area.h"
#include "ui/toolkit/radio_group.h"
#include "views/edit/dlg_edit_segment.h"
#include "views/edit/edit_segment_control.h"
#include "views/gl_base_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

struct DrawnBox {
    bool ran = false;
    Point3D corner1; // under the press: min X, max Y in the top view
    Point3D corner2; // under the release: max X, min Y
    double unitsPerPixel = 0.0;
};

Point3D modelAt(EditSegmentControl& control, const QPoint& pixel)
{
    ViewCamera& camera = control.ownScene().camera();
    camera.computeModelView();
    Point3D p;
    EXPECT_TRUE(camera.windowToModel(pixel.x() + 1, pixel.y() + 1, control.part()->sceneCentre(), p));
    return p;
}

// Once the set-graphically dialog is up: draws from plane point (x1, y1) to (x2, y2) in the top
// view, keeps a screenshot under the given name and leaves with OK or Cancel; while the answer
// lives.
ModalWait<DlgEditSegment> drawInEditorWhenShown(DrawnBox& drawn, double x1, double y1, double x2, double y2,
                                                bool accept, const QString& shotName)
{
    return ModalWait<DlgEditSegment>([&drawn, x1, y1, x2, y2, accept, shotName](DlgEditSegment& modal) {
        DlgEditSegment* dialog = &modal;
        drawn.ran = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
        QTest::qWait(50);
        EditSegmentControl& control = *dialog->control();
        control.updateScreenGeometry();
        const EditScreenMapping& m = control.screenMapping();
        drawn.unitsPerPixel = m.unitsPerPixel;
        const QPoint from(m.planeToPixelX(x1), m.planeToPixelY(y1));
        const QPoint to(m.planeToPixelX(x2), m.planeToPixelY(y2));
        drawn.corner1 = modelAt(control, from);
        drawn.corner2 = modelAt(control, to);
        QWindow* view = dialog->glWindow();
        dialog->drawButton()->click();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        if (accept) {
            const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
            QDir().mkpath(folder);
            QTest::qWait(100);
            const QRect frame = dialog->frameGeometry();
            const QPixmap shot = dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + shotName));
        }
        dialog->findChild<QDialogButtonBox*>()
            ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
}

class OperationAreaEditorScenario : public OperationDialogFixture {
protected:
    void SetUp() override
    {
        OperationDialogFixture::SetUp();
        shell = std::make_unique<InstalledAppShell>();
    }
    void TearDown() override
    {
        shell.reset();
        OperationDialogFixture::TearDown();
    }
    std::unique_ptr<InstalledAppShell> shell;
};

// The fixture's block is the 50 x 40 x 12 box; the area is drawn inside it.
TEST_F(OperationAreaEditorScenario, AnAreaDrawnInTheViewReachesTheOperationOnlyThroughOk)
{
    const OperationArea before = a2->area();
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        DlgOperation dialog(a2, false, nullptr);
        dialog.show();
        DlgOperationSegmentPage& page = *dialog.segmentPage();
        const int method = page.methodGroup->checkedId();
        ASSERT_TRUE(page.btnSetGraphically->isEnabled());
        DrawnBox drawn;
        const auto editorAnswer =
            drawInEditorWhenShown(drawn, 10.0, 30.0, 35.0, 5.0, accept, QStringLiteral("operation_area_editor.png"));
        page.btnSetGraphically->click();
        ASSERT_TRUE(drawn.ran);
        if (!accept) {
            EXPECT_EQ(page.methodGroup->checkedId(), method);
            dialog.close();
            EXPECT_TRUE(a2->area() == before);
            continue;
        }
        EXPECT_EQ(page.methodGroup->checkedId(), OperationArea::CustomRectangular);
        ASSERT_TRUE(dialog.applyChanges(false));
        dialog.close();
        const OperationArea& area = a2->area();
        EXPECT_EQ(area.selectedMethod(), OperationArea::CustomRectangular);
        EXPECT_NEAR(area.minX(), drawn.corner1.x, drawn.unitsPerPixel);
        EXPECT_NEAR(area.maxY(), drawn.corner1.y, drawn.unitsPerPixel);
        EXPECT_NEAR(area.maxX(), drawn.corner2.x, drawn.unitsPerPixel);
        EXPECT_NEAR(area.minY(), drawn.corner2.y, drawn.unitsPerPixel);
        // The top view leaves the depth as the block gave it.
        EXPECT_DOUBLE_EQ(area.minZ(), before.minZ());
        EXPECT_DOUBLE_EQ(area.maxZ(), before.maxZ());
    }
}

// Draw New: before the press, guide lines across the view follow the pointer (every pixel of its
// row and column inverted on the shown picture, the rest of the screen the view's picture); the
// rubber band shows alone, and leaving the view leaves no line behind.
TEST_F(OperationAreaEditorScenario, DrawNewShowsGuideLinesThroughThePointerUntilThePress)
{
    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    GuideLinesSeen seen;
    GuideLinesOnScreen onScreen;
    bool ran = false;
    test::ModalWait<DlgEditSegment> wait([&](DlgEditSegment& modal) {
        DlgEditSegment* editor = &modal;
        ran = true;
        GLBaseWindow& view = *editor->glWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        editor->drawButton()->click();
        const QRect r = view.devicePixelRect();
        const QPoint first(r.width() / 3, r.height() / 3), second(r.width() / 2, r.height() / 2);
        onScreen = watchGuideLinesOnScreen(view, QPoint(2 * r.width() / 3, r.height() / 3));
        seen = watchGuideLines(view, first, second, second + QPoint(40, 30));
        editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    dialog.segmentPage()->btnSetGraphically->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(seen.shownAtFirst);
    EXPECT_TRUE(seen.followed);
    EXPECT_TRUE(seen.goneWhileDragging);
    EXPECT_TRUE(seen.goneAfterLeave);
    // On the screen itself, not the front buffer read back: drivers that keep the front buffer
    // apart would show the lines over a black view.
    EXPECT_GT(onScreen.litInPicture, 0);
    EXPECT_EQ(onScreen.wrongAway, 0);
    EXPECT_EQ(onScreen.wrongOnLines, 0);
    dialog.close();
}

class MaterialBlockEditorScenario : public PartDialogFixture {
protected:
    void SetUp() override
    {
        PartDialogFixture::SetUp();
        shell = std::make_unique<InstalledAppShell>();
    }
    void TearDown() override
    {
        shell.reset();
        PartDialogFixture::TearDown();
    }
    std::unique_ptr<InstalledAppShell> shell;
};

// A block drawn larger than the data is taken as drawn: only operation areas are held to limits.
TEST_F(MaterialBlockEditorScenario, ABlockDrawnInTheViewReachesThePartOnOk)
{
    auto project = geometryProject();
    Part* part = project->part(0);
    const Box3D dataBox = part->materialBlock().box();
    DrawnBox drawn;
    {
        DlgPart dialog(part, false, nullptr);
        const auto editorAnswer =
            drawInEditorWhenShown(drawn, dataBox.minX - 10.0, dataBox.maxY + 10.0, dataBox.maxX + 10.0,
                                  dataBox.minY - 10.0, true, QStringLiteral("material_block_editor.png"));
        dialog.segmentPage()->onButtonSetGraphically();
        ASSERT_TRUE(drawn.ran);
        EXPECT_EQ(dialog.segmentPage()->checkedMethod(), MaterialBlock::CustomBoundaries);
        ASSERT_TRUE(pressOk(dialog));
    }
    const Box3D box = part->materialBlock().box();
    EXPECT_TRUE(part->materialBlock().isCustomBoundaries());
    EXPECT_NEAR(box.minX, drawn.corner1.x, drawn.unitsPerPixel);
    EXPECT_NEAR(box.maxY, drawn.corner1.y, drawn.unitsPerPixel);
    EXPECT_NEAR(box.maxX, drawn.corner2.x, drawn.unitsPerPixel);
    EXPECT_NEAR(box.minY, drawn.corner2.y, drawn.unitsPerPixel);
    EXPECT_LT(box.minX, dataBox.minX - 5.0);
    EXPECT_NEAR(box.minZ, dataBox.minZ, 1e-9);
}

} // namespace
} // namespace kelvora::test
