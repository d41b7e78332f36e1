// The segment editor on a part's own scene: a box-defined cylinder block resized in the view,
// and an operation area drawn with the mouse in the dialog, clamped into the block, shown in
// the fields and handed over only on OK. The camera's own pixel-to-model conversion is the
// independent check of where the mouse was.

#include "views/edit/edit_segment_control.h"

#include "model/part/material_block.h"
#include "model/operation/operation_area.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "ui/toolkit/txt.h"
#include "view_fixture.h"
#include "views/edit/dlg_edit_segment.h"
#include "views/gl_base_window.h"
#include "views/space_mouse/space_mouse_controller.h"
#include "views/tools/segment_handles.h"
#include "views/tools/segment_tools.h"

#include "support/test_env.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace kelvora::test {
namespace {

using OA = OperationArea;

constexpr double kFieldTol = 1e-3; // the distance edits show three decimals

class EditSegmentControlTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        MaterialBlock block;
        block.setCustom(true, Box3D::fromValues(0, 0, -20, 100, 50, 0), 0, 0);
        part->setMaterialBlock(block, false);
    }

    // A picture of the dialog as it stands, among the test artefacts.
    static void saveDialogPicture(QWidget* dialog, const char* fileName)
    {
        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        QTest::qWait(100);
        const QRect frame = dialog->frameGeometry();
        const QPixmap shot = dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + QLatin1String(fileName)));
    }

    // The model point under a pixel of the control's view (the camera counts pixels from 1).
    static Point3D modelAt(EditSegmentControl& control, const QPoint& pixel)
    {
        ViewCamera& camera = control.ownScene().camera();
        camera.computeModelView();
        Point3D p;
        EXPECT_TRUE(camera.windowToModel(pixel.x() + 1, pixel.y() + 1, control.part()->sceneCentre(), p));
        return p;
    }
};

// While an editor exists the 3D mouse moves its view: it pans it but never turns it; afterwards
// the main view has the 3D mouse back.
TEST_F(EditSegmentControlTest, WhileItExistsTheEditorHasThe3DMouseWhichDoesNotTurnItsView)
{
    SpaceMouseController mouse;
    CameraControl mainView;
    mainView.setScene(&scene());
    mouse.setViewCamera(&mainView);
    SpaceMouseController::setEditTarget(&mouse);
    {
        MaterialBlock block = part->materialBlock();
        EditSegmentControl control(&block, block.box(), part, false);
        EXPECT_EQ(mouse.currentTarget(), &control);
        control.ownScene().camera().setViewport(QRect(0, 0, 400, 300));
        control.setWindow(&window);
        control.setViewpoint(ViewFront);
        const ViewCamera& camera = control.ownScene().camera();
        const double rotationX = camera.rotationX();
        const double rotationZ = camera.rotationZ();
        const double panX = camera.panX();
        mouse.onSpaceMouseMovement(0, 0, 0, 300, 300, 300);
        mouse.onFinishedSpaceMouseMovement();
        EXPECT_DOUBLE_EQ(camera.rotationX(), rotationX);
        EXPECT_DOUBLE_EQ(camera.rotationZ(), rotationZ);
        mouse.onSpaceMouseMovement(300, 0, 0, 0, 0, 0);
        mouse.onFinishedSpaceMouseMovement();
        EXPECT_NE(camera.panX(), panX);
        control.setWindow(nullptr);
    }
    EXPECT_EQ(mouse.currentTarget(), &mainView);
    SpaceMouseController::setEditTarget(nullptr);
}

// A symmetric box-defined cylinder: the top edge dragged in the top view sets maxY and mirrors
// minY; dragged below the axis it is refused and the block stays as it was.
TEST_F(EditSegmentControlTest, ABoxCylinderBlockMirrorsADraggedEdge)
{
    MaterialBlock block(true, 0, true);
    block.setCustom(true, Box3D::fromValues(0, -10, -10, 100, 10, 10), 0, 0);
    EditSegmentControl control(&block, Box3D::fromValues(0, -5, -5, 100, 5, 5), part, false);
    control.ownScene().camera().setViewport(QRect(0, 0, 400, 300));
    control.setViewpoint(ViewTop);
    control.onButtonZoomAll();
    control.updateScreenGeometry();
    ASSERT_TRUE(control.boxCylinderBlock());
    ASSERT_FALSE(control.usesRadiusAndAngle());

    // The outline sits where the camera shows the block's corners.
    const QRect outline = control.screenRect();
    EXPECT_NEAR(modelAt(control, outline.topLeft()).x, 0.0, control.screenMapping().unitsPerPixel);
    EXPECT_NEAR(modelAt(control, outline.topLeft()).y, 10.0, control.screenMapping().unitsPerPixel);
    EXPECT_NEAR(modelAt(control, outline.bottomRight()).x, 100.0, control.screenMapping().unitsPerPixel);

    // Only the top edge is dragged.
    constexpr SegmentRectEdges kTopOnly{.left = false, .top = true, .right = false, .bottom = false};
    const QPoint dragTo(outline.center().x(), outline.top() - 20);
    const double expectedMaxY = modelAt(control, dragTo).y;
    ASSERT_GT(expectedMaxY, 10.0);
    ASSERT_TRUE(control.applyScreenRect({.rect = QRect(QPoint(0, dragTo.y()), QPoint(0, 0)), .edges = kTopOnly}));
    EXPECT_NEAR(control.segment().maxY, expectedMaxY, 1e-9);
    EXPECT_NEAR(control.segment().minY, -expectedMaxY, 1e-9);

    const int belowAxis = control.screenMapping().planeToPixelY(-3.0);
    control.applyScreenRect({.rect = QRect(QPoint(0, belowAxis), QPoint(0, 0)), .edges = kTopOnly});
    EXPECT_NEAR(control.segment().maxY, expectedMaxY, 1e-9);
    EXPECT_NEAR(control.segment().minY, -expectedMaxY, 1e-9);

    control.onApply();
    EXPECT_TRUE(block.isCustomBoundaries());
    EXPECT_NEAR(block.box().maxY, expectedMaxY, 1e-9);
    EXPECT_NEAR(block.box().minY, -expectedMaxY, 1e-9);
    EXPECT_DOUBLE_EQ(block.box().maxZ, 10.0);
}

// A solid radius cylinder: in the multi-sided wizard's mode the minimum radius cannot be typed
// and a step that moves it leaves the block's own; otherwise it is the user's.
TEST_F(EditSegmentControlTest, InMultiSidedModeTheCylindersMinimumRadiusStays)
{
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0, 20);
    ASSERT_TRUE(block.isRadiusCylinder());
    for (const bool multiSided : {false, true}) {
        SCOPED_TRACE(multiSided);
        MaterialBlock edited = block;
        EditSegmentControl control(&edited, Box3D::fromValues(0, -15, -15, 100, 15, 15), part, multiSided);
        bool ran = false;
        bool minEditable = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            DlgEditSegment* dialog = control.dialog();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->isRowShown(DlgEditSegment::RowR));
            minEditable = dialog->minEdit(DlgEditSegment::RowR)->isEnabled();
            EXPECT_TRUE(dialog->maxEdit(DlgEditSegment::RowR)->isEnabled());
            EXPECT_TRUE(control.applyRadiusAngle(5.0, 30.0, 0.0, 360.0, true, true, false, false));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(control.exec(nullptr), QDialog::Accepted);
        ASSERT_TRUE(ran);
        EXPECT_EQ(minEditable, !multiSided);
        EXPECT_DOUBLE_EQ(edited.maxR(), 30.0);
        EXPECT_DOUBLE_EQ(edited.minR(), multiSided ? 0.0 : 5.0);
    }
}

// Drawn across the block's right edge with the mouse, the area is clamped to it; a rectangle
// beside the block changes nothing; fields out of order hide the outline; Cancel would leave
// the copy alone, OK writes the drawn box into it.
TEST_F(EditSegmentControlTest, AnAreaDrawnWithTheMouseIsClampedIntoTheBlockAndTakenOnOk)
{
    OperationArea area(part->materialBlock());
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(10, 10, -5, 20, 20, 0), 0, 0, 0, 360);
    EditSegmentControl control(&area, part->materialBlock(), part, part->operation(0));
    Point3D corner1, corner2;
    double unitsPerPixel = 0.0;
    bool ran = false;
    size_t linesWhileInvalid = 99, linesWithFlatZ = 0;
    QTimer::singleShot(0, [&] {
        ran = true;
        DlgEditSegment* dialog = control.dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
        QTest::qWait(50);
        EXPECT_TRUE(dialog->resizeButton()->isChecked());
        EXPECT_FALSE(dialog->isRowShown(DlgEditSegment::RowR));
        EXPECT_NEAR(dialog->maxEdit(DlgEditSegment::RowX)->value(), 20.0, kFieldTol);
        control.onButtonZoomAll();
        control.updateScreenGeometry();
        const EditScreenMapping& m = control.screenMapping();
        unitsPerPixel = m.unitsPerPixel;
        const QPoint from(m.planeToPixelX(40.0), m.planeToPixelY(35.0));
        const QPoint to(m.planeToPixelX(130.0), m.planeToPixelY(15.0));
        corner1 = modelAt(control, from);
        corner2 = modelAt(control, to);
        QWindow* view = dialog->glWindow();
        dialog->drawButton()->click();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_NEAR(dialog->maxEdit(DlgEditSegment::RowX)->value(), 100.0, kFieldTol);
        EXPECT_NEAR(dialog->minEdit(DlgEditSegment::RowY)->value(), corner2.y, kFieldTol);

        // Beside the block: refused, the fields keep the drawn box.
        const QPoint besideFrom(m.planeToPixelX(120.0), m.planeToPixelY(30.0));
        const QPoint besideTo(m.planeToPixelX(150.0), m.planeToPixelY(10.0));
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, besideFrom);
        QTest::mouseMove(view, besideTo);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, besideTo);
        EXPECT_NEAR(dialog->maxEdit(DlgEditSegment::RowX)->value(), 100.0, kFieldTol);
        EXPECT_NEAR(dialog->minEdit(DlgEditSegment::RowX)->value(), corner1.x, kFieldTol);

        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        QTest::qWait(100);
        const QRect frame = dialog->frameGeometry();
        const QPixmap shot = dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/edit_segment_dialog.png")));

        // A minimum X typed onto the maximum is kept but not drawn; a flat Z is drawn.
        LineEditDouble* minX = dialog->minEdit(DlgEditSegment::RowX);
        const double drawnMinX = minX->value();
        minX->setValueText(QStringLiteral("100"), true);
        EXPECT_DOUBLE_EQ(control.segment().minX, 100.0);
        linesWhileInvalid = control.segmentLines().size();
        minX->setValueText(QString::number(drawnMinX, 'f', 6), true);
        LineEditDouble* minZ = dialog->minEdit(DlgEditSegment::RowZ);
        minZ->setValueText(QStringLiteral("0"), true);
        linesWithFlatZ = control.segmentLines().size();
        minZ->setValueText(QStringLiteral("-5"), true);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Accepted);
    ASSERT_TRUE(ran);
    EXPECT_EQ(linesWhileInvalid, 0u);
    EXPECT_EQ(linesWithFlatZ, 4u);
    EXPECT_EQ(area.selectedMethod(), OA::CustomRectangular);
    EXPECT_NEAR(area.minX(), corner1.x, unitsPerPixel);
    EXPECT_DOUBLE_EQ(area.maxX(), 100.0);
    EXPECT_NEAR(area.minY(), corner2.y, unitsPerPixel);
    EXPECT_NEAR(area.maxY(), corner1.y, unitsPerPixel);
    EXPECT_DOUBLE_EQ(area.minZ(), -5.0);
    EXPECT_DOUBLE_EQ(area.maxZ(), 0.0);
    EXPECT_EQ(control.dialog(), nullptr);
}

// The resize tool in the area dialog, seen from the top: a 20-pixel drag of the right edge grows
// maxX by 20 pixels' worth of millimetres (from the camera's own pixel-to-model conversion); a
// drag past the block's side clips maxX to it; Cancel leaves the caller's area as it was.
TEST_F(EditSegmentControlTest, TheResizeToolDragsAnAreaEdgeByItsPixelsAndClipsItToTheBlock)
{
    OperationArea area(part->materialBlock());
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(10, 10, -5, 20, 20, 0), 0, 0, 0, 360);
    const OperationArea before = area;
    EditSegmentControl control(&area, part->materialBlock(), part, part->operation(0));
    double grown = 0.0, expectedGrowth = 0.0, mmPerPixel = 0.0, draggedTo = 0.0, clipped = 0.0;
    double minXAfterClip = 0.0;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        DlgEditSegment* dialog = control.dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
        dialog->viewButton(ViewTop)->click();
        QTest::qWait(50);
        EXPECT_TRUE(dialog->resizeButton()->isChecked());
        control.onButtonZoomAll();
        control.updateScreenGeometry();
        QWindow* view = dialog->glWindow();

        const QRect outline = control.screenRect();
        const QPoint grab(outline.right(), outline.center().y());
        const QPoint to = grab + QPoint(20, 0);
        mmPerPixel = (modelAt(control, to).x - modelAt(control, grab).x) / 20.0;
        expectedGrowth = 20.0 * mmPerPixel;
        draggedTo = modelAt(control, to).x;
        const double maxXBefore = control.segment().maxX;
        QTest::mouseMove(view, grab);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grab);
        QTest::mouseMove(view, grab + QPoint(10, 0));
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        grown = dialog->maxEdit(DlgEditSegment::RowX)->value() - maxXBefore;

        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        QTest::qWait(100);
        const QRect frame = dialog->frameGeometry();
        const QPixmap shot = dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/edit_segment_resize_tool.png")));

        // Past the block's right side (100 mm): clipped onto it.
        control.updateScreenGeometry();
        const QPoint grab2(control.screenRect().right(), control.screenRect().center().y());
        const QPoint beyond(control.screenMapping().planeToPixelX(100.0) + 15, grab2.y());
        ASSERT_GT(modelAt(control, beyond).x, 100.0);
        QTest::mouseMove(view, grab2);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grab2);
        QTest::mouseMove(view, beyond);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, beyond);
        clipped = dialog->maxEdit(DlgEditSegment::RowX)->value();
        minXAfterClip = dialog->minEdit(DlgEditSegment::RowX)->value();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_TRUE(ran);
    ASSERT_GT(mmPerPixel, 0.0);
    // The grabbed pixel is maxX rounded to the nearest pixel: half a pixel either way.
    EXPECT_NEAR(grown, expectedGrowth, 0.5 * mmPerPixel + 1e-9);
    EXPECT_NEAR(20.0 + grown, draggedTo, kFieldTol + 1e-3 * mmPerPixel);
    EXPECT_NEAR(clipped, 100.0, kFieldTol);
    EXPECT_NEAR(minXAfterClip, 10.0, kFieldTol);
    const std::pair<double, double> kept[] = {{area.minX(), before.minX()}, {area.maxX(), before.maxX()},
                                              {area.minY(), before.minY()}, {area.maxY(), before.maxY()},
                                              {area.minZ(), before.minZ()}, {area.maxZ(), before.maxZ()}};
    for (const auto& [value, old] : kept)
        EXPECT_DOUBLE_EQ(value, old);
    EXPECT_EQ(area.selectedMethod(), before.selectedMethod());
}

// Steps the resize tool must not take: the limits and the outline stay and the pointer goes
// back onto the grabbed edge. Once the pointer has arrived there (the move the warp makes), the
// next step starts from the kept outline.
TEST_F(EditSegmentControlTest, AResizeStepThatIsRefusedOrIgnoredKeepsTheLimitsAndTheOutline)
{
    struct Case {
        const char* name;
        Box3D areaBox;
        bool grabRightEdge;
        double dragToX; // model X the grabbed edge is dragged to
        bool nextStepTaken;
    };
    const Case cases[] = {
        // Beside the block the area misses it after the step: refused with a beep, and so is
        // every further step outwards.
        {"area beside the block", Box3D::fromValues(102, 10, -5, 110, 20, 0), false, 104.0, false},
        // Past the opposite edge the area would turn inside out: the pointer is put back.
        {"right edge past the left", Box3D::fromValues(30, 10, -5, 40, 20, 0), true, 25.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationArea area(part->materialBlock());
        area.setCustom(OA::CustomRectangular, c.areaBox, 0, 0, 0, 360);
        EditSegmentControl control(&area, part->materialBlock(), part, part->operation(0));
        EditSegment limitsBefore, limitsAfter;
        QRect outlineBefore, outlineAfter, outlineNext;
        QPoint edgePixel, pointer;
        bool nextStepTaken = false;
        QTimer::singleShot(0, [&] {
            DlgEditSegment* dialog = control.dialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
            dialog->viewButton(ViewTop)->click();
            QTest::qWait(50);
            control.onButtonZoomAll();
            control.updateScreenGeometry();
            GLBaseWindow* view = dialog->glWindow();
            limitsBefore = control.segment();
            outlineBefore = control.screenRect();
            const int edgeX = c.grabRightEdge ? outlineBefore.right() : outlineBefore.left();
            edgePixel = QPoint(edgeX, outlineBefore.center().y());
            const QPoint to(control.screenMapping().planeToPixelX(c.dragToX), edgePixel.y());
            QTest::mouseMove(view, edgePixel);
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, edgePixel);
            QCursor::setPos(view->mapToGlobalPixels(to));
            QTest::mouseMove(view, to);
            pointer = view->mapFromGlobal(QCursor::pos());
            limitsAfter = control.segment();
            outlineAfter = control.screenRect();
            QTest::mouseMove(view, pointer);
            const QPoint outwards = pointer + QPoint(c.grabRightEdge ? 1 : -1, 0);
            QTest::mouseMove(view, outwards);
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, outwards);
            outlineNext = control.screenRect();
            nextStepTaken = !(control.segment() == limitsBefore);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
        EXPECT_EQ(limitsAfter, limitsBefore);
        EXPECT_EQ(outlineAfter, outlineBefore);
        EXPECT_LE((pointer - edgePixel).manhattanLength(), 1);
        EXPECT_EQ(nextStepTaken, c.nextStepTaken);
        if (c.nextStepTaken) {
            EXPECT_EQ(outlineNext.left(), outlineBefore.left());
            EXPECT_EQ(outlineNext.right(), outlineBefore.right() + 1);
        }
    }
}

// A corner takes both of its sides by the pixels dragged (the camera's own pixel-to-model
// conversion gives the expected limits); the move tool shifts the whole area, refuses a move
// through the block's side and puts the pointer back where it was.
TEST_F(EditSegmentControlTest, TheCornerHandleAndTheMoveToolFollowThePixelsDragged)
{
    OperationArea area(part->materialBlock());
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(10, 10, -5, 20, 20, 0), 0, 0, 0, 360);
    EditSegmentControl control(&area, part->materialBlock(), part, part->operation(0));
    double mmPerPixel = 0.0;
    EditSegment afterCorner, afterMove, afterRefusedMove;
    Point3D cornerTo, cornerFrom, moveFrom, moveTo;
    bool hovering = false, hoveringOutside = true;
    QPoint pointerAfterRefusal, lastBeforeRefusal;
    int cornerHandle = -1;
    QTimer::singleShot(0, [&] {
        DlgEditSegment* dialog = control.dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
        dialog->viewButton(ViewTop)->click();
        QTest::qWait(50);
        control.onButtonZoomAll();
        control.updateScreenGeometry();
        GLBaseWindow* view = dialog->glWindow();
        mmPerPixel = control.screenMapping().unitsPerPixel;

        // Bottom-right corner in the top view: maxX and minY.
        const QPoint corner = control.screenRect().bottomRight();
        const QPoint to = corner + QPoint(20, 6);
        cornerFrom = modelAt(control, corner);
        cornerTo = modelAt(control, to);
        QTest::mouseMove(view, corner);
        if (auto* tool = qobject_cast<ResizeSegmentTool*>(control.tool()))
            cornerHandle = tool->handle();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, corner);
        QTest::mouseMove(view, corner + QPoint(8, 3));
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        afterCorner = control.segment();

        dialog->moveButton()->click();
        control.updateScreenGeometry();
        const QPoint outside = control.screenRect().topLeft() - QPoint(10, 10);
        QTest::mouseMove(view, outside);
        auto* mover = qobject_cast<MoveSegmentTool*>(control.tool());
        ASSERT_NE(mover, nullptr);
        hoveringOutside = mover->isHovering();
        const QPoint grab = control.screenRect().center();
        const QPoint shifted = grab + QPoint(20, -10);
        moveFrom = modelAt(control, grab);
        moveTo = modelAt(control, shifted);
        QTest::mouseMove(view, grab);
        hovering = mover->isHovering();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grab);
        QTest::mouseMove(view, shifted);
        afterMove = control.segment();
        saveDialogPicture(dialog, "edit_segment_move_tool.png");
        // On through the block's right side: refused, the pointer back where it was.
        const QPoint through(control.screenMapping().planeToPixelX(100.0) - 1, shifted.y());
        lastBeforeRefusal = shifted;
        QTest::mouseMove(view, through);
        pointerAfterRefusal = view->mapFromGlobal(QCursor::pos());
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, through);
        afterRefusedMove = control.segment();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_GT(mmPerPixel, 0.0);
    EXPECT_EQ(cornerHandle, int(HandleBottomRight));
    // The grabbed corner is the limits rounded to the nearest pixel: half a pixel either way.
    const double halfPixel = 0.5 * mmPerPixel + 1e-9;
    EXPECT_NEAR(afterCorner.maxX, 20.0 + (cornerTo.x - cornerFrom.x), halfPixel);
    EXPECT_NEAR(afterCorner.minY, 10.0 + (cornerTo.y - cornerFrom.y), halfPixel);
    EXPECT_DOUBLE_EQ(afterCorner.minX, 10.0);
    EXPECT_DOUBLE_EQ(afterCorner.maxY, 20.0);

    EXPECT_FALSE(hoveringOutside);
    EXPECT_TRUE(hovering);
    const double dx = moveTo.x - moveFrom.x;
    const double dy = moveTo.y - moveFrom.y;
    EXPECT_NEAR(afterMove.minX, afterCorner.minX + dx, 2 * halfPixel);
    EXPECT_NEAR(afterMove.maxX, afterCorner.maxX + dx, 2 * halfPixel);
    EXPECT_NEAR(afterMove.minY, afterCorner.minY + dy, 2 * halfPixel);
    EXPECT_NEAR(afterMove.maxY, afterCorner.maxY + dy, 2 * halfPixel);
    EXPECT_EQ(afterRefusedMove, afterMove);
    EXPECT_LE((pointerAfterRefusal - lastBeforeRefusal).manhattanLength(), 1);
}

// The side view of a cylindrical area (0 to 90 degrees, radius 10 to 20): the inner radius
// dragged outwards along 45 degrees and the maximum angle line turned to 120 degrees take the
// radius and angle that the camera shows under the pointer.
TEST_F(EditSegmentControlTest, TheSideViewsRadiusAndAngleHandlesFollowThePointer)
{
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0, 20);
    part->setMaterialBlock(block, false);
    struct Case {
        const char* name;
        double grabAngle, grabRadius; // degrees about X, millimetres
        double toAngle, toRadius;
        int handle;
    };
    const Case cases[] = {
        {"inner radius outwards", 45, 10, 45, 15, HandleMinRadius},
        {"maximum angle line on", 90, 15, 120, 15, HandleMaxAngle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationArea area(block);
        area.setCustom(OA::CustomRectangular, Box3D::fromValues(0, -20, -20, 100, 20, 20), 10, 20, 0, 90);
        EditSegmentControl control(&area, block, part, part->operation(0));
        int handle = -1;
        Point3D target;
        double mmPerPixel = 0.0;
        EditSegment after;
        QTimer::singleShot(0, [&] {
            DlgEditSegment* dialog = control.dialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
            dialog->viewButton(ViewRight)->click();
            QTest::qWait(50);
            control.updateScreenGeometry();
            ASSERT_TRUE(control.usesRadialHandles());
            mmPerPixel = control.screenMapping().unitsPerPixel;
            // Screen directions of 0 and 90 degrees from the outer arc's ends (radius 20).
            const SegmentSideView& side = control.sideView();
            const QPointF axis = side.axisPixel;
            const QPointF at0 = (QPointF(side.outerArc.front()) - axis) / 20.0;
            const QPointF at90 = (QPointF(side.outerArc.back()) - axis) / 20.0;
            auto pixelAt = [&](double angle, double radius) {
                const double a = angle * M_PI / 180.0;
                return (axis + (std::cos(a) * at0 + std::sin(a) * at90) * radius).toPoint();
            };
            const QPoint grab = pixelAt(c.grabAngle, c.grabRadius);
            const QPoint to = pixelAt(c.toAngle, c.toRadius);
            target = modelAt(control, to);
            GLBaseWindow* view = dialog->glWindow();
            QTest::mouseMove(view, grab);
            if (auto* tool = qobject_cast<ResizeSegmentTool*>(control.tool()))
                handle = tool->handle();
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grab);
            QTest::mouseMove(view, (grab + to) / 2);
            QTest::mouseMove(view, to);
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
            after = control.segment();
            if (c.handle == HandleMaxAngle)
                saveDialogPicture(dialog, "edit_segment_angle_handle.png");
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
        EXPECT_EQ(handle, c.handle);
        const double radius = std::hypot(target.y, target.z);
        const double angle = std::atan2(target.y, target.z) * 180.0 / M_PI; // 0 along +Z, 90 along +Y
        if (c.handle == HandleMinRadius) {
            EXPECT_NEAR(after.minR, radius, mmPerPixel);
            EXPECT_DOUBLE_EQ(after.maxR, 20.0);
            EXPECT_DOUBLE_EQ(after.maxA, 90.0);
        } else {
            EXPECT_NEAR(after.maxA, angle, mmPerPixel / 15.0 * 180.0 / M_PI);
            EXPECT_DOUBLE_EQ(after.minA, 0.0);
            EXPECT_DOUBLE_EQ(after.minR, 10.0);
        }
    }
}

// Which fields a block's shape lets the user type, whether Move is offered, and which typed
// values OK refuses with the invalid-values error (the error's caption): a box may be flat in Z, a cylinder may not,
// equal radii pass, equal X never does.
TEST_F(EditSegmentControlTest, TheBlockDialogsFieldsAndChecksFollowTheBlocksShape)
{
    enum Shape { Box, SymmetricBoxCylinder, AsymmetricBoxCylinder, RadiusCylinder };
    using D = DlgEditSegment;
    struct Case {
        const char* name;
        Shape shape;
        bool lowerLocked;
        // min / max typeable per row X, Y, Z, R
        bool minEnabled[4];
        bool maxEnabled[4];
        bool moveEnabled;
        int row; // the pair typed
        const char* min;
        const char* max;
        bool accepted;
    };
    const Case cases[] = {
        {"box, flat Z",
         Box,
         false,
         {true, true, true, false},
         {true, true, true, false},
         true,
         D::RowZ,
         "-5",
         "-5",
         true},
        {"box, equal X",
         Box,
         false,
         {true, true, true, false},
         {true, true, true, false},
         true,
         D::RowX,
         "40",
         "40",
         false},
        {"symmetric box cylinder",
         SymmetricBoxCylinder,
         false,
         {true, false, false, false},
         {true, true, true, false},
         false,
         D::RowX,
         "10",
         "90",
         true},
        {"asymmetric box cylinder, flat Z",
         AsymmetricBoxCylinder,
         false,
         {true, true, true, false},
         {true, true, true, false},
         true,
         D::RowZ,
         "5",
         "5",
         false},
        {"cylinder by radius, equal radii",
         RadiusCylinder,
         false,
         {true, false, false, true},
         {true, false, false, true},
         false,
         D::RowR,
         "15",
         "15",
         true},
        {"cylinder by radius, radii crossed",
         RadiusCylinder,
         false,
         {true, false, false, true},
         {true, false, false, true},
         false,
         D::RowR,
         "16",
         "15",
         false},
        {"cylinder by radius, lower limit locked",
         RadiusCylinder,
         true,
         {true, false, false, false},
         {true, false, false, true},
         false,
         D::RowX,
         "10",
         "90",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialBlock block =
            c.shape == Box ? MaterialBlock()
                           : MaterialBlock(true, c.shape == RadiusCylinder ? 1 : 0, c.shape != AsymmetricBoxCylinder);
        block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0, 20);
        EditSegmentControl control(&block, block.box(), part, c.lowerLocked);
        ScriptedMessageRunner messages;
        if (!c.accepted)
            messages.answer(QMessageBox::Ok);
        bool minEnabled[4] = {}, maxEnabled[4] = {}, moveEnabled = false, stillOpen = false;
        QTimer::singleShot(0, [&] {
            DlgEditSegment* dialog = control.dialog();
            ASSERT_NE(dialog, nullptr);
            for (int row = 0; row < 4; ++row) {
                minEnabled[row] = dialog->isMinEnabled(row) && dialog->minEdit(row)->isEnabled();
                maxEnabled[row] = dialog->isMaxEnabled(row) && dialog->maxEdit(row)->isEnabled();
            }
            moveEnabled = dialog->moveButton()->isEnabled();
            if (dialog->isMinEnabled(c.row))
                dialog->minEdit(c.row)->setValueText(QString::fromLatin1(c.min), true);
            dialog->maxEdit(c.row)->setValueText(QString::fromLatin1(c.max), true);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            stillOpen = dialog->isVisible();
            if (stillOpen)
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        const int result = control.exec(nullptr);
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(minEnabled[row], c.minEnabled[row]) << "row " << row;
            EXPECT_EQ(maxEnabled[row], c.maxEnabled[row]) << "row " << row;
        }
        EXPECT_EQ(moveEnabled, c.moveEnabled);
        EXPECT_EQ(result == QDialog::Accepted, c.accepted);
        EXPECT_EQ(stillOpen, !c.accepted);
        ASSERT_EQ(messages.requests.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(messages.requests[0].caption, Messenger::makeCaption(Messenger::defaultErrorTitle()));
            EXPECT_EQ(messages.requests[0].text, ::Txt::getInvalidDimensionsError(QStringLiteral("material block")));
        }
    }
}

// Above the editable limits the dialog shows the enclosing ones: CAD data without a Z extent
// leaves both parent Z fields empty; a cylindrical area shows the block's radii, the lower one
// reaching across the axis.
TEST_F(EditSegmentControlTest, TheEnclosingLimitsShowAboveTheEditableOnes)
{
    QString flatMinZ = QStringLiteral("unset"), flatMaxZ;
    double parentMaxX = 0.0;
    {
        MaterialBlock block = part->materialBlock();
        EditSegmentControl control(&block, Box3D::fromValues(0, 0, 5, 80, 50, -5), part, false);
        QTimer::singleShot(0, [&] {
            DlgEditSegment* dialog = control.dialog();
            ASSERT_NE(dialog, nullptr);
            flatMinZ = dialog->parentMinEdit(DlgEditSegment::RowZ)->text();
            flatMaxZ = dialog->parentMaxEdit(DlgEditSegment::RowZ)->text();
            parentMaxX = dialog->parentMaxEdit(DlgEditSegment::RowX)->value();
            EXPECT_FALSE(dialog->parentMaxEdit(DlgEditSegment::RowX)->isEnabled());
            EXPECT_FALSE(dialog->parentMinEdit(DlgEditSegment::RowR)->isVisibleTo(dialog));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        control.exec(nullptr);
    }
    EXPECT_TRUE(flatMinZ.isEmpty());
    EXPECT_TRUE(flatMaxZ.isEmpty());
    EXPECT_NEAR(parentMaxX, 80.0, kFieldTol);

    MaterialBlock cylinder(true, 1, true);
    cylinder.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0, 20);
    part->setMaterialBlock(cylinder, false);
    OperationArea area(cylinder);
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(0, -20, -20, 100, 20, 20), 10, 20, 0, 90);
    EditSegmentControl control(&area, cylinder, part, part->operation(0));
    double parentMinR = 0.0, parentMaxR = 0.0;
    bool radiusShown = false;
    QTimer::singleShot(0, [&] {
        DlgEditSegment* dialog = control.dialog();
        ASSERT_NE(dialog, nullptr);
        radiusShown = dialog->parentMinEdit(DlgEditSegment::RowR)->isVisibleTo(dialog);
        parentMinR = dialog->parentMinEdit(DlgEditSegment::RowR)->value();
        parentMaxR = dialog->parentMaxEdit(DlgEditSegment::RowR)->value();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    control.exec(nullptr);
    EXPECT_TRUE(radiusShown);
    EXPECT_NEAR(parentMinR, -20.0, kFieldTol);
    EXPECT_NEAR(parentMaxR, 20.0, kFieldTol);
}

// The angle range of a cylindrical area: a full turn is accepted, anything more or an empty
// range is not.
TEST_F(EditSegmentControlTest, ACylindricalAreaTakesAtMostOneFullTurn)
{
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0, 20);
    part->setMaterialBlock(block, false);
    OperationArea area(block);
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(0, -20, -20, 100, 20, 20), 10, 20, 0, 90);
    EditSegmentControl control(&area, block, part, part->operation(0));
    struct Case {
        const char* minA;
        const char* maxA;
        bool accepted;
    };
    const Case cases[] = {{"0", "360", true}, {"0", "360.5", false}, {"-90", "270", true}, {"45", "45", false}};
    std::vector<bool> results;
    QTimer::singleShot(0, [&] {
        DlgEditSegment* dialog = control.dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isRowShown(DlgEditSegment::RowA));
        for (const Case& c : cases) {
            dialog->minEdit(DlgEditSegment::RowA)->setValueText(QString::fromLatin1(c.minA), true);
            dialog->maxEdit(DlgEditSegment::RowA)->setValueText(QString::fromLatin1(c.maxA), true);
            results.push_back(dialog->checkValues());
        }
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], cases[i].accepted) << cases[i].minA << " to " << cases[i].maxA;
}

// A cylindrical area from 0° to 90° between radius 10 and 20, seen along the axis from the
// right: two 90-step arcs and both radial lines, the outer arc starting straight above the axis
// and ending level with it where the camera shows (0, 20) and (20, 0) in Y and Z.
TEST_F(EditSegmentControlTest, TheRightViewOfACylindricalAreaShowsItsSector)
{
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0, 20);
    part->setMaterialBlock(block, false);
    OperationArea area(block);
    area.setCustom(OA::CustomRectangular, Box3D::fromValues(0, -20, -20, 100, 20, 20), 10, 20, 0, 90);
    EditSegmentControl control(&area, block, part, part->operation(0));
    ASSERT_TRUE(control.usesRadiusAndAngle());
    size_t lines = 0;
    Point3D outerStart, outerEnd;
    double unitsPerPixel = 0.0;
    QTimer::singleShot(0, [&] {
        DlgEditSegment* dialog = control.dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
        EXPECT_TRUE(dialog->isRowShown(DlgEditSegment::RowR));
        EXPECT_TRUE(dialog->isRowShown(DlgEditSegment::RowA));
        EXPECT_TRUE(dialog->isRowShown(DlgEditSegment::RowY));
        EXPECT_FALSE(dialog->isMaxEnabled(DlgEditSegment::RowY));
        dialog->viewButton(ViewRight)->click();
        QTest::qWait(50);
        control.updateScreenGeometry();
        ASSERT_TRUE(control.radiusInSideView());
        unitsPerPixel = control.screenMapping().unitsPerPixel;
        lines = control.segmentLines().size();
        outerStart = modelAt(control, control.sideView().outerArc.front());
        outerEnd = modelAt(control, control.sideView().outerArc.back());
        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        QTest::qWait(100);
        const QRect frame = dialog->frameGeometry();
        const QPixmap shot = dialog->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/edit_segment_cylinder_side_view.png")));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    EXPECT_EQ(lines, 90u + 90u + 2u);
    EXPECT_NEAR(outerStart.y, 0.0, unitsPerPixel);
    EXPECT_NEAR(outerStart.z, 20.0, unitsPerPixel);
    EXPECT_NEAR(outerEnd.y, 20.0, unitsPerPixel);
    EXPECT_NEAR(outerEnd.z, 0.0, unitsPerPixel);
}

} // namespace
} // namespace kelvora::test
