// The custom tab and dog-bone editors as a vector operation reaches them: the installed editors
// open on a profiling of one 12 x 12 mm rectangle of curve_selection_data/rects.svg (x 2-14,
// y 2-14), the mouse places a tab or a dog-bone in the real OpenGL view, and only OK brings it
// into the operation and its NC program, read back through LinuxCNC's rs274.

#include "dialogs/vector_operation/vector_dialog_fixture.h"

#include "dialogs/vector_operation/curve_support_editors.h"
#include "dialogs/vector_operation/dlg_edit_curve_dog_bones.h"
#include "dialogs/vector_operation/dlg_edit_curve_profiling_tabs.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/core/drawing_preferences.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "model/part/material_block.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "support/fake_progress.h"
#include "support/modal_wait.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"
#include "ui/toolkit/edit_vector_operation_gui.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "vector/polyline.h"
#include "vector/vector_settings.h"
#include "views/edit/edit_curve_dog_bones_control.h"
#include "views/edit/edit_curve_profiling_tabs_control.h"
#include "views/gl_base_window.h"
#include "views/tools/navigation_tools.h"
#include "views/tools/rect_tracker.h"
#include "views/tools/vec_support_tools.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kelvora::test {
namespace {

constexpr double kFlute = 6.0; // "Flat 6"

// The installed editors, as the profiling page hands them to the edit logic.
bool installedTabsEditor(QWidget* parent, VectorOperation& operation)
{
    return vectorOperationEditors().editCustomTabs(parent, operation);
}

bool installedDogBonesEditor(QWidget* parent, VectorOperation& operation)
{
    return vectorOperationEditors().editCustomDogBones(parent, operation);
}

class CurveSupportEditorScenario : public VectorDialogFixture {
protected:
    void SetUp() override
    {
        VectorDialogFixture::SetUp();
        editors->customTabs = runCustomTabsDialog;
        editors->customDogBones = runCustomDogBonesDialog;
        VectorDataLoad load(dataPath("app/gl/curve_selection_data/rects.svg"));
        std::unique_ptr<VectorData> data;
        ASSERT_EQ(load.load(progress, &data, false, &project->vectorDataCollection(), std::string()),
                  LoadResult::Loaded);
        project->addVectorData(std::move(data), false);
        part->updateBoundings(true);
        const CurveList& curves = project->vectorDataCollection().at(0)->curves();
        for (int i = 0; i < curves.size(); ++i)
            if (curves.at(i)->isClosed() && (!rect || curves.at(i)->bounds().minX < rect->bounds().minX))
                rect = curves.at(i);
        ASSERT_NE(rect, nullptr);
        Library_PostProcessor& posts = context->postProcessorLibrary();
        posts.createDefault();
        auto* gcode = dynamic_cast<PostProcessor*>(posts.entryAt(posts.count() - 1)->getTool());
        ASSERT_NE(gcode, nullptr);
        machine->setPostProcessor(gcode);
        operation->setPocketingSelection(VectorOperation::kSelectNone, {}, std::string());
        operation->setProfilingSelection(VectorOperation::kSelectCustom, {rect}, std::string());
        // The rectangle where the part holds it.
        placed.setEmpty();
        for (int i = 0; i < rect->count(); ++i) {
            Point3D p = *rect->getPoint(i);
            part->vectorSettings().matrix().transformPoint(p.x, p.y, p.z);
            placed.minX = std::min(placed.minX, p.x);
            placed.minY = std::min(placed.minY, p.y);
            placed.maxX = std::max(placed.maxX, p.x);
            placed.maxY = std::max(placed.maxY, p.y);
        }
        ASSERT_NEAR(placed.maxX - placed.minX, 12.0, 1e-6);
        other.setEmpty();
        for (int i = 0; i < curves.size() && !other.isValid(); ++i) {
            if (!curves.at(i)->isClosed() || curves.at(i) == rect)
                continue;
            for (int k = 0; k < curves.at(i)->count(); ++k) {
                Point3D p = *curves.at(i)->getPoint(k);
                part->vectorSettings().matrix().transformPoint(p.x, p.y, p.z);
                other.minX = std::min(other.minX, p.x);
                other.minY = std::min(other.minY, p.y);
                other.maxX = std::max(other.maxX, p.x);
                other.maxY = std::max(other.maxY, p.y);
            }
        }
    }

    Rs274Program program(const std::string& name)
    {
        FakeProgress calculation;
        EXPECT_EQ(operation->calculate(&calculation, false), 0);
        QDir().mkpath(QString::fromStdString(kelvora::test::buildPath("artefacts")));
        const std::string path = kelvora::test::buildPath("artefacts/") + name + ".nc";
        NcProgramInput input = collectNcProgram(*part, 0, false);
        input.chained = true;
        NcProgramWriter writer(path, false);
        EXPECT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
        Rs274Program read = readWithRs274(path);
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        return read;
    }

    // Runs the editor; inside runs on its dialog once the view is on the screen.
    template <typename Dialog, typename Control>
    bool runEditor(const std::function<bool()>& open, const std::string& shot,
                   const std::function<void(Dialog&, Control&, GLBaseWindow&)>& inside, bool accept)
    {
        bool ran = false;
        ModalWait<Dialog> wait([&](Dialog& modal) {
            Dialog* dialog = &modal;
            GLBaseWindow* view = nullptr;
            for (QWindow* w : QGuiApplication::allWindows())
                if (auto* gl = qobject_cast<GLBaseWindow*>(w); gl && dynamic_cast<Control*>(gl->renderer()))
                    view = gl;
            if (!view) {
                ADD_FAILURE() << "no editor dialog with its view";
                dialog->reject();
                return;
            }
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
            QTest::qWait(50);
            auto& control = *dynamic_cast<Control*>(view->renderer());
            control.updateScreenMapping();
            inside(*dialog, control, *view);
            QTest::qWait(100);
            if (!shot.empty()) {
                const QRect area = dialog->frameGeometry();
                const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts/"));
                QDir().mkpath(folder);
                EXPECT_TRUE(dialog->screen()
                                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                .save(folder + QString::fromStdString(shot)));
            }
            auto* box = dialog->template findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        const bool changed = open();
        EXPECT_TRUE(ran);
        return changed;
    }

    static QPoint pixelOf(const EditBaseControl& control, Point2D p)
    {
        const EditScreenMapping& m = control.screenMapping();
        return {m.planeToPixelX(p.x), m.planeToPixelY(p.y)};
    }

    // The editor's view as the screen shows it: the selected rectangle's four edges in the
    // selection colour, another rectangle's in the vector data colour faded 70 % toward the
    // background's side (white or black), so a view that draws nothing fails.
    void expectCurvesDrawn(GLBaseWindow& view, const EditBaseControl& control, const char* where)
    {
        SCOPED_TRACE(where);
        const QPoint origin = view.mapToGlobal(QPoint(0, 0));
        const QImage picture =
            view.screen()->grabWindow(0, origin.x(), origin.y(), view.width(), view.height()).toImage();
        ASSERT_FALSE(picture.isNull());
        const Preferences& prefs = drawingPreferences();
        const QColor selected = toQColor(prefs.selectionColor());
        const QColor background = toQColor(prefs.backgroundColor());
        const QColor data = toQColor(prefs.vectorDataColor());
        const bool dark = (background.redF() + background.greenF() + background.blueF()) / 3.0 < 0.5;
        const double target = dark ? 0.0 : 1.0;
        const QColor faded = QColor::fromRgbF(float(data.redF() + (target - data.redF()) * 0.7),
                                              float(data.greenF() + (target - data.greenF()) * 0.7),
                                              float(data.blueF() + (target - data.blueF()) * 0.7));
        auto near = [&](Point2D p, const QColor& colour) {
            const QPoint at = pixelOf(control, p) * view.devicePixelRatio();
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const QPoint q = at + QPoint(dx, dy);
                    if (!picture.rect().contains(q))
                        continue;
                    const QColor c = picture.pixelColor(q);
                    if (std::abs(c.red() - colour.red()) <= 8 && std::abs(c.green() - colour.green()) <= 8
                        && std::abs(c.blue() - colour.blue()) <= 8)
                        return true;
                }
            return false;
        };
        const Point2D edges[] = {{placed.centerX(), placed.minY + 0.0},
                                 {placed.centerX() + 2.0, placed.maxY},
                                 {placed.minX, placed.centerY() + 1.0},
                                 {placed.maxX, placed.centerY() - 1.0}};
        for (const Point2D& p : edges)
            EXPECT_TRUE(near(p, selected)) << "no selection-coloured pixel at the edge point " << p.x << ", " << p.y;
        ASSERT_TRUE(other.isValid());
        EXPECT_TRUE(near({other.centerX(), other.minY}, faded)) << "the unselected rectangle is not drawn faded";
        EXPECT_FALSE(near({(placed.minX + placed.maxX) / 2.0, (placed.minY + placed.maxY) / 2.0}, selected))
            << "the inside of the rectangle is not a curve";
    }

    Polyline* rect = nullptr;
    Rect2D placed;
    Rect2D other; // another closed curve, not selected, as placed
};

TEST_F(CurveSupportEditorScenario, AClickedTabLiftsTheCutByTheDialogsHeightOverItsLengthOnlyAfterOk)
{
    // Through the 12 mm block, so a tab stands from its bottom. Fixed sizes: 4 mm long, 0.4 mm
    // high; the dialog changes the height to 0.6 mm.
    operation->setMachiningDepthZ(part->materialBlock().topZ() - part->materialBlock().heightZ());
    ProfilingTabSettings sizes = operation->tabSettings();
    sizes.lengthMethod = 1;
    sizes.lengthFixed = 4.0;
    sizes.heightMethod = 1;
    sizes.heightFixed = 0.4;
    operation->setTabSettings(sizes, true);
    const Point2D onEdge{placed.centerX(), placed.minY};
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        int countAfterClick = -1;
        double drawnHeight = 0.0;
        std::vector<Polyline> outlines;
        EditVectorOperationGui gui(operation);
        const bool changed = runEditor<DlgEditCurveProfilingTabs, EditCurveProfilingTabsControl>(
            [&] { return gui.editCustomTabs(nullptr, operation, {}, installedTabsEditor); },
            accept ? "profiling_tabs_editor.png" : "",
            [&](DlgEditCurveProfilingTabs& dialog, EditCurveProfilingTabsControl& control, GLBaseWindow& view) {
                expectCurvesDrawn(view, control, "tabs");
                QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, onEdge));
                countAfterClick = dialog.findChild<LineEditInt*>(QStringLiteral("textNumTabs"))->value();
                auto* height = dialog.findChild<LineEditDouble*>(QStringLiteral("editHeightFixed"));
                height->selectAll();
                QTest::keyClicks(height, QStringLiteral("0.6"));
                drawnHeight = control.tabDrawing()->tabHeight();
                outlines = control.tabOutlines();
            },
            accept);
        EXPECT_EQ(countAfterClick, 1);
        EXPECT_DOUBLE_EQ(drawnHeight, 0.6);
        // The outline is the 4 mm of the edge the tab covers, centred on the click.
        ASSERT_EQ(outlines.size(), 1u);
        ASSERT_GE(outlines[0].count(), 2);
        double least = 1e9, most = -1e9;
        for (int i = 0; i < outlines[0].count(); ++i) {
            least = std::min(least, outlines[0].getPoint(i)->x);
            most = std::max(most, outlines[0].getPoint(i)->x);
            EXPECT_NEAR(outlines[0].getPoint(i)->y, onEdge.y, 1e-6);
        }
        EXPECT_NEAR(most - least, 4.0, 1e-6);
        EXPECT_NEAR((most + least) / 2.0, onEdge.x, 0.5);
        EXPECT_EQ(changed, accept);

        if (!accept) {
            EXPECT_TRUE(operation->customTabs().empty());
            EXPECT_DOUBLE_EQ(operation->tabSettings().heightFixed, 0.4);
            continue;
        }
        ASSERT_EQ(operation->customTabs().size(), 1u);
        const TabRecord& tab = operation->customTabs()[0];
        EXPECT_NEAR(tab.position.x, onEdge.x, 0.5);
        EXPECT_NEAR(tab.position.y, onEdge.y, 1e-6);
        EXPECT_DOUBLE_EQ(operation->tabSettings().heightFixed, 0.6);

        const Rs274Program nc = program("profiling_tabs_ok");
        // In the program's frame: the cut's bottom, and the straight stretch along the tabbed
        // edge, the lowest Y of the cut.
        double bottom = 1e9, edgeY = 1e9;
        for (const Rs274Move& m : nc.moves)
            if (m.feed) {
                bottom = std::min(bottom, m.z);
                edgeY = std::min(edgeY, m.y);
            }
        double edgeFrom = 1e9, edgeTo = -1e9, from = 1e9, to = -1e9;
        for (const Rs274Move& m : nc.moves) {
            if (!m.feed || std::fabs(m.y - edgeY) > 1e-3)
                continue;
            edgeFrom = std::min(edgeFrom, m.x);
            edgeTo = std::max(edgeTo, m.x);
            // The lifted stretch: 0.6 mm above the bottom, over the tab's length and the
            // cutter's width.
            if (std::fabs(m.z - (bottom + 0.6)) < 1e-3) {
                from = std::min(from, m.x);
                to = std::max(to, m.x);
            }
        }
        EXPECT_NEAR(edgeTo - edgeFrom, 12.0, 1e-3);
        ASSERT_LT(from, to) << "no move at the tab's height";
        EXPECT_NEAR((from + to) / 2.0, (edgeFrom + edgeTo) / 2.0 + (tab.position.x - onEdge.x), 0.01);
        EXPECT_NEAR(to - from, 4.0 + kFlute, 0.05);
    }
}

TEST_F(CurveSupportEditorScenario, AClickedCornerGetsADogBoneThatCarriesTheCutterIntoItOnlyAfterOk)
{
    // On the curve the corners of the rectangle are the ones dog-bones go into.
    operation->setProfilingStrategy(ProfilingSide::OnCurve);
    const Point2D corner{placed.minX, placed.minY};
    // How far the cutter's centre goes beyond the corner along its outward bisector.
    auto beyondCorner = [&](const Rs274Program& nc) {
        double most = -1e9;
        for (const Rs274Move& m : nc.moves)
            if (m.feed && m.z < -1e-6)
                most = std::max(most, ((corner.x - m.x) + (corner.y - m.y)) / std::sqrt(2.0));
        return most;
    };
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        int countAfterClick = -1;
        int countAfterDeleteAllNo = -1;
        EditVectorOperationGui gui(operation);
        // Delete All is answered No: the dog-bone stays.
        messages.answer(QMessageBox::No);
        const bool changed = runEditor<DlgEditCurveDogBones, EditCurveDogBonesControl>(
            [&] { return gui.editCustomDogBones(nullptr, operation, {}, installedDogBonesEditor); },
            accept ? "dog_bones_editor.png" : "",
            [&](DlgEditCurveDogBones& dialog, EditCurveDogBonesControl& control, GLBaseWindow& view) {
                expectCurvesDrawn(view, control, "dog-bones");
                QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                                  pixelOf(control, {corner.x + 0.2, corner.y + 0.2}));
                countAfterClick = dialog.findChild<LineEditInt*>(QStringLiteral("textNumBones"))->value();
                dialog.findChild<QPushButton*>(QStringLiteral("btnDeleteAll"))->click();
                countAfterDeleteAllNo = control.dogBoneCount();
            },
            accept);
        EXPECT_EQ(countAfterClick, 1);
        EXPECT_EQ(countAfterDeleteAllNo, 1);
        EXPECT_TRUE(messageShown(QStringLiteral("Are you sure you want to delete all dogbones?")));
        EXPECT_EQ(changed, accept);
        const Rs274Program nc = program(accept ? "dog_bones_ok" : "dog_bones_cancel");
        if (!accept) {
            EXPECT_TRUE(operation->customDogbones().empty());
            // Without a dog-bone the cutter's centre turns at the corner.
            EXPECT_NEAR(beyondCorner(nc), 0.0, 0.01);
            continue;
        }
        ASSERT_EQ(operation->customDogbones().size(), 1u);
        EXPECT_NEAR(operation->customDogbones()[0].corner.x, corner.x, 1e-6);
        EXPECT_NEAR(operation->customDogbones()[0].corner.y, corner.y, 1e-6);
        // With it the centre runs out along the bisector until the cutter's edge passes through
        // the corner: r / cos 45 degrees - r.
        const double r = kFlute / 2.0;
        EXPECT_NEAR(beyondCorner(nc), r * std::sqrt(2.0) - r, 0.01);
    }
}

// Near a corner the click bones that corner only, the slot along the leg the pointer is on (the
// square's legs are equal, so the touched one); a T-bone of a right angle runs a radius along
// that leg's line past the corner: to x = minX - r at the lower left (the bottom leg), to
// y = maxY + r at the upper right (the right leg), and not across.
TEST_F(CurveSupportEditorScenario, AClickNearACornerBonesItAlongTheTouchedLegAndTheCutterFollows)
{
    operation->setProfilingStrategy(ProfilingSide::OnCurve);
    const double r = kFlute / 2.0;
    // Which segment of the rectangle runs between two placed corners, in the curve's order.
    auto segmentBetween = [&](Point2D p, Point2D q) {
        for (int i = 0; i < rect->count(); ++i) {
            Point3D a = *rect->getPointWrapped(i);
            Point3D b = *rect->getPointWrapped(i + 1);
            part->vectorSettings().matrix().transformPoint(a.x, a.y, a.z);
            part->vectorSettings().matrix().transformPoint(b.x, b.y, b.z);
            auto at = [](const Point3D& u, Point2D v) { return std::hypot(u.x - v.x, u.y - v.y) < 1e-6; };
            if ((at(a, p) && at(b, q)) || (at(a, q) && at(b, p)))
                return i;
        }
        return -1;
    };
    const Point2D lowerLeft{placed.minX, placed.minY};
    const Point2D lowerRight{placed.maxX, placed.minY};
    const Point2D upperRight{placed.maxX, placed.maxY};
    std::vector<DogboneRecord> bones;
    std::vector<Polyline> legs;
    EditVectorOperationGui gui(operation);
    const bool changed = runEditor<DlgEditCurveDogBones, EditCurveDogBonesControl>(
        [&] { return gui.editCustomDogBones(nullptr, operation, {}, installedDogBonesEditor); },
        "dog_bone_corner_rule.png",
        [&](DlgEditCurveDogBones& dialog, EditCurveDogBonesControl& control, GLBaseWindow& view) {
            dialog.findChild<QAbstractButton*>(QStringLiteral("radioBoneTypeT"))->click();
            auto* add = dynamic_cast<AddVecBoneTool*>(control.tool());
            ASSERT_NE(add, nullptr);
            const double px = control.screenMapping().pixelsToUnits(1);
            // 2 pixels from the corner along the edge, a pixel outside it: within the 5-pixel
            // snap distance of the corner, on the edge's side of it.
            const Point2D onBottom{lowerLeft.x + 2 * px, lowerLeft.y - px};
            const Point2D onRight{upperRight.x + px, upperRight.y - 2 * px};
            QTest::mouseMove(&view, pixelOf(control, onBottom));
            ASSERT_NE(add->hoveredCurve(), nullptr);
            EXPECT_EQ(add->hoveredCurve()->highlightedSegment(), segmentBetween(lowerLeft, lowerRight));
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, onBottom));
            QTest::mouseMove(&view, pixelOf(control, onRight));
            EXPECT_EQ(add->hoveredCurve()->highlightedSegment(), segmentBetween(lowerRight, upperRight));
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, onRight));
            EXPECT_EQ(dialog.findChild<LineEditInt*>(QStringLiteral("textNumBones"))->value(), 2);
            bones = control.dogBones();
            legs = control.dogBoneOutlines();
        },
        true);
    EXPECT_TRUE(changed);
    ASSERT_EQ(bones.size(), 2u);
    ASSERT_EQ(legs.size(), 2u);
    const Point2D corners[] = {lowerLeft, upperRight};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(bones[i].corner.x, corners[i].x, 1e-6);
        EXPECT_NEAR(bones[i].corner.y, corners[i].y, 1e-6);
        EXPECT_EQ(bones[i].boneType, 0);
        ASSERT_EQ(legs[i].count(), 2);
    }
    // The drawn legs: the bottom edge, then the right edge.
    EXPECT_NEAR(legs[0].getPoint(0)->y, placed.minY, 1e-6);
    EXPECT_NEAR(legs[0].getPoint(1)->y, placed.minY, 1e-6);
    EXPECT_NEAR(legs[1].getPoint(0)->x, placed.maxX, 1e-6);
    EXPECT_NEAR(legs[1].getPoint(1)->x, placed.maxX, 1e-6);
    ASSERT_EQ(operation->customDogbones().size(), 2u);

    const Rs274Program nc = program("dog_bone_corner_rule");
    double leastX = 1e9, leastY = 1e9, mostX = -1e9, mostY = -1e9;
    for (const Rs274Move& m : nc.moves) {
        if (!m.feed || m.z > -1e-6)
            continue;
        leastX = std::min(leastX, m.x);
        leastY = std::min(leastY, m.y);
        mostX = std::max(mostX, m.x);
        mostY = std::max(mostY, m.y);
    }
    EXPECT_NEAR(leastX, placed.minX - r, 0.01) << "the lower left bone runs on along the bottom";
    EXPECT_NEAR(leastY, placed.minY, 0.01) << "and not down the left side";
    EXPECT_NEAR(mostY, placed.maxY + r, 0.01) << "the upper right bone runs on up the right side";
    EXPECT_NEAR(mostX, placed.maxX, 0.01) << "and not along the top";
}

// The tab tools in the real view: only the selected rectangle is hovered and takes tabs, a drag
// slides a tab along its own curve (the outline follows when the button is released), and the
// delete tool removes the tab under the pointer. Cancel keeps the operation's list.
TEST_F(CurveSupportEditorScenario, TheTabToolsHoverSlideAndDeleteOnTheSelectedCurveOnly)
{
    // 4 mm tabs: an outline stays on the 12 mm edge, centred on its tab.
    ProfilingTabSettings sizes = operation->tabSettings();
    sizes.lengthMethod = 1;
    sizes.lengthFixed = 4.0;
    operation->setTabSettings(sizes, true);
    const Point2D onEdge{placed.centerX(), placed.minY};
    const Point2D secondOnEdge{placed.minX, placed.centerY()};
    EditVectorOperationGui gui(operation);
    const bool changed = runEditor<DlgEditCurveProfilingTabs, EditCurveProfilingTabsControl>(
        [&] { return gui.editCustomTabs(nullptr, operation, {}, installedTabsEditor); }, "profiling_tab_tools.png",
        [&](DlgEditCurveProfilingTabs& dialog, EditCurveProfilingTabsControl& control, GLBaseWindow& view) {
            auto* add = dynamic_cast<AddVecTabTool*>(control.tool());
            ASSERT_NE(add, nullptr) << "the Add button is checked when the dialog shows";
            // The rectangle's middle lies well beyond the 8-pixel pick radius of its edges.
            ASSERT_GT((placed.maxX - placed.minX) / 2.0, 3.0 * control.pickTolerance());
            const double step = control.screenMapping().pixelsToUnits(4);
            // The unselected rectangle is neither hovered nor takes a tab.
            QTest::mouseMove(&view, pixelOf(control, {other.centerX(), other.minY}));
            EXPECT_EQ(add->hoveredCurve(), nullptr);
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, {other.centerX(), other.minY}));
            EXPECT_EQ(control.tabCount(), 0);
            // The selected one is hovered, drawn on top in the hovering colour, and let go again.
            QTest::mouseMove(&view, pixelOf(control, onEdge));
            ASSERT_NE(add->hoveredCurve(), nullptr);
            EXPECT_EQ(add->hoveredCurve()->curve(), rect);
            EXPECT_EQ(add->hoveredCurve()->layer(), int(VecCurveHovered));
            QTest::mouseMove(&view, pixelOf(control, {placed.centerX(), placed.centerY()}));
            EXPECT_EQ(add->hoveredCurve(), nullptr);
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, onEdge));
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, secondOnEdge));
            ASSERT_EQ(control.tabCount(), 2);
            const Point2D first = control.tabs()[0].position;
            EXPECT_NEAR(first.y, onEdge.y, 1e-6);

            dialog.findChild<QToolButton*>(QStringLiteral("buttonMove"))->click();
            auto* move = dynamic_cast<MoveVecTabTool*>(control.tool());
            ASSERT_NE(move, nullptr);
            QSignalSpy steps(move, &MoveVecTabTool::tabPositionChanged);
            QSignalSpy ended(move, &MoveVecTabTool::tabPositionChangeEnded);
            QTest::mouseMove(&view, pixelOf(control, first));
            EXPECT_EQ(move->hoveredTab(), 0);
            const auto outlineCentreX = [&] {
                const Polyline& o = control.tabOutlines().at(0);
                double least = 1e9, most = -1e9;
                for (int i = 0; i < o.count(); ++i) {
                    least = std::min(least, o.getPoint(i)->x);
                    most = std::max(most, o.getPoint(i)->x);
                }
                return (least + most) / 2.0;
            };
            const double outlineBefore = outlineCentreX();
            QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, first));
            for (int i = 1; i <= 3; ++i)
                QTest::mouseMove(&view, pixelOf(control, {first.x + i * step, first.y}));
            EXPECT_EQ(steps.count(), 3);
            const double slid = first.x + 3 * step;
            const double pixel = control.screenMapping().pixelsToUnits(1);
            EXPECT_NEAR(control.tabs()[0].position.x, slid, pixel);
            EXPECT_NEAR(control.tabs()[0].position.y, first.y, 1e-6);
            EXPECT_NEAR(outlineCentreX(), outlineBefore, 1e-9) << "the outline waits for the release";
            // Far off its curve (over the rectangle's middle) the tab stays where it was.
            QTest::mouseMove(&view, pixelOf(control, {placed.centerX(), placed.centerY()}));
            EXPECT_EQ(steps.count(), 3);
            EXPECT_NEAR(control.tabs()[0].position.x, slid, pixel);
            QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier,
                                pixelOf(control, {placed.centerX(), placed.centerY()}));
            EXPECT_EQ(ended.count(), 1);
            EXPECT_NEAR(outlineCentreX(), control.tabs()[0].position.x, 0.01);

            dialog.findChild<QToolButton*>(QStringLiteral("buttonDelete"))->click();
            auto* remove = dynamic_cast<DeleteVecTabTool*>(control.tool());
            ASSERT_NE(remove, nullptr);
            const Point2D secondTab = control.tabs()[1].position;
            QTest::mouseMove(&view, pixelOf(control, secondTab));
            EXPECT_EQ(remove->hoveredTab(), 1);
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, secondTab));
            ASSERT_EQ(control.tabCount(), 1);
            EXPECT_NEAR(control.tabs()[0].position.x, slid, pixel);
            EXPECT_EQ(dialog.findChild<LineEditInt*>(QStringLiteral("textNumTabs"))->value(), 1);
        },
        false);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(operation->customTabs().empty());
}

// The dog-bone tools: a corner of the selected rectangle is hovered with its segment
// highlighted, the unselected rectangle's corners are not, and the delete tool removes the bone
// under the pointer.
TEST_F(CurveSupportEditorScenario, TheDogBoneToolsHoverAndDeleteAtTheSelectedCurvesCorners)
{
    operation->setProfilingStrategy(ProfilingSide::OnCurve);
    const Point2D corner{placed.minX, placed.minY};
    const Point2D farCorner{placed.maxX, placed.maxY};
    EditVectorOperationGui gui(operation);
    runEditor<DlgEditCurveDogBones, EditCurveDogBonesControl>(
        [&] { return gui.editCustomDogBones(nullptr, operation, {}, installedDogBonesEditor); }, "dog_bone_tools.png",
        [&](DlgEditCurveDogBones& dialog, EditCurveDogBonesControl& control, GLBaseWindow& view) {
            auto* add = dynamic_cast<AddVecBoneTool*>(control.tool());
            ASSERT_NE(add, nullptr);
            QTest::mouseMove(&view, pixelOf(control, {other.minX, other.minY}));
            EXPECT_EQ(add->hoveredCurve(), nullptr);
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, {other.minX, other.minY}));
            EXPECT_EQ(control.dogBoneCount(), 0);
            QTest::mouseMove(&view, pixelOf(control, corner));
            ASSERT_NE(add->hoveredCurve(), nullptr);
            EXPECT_EQ(add->hoveredCurve()->curve(), rect);
            EXPECT_TRUE(add->hoveredCurve()->isHighlighted());
            EXPECT_EQ(add->hoveredCurve()->layer(), int(VecCurveHovered));
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, corner));
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, farCorner));
            ASSERT_EQ(control.dogBoneCount(), 2);
            QTest::mouseMove(&view, pixelOf(control, {placed.centerX(), placed.centerY()}));
            EXPECT_EQ(add->hoveredCurve(), nullptr);
            for (std::size_t i = 0; i < control.curveDrawingCount(); ++i)
                EXPECT_EQ(control.curveDrawing(i)->layer(),
                          int(control.curveDrawing(i)->curve() == rect ? VecCurveActive : VecCurveInactive));

            dialog.findChild<QToolButton*>(QStringLiteral("buttonDelete"))->click();
            auto* remove = dynamic_cast<DeleteVecBoneTool*>(control.tool());
            ASSERT_NE(remove, nullptr);
            QTest::mouseMove(&view, pixelOf(control, farCorner));
            EXPECT_EQ(remove->hoveredBone(), 1);
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, farCorner));
            ASSERT_EQ(control.dogBoneCount(), 1);
            EXPECT_NEAR(control.dogBones()[0].corner.x, corner.x, 1e-6);
            EXPECT_EQ(dialog.findChild<LineEditInt*>(QStringLiteral("textNumBones"))->value(), 1);
            // Leaving the view lets go of the hover.
            QTest::mouseMove(&view, pixelOf(control, corner));
            EXPECT_EQ(remove->hoveredBone(), 0);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&view, &leave);
            EXPECT_EQ(remove->hoveredBone(), -1);
            // The view's own buttons reach the controller: they install its navigation tools.
            const std::pair<const char*, std::function<bool(AbstractTool*)>> navigation[] = {
                {"buttonPan", [](AbstractTool* t) { return dynamic_cast<PanTool*>(t) != nullptr; }},
                {"buttonZoom", [](AbstractTool* t) { return dynamic_cast<ZoomTool*>(t) != nullptr; }},
                {"buttonZoomWindow", [](AbstractTool* t) { return dynamic_cast<ZoomWindowTool*>(t) != nullptr; }},
            };
            for (const auto& [button, installed] : navigation) {
                dialog.findChild<QToolButton*>(QLatin1String(button))->click();
                EXPECT_TRUE(installed(control.tool())) << button;
            }
        },
        false);
    EXPECT_TRUE(operation->customDogbones().empty());
}

} // namespace
} // namespace kelvora::test
