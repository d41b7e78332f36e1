// The freeform area editor as the user reaches it: the operation dialog's Area tab opens it
// through "Set freeform..." with the editor and the file hooks the application installs. In the
// real OpenGL view fourteen rectangles are drawn, of which the history keeps the last ten
// states; every Undo shows its state's values in the fields; a DXF of open polylines is refused
// with its message; a DXF with one closed rectangle (both files made by
// freeform_data/make-fixtures.py) becomes the area, which reaches the operation only through OK.
// Further scenarios: import, drawing, point edits, export and the toolpath in one run; polygons
// drawn corner by corner; Adjust Boundary's handles; the point tools; curves picked from the project;
// rectangles and ellipses dragged from their press point.
// The camera's own pixel-to-model conversion is the independent check of where the mouse was.

#include "dialogs/operation/operation_dialog_fixture.h"
#include "support/modal_wait.h"
#include "support/test_env.h"
#include "support/xor_overlay_checks.h"

#include "guide_lines_check.h"
#include "ui/toolkit/file_dialog_driver.h"

#include "app/edit_controller_hooks.h"
#include "app/installed_app_shell.h"
#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "drawing/core/drawing_preferences.h"
#include "foundation/preferences/preferences.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/material_block.h"
#include "model/part/part_geometry_settings.h"
#include "model/operation/operation_area.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"
#include "views/edit/dlg_edit_freeform_segment.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/fake_views_shell.h"
#include "views/gl_base_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <numbers>
#include <optional>
#include <string_view>

namespace kelvora::test {
namespace {

using Dlg = DlgEditFreeformSegment;

Polyline closed(const std::vector<Point2D>& points)
{
    Polyline polygon;
    for (const Point2D& p : points)
        polygon.addPoint(p, 0.0);
    polygon.setClosed(true);
    polygon.updateBounds();
    return polygon;
}

constexpr double kFieldTol = 1e-3; // the distance edits show three decimals

class FreeformEditorScenario : public OperationDialogFixture {
protected:
    void SetUp() override
    {
        OperationDialogFixture::SetUp();
        installEditControllerHooks();
        shell = std::make_unique<InstalledAppShell>();
    }
    void TearDown() override
    {
        shell.reset();
        setViewsShell(nullptr);
        OperationDialogFixture::TearDown();
    }

    std::unique_ptr<InstalledAppShell> shell;

    // Runs work in the editor once it is up, then leaves it with OK or Cancel; while the answer
    // lives.
    static test::ModalWait<Dlg> inEditorWhenShown(bool& ran, bool accept, std::function<void(Dlg&)> work)
    {
        return test::ModalWait<Dlg>([&ran, accept, work](Dlg& modal) {
            Dlg* dialog = &modal;
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->glWindow()));
            QTest::qWait(50);
            dialog->control()->onButtonZoomAll();
            work(*dialog);
            dialog->findChild<QDialogButtonBox*>()
                ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
    }

    // Drags from plane point (x1, y1) to (x2, y2) in the dialog's view; returns the model point
    // under the release.
    static Point3D drag(Dlg& dialog, double x1, double y1, double x2, double y2)
    {
        EditFreeformSegmentControl& control = *dialog.control();
        control.updateScreenMapping();
        const EditScreenMapping& m = control.screenMapping();
        const QPoint from(m.planeToPixelX(x1), m.planeToPixelY(y1));
        const QPoint to(m.planeToPixelX(x2), m.planeToPixelY(y2));
        QWindow* view = dialog.glWindow();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        ViewCamera& camera = control.ownScene().camera();
        camera.computeModelView();
        Point3D p;
        EXPECT_TRUE(camera.windowToModel(to.x() + 1, to.y() + 1, control.part()->sceneCentre(), p));
        return p;
    }

    static void shoot(QWidget& dialog, const QString& name)
    {
        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        QTest::qWait(100);
        const QRect frame = dialog.frameGeometry();
        const QPixmap shot = dialog.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + name));
    }

    static QString fixture(const char* name)
    {
        return QString::fromStdString(dataPath(std::string("app/gl/freeform_data/") + name));
    }

    // The pixel of a plane point in the dialog's view.
    static QPoint pixelOf(Dlg& dialog, double x, double y)
    {
        EditFreeformSegmentControl& control = *dialog.control();
        control.updateScreenMapping();
        const EditScreenMapping& m = control.screenMapping();
        return {m.planeToPixelX(x), m.planeToPixelY(y)};
    }

    // The plane point under a pixel by the camera's own conversion (x, y in the top view; in
    // the front view x and z).
    static Point2D planeOf(Dlg& dialog, const QPoint& pixel)
    {
        EditFreeformSegmentControl& control = *dialog.control();
        ViewCamera& camera = control.ownScene().camera();
        camera.computeModelView();
        Point3D p;
        EXPECT_TRUE(camera.windowToModel(pixel.x() + 1, pixel.y() + 1, control.part()->sceneCentre(), p));
        return camera.isFrontOrBackView() ? Point2D(p.x, p.z) : Point2D(p.x, p.y);
    }

    // A mouse move with buttons held and modifiers, which QTest's moves do not carry.
    static void moveTo(Dlg& dialog, const QPoint& pixel, Qt::MouseButtons buttons = Qt::NoButton,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWindow* view = dialog.glWindow();
        QMouseEvent event(QEvent::MouseMove, QPointF(pixel), view->mapToGlobal(QPointF(pixel)), Qt::NoButton, buttons,
                          modifiers);
        QCoreApplication::sendEvent(view, &event);
    }

    // Hover, press, a drag in steps and the release, all with the same modifiers.
    static void dragPixels(Dlg& dialog, const QPoint& from, const QPoint& to,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 4)
    {
        QWindow* view = dialog.glWindow();
        moveTo(dialog, from, Qt::NoButton, modifiers);
        QTest::mousePress(view, Qt::LeftButton, modifiers, from);
        for (int i = 1; i <= steps; ++i)
            moveTo(dialog, from + (to - from) * i / steps, Qt::LeftButton, modifiers);
        QTest::mouseRelease(view, Qt::LeftButton, modifiers, to);
    }

    // What the screen shows of the view once it has repainted.
    static QImage viewPicture(Dlg& dialog)
    {
        QTest::qWait(50);
        QWindow* view = dialog.glWindow();
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        return dialog.screen()->grabWindow(0, origin.x(), origin.y(), view->width(), view->height()).toImage();
    }

    static void clickAt(Dlg& dialog, const QPoint& pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        moveTo(dialog, pixel);
        QTest::mouseClick(dialog.glWindow(), button, Qt::NoModifier, pixel);
    }

    static void typeInto(LineEditDouble* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // A freeform copy of A2's area holding the polygons given.
    OperationArea freeformArea(const std::vector<Polyline>& polygons)
    {
        OperationArea area = a2->area();
        area.setMethod(OperationArea::Freeform, a2);
        for (const Polyline& p : polygons)
            area.addPolygon(p, false);
        area.finishPolygonEdit(true);
        return area;
    }

    static void expectSamePolygons(const std::vector<Polyline>& actual, const std::vector<Polyline>& expected,
                                   double tolerance)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(actual[i].count(), expected[i].count()) << "polygon " << i;
            for (int j = 0; j < expected[i].count(); ++j)
                EXPECT_TRUE(actual[i].getPoint(j)->equals(*expected[i].getPoint(j), tolerance))
                    << "polygon " << i << " point " << j << ": " << actual[i].getPoint(j)->x << ", "
                    << actual[i].getPoint(j)->y;
        }
    }
};

// The closed outlines of freeform_data/three-closed.dxf, as make-fixtures.py wrote them.
std::vector<Polyline> threeClosedOutlines()
{
    return {closed({{4, 4}, {18, 4}, {18, 14}, {4, 14}}), closed({{24, 4}, {40, 4}, {31.5, 17.25}}),
            closed({{10, 22}, {20, 22}, {23, 30}, {15, 36}, {7, 30}})};
}

TEST_F(FreeformEditorScenario, FourteenDrawnChangesLeaveTenStatesAndUndoShowsEachOne)
{
    DlgOperation operationDialog(a2, false, nullptr);
    operationDialog.show();
    DlgOperationSegmentPage& page = *operationDialog.segmentPage();
    ASSERT_TRUE(page.btnSetFreeform->isEnabled());
    const Box3D block = part->materialBlock().box();
    FileDialogDriver files;
    files.then([](QFileDialog& d) { FileDialogDriver::enter(d, fixture("open-polylines.dxf")); });
    files.then([](QFileDialog& d) { FileDialogDriver::enter(d, fixture("one-closed.dxf")); });
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        // The dialog opens with Adjust Boundary and the number of points hidden at 72.
        EXPECT_TRUE(dialog.resizeBoundaryButton()->isChecked());
        EXPECT_FALSE(dialog.numberOfPointsSpin()->isVisible());
        EXPECT_EQ(dialog.numberOfPointsSpin()->value(), 72);
        dialog.drawRectangleButton()->click();
        const FreeformHistory& history = dialog.control()->history();
        const OperationArea& area = *dialog.control()->area();
        // Rectangles from the block's left edge, each reaching 2 mm further right.
        std::vector<double> rightEdges;
        for (int i = 0; i < 14; ++i)
            rightEdges.push_back(
                drag(dialog, block.minX + 1.0, block.maxY - 1.0, block.minX + 4.0 + 2.0 * i, block.minY + 1.0).x);
        EXPECT_EQ(area.polygons().size(), 14u);
        EXPECT_EQ(history.count(), FreeformHistory::kMaxStates);
        LineEditDouble* maxX = dialog.areaMaxEdit(Dlg::AxisX);
        EXPECT_NEAR(maxX->value(), rightEdges[13], kFieldTol);
        for (int undo = 1; undo <= 9; ++undo) {
            dialog.undoButton()->click();
            SCOPED_TRACE(undo);
            ASSERT_EQ(area.polygons().size(), 14u - undo);
            EXPECT_NEAR(maxX->value(), rightEdges[13 - undo], kFieldTol);
        }
        // The oldest state kept is the fifth rectangle's.
        dialog.undoButton()->click();
        EXPECT_EQ(area.polygons().size(), 5u);
        dialog.redoButton()->click();
        EXPECT_EQ(area.polygons().size(), 6u);
        EXPECT_NEAR(maxX->value(), rightEdges[5], kFieldTol);
        shoot(dialog, QStringLiteral("freeform_area_editor.png"));

        // No closed polyline: the message, and nothing changes.
        const std::size_t messagesBefore = messages.requests.size();
        messages.answer(QMessageBox::Ok);
        dialog.importButton()->click();
        ASSERT_EQ(messages.requests.size(), messagesBefore + 1);
        const MessageBoxRequest& refused = messages.requests.back();
        EXPECT_EQ(refused.text, QStringLiteral("This vector file does not contain any (correctly) closed polylines."));
        EXPECT_TRUE(refused.caption.contains(QStringLiteral("Vector File Error"))) << refused.caption.toStdString();
        EXPECT_EQ(area.polygons().size(), 6u);
        EXPECT_TRUE(history.canRedo());

        // One closed rectangle: it replaces the drawn ones and becomes a new state.
        dialog.importButton()->click();
        ASSERT_EQ(area.polygons().size(), 1u);
        EXPECT_NEAR(dialog.areaMinEdit(Dlg::AxisX)->value(), 10.0, kFieldTol);
        EXPECT_NEAR(maxX->value(), 30.0, kFieldTol);
        EXPECT_NEAR(dialog.areaMaxEdit(Dlg::AxisY)->value(), 20.0, kFieldTol);
        EXPECT_FALSE(history.canRedo());
        EXPECT_EQ(files.dialogsSeen(), 2);
    });
    page.btnSetFreeform->click();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(page.isFreeformSelected());
    ASSERT_TRUE(operationDialog.applyChanges(false));
    operationDialog.close();
    const OperationArea& stored = a2->area();
    EXPECT_EQ(stored.selectedMethod(), OperationArea::Freeform);
    ASSERT_EQ(stored.polygons().size(), 1u);
    EXPECT_NEAR(stored.minX(), 10.0, 1e-9);
    EXPECT_NEAR(stored.maxX(), 30.0, 1e-9);
    EXPECT_NEAR(stored.minY(), 10.0, 1e-9);
    EXPECT_NEAR(stored.maxY(), 20.0, 1e-9);
}

TEST_F(FreeformEditorScenario, CancelLeavesTheOperationAndThePageAlone)
{
    const OperationArea before = a2->area();
    DlgOperation operationDialog(a2, false, nullptr);
    operationDialog.show();
    DlgOperationSegmentPage& page = *operationDialog.segmentPage();
    const int method = page.methodGroup->checkedId();
    const Box3D block = part->materialBlock().box();
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        dialog.drawRectangleButton()->click();
        drag(dialog, block.minX + 5.0, block.maxY - 5.0, block.maxX - 5.0, block.minY + 5.0);
        EXPECT_EQ(dialog.control()->area()->polygons().size(), 1u);
    });
    page.btnSetFreeform->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(page.methodGroup->checkedId(), method);
    EXPECT_FALSE(page.currentArea().hasPolygons());
    operationDialog.close();
    EXPECT_TRUE(a2->area() == before);
}

// "Set freeform..." opens whatever custom limits the tab holds (the freeform outline is drawn
// in the editor); in the editor a Z range upside down is an error that keeps it open.
TEST_F(FreeformEditorScenario, SetFreeformOpensPastCustomLimitsAndAReversedZRangeIsAnError)
{
    DlgOperation operationDialog(a2, false, nullptr);
    operationDialog.show();
    DlgOperationSegmentPage& page = *operationDialog.segmentPage();
    page.radioMethod[OperationArea::CustomRectangular]->click();
    page.editMinX->setValueText(QStringLiteral("30.000"), true);
    page.editMaxX->setValueText(QStringLiteral("20.000"), true);
    const Box3D block = part->materialBlock().box();
    bool ran = false, stayedOpen = false;
    std::vector<MessageBoxRequest> asked;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        messages.requests.clear();
        typeInto(dialog.areaMinEdit(Dlg::AxisZ), QString::number(block.maxZ - 1.0));
        typeInto(dialog.areaMaxEdit(Dlg::AxisZ), QString::number(block.minZ + 1.0));
        messages.answer(QMessageBox::Ok);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        stayedOpen = dialog.isVisible();
        asked = messages.requests;
    });
    page.btnSetFreeform->click();
    ASSERT_TRUE(ran) << "the editor did not open";
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(asked.size(), 1u);
    // An error box, not a warning: the program's error caption.
    EXPECT_TRUE(asked[0].caption.contains(QStringLiteral("Error"))) << asked[0].caption.toStdString();
    EXPECT_EQ(asked[0].text, QStringLiteral("The area values are invalid.\nMake sure that all dimensions are larger "
                                            "than 0 and that the minimum values are lower than the maximum values."));
    operationDialog.close();
}

// Delete Polygon and Move Polygon show which polygon they would take: while the pointer is over
// it, it is drawn in the preferences' hovering colour and the tool's cursor shows; elsewhere
// nothing is highlighted and the arrow shows.
TEST_F(FreeformEditorScenario, DeleteAndMoveHighlightThePolygonUnderThePointer)
{
    const Box3D block = part->materialBlock().box();
    const double x0 = block.minX + 5.0, y0 = block.minY + 5.0;
    OperationArea area = freeformArea({closed({{x0, y0}, {x0 + 10.0, y0}, {x0 + 10.0, y0 + 10.0}, {x0, y0 + 10.0}})});
    EditFreeformSegmentControl control(&area, part, a2);
    const QColor hovering = toQColor(drawingPreferences().hoveringColor());
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        for (QToolButton* tool : {dialog.deletePolygonButton(), dialog.movePolygonButton()}) {
            SCOPED_TRACE(tool->objectName().toStdString());
            tool->click();
            const QPoint outside = pixelOf(dialog, block.maxX - 5.0, block.maxY - 5.0);
            const QPoint inside = pixelOf(dialog, x0 + 5.0, y0 + 5.0);
            moveTo(dialog, outside);
            EXPECT_EQ(control.hoveredPolygon(), -1);
            EXPECT_EQ(dialog.glWindow()->cursor().shape(), Qt::ArrowCursor);
            const QImage plain = viewPicture(dialog);
            moveTo(dialog, inside);
            EXPECT_EQ(control.hoveredPolygon(), 0);
            EXPECT_EQ(dialog.glWindow()->cursor().shape(), Qt::BitmapCursor);
            const QImage hovered = viewPicture(dialog);
            EXPECT_NE(hovered, plain) << "the polygon is not drawn highlighted";
            // Drawn white before, in the hovering colour now, at the same width: every changed
            // pixel differs by white XOR that colour, and a 10 mm square has many of them.
            const std::map<unsigned, int> changed = xorDifferences(plain, hovered);
            ASSERT_EQ(changed.size(), 1u);
            EXPECT_EQ(changed.begin()->first, xorOf(Qt::white, hovering));
            EXPECT_GT(changed.begin()->second, 40);
            moveTo(dialog, outside);
            EXPECT_EQ(control.hoveredPolygon(), -1);
            EXPECT_EQ(viewPicture(dialog), plain);
        }
        EXPECT_EQ(area.polygons().size(), 1u);
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_TRUE(ran);
}

// A drag step of Move Polygon shows at once on the screen, without redrawing the view: the
// outline stands where the pointer took it and nothing of it stays where it was, pixel for
// pixel as a full repaint of the same state shows it.
TEST_F(FreeformEditorScenario, ADragStepMovesTheOutlineOnTheScreenWithoutARepaint)
{
    const Box3D block = part->materialBlock().box();
    const double x0 = block.minX + 5.0, y0 = block.minY + 5.0;
    OperationArea area = freeformArea({closed({{x0, y0}, {x0 + 10.0, y0}, {x0 + 10.0, y0 + 10.0}, {x0, y0 + 10.0}})});
    EditFreeformSegmentControl control(&area, part, a2);
    DragStepSeen seen;
    double movedLeft = 0.0;
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        dialog.movePolygonButton()->click();
        const QPoint from = pixelOf(dialog, x0 + 5.0, y0 + 5.0);
        moveTo(dialog, from);
        // The outline from its place to 20 mm right, with a margin.
        const QRect region = QRect(pixelOf(dialog, x0 - 2.0, y0 + 12.0), pixelOf(dialog, x0 + 32.0, y0 - 2.0));
        seen = watchDragStep(*dialog.glWindow(), from, pixelOf(dialog, x0 + 10.0, y0 + 5.0),
                             pixelOf(dialog, x0 + 25.0, y0 + 5.0), region);
        movedLeft = area.minX();
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_TRUE(ran);
    EXPECT_NEAR(movedLeft, x0 + 20.0, 1.0);
    EXPECT_EQ(seen.framesAfterStep, 0) << "the step redrew the view";
    EXPECT_NE(seen.afterStep, seen.beforeStep) << "the step showed nothing";
    EXPECT_EQ(seen.afterStep, seen.repainted) << "the screen differs from the repainted step";
}

// In a side view Move Polygon takes the whole area: across the view it moves every polygon, up
// and down the Z range, each no further than the block; the whole drag is one undo state.
TEST_F(FreeformEditorScenario, MoveInASideViewMovesTheWholeAreaWithItsZRange)
{
    const Box3D block = part->materialBlock().box();
    const double x0 = block.minX + 5.0, y0 = block.minY + 5.0;
    OperationArea area = freeformArea({closed({{x0, y0}, {x0 + 10.0, y0}, {x0 + 10.0, y0 + 10.0}, {x0, y0 + 10.0}}),
                                       closed({{x0 + 15.0, y0}, {x0 + 20.0, y0}, {x0 + 20.0, y0 + 5.0}})});
    area.setMinZ(block.minZ + 2.0);
    area.setMaxZ(block.minZ + 6.0);
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        dialog.viewButton(ViewFront)->click();
        dialog.control()->onButtonZoomAll();
        ASSERT_TRUE(dialog.movePolygonButton()->isEnabled());
        dialog.movePolygonButton()->click();
        const int states = control.history().count();
        // Front view: plane (x, z). 4 mm to the right and 1 mm up.
        const double zMid = (area.minZ() + area.maxZ()) / 2.0;
        const Point2D from = planeOf(dialog, pixelOf(dialog, x0 + 5.0, zMid));
        const Point2D to = planeOf(dialog, pixelOf(dialog, x0 + 9.0, zMid + 1.0));
        dragPixels(dialog, pixelOf(dialog, x0 + 5.0, zMid), pixelOf(dialog, x0 + 9.0, zMid + 1.0));
        const double dx = to.x - from.x, dz = to.y - from.y;
        ASSERT_EQ(area.polygons().size(), 2u);
        EXPECT_NEAR(area.minX(), x0 + dx, 1e-9);
        EXPECT_NEAR(area.maxX(), x0 + 20.0 + dx, 1e-9);
        EXPECT_NEAR(area.minY(), y0, 1e-9);
        EXPECT_NEAR(area.minZ(), block.minZ + 2.0 + dz, 1e-9);
        EXPECT_NEAR(area.maxZ(), block.minZ + 6.0 + dz, 1e-9);
        EXPECT_NEAR(area.polygons()[1].getPoint(0)->x, x0 + 15.0 + dx, 1e-9);
        EXPECT_EQ(control.history().count(), states + 1);
        EXPECT_NEAR(dialog.areaMinEdit(Dlg::AxisZ)->value(), area.minZ(), kFieldTol);
        // Far up and far left: the Z range stops at the block's top, keeping its height, and the
        // polygons at its left edge.
        const double height = area.maxZ() - area.minZ();
        const double width = area.maxX() - area.minX();
        dragPixels(dialog, pixelOf(dialog, area.minX() + 2.0, (area.minZ() + area.maxZ()) / 2.0),
                   pixelOf(dialog, block.minX - 30.0, block.maxZ + 30.0));
        EXPECT_NEAR(area.maxZ(), block.maxZ, 1e-9);
        EXPECT_NEAR(area.maxZ() - area.minZ(), height, 1e-9);
        EXPECT_NEAR(area.minX(), block.minX, 1e-9);
        EXPECT_NEAR(area.maxX() - area.minX(), width, 1e-9);
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Accepted);
    ASSERT_TRUE(ran);
}

// A polygon dragged past the block's right edge stops on it, a click deletes it; each is one
// undo state.
TEST_F(FreeformEditorScenario, APolygonIsMovedNoFurtherThanTheBlockAndDeletedWithAClick)
{
    const Box3D block = part->materialBlock().box();
    OperationArea area = a2->area();
    area.setMethod(OperationArea::Freeform, a2);
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    double leftAfterMove = 0.0;
    const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        dialog.drawRectangleButton()->click();
        drag(dialog, block.minX + 5.0, block.maxY - 5.0, block.minX + 15.0, block.minY + 5.0);
        ASSERT_EQ(area.polygons().size(), 1u);
        const double width = area.maxX() - area.minX();
        dialog.movePolygonButton()->click();
        drag(dialog, block.minX + 10.0, block.minY + 10.0, block.maxX + 20.0, block.minY + 10.0);
        EXPECT_DOUBLE_EQ(area.maxX(), block.maxX);
        EXPECT_NEAR(area.maxX() - area.minX(), width, 1e-9);
        leftAfterMove = area.minX();
        EXPECT_NEAR(dialog.areaMinEdit(Dlg::AxisX)->value(), leftAfterMove, kFieldTol);
        EXPECT_EQ(control.history().count(), 3);
        dialog.deletePolygonButton()->click();
        drag(dialog, block.maxX - 1.0, block.minY + 10.0, block.maxX - 1.0, block.minY + 10.0);
        EXPECT_FALSE(area.hasPolygons());
        dialog.undoButton()->click();
        ASSERT_EQ(area.polygons().size(), 1u);
        EXPECT_DOUBLE_EQ(area.minX(), leftAfterMove);
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Accepted);
    ASSERT_TRUE(ran);
    EXPECT_EQ(control.history().count(), 4);
}

// The ellipse takes its number of points from the spin box, shown only while it is the tool; in
// a side view the polygon tools but Move are disabled, Adjust Boundary takes over and a drag adds nothing;
// back in a view along Z the drawing tools are enabled again.
TEST_F(FreeformEditorScenario, EllipsesTakeTheirPointCountAndSideViewsDrawNoPolygon)
{
    const Box3D block = part->materialBlock().box();
    OperationArea area = a2->area();
    area.setMethod(OperationArea::Freeform, a2);
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        EXPECT_FALSE(dialog.numberOfPointsSpin()->isVisible());
        dialog.drawEllipseButton()->click();
        EXPECT_TRUE(dialog.numberOfPointsSpin()->isVisible());
        dialog.numberOfPointsSpin()->setValue(6);
        drag(dialog, block.minX + 5.0, block.maxY - 5.0, block.minX + 25.0, block.minY + 5.0);
        ASSERT_EQ(area.polygons().size(), 1u);
        EXPECT_EQ(area.polygons()[0].count(), 6);
        dialog.drawRectangleButton()->click();
        EXPECT_FALSE(dialog.numberOfPointsSpin()->isVisible());

        dialog.viewButton(ViewFront)->click();
        for (QToolButton* b : {dialog.drawRectangleButton(), dialog.drawEllipseButton(), dialog.drawPolygonButton(),
                               dialog.newPointButton(), dialog.deletePointButton(), dialog.deletePolygonButton()})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(dialog.movePolygonButton()->isEnabled());
        EXPECT_TRUE(dialog.resizeBoundaryButton()->isChecked());
        EXPECT_TRUE(dialog.resizeBoundaryButton()->isEnabled());
        drag(dialog, block.minX + 30.0, block.maxZ - 1.0, block.maxX - 5.0, block.minZ + 1.0);
        EXPECT_EQ(area.polygons().size(), 1u);
        dialog.viewButton(ViewBottom)->click();
        EXPECT_TRUE(dialog.drawRectangleButton()->isEnabled());
        dialog.drawRectangleButton()->click();
        drag(dialog, block.minX + 30.0, block.maxY - 5.0, block.maxX - 5.0, block.minY + 5.0);
        EXPECT_EQ(area.polygons().size(), 2u);
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_TRUE(ran);
}

// With geometry and a bitmap the user is asked for the source; the bitmap's contour runs only
// when its colour tolerance dialog is accepted. The bitmap: a black square on white, whose
// outline is the contour whichever colour is taken as the background.
// The geometry's contour is rendered off screen: it is generated only where the driver offers
// frame buffer objects (as here); a driver without them (the program's check answered as such a
// driver does, after its message) leaves the area as it was.
TEST_F(FreeformEditorScenario, TheGeometryContourNeedsFramebufferObjects)
{
    const Box3D block = part->materialBlock().box();
    const Polyline drawn = closed({{block.minX + 1.0, block.minY + 1.0},
                                   {block.minX + 4.0, block.minY + 1.0},
                                   {block.minX + 4.0, block.minY + 4.0}});
    ASSERT_NE(viewsShell(), nullptr);
    // The program's check, or the answer of a driver without frame buffer objects.
    struct DriverShell final : test::ScopedViewsShell {
        bool ensureFramebufferObjects(QWidget* parent) override
        {
            ++asked;
            return offered && ScopedViewsShell::ensureFramebufferObjects(parent);
        }
        bool offered = true;
        int asked = 0;
    };
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "frame buffer objects" : "none");
        DriverShell driver;
        driver.offered = offered;
        const int& asked = driver.asked;
        OperationArea area = freeformArea({drawn});
        EditFreeformSegmentControl control(&area, part, a2);
        const std::size_t messagesBefore = messages.requests.size();
        bool ran = false;
        std::vector<Polyline> after;
        int states = 0;
        const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
            dialog.findChild<QAbstractButton*>(QStringLiteral("buttonGenerateContour"))->click();
            after = area.polygons();
            states = control.history().count();
        });
        EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
        ASSERT_TRUE(ran);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(messages.requests.size(), messagesBefore) << messages.requests.back().caption.toStdString();
        const bool kept = after.size() == 1 && after[0].count() == drawn.count()
                          && after[0].getPoint(0)->equals(*drawn.getPoint(0), 1e-9);
        // Generating clears the drawn polygon first and ends in an undo state.
        EXPECT_EQ(kept, !offered);
        EXPECT_EQ(states, offered ? 2 : 1);
    }
}

TEST_F(FreeformEditorScenario, TheBitmapContourRunsOnlyAfterItsColourDialogIsAccepted)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    const std::string file = dataFolder() + "/square.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    auto bitmap = std::make_unique<BitmapData>();
    Observer_NoProgress silent;
    ASSERT_EQ(bitmap->load(silent, file), LoadResult::Loaded);
    project->setBitmapData(std::move(bitmap));
    part->updateBoundings(true);
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        OperationArea area = a2->area();
        area.setMethod(OperationArea::Freeform, a2);
        EditFreeformSegmentControl control(&area, part, a2);
        messages.answer(QMessageBox::No); // "Bitmap"
        bool colourDialogShown = false;
        test::ModalWait<DlgBitmapContourColorTolerance> wait([&](DlgBitmapContourColorTolerance& modal) {
            DlgBitmapContourColorTolerance* colours = &modal;
            colourDialogShown = true;
            if (accept)
                colours->accept();
            else
                colours->reject();
        });
        const std::size_t messagesBefore = messages.requests.size();
        control.onButtonGenerateContour();
        ASSERT_EQ(messages.requests.size(), messagesBefore + 1);
        const MessageBoxRequest& question = messages.requests.back();
        EXPECT_EQ(question.text, QStringLiteral("This project has both geometry data and bitmap data loaded."));
        ASSERT_EQ(question.choices.size(), 2u);
        EXPECT_EQ(question.choices[0].text, QStringLiteral("Geometry"));
        EXPECT_EQ(question.choices[1].text, QStringLiteral("Bitmap"));
        EXPECT_TRUE(colourDialogShown);
        EXPECT_EQ(area.hasPolygons(), accept);
        EXPECT_EQ(control.history().count(), accept ? 2 : 1);
    }
}

// Inside by the even-odd rule, or within tolerance of an edge.
bool insideOrOn(const std::vector<Polyline>& polygons, double x, double y, double tolerance)
{
    if (insidePolygons(polygons, x, y))
        return true;
    for (const Polyline& polygon : polygons) {
        const int n = polygon.count();
        for (int i = 0; i < n; ++i) {
            const Point3D& a = *polygon.getPoint(i);
            const Point3D& b = *polygon.getPoint((i + 1) % n);
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double length2 = dx * dx + dy * dy;
            const double t = length2 > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
            if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) <= tolerance)
                return true;
        }
    }
    return false;
}

// The polylines of a DXF file as ezdxf reads them (freeform_data/ezdxf_polylines.py); empty
// when python3-ezdxf is missing.
std::optional<std::vector<std::pair<bool, Polyline>>> readWithEzdxf(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QString::fromStdString(dataPath("app/gl/freeform_data/ezdxf_polylines.py")), file});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    std::vector<std::pair<bool, Polyline>> out;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        Polyline polyline;
        for (int i = 1; i + 1 < words.size(); i += 2)
            polyline.addPoint(words[i].toDouble(), words[i + 1].toDouble(), 0.0);
        polyline.setClosed(words[0] == QStringLiteral("closed"));
        out.emplace_back(polyline.isClosed(), polyline);
    }
    return out;
}

// The whole path through the dialog: a DXF's closed polylines come in and its open one
// does not; an SVG's closed paths replace them; a rectangle dragged past the block's corner is
// clamped to it; a point deleted with a click comes back with Undo and goes again with Redo;
// the Z range is typed; Export proposes the operation's name made safe for a file, and the
// written DXF (read back by the import and by ezdxf) holds the same polygons; OK hands
// polygons and Z range to the operation. A picture of the dialog is kept for every tool.
TEST_F(FreeformEditorScenario, ImportDrawEditExportAndOkReachTheOperation)
{
    a2->setName("Rough/2: top");
    DlgOperation operationDialog(a2, false, nullptr);
    operationDialog.show();
    DlgOperationSegmentPage& page = *operationDialog.segmentPage();
    const Box3D block = part->materialBlock().box();
    const QString exported = QString::fromStdString(dataFolder()) + QStringLiteral("/exported.dxf");
    QString proposed;
    FileDialogDriver files;
    files.then([](QFileDialog& d) { FileDialogDriver::enter(d, fixture("three-closed.dxf")); });
    files.then([](QFileDialog& d) { FileDialogDriver::enter(d, fixture("two-paths.svg")); });
    files.then([&](QFileDialog& d) {
        proposed = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        FileDialogDriver::enter(d, exported);
    });
    files.then([&](QFileDialog& d) { FileDialogDriver::enter(d, exported); });
    std::vector<Polyline> edited;
    const double minZ = block.minZ + 2.0;
    const double maxZ = block.maxZ; // the box's top lies in the range, so the toolpath has cuts
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        const OperationArea& area = *dialog.control()->area();
        const FreeformHistory& history = dialog.control()->history();
        dialog.importButton()->click();
        {
            SCOPED_TRACE("DXF");
            expectSamePolygons(area.polygons(), threeClosedOutlines(), 1e-9);
        }
        // A second import replaces the three outlines of the first.
        dialog.importButton()->click();
        ASSERT_EQ(area.polygons().size(), 2u);
        // The square (10 x 10) and the triangle (15 x 10) of the SVG.
        EXPECT_NEAR(area.polygons()[0].bounds().sizeX(), 10.0, 1e-6);
        EXPECT_NEAR(area.polygons()[0].bounds().sizeY(), 10.0, 1e-6);
        EXPECT_EQ(area.polygons()[1].count(), 3);
        EXPECT_NEAR(area.polygons()[1].bounds().sizeX(), 15.0, 1e-6);
        EXPECT_NEAR(area.polygons()[1].bounds().sizeY(), 10.0, 1e-6);

        dialog.drawRectangleButton()->click();
        const Point3D corner = drag(dialog, block.maxX - 8.0, block.maxY - 6.0, block.maxX + 10.0, block.maxY + 10.0);
        ASSERT_EQ(area.polygons().size(), 3u);
        const Box3D& drawn = area.polygons()[2].bounds();
        EXPECT_GT(corner.x, block.maxX); // the release lay outside the block
        EXPECT_DOUBLE_EQ(drawn.maxX, block.maxX);
        EXPECT_DOUBLE_EQ(drawn.maxY, block.maxY);
        const double pixel = dialog.control()->screenMapping().unitsPerPixel;
        EXPECT_NEAR(drawn.minX, block.maxX - 8.0, 1.5 * pixel);
        EXPECT_NEAR(drawn.minY, block.maxY - 6.0, 1.5 * pixel);

        dialog.deletePointButton()->click();
        const std::vector<Polyline> beforeDelete = area.polygons();
        const Point3D victim = *beforeDelete[0].getPoint(1);
        clickAt(dialog, pixelOf(dialog, victim.x, victim.y));
        ASSERT_EQ(area.polygons()[0].count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(area.polygons()[0].getPoint(i)->equals(victim, 1e-9)) << i;
        const std::vector<Polyline> afterDelete = area.polygons();
        dialog.undoButton()->click();
        expectSamePolygons(area.polygons(), beforeDelete, 0.0);
        dialog.redoButton()->click();
        expectSamePolygons(area.polygons(), afterDelete, 0.0);
        EXPECT_FALSE(history.canRedo());

        typeInto(dialog.areaMinEdit(Dlg::AxisZ), QString::number(minZ));
        typeInto(dialog.areaMaxEdit(Dlg::AxisZ), QString::number(maxZ));
        EXPECT_DOUBLE_EQ(area.minZ(), minZ);
        EXPECT_DOUBLE_EQ(area.maxZ(), maxZ);

        edited = area.polygons();
        dialog.exportButton()->click();
        EXPECT_EQ(proposed, QStringLiteral("Rough_2_ top"));
        ASSERT_TRUE(QFileInfo::exists(exported));
        dialog.importButton()->click();
        {
            SCOPED_TRACE("exported DXF read back");
            expectSamePolygons(area.polygons(), edited, 1e-6);
        }
        if (const auto read = readWithEzdxf(exported)) {
            SCOPED_TRACE("exported DXF read by ezdxf");
            std::vector<Polyline> closedOnes;
            for (const auto& [isClosed, polyline] : *read) {
                EXPECT_TRUE(isClosed);
                closedOnes.push_back(polyline);
            }
            expectSamePolygons(closedOnes, edited, 1e-6);
        } else {
            ADD_FAILURE() << "python3-ezdxf could not read " << exported.toStdString();
        }
        EXPECT_EQ(files.dialogsSeen(), 4);

        // One picture per tool, the pointer over the drawn rectangle.
        const std::pair<QToolButton*, const char*> tools[] = {{dialog.resizeBoundaryButton(), "adjust_boundary"},
                                                              {dialog.drawPolygonButton(), "draw_polygon"},
                                                              {dialog.drawRectangleButton(), "draw_rectangle"},
                                                              {dialog.drawEllipseButton(), "draw_ellipse"},
                                                              {dialog.movePolygonButton(), "move_polygon"},
                                                              {dialog.deletePolygonButton(), "delete_polygon"},
                                                              {dialog.newPointButton(), "add_point"},
                                                              {dialog.deletePointButton(), "delete_points"}};
        for (const auto& [button, name] : tools) {
            button->click();
            EXPECT_TRUE(button->isChecked()) << name;
            EXPECT_EQ(dialog.numberOfPointsSpin()->isVisible(), button == dialog.drawEllipseButton()) << name;
            moveTo(dialog, pixelOf(dialog, block.maxX - 4.0, block.maxY - 3.0));
            // The screen is grabbed: the buttons' new state must have reached it.
            dialog.repaint();
            QTest::qWait(250);
            shoot(dialog, QStringLiteral("freeform_tool_%1.png").arg(QLatin1String(name)));
        }
    });
    page.btnSetFreeform->click();
    ASSERT_TRUE(ran);
    ASSERT_TRUE(operationDialog.applyChanges(false));
    operationDialog.close();
    const OperationArea& stored = a2->area();
    EXPECT_EQ(stored.selectedMethod(), OperationArea::Freeform);
    expectSamePolygons(stored.polygons(), edited, 1e-6);
    EXPECT_DOUBLE_EQ(stored.minZ(), minZ);
    EXPECT_DOUBLE_EQ(stored.maxZ(), maxZ);

    // The toolpath calculated for the area keeps to its polygons: no cutter centre lies further
    // outside them than the cutter's radius (the reach of a ball over a flat top) and one
    // toolpath distance (the grid step the area is taken in; 1 mm in the fixture). Parallel
    // lines over the box's top: the fixture's waterline would run outside the block.
    a2->setStrategy(ParallelX);
    ASSERT_EQ(a2->calculate(nullptr, false), 0);
    ASSERT_NE(a2->toolpathRoot(), nullptr);
    const double radius = 0.5 * a2->cutterDiameterX();
    EXPECT_DOUBLE_EQ(radius, 3.0); // "Ball 6"
    const double border = radius + 1.0;
    int cutting = 0;
    for (const toolpath::TCMovementBaseData& move : a2->toolpathRoot()->movements().movements()) {
        if (move.isNonCutting())
            continue;
        ++cutting;
        EXPECT_TRUE(insideOrOn(edited, move.x(), move.y(), border + 1e-3)) << move.x() << ", " << move.y();
    }
    EXPECT_GT(cutting, 0);
}

// A polygon drawn corner by corner: a second click on the last corner adds none; a right click
// with three corners closes the polygon. Turning the view away from Z while drawing finishes the polygon as it stands:
// three corners close (without the rubber-band point), two vanish, and Adjust Boundary takes over.
TEST_F(FreeformEditorScenario, APolygonDrawnCornerByCornerIsFinishedByRightClickOrByLeavingTheView)
{
    const Box3D block = part->materialBlock().box();
    struct Case {
        const char* name;
        int corners;
        bool leaveView; // else the right click
        std::size_t polygons;
    };
    const Case cases[] = {{"right click, three corners", 3, false, 1},
                          {"front view, three corners", 3, true, 1},
                          {"front view, two corners", 2, true, 0}};
    const Point2D corners[] = {{block.minX + 5.0, block.minY + 5.0},
                               {block.minX + 25.0, block.minY + 5.0},
                               {block.minX + 15.0, block.minY + 20.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationArea area = freeformArea({});
        EditFreeformSegmentControl control(&area, part, a2);
        bool ran = false;
        std::vector<Point2D> clicked;
        const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
            dialog.drawPolygonButton()->click();
            for (int i = 0; i < c.corners; ++i) {
                const QPoint p = pixelOf(dialog, corners[i].x, corners[i].y);
                clickAt(dialog, p);
                if (i == 0)
                    clickAt(dialog, p); // the same spot again adds no corner
                clicked.push_back(planeOf(dialog, p));
            }
            // The rubber band follows the pointer.
            moveTo(dialog, pixelOf(dialog, block.maxX - 5.0, block.maxY - 5.0));
            ASSERT_TRUE(control.isSketching());
            EXPECT_EQ(control.sketch().count(), c.corners + 1);
            EXPECT_TRUE(area.polygons().empty());
            if (c.leaveView) {
                dialog.viewButton(ViewFront)->click();
                EXPECT_TRUE(dialog.resizeBoundaryButton()->isChecked());
            } else {
                const std::size_t before = messages.requests.size();
                clickAt(dialog, pixelOf(dialog, block.maxX - 5.0, block.maxY - 5.0), Qt::RightButton);
                EXPECT_EQ(messages.requests.size(), before); // three corners: no question
            }
            EXPECT_FALSE(control.isSketching());
        });
        EXPECT_EQ(control.exec(nullptr), QDialog::Accepted);
        ASSERT_TRUE(ran);
        ASSERT_EQ(area.polygons().size(), c.polygons);
        if (c.polygons == 0)
            continue;
        const Polyline& made = area.polygons()[0];
        EXPECT_TRUE(made.isClosed());
        ASSERT_EQ(made.count(), c.corners);
        for (int i = 0; i < c.corners; ++i)
            EXPECT_TRUE(made.getPoint(i)->equals(Point3D(clicked[i].x, clicked[i].y, 0.0), 1e-6)) << i;
    }
}

// Two corners and Escape or a right click: the question, then Cancel draws on and OK drops the
// two corners; a first click outside the block beeps and starts nothing.
TEST_F(FreeformEditorScenario, ShortPolygonsAreDroppedOnlyAfterTheQuestion)
{
    const Box3D block = part->materialBlock().box();
    int beeps = 0;
    setBeepHook([&beeps] { ++beeps; });
    OperationArea area = freeformArea({});
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        dialog.drawPolygonButton()->click();
        clickAt(dialog, pixelOf(dialog, block.maxX + 3.0, block.minY + 5.0));
        EXPECT_EQ(beeps, 1);
        EXPECT_FALSE(control.isSketching());
        clickAt(dialog, pixelOf(dialog, block.minX + 5.0, block.minY + 5.0));
        clickAt(dialog, pixelOf(dialog, block.minX + 20.0, block.minY + 5.0));
        const std::size_t before = messages.requests.size();
        messages.answer(QMessageBox::Cancel);
        QTest::keyClick(dialog.glWindow(), Qt::Key_Escape);
        ASSERT_EQ(messages.requests.size(), before + 1);
        EXPECT_EQ(messages.requests.back().text,
                  QStringLiteral("This polygon only has 2 points, therefore it will be deleted."));
        EXPECT_TRUE(control.isSketching());
        messages.answer(QMessageBox::Ok);
        clickAt(dialog, pixelOf(dialog, block.minX + 20.0, block.minY + 20.0), Qt::RightButton);
        EXPECT_EQ(messages.requests.size(), before + 2);
        EXPECT_FALSE(control.isSketching());
        EXPECT_TRUE(area.polygons().empty());
    });
    control.exec(nullptr);
    setBeepHook({});
    ASSERT_TRUE(ran);
}

// Adjust Boundary on a 20 x 10 rectangle (x 10-30, y 10-20), each drag undone before the next:
// a corner follows the pointer; the bottom edge moves parallel through the pointer; with Ctrl a
// corner scales the polygon about its centre so that the corner follows the pointer; next to a
// corner the polygon turns with the pointer, with Shift in whole 15 degree steps; in the front
// view the area's top edge sets the maximum Z, never beyond the block, and the bottom edge stops
// short of the top one.
TEST_F(FreeformEditorScenario, AdjustBoundaryMovesPointsAndEdgesScalesTurnsAndSetsTheZRange)
{
    const Box3D block = part->materialBlock().box();
    const Polyline rect = closed({{10, 10}, {30, 10}, {30, 20}, {10, 20}});
    const Point2D centre(20, 15);
    OperationArea area = freeformArea({rect});
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        ASSERT_TRUE(dialog.resizeBoundaryButton()->isChecked());
        auto polygon = [&]() -> const Polyline& { return area.polygons().at(0); };
        auto undo = [&] {
            dialog.undoButton()->click();
            expectSamePolygons(area.polygons(), {rect}, 1e-9);
        };
        {
            SCOPED_TRACE("corner");
            const QPoint to = pixelOf(dialog, 35.0, 27.0);
            dragPixels(dialog, pixelOf(dialog, 30.0, 20.0), to);
            const Point2D e = planeOf(dialog, to);
            EXPECT_TRUE(polygon().getPoint(2)->equals(Point3D(e.x, e.y, 0.0), 1e-9));
            for (int i : {0, 1, 3})
                EXPECT_TRUE(polygon().getPoint(i)->equals(*rect.getPoint(i), 1e-9)) << i;
            EXPECT_NEAR(dialog.areaMaxEdit(Dlg::AxisX)->value(), e.x, kFieldTol);
            undo();
        }
        {
            SCOPED_TRACE("edge");
            const QPoint to = pixelOf(dialog, 20.0, 6.0);
            dragPixels(dialog, pixelOf(dialog, 20.0, 10.0), to);
            const double y = planeOf(dialog, to).y;
            EXPECT_TRUE(polygon().getPoint(0)->equals(Point3D(10, y, 0), 1e-6));
            EXPECT_TRUE(polygon().getPoint(1)->equals(Point3D(30, y, 0), 1e-6));
            EXPECT_TRUE(polygon().getPoint(2)->equals(*rect.getPoint(2), 1e-9));
            undo();
        }
        {
            SCOPED_TRACE("scale with Ctrl");
            const QPoint to = pixelOf(dialog, 40.0, 25.0);
            dragPixels(dialog, pixelOf(dialog, 30.0, 20.0), to, Qt::ControlModifier);
            const Point2D e = planeOf(dialog, to);
            const double fx = (e.x - centre.x) / 10.0;
            const double fy = (e.y - centre.y) / 5.0;
            const Box3D& b = polygon().bounds();
            EXPECT_NEAR(b.minX, centre.x - 10.0 * fx, 1e-6);
            EXPECT_NEAR(b.maxX, centre.x + 10.0 * fx, 1e-6);
            EXPECT_NEAR(b.minY, centre.y - 5.0 * fy, 1e-6);
            EXPECT_NEAR(b.maxY, centre.y + 5.0 * fy, 1e-6);
            EXPECT_EQ(polygon().count(), 4);
            undo();
        }
        // The pointer goes 20 degrees counter-clockwise about the centre in ten steps, starting
        // 9 pixels up and right of the corner (20, 30): outside the polygon, beyond the point
        // and edge tolerances, within the turning ring.
        const QPoint start = pixelOf(dialog, 30.0, 20.0) + QPoint(9, -9);
        const Point2D s = planeOf(dialog, start);
        const double radius = std::hypot(s.x - centre.x, s.y - centre.y);
        const double a0 = std::atan2(s.y - centre.y, s.x - centre.x);
        const double step = 2.0 * std::numbers::pi / 180.0;
        QPoint last = start;
        struct Turn {
            const char* name;
            Qt::KeyboardModifiers modifiers;
            double degrees, tolerance;
        };
        for (const Turn& t : {Turn{"free", Qt::NoModifier, 20.0, 1.5}, Turn{"Shift", Qt::ShiftModifier, 15.0, 1e-9}}) {
            SCOPED_TRACE(t.name);
            moveTo(dialog, start, Qt::NoButton, t.modifiers);
            QTest::mousePress(dialog.glWindow(), Qt::LeftButton, t.modifiers, start);
            for (int i = 1; i <= 10; ++i) {
                const double a = a0 + i * step;
                last = pixelOf(dialog, centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
                moveTo(dialog, last, Qt::LeftButton, t.modifiers);
            }
            QTest::mouseRelease(dialog.glWindow(), Qt::LeftButton, t.modifiers, last);
            const Point3D* first = polygon().getPoint(0);
            const double turned =
                (std::atan2(first->y - centre.y, first->x - centre.x) - std::atan2(10.0 - centre.y, 10.0 - centre.x))
                * 180.0 / std::numbers::pi;
            EXPECT_NEAR(turned, t.degrees, t.tolerance);
            EXPECT_NEAR(polygon().bounds().center().x, centre.x, 1e-9);
            EXPECT_NEAR(polygon().bounds().center().y, centre.y, 1e-9);
            undo();
        }

        dialog.viewButton(ViewFront)->click();
        {
            SCOPED_TRACE("top edge in the front view");
            const double top = area.maxZ();
            const QPoint edge = pixelOf(dialog, 20.0, top);
            const QPoint to = edge + QPoint(0, 20);
            dragPixels(dialog, edge, to);
            const double z = planeOf(dialog, to).y;
            EXPECT_LT(z, top);
            EXPECT_NEAR(area.maxZ(), z, 1e-6);
            EXPECT_NEAR(dialog.areaMaxEdit(Dlg::AxisZ)->value(), z, kFieldTol);
            dragPixels(dialog, pixelOf(dialog, 20.0, area.maxZ()), pixelOf(dialog, 20.0, block.maxZ + 10.0));
            EXPECT_DOUBLE_EQ(area.maxZ(), block.maxZ);
        }
        {
            SCOPED_TRACE("bottom edge past the top one");
            const double bottom = area.minZ();
            dragPixels(dialog, pixelOf(dialog, 20.0, bottom), pixelOf(dialog, 20.0, block.maxZ + 10.0), Qt::NoModifier,
                       8);
            EXPECT_GT(area.minZ(), bottom);
            EXPECT_LT(area.minZ(), area.maxZ());
        }
        expectSamePolygons(area.polygons(), {rect}, 1e-9);
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Accepted);
    ASSERT_TRUE(ran);
}

// Two neighbouring corners dragged past the block's corner both stop on it: the edit ends with
// one point there, not two on top of each other, and the polygon keeps its other corners. A new
// point dragged past the same corner merges with the point there the same way.
TEST_F(FreeformEditorScenario, PointsDraggedOntoTheirNeighbourMergeWithIt)
{
    const Box3D block = part->materialBlock().box();
    const double x0 = block.minX + 5.0, y0 = block.minY + 5.0;
    OperationArea area = freeformArea({closed({{x0, y0}, {x0 + 10.0, y0}, {x0 + 10.0, y0 + 10.0}, {x0, y0 + 10.0}})});
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        ASSERT_TRUE(dialog.resizeBoundaryButton()->isChecked());
        const QPoint beyond = pixelOf(dialog, block.minX - 20.0, block.minY - 20.0);
        dragPixels(dialog, pixelOf(dialog, x0, y0), beyond);
        dragPixels(dialog, pixelOf(dialog, x0 + 10.0, y0), beyond);
        const Polyline triangle = closed({{block.minX, block.minY}, {x0 + 10.0, y0 + 10.0}, {x0, y0 + 10.0}});
        expectSamePolygons(area.polygons(), {triangle}, 1e-9);
        // A point put into the middle of the edge from the block's corner, dragged past the corner.
        dialog.newPointButton()->click();
        dragPixels(dialog, pixelOf(dialog, (block.minX + x0 + 10.0) / 2.0, (block.minY + y0 + 10.0) / 2.0), beyond);
        expectSamePolygons(area.polygons(), {triangle}, 1e-9);
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Accepted);
    ASSERT_TRUE(ran);
}

// Add Point: with no polygon a warning, outside the block a beep; otherwise the point goes into
// the nearest edge and follows the pointer, kept inside the block. Delete Points: a box removes
// the points inside it and every polygon left with fewer than three; a click on a triangle's
// point asks first.
TEST_F(FreeformEditorScenario, PointsAreAddedIntoTheNearestEdgeAndDeletedByClickOrBox)
{
    const Box3D block = part->materialBlock().box();
    int beeps = 0;
    setBeepHook([&beeps] { ++beeps; });
    OperationArea area = freeformArea({});
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        dialog.newPointButton()->click();
        const std::size_t messagesBefore = messages.requests.size();
        messages.answer(QMessageBox::Ok);
        clickAt(dialog, pixelOf(dialog, 20.0, 15.0));
        ASSERT_EQ(messages.requests.size(), messagesBefore + 1);
        EXPECT_EQ(messages.requests.back().text,
                  QStringLiteral("There are no polygons left. Therefore it is impossible to add point. First you need "
                                 "to draw a new polygon."));

        control.setPolygons({closed({{10, 10}, {30, 10}, {30, 20}, {10, 20}}), closed({{35, 25}, {45, 25}, {40, 35}})});
        control.commitChange();
        clickAt(dialog, pixelOf(dialog, block.maxX + 2.0, 15.0));
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(area.polygons()[0].count(), 4);
        // Pressed just above the rectangle's bottom edge, dragged below the block.
        const QPoint to = pixelOf(dialog, 22.0, block.minY - 5.0);
        dragPixels(dialog, pixelOf(dialog, 22.0, 11.0), to);
        ASSERT_EQ(area.polygons()[0].count(), 5);
        EXPECT_TRUE(area.polygons()[0].getPoint(1)->equals(Point3D(planeOf(dialog, to).x, block.minY, 0.0), 1e-9));
        EXPECT_EQ(area.polygons()[1].count(), 3);
        dialog.undoButton()->click();
        EXPECT_EQ(area.polygons()[0].count(), 4);

        dialog.deletePointButton()->click();
        const Polyline triangle = area.polygons()[1];
        // A box around the rectangle's right corners leaves two points: the rectangle goes.
        dragPixels(dialog, pixelOf(dialog, 25.0, 25.0), pixelOf(dialog, 33.0, 5.0), Qt::NoModifier, 6);
        expectSamePolygons(area.polygons(), {triangle}, 0.0);
        dialog.undoButton()->click();
        // A box around one corner takes only that one.
        dragPixels(dialog, pixelOf(dialog, 27.0, 23.0), pixelOf(dialog, 33.0, 17.0), Qt::NoModifier, 6);
        expectSamePolygons(area.polygons(), {closed({{10, 10}, {30, 10}, {10, 20}}), triangle}, 0.0);
        // A click on a triangle's point: the question; Cancel keeps it, OK deletes the polygon.
        for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
            const std::size_t before = messages.requests.size();
            messages.answer(answer);
            clickAt(dialog, pixelOf(dialog, 40.0, 35.0));
            ASSERT_EQ(messages.requests.size(), before + 1);
            EXPECT_EQ(messages.requests.back().text,
                      QStringLiteral("The polygon needs at least 3 points. Deleting this point will delete whole "
                                     "polygon."));
            EXPECT_EQ(area.polygons().size(), answer == QMessageBox::Ok ? 1u : 2u);
        }
    });
    control.exec(nullptr);
    setBeepHook({});
    ASSERT_TRUE(ran);
}

// The box of Delete Points is drawn over the picture in the editors' rubber-band colour (0.1, 1, 1)
// at twice a polygon's width: XOR-drawn, so every pixel of its top side that changed differs from
// before by that colour, and the side covers two rows; on the screen the rest of the view keeps
// its picture. A box that takes no point leaves no line behind when released (no repaint follows
// to wipe one).
TEST_F(FreeformEditorScenario, TheDeletePointsBoxIsDrawnInTheRubberBandColourAndLeavesNothingBehind)
{
    const Box3D block = part->materialBlock().box();
    OperationArea area = freeformArea({});
    EditFreeformSegmentControl control(&area, part, a2);
    std::map<unsigned, int> changed;
    std::set<int> rows;
    int leftAfterRelease = -1;
    QImage screenBefore, screenDuring;
    QRect box;
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        dialog.deletePointButton()->click();
        GLBaseWindow& view = *dialog.glWindow();
        const QPoint from = pixelOf(dialog, block.minX + 5.0, block.maxY - 5.0);
        const QPoint to = from + QPoint(60, 40);
        box = QRect(from, to);
        settleView(view);
        const QRect whole(QPoint(0, 0), view.devicePixelRect().size());
        screenBefore = screenPicture(view, whole);
        std::vector<std::pair<QPoint, QColor>> before;
        for (int y = from.y() - 2; y <= to.y() + 2; ++y)
            for (int x = from.x() - 2; x <= to.x() + 2; ++x)
                before.emplace_back(QPoint(x, y), frontPixel(view, {x, y}));
        moveTo(dialog, from);
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i)
            moveTo(dialog, from + (to - from) * i / 4, Qt::LeftButton);
        screenDuring = screenPicture(view, whole);
        // The top side, clear of the corners.
        for (const auto& [pixel, colour] : before) {
            if (pixel.y() > from.y() + 2 || pixel.x() < from.x() + 12 || pixel.x() > to.x() - 4)
                continue;
            if (const unsigned d = (colour.rgb() ^ frontPixel(view, pixel).rgb()) & 0xFFFFFFu) {
                ++changed[d];
                rows.insert(pixel.y());
            }
        }
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
        leftAfterRelease = 0;
        for (const auto& [pixel, colour] : before)
            leftAfterRelease += frontPixel(view, pixel) != colour ? 1 : 0;
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_TRUE(ran);
    // 0.1 of full red, as the graphics card rounds it.
    const int red = static_cast<int>(std::lround(0.1 * 255.0));
    ASSERT_FALSE(changed.empty());
    for (const auto& [difference, pixels] : changed) {
        const QColor d = QColor::fromRgb(difference);
        EXPECT_LE(std::abs(d.red() - red), 1) << pixels << " pixels";
        EXPECT_EQ(d.green(), 255);
        EXPECT_EQ(d.blue(), 255);
    }
    EXPECT_EQ(rows.size(), 2u) << "the box's side is two pixels wide";
    EXPECT_EQ(leftAfterRelease, 0) << "pixels of the box stay on the screen";
    // On the screen itself, not the front buffer read back: away from the box's sides (with a
    // margin for where the lines land) the view shows its picture, not black.
    ASSERT_EQ(screenBefore.size(), screenDuring.size());
    const QRect outer = box.adjusted(-3, -3, 3, 3), inner = box.adjusted(4, 4, -4, -4);
    int lit = 0, changedAway = 0, changedOnSides = 0;
    for (int y = 0; y < screenBefore.height(); ++y) {
        for (int x = 0; x < screenBefore.width(); ++x) {
            const bool same = screenBefore.pixel(x, y) == screenDuring.pixel(x, y);
            lit += (screenBefore.pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
            if (outer.contains(x, y) && !inner.contains(x, y))
                changedOnSides += same ? 0 : 1;
            else
                changedAway += same ? 0 : 1;
        }
    }
    EXPECT_GT(lit, 0) << "the view shows a picture";
    EXPECT_EQ(changedAway, 0);
    EXPECT_GT(changedOnSides, box.width()) << "the box is on the screen";
}

// "Select contour from project": a click on a closed curve of the project's vector data makes
// it a polygon of the area, placed on the part; the curve leaves the overlay, an open curve is
// not taken, Undo takes the pick back, and a side view ends the pick. A project whose vector
// data holds only open curves leaves the button disabled.
TEST_F(FreeformEditorScenario, ACurveOfTheProjectClickedBecomesAPolygonPlacedOnThePart)
{
    const Box3D block = part->materialBlock().box();
    auto addCurve = [](VectorData& data, const std::vector<Point2D>& points, bool isClosed) {
        Polyline* c = data.addCurve();
        for (const Point2D& p : points)
            data.addPointToCurve(c, p.x, p.y);
        c->setClosed(isClosed);
        c->updateBounds();
    };
    const std::vector<Point2D> openPoints = {{0, 14}, {10, 18}, {20, 14}};
    const std::vector<Point2D> squarePoints = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Point2D> trianglePoints = {{14, 0}, {22, 0}, {18, 8}};
    {
        auto data = std::make_unique<VectorData>();
        addCurve(*data, openPoints, false);
        data->updateLayers();
        project->addVectorData(std::move(data), false);
    }
    // Scale 1.5, then the pan: the placement by hand.
    const double scale = 1.5;
    const Point2D pan(block.minX + 5.0, block.minY + 4.0);
    part->vectorSettings().setScaleXY(scale, scale);
    part->vectorSettings().setPan(pan.x, pan.y);
    part->vectorSettings().updateMatrix();
    auto placed = [&](const Point2D& p) { return Point2D(scale * p.x + pan.x, scale * p.y + pan.y); };

    OperationArea area = a2->area();
    area.setMethod(OperationArea::Freeform, a2);
    {
        EditFreeformSegmentControl control(&area, part, a2);
        bool ran = false;
        const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
            EXPECT_FALSE(dialog.selectFromProjectButton()->isEnabled());
            EXPECT_EQ(dialog.selectFromProjectButton()->text(), QStringLiteral("Select contour from project"));
        });
        control.exec(nullptr);
        ASSERT_TRUE(ran);
    }

    {
        auto data = std::make_unique<VectorData>();
        addCurve(*data, squarePoints, true);
        addCurve(*data, trianglePoints, true);
        data->updateLayers();
        project->addVectorData(std::move(data), false);
    }
    std::vector<Point2D> square;
    for (const Point2D& p : squarePoints)
        square.push_back(placed(p));
    const Polyline expectedSquare = closed(square);
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        QToolButton* pick = dialog.selectFromProjectButton();
        const bool vectorsShown = control.ownScene().vectorData().isVisible();
        ASSERT_TRUE(pick->isEnabled());
        pick->click();
        ASSERT_TRUE(control.isPickingProjectCurves());
        EXPECT_EQ(control.projectCurves().size(), 3u);
        EXPECT_FALSE(control.ownScene().vectorData().isVisible());

        // The middle of the square's bottom edge, the middle of the open curve's first edge.
        const Point2D squareEdge = placed({5, 0});
        const Point2D openEdge = placed({5, 16});
        clickAt(dialog, pixelOf(dialog, openEdge.x, openEdge.y));
        EXPECT_FALSE(area.hasPolygons());
        clickAt(dialog, pixelOf(dialog, squareEdge.x, squareEdge.y));
        expectSamePolygons(area.polygons(), {expectedSquare}, 1e-9);
        EXPECT_NEAR(dialog.areaMinEdit(Dlg::AxisX)->value(), square[0].x, kFieldTol);
        EXPECT_NEAR(dialog.areaMaxEdit(Dlg::AxisX)->value(), square[2].x, kFieldTol);
        EXPECT_NEAR(dialog.areaMaxEdit(Dlg::AxisY)->value(), square[2].y, kFieldTol);
        // Taken over, it cannot be picked a second time.
        clickAt(dialog, pixelOf(dialog, squareEdge.x, squareEdge.y));
        EXPECT_EQ(area.polygons().size(), 1u);

        dialog.undoButton()->click();
        EXPECT_FALSE(area.hasPolygons());
        dialog.redoButton()->click();
        expectSamePolygons(area.polygons(), {expectedSquare}, 1e-9);

        // Leaving the top view ends the pick; the project's curves show as before.
        dialog.viewButton(ViewFront)->click();
        EXPECT_FALSE(pick->isEnabled());
        EXPECT_TRUE(dialog.resizeBoundaryButton()->isChecked());
        EXPECT_FALSE(control.isPickingProjectCurves());
        EXPECT_EQ(control.ownScene().vectorData().isVisible(), vectorsShown);

        // Picked again, the square already in the area is no longer offered.
        dialog.viewButton(ViewTop)->click();
        control.onButtonZoomAll();
        pick->click();
        ASSERT_TRUE(control.isPickingProjectCurves());
        EXPECT_EQ(control.projectCurves().size(), 2u);
        const Point2D triangleEdge = placed({18, 0});
        clickAt(dialog, pixelOf(dialog, triangleEdge.x, triangleEdge.y));
        ASSERT_EQ(area.polygons().size(), 2u);
        std::vector<Point2D> triangle;
        for (const Point2D& p : trianglePoints)
            triangle.push_back(placed(p));
        expectSamePolygons({area.polygons()[1]}, {closed(triangle)}, 1e-9);
        dialog.drawRectangleButton()->click();
        EXPECT_FALSE(control.isPickingProjectCurves());
    });
    control.exec(nullptr);
    ASSERT_TRUE(ran);
}

// Shift makes the dragged rectangle a square and the ellipse a circle: the shorter side of the
// drag sets both, measured from the press corner whichever way the drag goes. Without Shift the
// shape spans the drag.
TEST_F(FreeformEditorScenario, ShiftDragsSquaresAndCircles)
{
    const Box3D block = part->materialBlock().box();
    OperationArea area = a2->area();
    area.setMethod(OperationArea::Freeform, a2);
    EditFreeformSegmentControl control(&area, part, a2);
    struct Case {
        const char* name;
        bool ellipse;
        bool shift;
        Point2D from, to; // plane points, offsets from the block's minimum corner
    };
    const Case cases[] = {
        {"square, down right", false, true, {5, 35}, {25, 25}},
        {"square, up left", false, true, {40, 10}, {30, 30}},
        {"rectangle", false, false, {5, 35}, {25, 25}},
        {"circle, up right", true, true, {5, 5}, {35, 15}},
        {"ellipse", true, false, {5, 5}, {35, 15}},
    };
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            (c.ellipse ? dialog.drawEllipseButton() : dialog.drawRectangleButton())->click();
            const QPoint from = pixelOf(dialog, block.minX + c.from.x, block.minY + c.from.y);
            const QPoint to = pixelOf(dialog, block.minX + c.to.x, block.minY + c.to.y);
            QPoint corner = to;
            if (c.shift) {
                const QPoint d = to - from;
                const int side = std::min(std::abs(d.x()), std::abs(d.y()));
                corner = from + QPoint(d.x() < 0 ? -side : side, d.y() < 0 ? -side : side);
            }
            const std::size_t before = area.polygons().size();
            dragPixels(dialog, from, to, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_EQ(area.polygons().size(), before + 1);
            const Polyline& shape = area.polygons().back();
            const Point2D a = planeOf(dialog, from);
            const Point2D b = planeOf(dialog, corner);
            // The band may lose a pixel at each side of an upward drag; squaring takes that
            // into the shorter side, so the other axis may differ by two.
            const double tolerance = 2.5 * control.screenMapping().unitsPerPixel;
            EXPECT_NEAR(shape.bounds().minX, std::min(a.x, b.x), tolerance);
            EXPECT_NEAR(shape.bounds().maxX, std::max(a.x, b.x), tolerance);
            EXPECT_NEAR(shape.bounds().minY, std::min(a.y, b.y), tolerance);
            EXPECT_NEAR(shape.bounds().maxY, std::max(a.y, b.y), tolerance);
            if (c.shift) {
                EXPECT_NEAR(shape.bounds().sizeX(), shape.bounds().sizeY(), 1e-9);
            }
        }
    });
    control.exec(nullptr);
    ASSERT_TRUE(ran);
}

// Draw Rectangle and Draw Ellipse drag a shape out of the press point: at every step of the drag
// the area's new polygon is the shape the release keeps. Above the press row a triangle is turned
// over, so its apex stays on the press row however often the drag crosses it; with Shift the
// drag is square in pixels (a square, an equilateral triangle). The rectangle's dragged corner
// stays in the block, an ellipse's does not. Expected boxes come from the drag's pixels through
// the camera's own conversion and from the block.
TEST_F(FreeformEditorScenario, ShapesAreDraggedFromThePressPointAndTurnOverAboveItsRow)
{
    const Box3D block = part->materialBlock().box();
    int beeps = 0;
    setBeepHook([&beeps] { ++beeps; });
    OperationArea area = freeformArea({});
    EditFreeformSegmentControl control(&area, part, a2);
    enum Kind { Rectangle, Ellipse, Triangle };
    struct Case {
        const char* name;
        Kind kind;
        bool shift;
        Point2D press;             // plane offsets from the block's minimum corner
        std::vector<Point2D> path; // the drag's steps, the last one the release
    };
    const Case cases[] = {
        {"rectangle down right", Rectangle, false, {5, 35}, {{12, 30}, {25, 20}}},
        {"rectangle across the press row", Rectangle, false, {10, 20}, {{20, 12}, {24, 30}}},
        {"square", Rectangle, true, {5, 35}, {{30, 28}, {40, 25}}},
        {"rectangle past the block", Rectangle, false, {40, 30}, {{48, 20}, {60, -8}}},
        {"ellipse past the block", Ellipse, false, {40, 10}, {{45, 5}, {56, -6}}},
        {"triangle down", Triangle, false, {10, 35}, {{20, 28}, {30, 20}}},
        {"triangle across the press row once", Triangle, false, {10, 15}, {{20, 8}, {25, 30}}},
        {"triangle across the press row twice", Triangle, false, {10, 15}, {{20, 8}, {25, 30}, {30, 5}}},
        {"triangle down through a step on the press row", Triangle, false, {10, 15}, {{20, 25}, {22, 15}, {26, 6}}},
        {"equilateral triangle", Triangle, true, {10, 30}, {{40, 18}}},
    };
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        QWindow* view = dialog.glWindow();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.kind == Rectangle) {
                dialog.drawRectangleButton()->click();
            } else {
                dialog.drawEllipseButton()->click();
                dialog.numberOfPointsSpin()->setValue(c.kind == Triangle ? 3 : 72);
            }
            const Qt::KeyboardModifiers modifiers = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
            const QPoint press = pixelOf(dialog, block.minX + c.press.x, block.minY + c.press.y);
            const Point2D a = planeOf(dialog, press);
            const double tolerance = 1.01 * control.screenMapping().unitsPerPixel;
            const std::size_t before = area.polygons().size();
            const int statesBefore = control.history().count();
            moveTo(dialog, press, Qt::NoButton, modifiers);
            QTest::mousePress(view, Qt::LeftButton, modifiers, press);
            ASSERT_EQ(area.polygons().size(), before + 1);
            QPoint pointer;
            for (const Point2D& step : c.path) {
                pointer = pixelOf(dialog, block.minX + step.x, block.minY + step.y);
                moveTo(dialog, pointer, Qt::LeftButton, modifiers);
                ASSERT_EQ(area.polygons().size(), before + 1);
                // A step on the press row would make a flat shape: the last one stays.
                if (pointer.y() == press.y())
                    continue;
                QPoint corner = pointer;
                if (c.shift) {
                    const QPoint d = pointer - press;
                    const int side = std::min(std::abs(d.x()), std::abs(d.y()));
                    corner = press + QPoint(d.x() < 0 ? -side : side, d.y() < 0 ? -side : side);
                }
                Point2D b = planeOf(dialog, corner);
                if (c.kind == Rectangle) {
                    b.x = std::clamp(b.x, block.minX, block.maxX);
                    b.y = std::clamp(b.y, block.minY, block.maxY);
                }
                // A regular triangle is sqrt(3) / 2 as high as it is wide.
                if (c.kind == Triangle)
                    b.y = a.y + (b.y - a.y) * std::sqrt(3.0) / 2.0;
                const Polyline& shape = area.polygons().back();
                EXPECT_NEAR(shape.bounds().minX, std::min(a.x, b.x), tolerance);
                EXPECT_NEAR(shape.bounds().maxX, std::max(a.x, b.x), tolerance);
                EXPECT_NEAR(shape.bounds().minY, std::min(a.y, b.y), tolerance);
                EXPECT_NEAR(shape.bounds().maxY, std::max(a.y, b.y), tolerance);
                if (c.kind == Triangle) {
                    ASSERT_EQ(shape.count(), 3);
                    const Point3D apex = *shape.getPoint(0);
                    EXPECT_NEAR(apex.y, a.y, tolerance);
                    EXPECT_NEAR(apex.x, (a.x + b.x) / 2.0, tolerance);
                    for (int i = 1; i < 3; ++i)
                        EXPECT_NEAR(shape.getPoint(i)->y, b.y, tolerance) << "corner " << i;
                }
            }
            // The live outline before the release: a triangle turned over above the press row.
            if (std::string_view(c.name) == "triangle across the press row once")
                shoot(dialog, QStringLiteral("freeform_draw_shape_live.png"));
            QTest::mouseRelease(view, Qt::LeftButton, modifiers, pointer);
            ASSERT_EQ(area.polygons().size(), before + 1);
            EXPECT_EQ(control.history().count(), std::min(statesBefore + 1, FreeformHistory::kMaxStates));
            if (c.shift && c.kind == Triangle) {
                const Polyline& t = area.polygons().back();
                const double side = t.getPoint(0)->distanceXY(*t.getPoint(1));
                EXPECT_NEAR(t.getPoint(1)->distanceXY(*t.getPoint(2)), side, 2.0 * tolerance);
                EXPECT_NEAR(t.getPoint(2)->distanceXY(*t.getPoint(0)), side, 2.0 * tolerance);
            }
        }
        EXPECT_EQ(beeps, 0);

        // A press outside the block starts nothing.
        dialog.drawRectangleButton()->click();
        const std::size_t before = area.polygons().size();
        dragPixels(dialog, pixelOf(dialog, block.maxX + 3.0, block.minY + 5.0),
                   pixelOf(dialog, block.minX + 10.0, block.minY + 10.0));
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(area.polygons().size(), before);
    });
    control.exec(nullptr);
    setBeepHook({});
    ASSERT_TRUE(ran);
}

// "Items Visible" while a contour is picked from the project: the pick's overlay shows the
// project's curves, so the vector-curves box is checked and cannot be changed; after OK the
// project's own curves stay hidden under the overlay, and the end of the pick gives them back the
// visibility they had before it, shown or hidden. Without a pick the box is free.
TEST_F(FreeformEditorScenario, ItemsVisibleDuringTheProjectPickKeepsTheCurvesVisibility)
{
    {
        auto data = std::make_unique<VectorData>();
        Polyline* square = data->addCurve();
        for (const Point2D& p : {Point2D(5, 5), Point2D(15, 5), Point2D(15, 15), Point2D(5, 15)})
            data->addPointToCurve(square, p.x, p.y);
        square->setClosed(true);
        square->updateBounds();
        data->updateLayers();
        project->addVectorData(std::move(data), false);
    }
    using Items = DlgItemsVisibleForSetGraphically;
    OperationArea area = freeformArea({});
    for (const bool shownBefore : {true, false}) {
        SCOPED_TRACE(shownBefore ? "curves shown before the pick" : "curves hidden before the pick");
        EditFreeformSegmentControl control(&area, part, a2);
        bool ran = false;
        const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
            auto* itemsButton = dialog.findChild<QToolButton*>(QStringLiteral("buttonItemsVisible"));
            ASSERT_NE(itemsButton, nullptr);
            // Opens the items dialog, looks at the vector-curves box and leaves with OK.
            auto inspectItems = [&](bool expectChecked, bool expectEnabled) {
                bool seen = false;
                test::ModalWait<Items> wait([&](Items& modal) {
                    Items* items = &modal;
                    seen = true;
                    EXPECT_EQ(items->check(Items::Vectors)->isChecked(), expectChecked);
                    EXPECT_EQ(items->check(Items::Vectors)->isEnabled(), expectEnabled);
                    items->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                });
                itemsButton->click();
                EXPECT_TRUE(seen);
            };
            auto& curves = control.ownScene().vectorData();
            curves.setVisible(shownBefore);
            inspectItems(shownBefore, true);
            EXPECT_EQ(curves.isVisible(), shownBefore);

            dialog.selectFromProjectButton()->click();
            ASSERT_TRUE(control.isPickingProjectCurves());
            inspectItems(true, false);
            EXPECT_FALSE(curves.isVisible());
            dialog.resizeBoundaryButton()->click();
            EXPECT_FALSE(control.isPickingProjectCurves());
            EXPECT_EQ(curves.isVisible(), shownBefore);
        });
        control.exec(nullptr);
        ASSERT_TRUE(ran);
    }
}

// With Alt held a polygon point lands on the nearest point of the part's geometry (in plan)
// within 12 pixels: a corner drawn with Draw Polygon, a point added with Add Point (at the
// press and while it is dragged) and a point moved with Adjust Boundary. Without Alt, or beyond
// 12 pixels, it stays where the pointer is. The geometry point: a corner of a small box added to
// the project, placed by the part's geometry transform.
TEST_F(FreeformEditorScenario, AltSnapsPolygonPointsToTheNearestGeometryPoint)
{
    project->addGeometry(loadStlGeometry(boxFacets(Box3D::fromValues(20, 15, -6, 26, 19, -2)), "pin"));
    part->updateBoundings(true);
    Point3D pin(20, 15, -2);
    part->geometrySettings().transform().transformPoint(pin.x, pin.y, pin.z);
    const Polyline rect = closed({{10, 10}, {30, 10}, {30, 20}, {10, 20}});
    OperationArea area = freeformArea({rect});
    EditFreeformSegmentControl control(&area, part, a2);
    enum Tool { DrawPolygon, AddPointPress, AddPointDrag, AdjustBoundary };
    struct Case {
        const char* name;
        Tool tool;
        bool alt;
        QPoint offset; // device pixels from the geometry point to where the point is put
        bool snaps;
    };
    const Case cases[] = {
        {"corner near, Alt", DrawPolygon, true, {5, -4}, true},
        {"corner near, no Alt", DrawPolygon, false, {5, -4}, false},
        {"corner 11 pixels off, Alt", DrawPolygon, true, {11, 0}, true},
        {"corner 13 pixels off, Alt", DrawPolygon, true, {0, 13}, false},
        {"added point near, Alt", AddPointPress, true, {-4, 6}, true},
        {"added point near, no Alt", AddPointPress, false, {-4, 6}, false},
        {"added point dragged near, Alt", AddPointDrag, true, {3, 3}, true},
        {"added point dragged far, Alt", AddPointDrag, true, {-14, -14}, false},
        {"moved point near, Alt", AdjustBoundary, true, {6, 6}, true},
        {"moved point near, no Alt", AdjustBoundary, false, {6, 6}, false},
        {"moved point far, Alt", AdjustBoundary, true, {-16, 3}, false},
    };
    bool ran = false;
    const auto editorAnswer = inEditorWhenShown(ran, false, [&](Dlg& dialog) {
        QWindow* view = dialog.glWindow();
        const QPoint pinPixel = pixelOf(dialog, pin.x, pin.y);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Qt::KeyboardModifiers modifiers = c.alt ? Qt::AltModifier : Qt::NoModifier;
            const QPoint target = pinPixel + c.offset;
            const Point2D pointer = planeOf(dialog, target);
            const Point3D expected = c.snaps ? Point3D(pin.x, pin.y, 0.0) : Point3D(pointer.x, pointer.y, 0.0);
            // The point the tool put down: the sketch's first corner, or the one point of the
            // area's polygon that the rectangle does not have.
            Point3D placed(-1e9, -1e9, 0.0);
            switch (c.tool) {
            case DrawPolygon:
                dialog.drawPolygonButton()->click();
                moveTo(dialog, target, Qt::NoButton, modifiers);
                QTest::mouseClick(view, Qt::LeftButton, modifiers, target);
                ASSERT_TRUE(control.isSketching());
                placed = *control.sketch().getPoint(0);
                control.finishSketch(true);
                break;
            case AddPointPress:
            case AddPointDrag:
                dialog.newPointButton()->click();
                if (c.tool == AddPointPress)
                    dragPixels(dialog, target, target, modifiers, 1);
                else
                    dragPixels(dialog, pixelOf(dialog, 22.0, 11.0), target, modifiers);
                ASSERT_EQ(area.polygons().at(0).count(), 5);
                break;
            case AdjustBoundary:
                dialog.resizeBoundaryButton()->click();
                dragPixels(dialog, pixelOf(dialog, 30.0, 20.0), target, modifiers);
                ASSERT_EQ(area.polygons().at(0).count(), 4);
                break;
            }
            if (c.tool != DrawPolygon) {
                const Polyline& edited = area.polygons().at(0);
                for (int i = 0; i < edited.count(); ++i) {
                    bool ofRect = false;
                    for (int j = 0; j < rect.count(); ++j)
                        ofRect = ofRect || edited.getPoint(i)->equals(*rect.getPoint(j), 1e-9);
                    if (!ofRect)
                        placed = *edited.getPoint(i);
                }
                dialog.undoButton()->click();
                expectSamePolygons(area.polygons(), {rect}, 1e-9);
            }
            EXPECT_TRUE(placed.equals(expected, 1e-9))
                << placed.x << ", " << placed.y << " instead of " << expected.x << ", " << expected.y;
        }
    });
    control.exec(nullptr);
    ASSERT_TRUE(ran);
}

} // namespace
} // namespace kelvora::test
