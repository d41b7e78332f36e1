// What the views show while the user works: the picture on the screen after a layout change,
// the part during a calculation, the animation's tool at the time its clock has run, the
// previews at a size that shows their page, and the tools' marks in the view.

#include "screen_pictures.h"
#include "view_scenario.h"

#include "app/dlg_calc_progress.h"
#include "app/dlg_start.h"
#include "dialog_tabs.h"
#include "dialogs/data/dlg_select_project_item.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/view/dlg_animation.h"
#include "dialogs/view/dlg_views_layout.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/toolpath_animator.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "drivers/milling_machine.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "toolpath/core/calculation_pool.h"
#include "support/fixed_toolpath.h"
#include "support/screenshot_checks.h"
#include "foundation/math/box3d.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_geo_tabs_form.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/list_project_items.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "views/edit/dlg_edit_curve_selection.h"
#include "views/edit/dlg_edit_geo_tabs.h"
#include "views/edit/edit_curve_selection_control.h"
#include "views/edit/dlg_set_centre.h"
#include "views/edit/edit_geo_tabs_controller.h"
#include "views/edit/set_centre_control.h"
#include "views/gl_base_window.h"
#include "views/tools/set_centre_tool.h"
#include "drawing/scene/drawing_view_scene.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kelvora::test {
namespace {

using toolpath::TCMovementBaseData;

// Where a scenario keeps its picture for a look afterwards.
QString artefactPath(const char* name)
{
    QDir().mkpath(QString::fromStdString(buildPath("artefacts")));
    return QString::fromStdString(buildPath(std::string("artefacts/") + name));
}

class ViewPictureScenario : public ViewScenario {
protected:
    void chooseLayout(const QString& radio)
    {
        modals.then<DlgViewsLayout>([radio](DlgViewsLayout& d) {
            click(&d, radio);
            settleFor(100); // the dialog drawn over the views, as a user sees it
            pressOk(d);
        });
        trigger(QStringLiteral("actionView_Layout"));
    }
};

// Four views, then one: the view left fills the set, and the screen shows its whole new picture
// within a moment, without the camera moving (not the old quarter with bands, nor the dialog's
// ghost): the picture the single view showed at the start. Also when the new layout is applied
// while a task holds the views' shared context (a load, an upload), so that they may not draw:
// they draw at their new size once it is done. The screen is read before the view is asked for
// its picture, which draws it.
TEST_F(ViewPictureScenario, TheViewLeftAfterALayoutChangeIsRedrawnOnTheScreen)
{
    settleFor(300);
    const QImage first = onScreen(*view);
    for (const bool suspended : {false, true}) {
        SCOPED_TRACE(suspended ? "the views suspended meanwhile" : "the views free to draw");
        chooseLayout(QStringLiteral("radioLayout1"));
        ASSERT_EQ(views->shownViewCount(), 4);
        settleFor(500);
        views->setDrawingSuspended(suspended);
        chooseLayout(QStringLiteral("radioLayout0"));
        ASSERT_EQ(views->shownViewCount(), 1);
        ASSERT_EQ(views->currentView(), view);
        settleFor(300);
        views->setDrawingSuspended(false);
        settleFor(1500);
        const QImage shown = onScreen(*view);
        const QString where =
            artefactPath(suspended ? "view_picture_layout_one_suspended.png" : "view_picture_layout_one.png");
        shown.save(where);
        EXPECT_LT(differingShare(shown, first), 0.01) << "the screen shows a stale picture: " << where.toStdString();
        const QImage drawn = view->grabShownFrame().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(drawn.size(), views->currentFrame()->contentsRect().size()) << "the view fills its frame";
        EXPECT_LT(differingShare(shown, drawn), 0.01)
            << "the screen is not what the view draws: " << where.toStdString();
    }
}

// Calculate Toolpaths: the progress dialog opens beside the view, not over it; while the
// calculation runs the view is asked to repaint, and the screen goes on showing the part as
// before, not an empty view; afterwards it shows the toolpath.
TEST_F(ViewPictureScenario, TheViewKeepsThePartDuringACalculation)
{
    settleFor(300);
    const QImage before = onScreen(*view);
    QImage during;
    QRect progressFrame;
    bool busy = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<DlgCalcProgress*>(QApplication::activeModalWidget());
        if (!progress || !progress->isVisible() || !during.isNull())
            return;
        watch.stop();
        progressFrame = progress->frameGeometry();
        settleFor(300);
        busy = project().calculationPool() && project().calculationPool()->isBusy();
        view->update(); // as an expose or a changed view asks
        settleFor(300);
        during = onScreen(*view);
    });
    watch.start(5);
    modals.then<DlgMillingTime>([](DlgMillingTime& d) { d.accept(); });
    trigger(QStringLiteral("actionCalculateToolpaths"));
    ASSERT_TRUE(waitUntil([&] { return calculatedMoves(*project().activePart()) > 0; }, 20000));
    ASSERT_FALSE(during.isNull()) << "no progress dialog";
    const QRect viewArea(view->mapToGlobal(QPoint(0, 0)), view->size());
    EXPECT_FALSE(progressFrame.intersects(viewArea))
        << "the progress dialog at " << progressFrame.x() << "," << progressFrame.y() << " (" << progressFrame.width()
        << " x " << progressFrame.height() << ") covers the view at " << viewArea.x() << "," << viewArea.y() << " ("
        << viewArea.width() << " x " << viewArea.height() << ")";
    EXPECT_TRUE(busy) << "the view was asked while the calculation ran";
    const QString where = artefactPath("view_picture_during_calculation.png");
    during.save(where);
    EXPECT_LT(differingShare(during, before), 0.01) << "the view changed while calculating: " << where.toStdString();
    // Once it is over, the screen shows the new toolpath over the part.
    settleFor(500);
    EXPECT_GT(differingShare(onScreen(*view), before), 0.02) << "the view was not drawn again after the calculation";
}

// The seconds each movement of the path takes as the machine runs it: cuts at the operation's
// feed rate, rapids at the machine's maximum feed rate (both in mm/s); entry 0 is the start.
std::vector<double> programSeconds(const std::vector<TCMovementBaseData>& path, double feedMmPerS, double rapidMmPerS)
{
    std::vector<double> seconds{0.0};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const TCMovementBaseData& a = path[i - 1];
        const TCMovementBaseData& b = path[i];
        const double length = std::sqrt((b.x() - a.x()) * (b.x() - a.x()) + (b.y() - a.y()) * (b.y() - a.y())
                                        + (b.z() - a.z()) * (b.z() - a.z()));
        seconds.push_back(length / (b.isRapid() ? rapidMmPerS : feedMmPerS));
    }
    return seconds;
}

// The clock's ticks and the frames drawn from them, as a machine of a given speed delivers them.
struct ClockCase {
    const char* name;
    int speedUps;      // presses of the speed-up button before Play
    int tickMs;        // how far the clock runs between two timer ticks
    int ticksPerFrame; // timer ticks before the view draws once (slow drawing drops frames)
    double clockSeconds;
};

const ClockCase kClockCases[] = {
    {"EveryTickDrawn", 0, 16, 1, 4.0},
    {"SlowFramesAtRealFeed", 0, 100, 6, 4.0},
    {"SlowFramesAt32x", 5, 50, 2, 0.5},
    {"ShortTicksMerged", 0, 5, 3, 1.0},
};

// Played with its Play button and its clock run by hand: after T seconds of the clock the tool
// stands where the program is T seconds (times the speed) into the path, however many of the
// clock's ticks each drawn frame took.
TEST_F(ViewPictureScenario, TheAnimationsClockPutsTheToolWhereTheProgramIs)
{
    Part& part = *project().activePart();
    auto* operation = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(operation, nullptr);
    // Rapids to above the box, a plunge, a rectangle of cuts and a rapid out.
    std::vector<TCMovementBaseData> path = {{0, 0, 40},   {10, 10, 40}, {10, 10, 20}, {70, 10, 20},
                                            {70, 30, 20}, {10, 30, 20}, {10, 10, 20}, {10, 10, 40}};
    for (std::size_t i : {1u, 7u})
        path[i].setRapid();
    operation->setToolpathRoot(std::make_unique<FixedToolpath>(path));
    const std::vector<double> seconds =
        programSeconds(path, operation->feedrate(), project().millingMachine()->getMaximumFeedrate());

    Drawing_ViewScene* scene = view->scene();
    ASSERT_NE(scene, nullptr);
    scene->operationState(0)->setToolpathVisible(true);
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.name);
        trigger(QStringLiteral("actionShowAnimation"));
        auto* dialog = waitForWindow<DlgAnimation>();
        ASSERT_NE(dialog, nullptr);
        Drawing_Toolpath* drawing = scene->operationState(0)->toolpathPicture();
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->animation().movementCount(), path.size());
        ASSERT_EQ(drawing->animation().position(), 1u) << "the animation starts at the path's start";
        if (!dialog->animator().isDefaultSpeed())
            click(dialog, QStringLiteral("buttonSpeed")); // back to the real feed rate
        for (int k = 0; k < c.speedUps; ++k)
            click(dialog, QStringLiteral("buttonSpeedInc"));
        const double speed = std::ldexp(1.0, c.speedUps);
        ASSERT_DOUBLE_EQ(dialog->animator().speed(), speed);

        auto clock = std::make_shared<std::int64_t>(0); // milliseconds
        dialog->animator().setClock([clock] { return *clock; });
        click(dialog, QStringLiteral("buttonPlayPause"));
        ASSERT_TRUE(dialog->animator().isRunning());
        const auto frames = std::int64_t(std::lround(c.clockSeconds * 1000.0 / (c.tickMs * c.ticksPerFrame)));
        for (std::int64_t f = 0; f < frames; ++f) {
            // The ticks come while the last frame is still being drawn; the timer's own ticks in
            // between find the clock standing still.
            for (int t = 0; t < c.ticksPerFrame; ++t) {
                *clock += c.tickMs;
                dialog->animator().onTimer();
            }
            ASSERT_TRUE(waitUntil([&] { return !drawing->animation().isAdvancePending(); })) << "frame " << f;
        }
        const double t = double(*clock) / 1000.0 * speed;
        std::size_t expected = 1;
        double into = t;
        while (expected < path.size() && into >= seconds[expected]) {
            into -= seconds[expected];
            ++expected;
        }
        ASSERT_LT(expected, path.size()) << "the case runs past the path's end";
        EXPECT_EQ(drawing->animation().position(), expected) << "after " << t << " s of the program";
        // The movements' own rounding (1 ms to complete one) allows a few of them per case.
        EXPECT_NEAR(drawing->animation().fraction() * seconds[expected], into, 0.01);
        click(dialog, QStringLiteral("buttonPlayPause"));
        trigger(QStringLiteral("actionShowAnimation"));
        ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
    }
}

// In the set-centre dialog's view a click puts the centre under the crosshair, and the view's
// new picture (with the marker at the new centre) still shows the crosshair there: the pointer
// is hidden over the view, so without it the user would see no pointer at all.
TEST_F(ViewPictureScenario, TheSetCentreCrosshairStaysAfterAClick)
{
    Part& part = *project().activePart();
    double x = 0.0;
    double y = 0.0;
    SetCentreControl control(&part, part.operation(0), &x, &y);
    modals.then<DlgSetCentre>([&](DlgSetCentre& d) {
        GLBaseWindow* shown = d.glWindow();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shown->isExposed(); }));
        click(d.setCentreButton());
        auto* tool = dynamic_cast<SetCentreTool*>(control.tool());
        ASSERT_NE(tool, nullptr);
        const QPoint at(shown->width() / 2 + 15, shown->height() / 2 + 10);
        QTest::mouseMove(shown, at);
        ASSERT_TRUE(waitUntil([&] { return tool->isCrosshairShown(); })) << "the crosshair follows the pointer";
        QSignalSpy swapped(shown, &QOpenGLWindow::frameSwapped);
        QTest::mouseClick(shown, Qt::LeftButton, {}, at);
        ASSERT_TRUE(waitUntil([&] { return swapped.count() > 0; })) << "the click draws the view anew";
        settleFor(200);
        EXPECT_NE(x, 0.0) << "the click picked a centre";
        EXPECT_TRUE(tool->isCrosshairShown()) << "the crosshair is gone after the click";
        pressCancel(d);
    });
    control.exec(&window());
    ASSERT_TRUE(modals.allPlayed());
}

// The start screen of a start opens centred on the main window: it has no frame of its own to be
// placed by, and over the window's edge it hides the menu the user looks for.
TEST_F(ViewPictureScenario, TheStartScreenIsCentredOnTheMainWindow)
{
    messages.expect(QStringLiteral("Save changes to"), QMessageBox::No); // the loaded box is not saved
    ASSERT_TRUE(closeMainWindow());
    QRect shown;
    QRect main;
    modals.then<DlgStart>([&](DlgStart& d) {
        settleFor(200);
        shown = d.frameGeometry();
        main = d.parentWidget() ? d.parentWidget()->window()->frameGeometry() : QRect();
        d.reject();
    });
    setStartScreenRunner({}); // exec, as a start without the test hook runs it
    openMainWindow();
    settleFor(500);
    setStartScreenRunner([](DlgStart&) { return int(QDialog::Rejected); }); // as the program's test hook has it
    ASSERT_TRUE(shown.isValid()) << "no start screen at the start";
    EXPECT_LE((shown.center() - main.center()).manhattanLength(), 4)
        << "the start screen's centre lies at (" << shown.center().x() << ", " << shown.center().y()
        << "), the window's at (" << main.center().x() << ", " << main.center().y() << ")";
}

// Both print previews open, at a first start, large enough to show their page: not as a strip
// of the tool bar's width with the page shrunk to fit a hundred pixels.
TEST_F(ViewPictureScenario, ThePrintPreviewsOpenAtASizeThatShowsThePage)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* command : {"actionPrintProjectDataPreview", "actionPrintImagePreview"}) {
        SCOPED_TRACE(command);
        QSize size;
        double pageHeightPx = 0.0;
        modals.then<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
            settleFor(300);
            size = d.size();
            auto* preview = d.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            // The page as drawn: its height in inches at the screen's resolution, zoomed.
            const QPageLayout page = d.printer()->pageLayout();
            pageHeightPx = page.fullRect(QPageLayout::Inch).height() * d.logicalDpiY() * preview->zoomFactor();
            const QString where = artefactPath((std::string(command) + ".png").c_str());
            d.grab().save(where);
            EXPECT_TRUE(showsItsContent(d, where.toStdString()));
            d.reject();
        });
        trigger(QString::fromLatin1(command));
        ASSERT_TRUE(modals.allPlayed());
        EXPECT_GE(size.height(), screen.height() / 2) << size.width() << " x " << size.height();
        EXPECT_GE(pageHeightPx, screen.height() * 0.4) << "the page is drawn " << pageHeightPx << " px high";
    }
}

// A support tab drawn with Draw New Tab in the part dialog's tab editor: the editor shows the
// tab just made, its sizes, boundaries and Z position, as it does when the tab is picked, and
// picked it shows the Z position it was drawn with.
TEST_F(ViewPictureScenario, ATabDrawnInTheTabEditorShowsItsValues)
{
    struct Shown {
        QString length, width, height, minX, maxX, minY, maxY, minZ, maxZ, zPosition;
        int tabs = 0;
    };
    const auto shownOf = [](DlgEditGeoTabs& editor) {
        const EditGeoTabsForm& ui = editor.form();
        return Shown{ui.editLength->text(),
                     ui.editWidth->text(),
                     ui.editHeight->text(),
                     ui.editMinX->text(),
                     ui.editMaxX->text(),
                     ui.editMinY->text(),
                     ui.editMaxY->text(),
                     ui.editMinZ->text(),
                     ui.editMaxZ->text(),
                     ui.comboZPosition->currentText(),
                     int(editor.control()->records().size())};
    };
    // In the box's lower half: over its left edge, beside it, and over it.
    struct Drawn {
        const char* name;
        double fromX, toX; // from the box's minimum X
        Shown drawn;
        Shown picked;
    };
    Drawn cases[] = {{"over the edge", -3.0, 3.0, {}, {}},
                     {"beside the box", -12.0, -6.0, {}, {}},
                     {"over the box", 10.0, 16.0, {}, {}}};
    modals.then<DlgPart>([&](DlgPart& part) {
        QWidget* page = showTab(part, QStringLiteral("Support"));
        ASSERT_NE(page, nullptr);
        click(page, QStringLiteral("radioSupportsCustom"));
        modals.then<DlgEditGeoTabs>([&](DlgEditGeoTabs& editor) {
            GLBaseWindow& shown = *editor.glWindow();
            ASSERT_TRUE(waitUntil([&] { return shown.isExposed(); }));
            const EditGeoTabsForm& ui = editor.form();
            for (Drawn& c : cases) {
                // As the user goes: the dialog opens in the top view itself, and nothing but its
                // own events brings its screen mapping up to date.
                click(ui.buttonDrawTab);
                settleFor(100);
                EditGeoTabsController& control = *editor.control();
                const EditScreenMapping& m = control.screenMapping();
                const Box3D box = project().activePart()->geometrySettings().geometryBox();
                const QPoint from(m.planeToPixelX(box.minX + c.fromX), m.planeToPixelY(box.centerY() - 2.0));
                const QPoint to(m.planeToPixelX(box.minX + c.toX), m.planeToPixelY(box.centerY() - 8.0));
                const double ratio = shown.devicePixelRatio();
                const QPoint a = (QPointF(from) / ratio).toPoint();
                const QPoint b = (QPointF(to) / ratio).toPoint();
                QTest::mouseMove(&shown, a);
                QTest::mousePress(&shown, Qt::LeftButton, Qt::NoModifier, a);
                for (int step = 1; step <= 4; ++step)
                    QTest::mouseMove(&shown, a + (b - a) * step / 4);
                QTest::mouseRelease(&shown, Qt::LeftButton, Qt::NoModifier, b);
                settleFor(100);
                // The window shown again, as the window system does when it comes back from the
                // task bar or another desktop: the tab just drawn stays the one shown.
                QShowEvent again;
                QApplication::sendEvent(&editor, &again);
                settleFor(100);
                c.drawn = shownOf(editor);
                // The same tab picked with Select Tab, as the user had to before.
                click(ui.buttonSelectTab);
                const QPoint middle = (a + b) / 2;
                QTest::mouseMove(&shown, middle);
                QTest::mouseClick(&shown, Qt::LeftButton, Qt::NoModifier, middle);
                settleFor(100);
                c.picked = shownOf(editor);
            }
            pressCancel(editor);
        });
        click(page, QStringLiteral("btnTabsCustom"));
        pressCancel(part);
    });
    trigger(QStringLiteral("actionParameters_EditPart"));
    ASSERT_TRUE(modals.allPlayed());
    for (const Drawn& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown& drawn = c.drawn;
        const Shown& picked = c.picked;
        const std::pair<const char*, std::pair<QString, QString>> fields[] = {
            {"Length", {drawn.length, picked.length}}, {"Width", {drawn.width, picked.width}},
            {"Height", {drawn.height, picked.height}}, {"min X", {drawn.minX, picked.minX}},
            {"max X", {drawn.maxX, picked.maxX}},      {"min Y", {drawn.minY, picked.minY}},
            {"max Y", {drawn.maxY, picked.maxY}},      {"min Z", {drawn.minZ, picked.minZ}},
            {"max Z", {drawn.maxZ, picked.maxZ}}};
        for (const auto& [name, values] : fields) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(values.second.isEmpty()) << "picked, the tab shows it";
            EXPECT_EQ(values.first.toStdString(), values.second.toStdString()) << "drawn, the tab shows it too";
        }
        // One rule for the same tab: the one it was drawn with.
        EXPECT_EQ(drawn.zPosition.toStdString(), "Automatic");
        EXPECT_EQ(picked.zPosition.toStdString(), drawn.zPosition.toStdString());
    }
    EXPECT_EQ(cases[2].drawn.tabs, 3) << "each drag made a tab";
}

// The curve selection opened from a vector operation's pocketing page before any calculation:
// its preview button calculates the pocket and draws it in the selection's view.
TEST_F(ViewPictureScenario, TheCurveSelectionPreviewDrawsTheToolpath)
{
    Part& part = *project().activePart();
    auto* geometryOperation = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(geometryOperation, nullptr);
    const Box3D box = part.geometrySettings().geometryBox();
    auto data = std::make_unique<VectorData>();
    Polyline* square = data->addCurve();
    const double x0 = box.centerX() - 15.0, x1 = box.centerX() + 15.0;
    const double y0 = box.centerY() - 10.0, y1 = box.centerY() + 10.0;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}})
        data->addPointToCurve(square, x, y);
    project().addVectorData(std::move(data), false);
    VectorOperation* pocket = part.addVectorOperation(geometryOperation->cutter());
    ASSERT_NE(pocket, nullptr);
    pocket->setPocketingSelection(VectorOperation::kSelectAll, {}, std::string());
    part.invalidateBoundings();
    part.updateBoundings(true);
    ASSERT_FALSE(pocket->isToolpathCalculated());

    QImage before;
    QImage after;
    bool shown = false;
    modals.then<DlgSelectProjectItem>([&](DlgSelectProjectItem& choice) {
        ListBoxProjectItem* list = choice.list();
        const QList<QListWidgetItem*> found = list->findItems(QString::fromStdString(pocket->name()), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        pressOk(choice);
    });
    modals.then<Dlg2DOperation>([&](Dlg2DOperation& dialog) {
        QWidget* page = showTab(dialog, QStringLiteral("Pocketing"));
        ASSERT_NE(page, nullptr);
        modals.then<DlgEditCurveSelection>([&](DlgEditCurveSelection& selection) {
            GLBaseWindow& shownView = *selection.view();
            ASSERT_TRUE(waitUntil([&] { return shownView.isExposed(); }));
            settleFor(200);
            before = onScreen(shownView);
            click(&selection, QStringLiteral("buttonShowToolpaths"));
            waitUntil([&] { return selection.controller()->isToolpathShown(); }, 20000);
            shown = selection.controller()->isToolpathShown();
            settleFor(300);
            after = onScreen(shownView);
            after.save(artefactPath("view_picture_curve_preview.png"));
            pressCancel(selection);
        });
        click(page, QStringLiteral("btnSelectCurves"));
        pressCancel(dialog);
    });
    trigger(QStringLiteral("actionParameters_EditOperation"));
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_TRUE(shown) << "the preview is switched on";
    // The pocket's passes, one pixel wide, change about half a per cent of the view; its start
    // and end markers alone (the passes hidden under the block's face) under a tenth of that.
    EXPECT_GT(differingShare(after, before), 0.002) << "the preview draws no passes";
}

} // namespace
} // namespace kelvora::test
