// The curve selection as the user reaches it: a vector operation's pocketing page opens it on
// three closed rectangles and one open path (curve_selection_data/rects.svg, made by the
// make-fixtures.py beside it); the mouse picks in the real OpenGL view, and the selection reaches
// the operation and its NC program only through OK.

#include "dialogs/vector_operation/vector_dialog_fixture.h"

#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"
#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "support/fake_progress.h"
#include "support/modal_wait.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"
#include "model/part/material_block.h"
#include "dialogs/vector_operation/dlg_2d_operation_z_settings_page.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "vector/polyline.h"
#include "views/edit/dlg_edit_curve_selection.h"
#include "views/edit/edit_curve_selection_control.h"
#include "views/gl_base_window.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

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
        editors->curveSelection = editCurveSelection;
        VectorDataLoad load(dataPath("app/gl/curve_selection_data/rects.svg"));
        std::unique_ptr<VectorData> data;
        ASSERT_EQ(load.load(progress, &data, false, &project->vectorDataCollection(), std::string()),
                  LoadResult::Loaded);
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

    // Opens the curve selection through the page's Select Curves button and runs body while it
    // shows; body closes it. False when no selection dialog opened.
    bool runSelection(QWidget* page, const std::function<void(DlgEditCurveSelection&)>& body)
    {
        bool ran = false;
        ModalWait<DlgEditCurveSelection> wait(
            [&](DlgEditCurveSelection& selection) {
                ran = true;
                EXPECT_TRUE(QTest::qWaitForWindowExposed(selection.view()));
                QTest::qWait(50);
                selection.controller()->updateScreenMapping();
                body(selection);
                if (selection.isVisible())
                    selection.reject();
            },
            ModalExpected::MayOpen);
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("btnSelectCurves")), Qt::LeftButton);
        return ran;
    }

    // holes.svg beside rects.svg: the circle and the two halves of the other hole, in file order.
    std::vector<Polyline*> loadHoles()
    {
        VectorDataLoad load(dataPath("app/gl/curve_selection_data/holes.svg"));
        std::unique_ptr<VectorData> data;
        EXPECT_EQ(load.load(progress, &data, false, &project->vectorDataCollection(), std::string()),
                  LoadResult::Loaded);
        if (!data)
            return {};
        project->addVectorData(std::move(data), false);
        part->updateBoundings(true);
        const CurveList& curves = project->vectorDataCollection().at(1)->curves();
        std::vector<Polyline*> out;
        for (int i = 0; i < curves.size(); ++i)
            out.push_back(curves.at(i));
        return out;
    }

    static void pressDialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
    }

    // Types the text into the edit as a user does and leaves it.
    static void typeText(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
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

Rect2D drawnBounds(const EditCurveSelectionControl& control, const Polyline* curve);

// A click on the curve's left edge with the modifiers.
void clickCurve(DlgEditCurveSelection& selection, const Polyline* curve, Qt::KeyboardModifiers modifiers)
{
    const Rect2D r = drawnBounds(*selection.controller(), curve);
    QTest::mouseClick(selection.view(), Qt::LeftButton, modifiers,
                      windowPoint(*selection.controller(), {r.minX, r.centerY()}));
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
        test::ModalWait<DlgEditCurveSelection> wait([&](DlgEditCurveSelection& modal) {
            DlgEditCurveSelection* selection = &modal;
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
            const QPixmap shot = selection->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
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

// The V-carving read-outs beside the depth limitation: the page's own calculation (a 90 degree
// V-bit reaches the 12 mm square's inscribed radius, 6 mm, below the curve depth), known only
// while the selection is the page's; the Z-depth and the block bottom whatever is selected.
TEST_F(CurveSelectionScenario, VCarvingDepthsFollowTheCurveDepthAndTheSelection)
{
    operation->setCutter(vbit, false);
    operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setVCarveSelection(VectorOperation::kSelectCustom, {rects[2]}, std::string());
    operation->setMachiningDepthZ(-2.5);
    const double halfAngle = vbit->getCuttingAngle() * std::numbers::pi / 180.0;
    const double grooveDepth = 6.0 / std::tan(halfAngle);
    const double blockBottom = -part->materialBlock().heightZ();
    ASSERT_GT(grooveDepth, 5.9);
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "calculated" : "not calculated");
        if (calculated) {
            FakeProgress calculation;
            ASSERT_EQ(operation->calculate(&calculation, false), 0);
        }
        Dlg2DOperation dialog(operation, false, nullptr);
        dialog.show();
        struct Shown {
            QString full;
            double fullValue = 0.0, useZ = 0.0, bottom = 0.0;
        };
        Shown opened, deeper, otherSelection, sameAgain;
        ASSERT_TRUE(runSelection(dialog.vCarvingPage(), [&](DlgEditCurveSelection& selection) {
            auto* full = selection.findChild<LineEditDouble*>(QStringLiteral("editMaxDepthFull"));
            auto* useZ = selection.findChild<LineEditDouble*>(QStringLiteral("editMaxDepthUse"));
            auto* bottom = selection.findChild<LineEditDouble*>(QStringLiteral("editMaxDepthBlock"));
            const auto read = [&] { return Shown{full->text(), full->value(), useZ->value(), bottom->value()}; };
            opened = read();
            typeText(selection.findChild<QWidget*>(QStringLiteral("editCurveDepth")), QStringLiteral("-1"));
            deeper = read();
            clickCurve(selection, rects[0], Qt::ShiftModifier);
            EXPECT_EQ(selection.selectedCountText(), QString::fromUtf8("2\u207A0"));
            otherSelection = read();
            clickCurve(selection, rects[0], Qt::ControlModifier);
            EXPECT_EQ(selection.selectedCountText(), QString::fromUtf8("1\u207A0"));
            sameAgain = read();
        }));
        for (const Shown* shown : {&opened, &deeper, &otherSelection, &sameAgain}) {
            EXPECT_NEAR(shown->useZ, -2.5, 1e-9);
            EXPECT_NEAR(shown->bottom, blockBottom, 1e-9);
        }
        EXPECT_TRUE(otherSelection.full.isEmpty()) << otherSelection.full.toStdString();
        if (!calculated) {
            EXPECT_TRUE(opened.full.isEmpty()) << opened.full.toStdString();
            EXPECT_TRUE(sameAgain.full.isEmpty()) << sameAgain.full.toStdString();
            continue;
        }
        ASSERT_FALSE(opened.full.isEmpty());
        EXPECT_NEAR(opened.fullValue, 0.0 - grooveDepth, 0.05);
        EXPECT_NEAR(deeper.fullValue, -1.0 - grooveDepth, 0.05);
        ASSERT_FALSE(sameAgain.full.isEmpty());
        EXPECT_NEAR(sameAgain.fullValue, -1.0 - grooveDepth, 0.05);
    }
}

// A V-bit with a sharp tip profiles on the curve only: the selection cannot hand Outside back
// to the page; a flat cutter can.
TEST_F(CurveSelectionScenario, SharpVBitKeepsTheProfilingOnTheCurve)
{
    operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setProfilingSelection(VectorOperation::kSelectCustom, {rects[0]}, std::string());
    const struct {
        const char* name;
        Cutter* cutter;
        bool offered;
        const char* pageStrategy; // checked on the page after OK
    } cases[] = {
        {"V-bit", vbit, false, "radioStrategyOnCurve"},
        {"flat", flat6, true, "radioStrategyOutsideLeft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        operation->setCutter(c.cutter, false);
        Dlg2DOperation dialog(operation, false, nullptr);
        dialog.show();
        bool outsideEnabled = false, insideEnabled = false;
        ASSERT_TRUE(runSelection(dialog.profilingPage(), [&](DlgEditCurveSelection& selection) {
            auto* outside = selection.findChild<QRadioButton*>(QStringLiteral("radioStrategyOutsideLeft"));
            outsideEnabled = outside->isEnabled();
            insideEnabled = selection.findChild<QRadioButton*>(QStringLiteral("radioStrategyInsideRight"))->isEnabled();
            QTest::mouseClick(outside, Qt::LeftButton);
            pressDialogButton(selection, QDialogButtonBox::Ok);
        }));
        EXPECT_EQ(outsideEnabled, c.offered);
        EXPECT_EQ(insideEnabled, c.offered);
        EXPECT_TRUE(dialog.profilingPage()->findChild<QRadioButton*>(QString::fromLatin1(c.pageStrategy))->isChecked());
    }
}

// Every strategy and direction radio has its picture beside it, drawn from its own resource, and
// a click on the picture chooses the radio.
TEST_F(CurveSelectionScenario, EveryRadioShowsItsPictureAndAClickOnItChoosesIt)
{
    const struct {
        const char* radio;
        const char* resource;
    } rows[] = {
        {"radioStrategyOnCurve", "profiling_strategy_oncurve"},
        {"radioStrategyOutsideLeft", "profiling_strategy_outsideleft"},
        {"radioStrategyInsideRight", "profiling_strategy_insideright"},
        {"radioDirectionBoth", "profiling_direction_both"},
        {"radioDirectionOriginal", "profiling_direction_original"},
        {"radioDirectionReversed", "profiling_direction_reversed"},
        {"radioDirectionMeander", "milling_direction_meander"},
        {"radioDirectionConventional", "milling_direction_conventional"},
        {"radioDirectionClimb", "milling_direction_climb"},
        {"radioStrategyParallel", "pocketing_strategy_parallel"},
        {"radioStrategyOffset", "pocketing_strategy_offset"},
        {"radioPocketDirectionMeander", "milling_direction_meander"},
        {"radioPocketDirectionConventional", "milling_direction_conventional"},
        {"radioPocketDirectionClimb", "milling_direction_climb"},
        {"radioVCarveDirectionConventional", "milling_direction_conventional"},
        {"radioVCarveDirectionClimb", "milling_direction_climb"},
    };
    operation->setCutter(flat6, false);
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show();
    int clicked = 0;
    ASSERT_TRUE(runSelection(dialog.profilingPage(), [&](DlgEditCurveSelection& selection) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.radio);
            auto* radio = selection.findChild<QRadioButton*>(QLatin1String(row.radio));
            ASSERT_NE(radio, nullptr);
            const QString pictureName =
                QString::fromLatin1(row.radio).replace(QLatin1String("radio"), QLatin1String("image"));
            auto* picture = selection.findChild<QLabel*>(pictureName);
            ASSERT_NE(picture, nullptr);
            const QImage shown = picture->pixmap().toImage();
            ASSERT_FALSE(shown.isNull()) << "no picture";
            const QString resource = QStringLiteral(":/gfx/oper/%1.svg").arg(QLatin1String(row.resource));
            ASSERT_TRUE(QFile::exists(resource));
            const QImage drawn = QIcon(resource).pixmap(shown.size()).toImage();
            EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32))
                << "another picture";
            if (picture->isVisible() && radio->isEnabled() && !radio->isChecked()) {
                QTest::mouseClick(picture, Qt::LeftButton);
                EXPECT_TRUE(radio->isChecked()) << "a click on the picture";
                ++clicked;
            }
        }
    }));
    EXPECT_GT(clicked, 0);
}

// Drilling: the retraction is measured from what the page projects onto, and the peck depth
// and retraction are edited only while pecking is used.
TEST_F(CurveSelectionScenario, DrillingPeckSettingsFollowTheirUseBox)
{
    ASSERT_EQ(loadHoles().size(), 3u);
    operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setUsePeckDrilling(false);
    const struct {
        bool projected;
        const char* text;
    } cases[] = {
        {false, "Retraction Z-value relative to top of Material block (Part)"},
        {true, "Retraction Z-value relative to 3D Part geometry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projected ? "projected" : "on the block");
        Dlg2DOperation dialog(operation, false, nullptr);
        dialog.show();
        // The page's unsaved choice counts (the box as it is with a geometry operation to
        // project onto; this part has none).
        dialog.zSettingsPage()->findChild<CheckBox*>(QStringLiteral("checkProjection"))->setValue(c.projected);
        QString label;
        bool offBefore[2] = {}, onAfter[2] = {};
        ASSERT_TRUE(runSelection(dialog.drillingPage(), [&](DlgEditCurveSelection& selection) {
            label = selection.findChild<QLabel*>(QStringLiteral("labelRelativeRetractionLevel"))->text();
            auto* peck = selection.findChild<QWidget*>(QStringLiteral("editPeckDepth"));
            auto* retraction = selection.findChild<QWidget*>(QStringLiteral("editPeckRetraction"));
            offBefore[0] = !peck->isEnabled();
            offBefore[1] = !retraction->isEnabled();
            auto* use = selection.findChild<QWidget*>(QStringLiteral("checkUsePeckDrilling"));
            QTest::mouseClick(use, Qt::LeftButton, Qt::NoModifier, QPoint(8, use->height() / 2));
            onAfter[0] = peck->isEnabled();
            onAfter[1] = retraction->isEnabled();
        }));
        EXPECT_EQ(label.toStdString(), c.text);
        EXPECT_TRUE(offBefore[0] && offBefore[1]);
        EXPECT_TRUE(onAfter[0] && onAfter[1]);
    }
}

// A value out of range keeps the dialog open with a message that names the field.
TEST_F(CurveSelectionScenario, RangeMessagesNameTheirField)
{
    ASSERT_EQ(loadHoles().size(), 3u);
    operation->setCutter(vbit, false);
    operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setVCarveSelection(VectorOperation::kSelectCustom, {rects[0]}, std::string());
    operation->setUsePeckDrilling(true);
    const struct {
        int kind;
        const char* edit;
        const char* typed;
        const char* field;
    } cases[] = {
        {VectorOperation::kVCarve, "editVCarveStepover", "0", "Stepover (when needed) "},
        {VectorOperation::kVCarve, "editCurveDepth", "1", "Curve depth "},
        {VectorOperation::kDrill, "editPeckDepth", "0", "Peck depth "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        // Drill holes are those of the flat cutter's diameter.
        operation->setCutter(c.kind == VectorOperation::kDrill ? flat6 : vbit, false);
        Dlg2DOperation dialog(operation, false, nullptr);
        dialog.show();
        messages.requests.clear();
        messages.answer(QMessageBox::Ok); // the range message
        bool stayedOpen = false;
        QWidget* page = c.kind == VectorOperation::kDrill ? static_cast<QWidget*>(dialog.drillingPage())
                                                          : static_cast<QWidget*>(dialog.vCarvingPage());
        ASSERT_TRUE(runSelection(page, [&](DlgEditCurveSelection& selection) {
            typeText(selection.findChild<QWidget*>(QString::fromLatin1(c.edit)), QString::fromLatin1(c.typed));
            pressDialogButton(selection, QDialogButtonBox::Ok);
            stayedOpen = selection.isVisible();
        }));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(messages.requests.size(), 1u) << shownMessages();
        EXPECT_TRUE(messages.requests[0].text.startsWith(QString::fromLatin1(c.field)))
            << messages.requests[0].text.toStdString();
    }
}

// A hole drawn as two arcs is one hole to the user: a click on it takes or drops both halves,
// and the operation then drills it once, as it does the circle.
TEST_F(CurveSelectionScenario, OneClickTakesBothHalvesOfAHole)
{
    const std::vector<Polyline*> holes = loadHoles();
    ASSERT_EQ(holes.size(), 3u);
    operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
    operation->setDrillholeSelection(VectorOperation::kSelectNone, {}, std::string());
    Dlg2DOperation dialog(operation, false, nullptr);
    dialog.show();
    QString afterClick, afterCtrlClick, afterBoth;
    ASSERT_TRUE(runSelection(dialog.drillingPage(), [&](DlgEditCurveSelection& selection) {
        const EditCurveSelectionControl& control = *selection.controller();
        // On the first half, halfway between the crossing and its end.
        const std::vector<Point2D>& half = drawnPoints(control, holes[1]);
        const QPoint onHalves =
            windowPoint(control, {(3 * half[0].x + half[1].x) / 4, (3 * half[0].y + half[1].y) / 4});
        QTest::mouseClick(selection.view(), Qt::LeftButton, Qt::NoModifier, onHalves);
        afterClick = selection.selectedCountText();
        QTest::mouseClick(selection.view(), Qt::LeftButton, Qt::ControlModifier, onHalves);
        afterCtrlClick = selection.selectedCountText();
        clickCurve(selection, holes[0], Qt::NoModifier);
        QTest::mouseClick(selection.view(), Qt::LeftButton, Qt::ShiftModifier, onHalves);
        afterBoth = selection.selectedCountText();
        pressDialogButton(selection, QDialogButtonBox::Ok);
    }));
    EXPECT_EQ(afterClick, QString::fromUtf8("2\u207A0"));
    EXPECT_EQ(afterCtrlClick, QString::fromUtf8("0\u207A0"));
    EXPECT_EQ(afterBoth, QString::fromUtf8("3\u207A0"));
    ASSERT_TRUE(dialog.applyChanges(true)) << shownMessages();
    std::vector<Polyline*> stored;
    operation->getDrillholeCurves(stored, true);
    std::sort(stored.begin(), stored.end());
    std::vector<Polyline*> expected = holes;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
    EXPECT_DOUBLE_EQ(operation->drillholeCount(), 2.0);
}

} // namespace
} // namespace kelvora::test
