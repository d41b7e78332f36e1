// The curve selection as the user reaches it: a vector operation's pocketing page opens it on
// three closed rectangles and one open path (curve_selection_data/rects.svg, made by the
// make-fixtures.py beside it); the mouse picks in the real OpenGL view, and the selection reaches
// the operation and its NC program only through OK.

#include "dialogs/vector_operation/vector_dialog_fixture.h"

#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "support/fake_progress.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"
#include "vector/polyline.h"
#include "views/edit/dlg_edit_curve_selection.h"
#include "views/edit/edit_curve_selection_control.h"
#include "views/gl_base_window.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kelvora::test {
namespace {

struct Span {
    double minX = 1e9, maxX = -1e9;
    double width() const { return maxX - minX; }
};

class CurveSelectionScenario : public VectorDialogFixture {
protected:
    void SetUp() override
    {
        VectorDialogFixture::SetUp();
        installCurveSelectionEditor();
        VectorDataLoad load(dataPath("app/gl/curve_selection_data/rects.svg"));
        std::unique_ptr<VectorData> data;
        ASSERT_EQ(load.load(progress, &data, false, &project->vectorDataCollection(), std::string()), LoadResult::Loaded);
        project->addVectorData(std::move(data), false);
        part->updateBoundings(true);
        const CurveList& curves = project->vectorDataCollection().at(0)->curves();
        for (int i = 0; i < curves.size(); ++i)
            (curves.at(i)->isClosed() ? rects : open).push_back(curves.at(i));
        ASSERT_EQ(rects.size(), 3u);
        ASSERT_EQ(open.size(), 1u);
        std::sort(rects.begin(), rects.end(),
                  [](const Polyline* a, const Polyline* b) { return a->bounds().minX < b->bounds().minX; });
        // The G-code postprocessor a first start generates: programs that end with M30.
        Library_PostProcessor& posts = context->postProcessorLibrary();
        posts.createDefault();
        auto* gcode = dynamic_cast<PostProcessor*>(posts.entryAt(posts.count() - 1)->getTool());
        ASSERT_NE(gcode, nullptr);
        machine->setPostProcessor(gcode);
        operation->setProfilingSelection(VectorOperation::kSelectNone, {}, std::string());
        operation->setPocketingSelection(VectorOperation::kSelectCustom, {rects[2]}, std::string());
    }

    // The cutting moves' extent in X of the operation's program, as LinuxCNC reads it.
    Span cutSpan(const std::string& name)
    {
        FakeProgress calculation;
        EXPECT_EQ(operation->calculate(&calculation, false), 0);
        QDir().mkpath(QString::fromStdString(kelvora::test::buildPath("artefacts")));
        const std::string path = kelvora::test::buildPath("artefacts/") + name + ".nc";
        NcProgramInput input = collectNcProgram(*part, 0, false);
        input.chained = true;
        NcProgramWriter writer(path, false);
        EXPECT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
        const Rs274Program program = readWithRs274(path);
        EXPECT_TRUE(program.errors.empty()) << joinedErrors(program);
        EXPECT_TRUE(program.programEnd);
        Span span;
        for (const Rs274Move& m : program.moves)
            if (m.feed && m.z < -1e-6) {
                span.minX = std::min(span.minX, m.x);
                span.maxX = std::max(span.maxX, m.x);
            }
        return span;
    }

    std::vector<Polyline*> rects;
    std::vector<Polyline*> open;
};

// Where a part point of the view's curves lies in the window (top view).
QPoint windowPoint(const EditCurveSelectionControl& control, Point2D p)
{
    const EditScreenMapping& m = control.screenMapping();
    return {m.planeToPixelX(p.x), m.planeToPixelY(p.y)};
}

// The curve's points as drawn, in part coordinates.
const std::vector<Point2D>& drawnPoints(const EditCurveSelectionControl& control, const Polyline* curve)
{
    static const std::vector<Point2D> none;
    for (const PickCurve& c : control.pickCurves())
        if (c.source == curve)
            return c.points;
    ADD_FAILURE() << "curve not drawn";
    return none;
}

Rect2D drawnBounds(const EditCurveSelectionControl& control, const Polyline* curve)
{
    Rect2D r;
    r.setEmpty();
    for (const Point2D& p : drawnPoints(control, curve)) {
        r.minX = std::min(r.minX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxX = std::max(r.maxX, p.x);
        r.maxY = std::max(r.maxY, p.y);
    }
    return r;
}

TEST_F(CurveSelectionScenario, PicksInTheViewAndOnlyOkReachesTheOperation)
{
    const Span before = cutSpan("curve_selection_before");
    // One rectangle: the 6 mm cutter's centre moves across its 12 mm.
    EXPECT_NEAR(before.width(), 12.0 - 6.0, 0.05);
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        Dlg2DOperation dialog(operation, false, nullptr);
        dialog.show();
        auto& pocketing = *dialog.pocketingPage();
        QString countAfterClick, countAfterSmallBand, countAfterEscape, countAfterDrag, countOnOpenPath, title;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* selection = qobject_cast<DlgEditCurveSelection*>(QApplication::activeModalWidget());
            if (!selection) {
                ADD_FAILURE() << "no curve selection dialog";
                return;
            }
            ran = true;
            title = selection->windowTitle();
            GLBaseWindow* view = selection->view();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
            QTest::qWait(50);
            EditCurveSelectionControl& control = *selection->controller();
            control.updateScreenMapping();
            EXPECT_TRUE(selection->selectButton()->isChecked());
            EXPECT_EQ(selection->selectedCountText(), QString::fromUtf8("1\u207A0"));

            // The open path cannot be picked for pocketing (Shift: a miss keeps the selection).
            const std::vector<Point2D>& path = drawnPoints(control, open[0]);
            QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier,
                              windowPoint(control, {(path[0].x + path[1].x) / 2, (path[0].y + path[1].y) / 2}));
            countOnOpenPath = selection->selectedCountText();

            // A click on the first rectangle's left edge replaces the selection.
            const Rect2D first = drawnBounds(control, rects[0]);
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                              windowPoint(control, {first.minX, first.centerY()}));
            countAfterClick = selection->selectedCountText();

            // A band of 6 pixels either way within that rectangle is no rectangle: it neither picks
            // nor clears, though no modifier is held.
            const QPoint inside = windowPoint(control, {first.minX, first.centerY()}) + QPoint(20, -3);
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, inside);
            QTest::mouseMove(view, inside + QPoint(6, 6));
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, inside + QPoint(6, 6));
            countAfterSmallBand = selection->selectedCountText();

            // Right to left over the other two: a band through their middles, from beyond the
            // third to the middle of the second, with Shift to add them.
            const Rect2D second = drawnBounds(control, rects[1]);
            const Rect2D third = drawnBounds(control, rects[2]);
            const QPoint from = windowPoint(control, {third.maxX + 2.0, third.centerY() + 1.0});
            const QPoint to = windowPoint(control, {second.centerX(), second.centerY() - 1.0});
            // Escape drops a rectangle while it is dragged.
            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(view, to);
            QTest::keyClick(view, Qt::Key_Escape);
            QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, to);
            countAfterEscape = selection->selectedCountText();

            QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(view, (from + to) / 2);
            QTest::mouseMove(view, to);
            QTest::mouseRelease(view, Qt::LeftButton, Qt::ShiftModifier, to);
            countAfterDrag = selection->selectedCountText();
            const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
            QDir().mkpath(folder);
            // The screen holds the view's picture beside the dialog's widgets.
            QTest::qWait(100);
            const QRect area = selection->frameGeometry();
            const QPixmap shot =
                selection->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
            EXPECT_TRUE(shot.save(folder + QStringLiteral("/curve_selection_dialog.png")));
            auto* box = selection->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(pocketing.findChild<QAbstractButton*>(QStringLiteral("btnSelectCurves")), Qt::LeftButton);
        ASSERT_TRUE(ran);
        EXPECT_EQ(title, QStringLiteral("Edit Curve Selection - Pocketing"));
        EXPECT_EQ(countOnOpenPath, QString::fromUtf8("1\u207A0"));
        EXPECT_EQ(countAfterClick, QString::fromUtf8("1\u207A0"));
        EXPECT_EQ(countAfterSmallBand, QString::fromUtf8("1\u207A0"));
        EXPECT_EQ(countAfterEscape, QString::fromUtf8("1\u207A0"));
        EXPECT_EQ(countAfterDrag, QString::fromUtf8("3\u207A0"));
        ASSERT_TRUE(dialog.applyChanges(true)) << shownMessages();

        const std::vector<Polyline*> expected =
            accept ? std::vector<Polyline*>{rects[0], rects[1], rects[2]} : std::vector<Polyline*>{rects[2]};
        std::vector<Polyline*> stored;
        operation->getPocketingCurves(stored, true);
        EXPECT_EQ(stored, expected);
        const Span after = cutSpan(accept ? "curve_selection_ok" : "curve_selection_cancel");
        // All three: from the first rectangle's left to the third's right edge (2 to 46 mm),
        // less the cutter's radius on each side.
        EXPECT_NEAR(after.width(), accept ? 46.0 - 2.0 - 6.0 : 12.0 - 6.0, 0.05);
    }
}

} // namespace
} // namespace kelvora::test
