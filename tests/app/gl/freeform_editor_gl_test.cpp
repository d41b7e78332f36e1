// The freeform area editor as the user reaches it: the operation dialog's Area tab opens it
// through "Set freeform..." with the editor and the file hooks the application installs. In the
// real OpenGL view fourteen rectangles are drawn, of which the history keeps the last ten
// states; every Undo shows its state's values in the fields; a DXF of open polylines is refused
// with its message; a DXF with one closed rectangle (both files made by
// freeform_data/make-fixtures.py) becomes the area, which reaches the operation only through OK.
// The camera's own pixel-to-model conversion is the independent check of where the mouse was.

#include "dialogs/operation/operation_dialog_fixture.h"
#include "ui/toolkit/file_dialog_driver.h"

#include "app/edit_controller_hooks.h"
#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/material_block.h"
#include "model/operation_area.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "views/edit/dlg_edit_freeform_segment.h"
#include "views/edit/edit_calculation_hooks.h"
#include "views/edit/edit_freeform_hooks.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/gl_base_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace kelvora::test {
namespace {

using Dlg = DlgEditFreeformSegment;

constexpr double kFieldTol = 1e-3; // the distance edits show three decimals

class FreeformEditorScenario : public OperationDialogFixture {
protected:
    void SetUp() override
    {
        OperationDialogFixture::SetUp();
        installEditControllerHooks();
    }
    void TearDown() override
    {
        setOperationAreaEditor(nullptr);
        setOperationFreeformEditor(nullptr);
        setEditFreeformHooks({});
        setEditCalculationHooks({});
        OperationDialogFixture::TearDown();
    }

    // Runs work in the editor once it is up, then leaves it with OK or Cancel.
    static void inEditorWhenShown(bool& ran, bool accept, std::function<void(Dlg&)> work)
    {
        QTimer::singleShot(0, [&ran, accept, work] {
            auto* dialog = qobject_cast<Dlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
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
        const QString folder = QStringLiteral(KELVORA_TEST_BUILD_DIR "/artefacts");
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
};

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
    inEditorWhenShown(ran, true, [&](Dlg& dialog) {
        EXPECT_TRUE(dialog.drawRectangleButton()->isChecked());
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
    inEditorWhenShown(ran, false, [&](Dlg& dialog) {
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
    inEditorWhenShown(ran, true, [&](Dlg& dialog) {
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
// a side view the polygon tools are disabled and a drag adds nothing; back in a view along Z the
// checked tool draws again.
TEST_F(FreeformEditorScenario, EllipsesTakeTheirPointCountAndSideViewsDrawNoPolygon)
{
    const Box3D block = part->materialBlock().box();
    OperationArea area = a2->area();
    area.setMethod(OperationArea::Freeform, a2);
    EditFreeformSegmentControl control(&area, part, a2);
    bool ran = false;
    inEditorWhenShown(ran, false, [&](Dlg& dialog) {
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
        EXPECT_FALSE(dialog.drawRectangleButton()->isEnabled());
        EXPECT_FALSE(dialog.movePolygonButton()->isEnabled());
        drag(dialog, block.minX + 30.0, block.maxZ - 1.0, block.maxX - 5.0, block.minZ + 1.0);
        EXPECT_EQ(area.polygons().size(), 1u);
        dialog.viewButton(ViewBottom)->click();
        EXPECT_TRUE(dialog.drawRectangleButton()->isEnabled());
        drag(dialog, block.minX + 30.0, block.maxY - 5.0, block.maxX - 5.0, block.minY + 5.0);
        EXPECT_EQ(area.polygons().size(), 2u);
    });
    EXPECT_EQ(control.exec(nullptr), QDialog::Rejected);
    ASSERT_TRUE(ran);
}

// With geometry and a bitmap the user is asked for the source; the bitmap's contour runs only
// when its colour tolerance dialog is accepted. The bitmap: a black square on white, whose
// outline is the contour whichever colour is taken as the background.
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
        QTimer::singleShot(0, [&] {
            auto* colours = qobject_cast<DlgBitmapContourColorTolerance*>(QApplication::activeModalWidget());
            ASSERT_NE(colours, nullptr);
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

} // namespace
} // namespace kelvora::test
