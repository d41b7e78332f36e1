// The support tab editor as the user reaches it: the part dialog's "Set..." button on the Support
// tab opens it on the 100 x 50 x 20 mm STL box; a click beside the box's edge in the real OpenGL
// view adds a tab there, a drag of the move tool carries it along the edge, and only OK brings it
// into the part, its 3D toolpath and the NC program, read back through LinuxCNC's rs274.

#include "dialogs/part/part_dialog_fixture.h"

#include "app/edit_controller_hooks.h"
#include "app/installed_app_shell.h"
#include "dialogs/part/dlg_part_support.h"
#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_graphics_hooks.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_post_processor.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "geometry/graphics_data.h"
#include "geometry/tab_shape.h"
#include "model/settings/context_load_control.h"
#include "model/part/material_block.h"
#include "model/part/part_geometry_settings.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "support/fake_progress.h"
#include "support/rs274_reader.h"
#include "toolpath/strategies/installed_strategies.h"
#include "foundation/math/angles.h"
#include "support/test_env.h"
#include "support/xor_overlay_checks.h"

#include "guide_lines_check.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "views/edit/dlg_edit_geo_tabs.h"
#include "views/edit/edit_geo_tabs_controller.h"
#include "views/edit/geo_support_tabs_controller.h"
#include "views/edit/geo_tab_record.h"
#include "views/gl_base_window.h"
#include "views/tools/geo_tab_tools.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>

namespace kelvora::test {
namespace {

constexpr double kMargin = 20.0; // of the block around the box in X and Y

class QuietLoadControl : public IContextLoadControl {
public:
    void driversDirectoryMissing() override {}
};

class GeoSupportTabsScenario : public PartDialogFixture {
protected:
    void SetUp() override
    {
        PartDialogFixture::SetUp();
        // The program's first view gives loaded meshes their way to the graphics card before any
        // file is read; without a main window here, the test does it, or the part's mesh is never
        // drawn.
        setGraphicsHooks(&hooks);
        test::installStrategies();
        installEditControllerHooks();
        shell = std::make_unique<InstalledAppShell>();
        // The shipped tab shapes, so that the tabs are real solids.
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.setValue(QStringLiteral("8.1/Preferences/File Locations/SupportsLocation"),
                     QString::fromStdString(dataPath("../resources/share/Supports")));
        raw.sync();
        QuietLoadControl control;
        context->loadPreferences(control);
        ASSERT_TRUE(context->loadSupportTabShapes());
        Library_PostProcessor& posts = context->postProcessorLibrary();
        posts.createDefault();
        auto* gcode = dynamic_cast<PostProcessor*>(posts.entryAt(posts.count() - 1)->getTool());
        ASSERT_NE(gcode, nullptr);
        machine->setPostProcessor(gcode);
    }

    void TearDown() override
    {
        shell.reset();
        setViewsShell(nullptr);
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.remove(QStringLiteral("8.1/Preferences/File Locations/SupportsLocation"));
        raw.sync();
        PartDialogFixture::TearDown();
        project.reset();
        setGraphicsHooks(nullptr);
    }

    std::unique_ptr<InstalledAppShell> shell;

    // The box's project with a block kMargin larger in X and Y, so that tabs stand in material.
    Part* preparedPart()
    {
        project = geometryProject();
        Part* part = project->part(0);
        geometry = part->geometrySettings().geometryBox();
        MaterialBlock block = part->materialBlock();
        block.setCustom(true,
                        Box3D::fromValues(geometry.minX - kMargin, geometry.minY - kMargin, geometry.minZ,
                                          geometry.maxX + kMargin, geometry.maxY + kMargin, geometry.maxZ),
                        0, 0);
        part->setMaterialBlock(block, true);
        part->updateBoundings(true);
        return part;
    }

    static void saveShot(QWidget& dialog, const QString& name)
    {
        const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(folder);
        QTest::qWait(100);
        const QRect frame = dialog.frameGeometry();
        EXPECT_TRUE(dialog.screen()
                        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                        .save(folder + "/" + name));
    }

    // Presses the Support tab's "Set..." button; inside runs in the editor once its view shows.
    void runEditor(DlgPart& dialog, bool accept,
                   const std::function<void(DlgEditGeoTabs&, EditGeoTabsController&, GLBaseWindow&)>& inside)
    {
        bool ran = false;
        test::ModalWait<DlgEditGeoTabs> wait([&](DlgEditGeoTabs& modal) {
            DlgEditGeoTabs* editor = &modal;
            ran = true;
            GLBaseWindow& view = *editor->glWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
            QTest::qWait(50);
            EditGeoTabsController& control = *editor->control();
            control.updateScreenMapping();
            inside(*editor, control, view);
            editor->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        auto* button = dialog.supportPage()->findChild<QPushButton*>(QStringLiteral("btnTabsCustom"));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_TRUE(ran);
    }

    Rs274Program program(Part& part, const std::string& name)
    {
        FakeProgress calculation;
        EXPECT_EQ(part.operation(0)->calculate(&calculation, false), 0);
        QDir().mkpath(QString::fromStdString(kelvora::test::buildPath("artefacts")));
        const std::string path = kelvora::test::buildPath("artefacts/") + name + ".nc";
        NcProgramInput input = collectNcProgram(part, 0, false);
        input.chained = true;
        NcProgramWriter writer(path, false);
        EXPECT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
        Rs274Program read = readWithRs274(path);
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        return read;
    }

    // What the screen shows of the view once it has repainted.
    static QImage viewPicture(GLBaseWindow& view)
    {
        QTest::qWait(50);
        const QPoint origin = view.mapToGlobal(QPoint(0, 0));
        return view.screen()->grabWindow(0, origin.x(), origin.y(), view.width(), view.height()).toImage();
    }

    static QPoint pixelOf(const EditGeoTabsController& control, double x, double y)
    {
        const EditScreenMapping& m = control.screenMapping();
        return {m.planeToPixelX(x), m.planeToPixelY(y)};
    }

    // The part's mesh shows in the top view: points inside the box's top face (clear of the
    // zero point's marker at its corner and of the tab outlines outside it) are a shade of the
    // preferences' rendered-geometry colour (the light scales it), not the background.
    static void expectMeshDrawn(GLBaseWindow& view, const EditGeoTabsController& control, const Box3D& box)
    {
        const QPoint origin = view.mapToGlobal(QPoint(0, 0));
        const QImage picture =
            view.screen()->grabWindow(0, origin.x(), origin.y(), view.width(), view.height()).toImage();
        ASSERT_FALSE(picture.isNull());
        const QColor mesh = toQColor(drawingPreferences().geometryRenderedColor());
        const QColor background = toQColor(drawingPreferences().backgroundColor());
        const double meshNorm = mesh.red() * mesh.red() + mesh.green() * mesh.green() + mesh.blue() * mesh.blue();
        ASSERT_GT(meshNorm, 0.0);
        const std::pair<double, double> inside[] = {{0.3, 0.3}, {0.7, 0.3}, {0.3, 0.7}, {0.7, 0.7}, {0.5, 0.6}};
        for (const auto& [fx, fy] : inside) {
            const QPoint at =
                pixelOf(control, box.minX + fx * box.sizeX(), box.minY + fy * box.sizeY()) * view.devicePixelRatio();
            ASSERT_TRUE(picture.rect().contains(at));
            const QColor c = picture.pixelColor(at);
            SCOPED_TRACE(testing::Message()
                         << "at " << fx << ", " << fy << ": " << c.red() << " " << c.green() << " " << c.blue());
            EXPECT_GT(std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                          + std::abs(c.blue() - background.blue()),
                      24)
                << "the background shows where the mesh should be";
            // The shade k of the mesh colour nearest to the pixel; the channels keep their ratios.
            const double k = (c.red() * mesh.red() + c.green() * mesh.green() + c.blue() * mesh.blue()) / meshNorm;
            EXPECT_GT(k, 0.3);
            EXPECT_NEAR(c.red(), k * mesh.red(), 12.0);
            EXPECT_NEAR(c.green(), k * mesh.green(), 12.0);
            EXPECT_NEAR(c.blue(), k * mesh.blue(), 12.0);
        }
    }

    gl::GlGraphicsHooks hooks;
    std::unique_ptr<KvProject> project;
    Box3D geometry;
};

// The NC program's lowest tip over the rectangle, in the part's frame (the program's origin is
// the part's zero point, its translation), along every straight move sampled every 0.05 mm.
double lowestTipOver(const Rs274Program& nc, const Part& part, double minX, double minY, double maxX, double maxY)
{
    const Point3D shift = part.translationPoint(); // program = part + shift
    double lowest = 1e9;
    for (std::size_t i = 1; i < nc.moves.size(); ++i) {
        const Rs274Move& a = nc.moves[i - 1];
        const Rs274Move& b = nc.moves[i];
        const int steps = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.05);
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const double x = a.x + t * (b.x - a.x) - shift.x;
            const double y = a.y + t * (b.y - a.y) - shift.y;
            if (x > minX && x < maxX && y > minY && y < maxY)
                lowest = std::min(lowest, a.z + t * (b.z - a.z) - shift.z);
        }
    }
    return lowest;
}

TEST_F(GeoSupportTabsScenario, AClickedTabMovedAlongTheEdgeReachesTheToolpathOnlyAfterOk)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        Part* part = preparedPart();
        const int methodBefore = part->geometryTabMethod();
        // A click 3 mm right of the box's right edge, a quarter up; the drag moves 10 mm up.
        const double clickY = geometry.minY + geometry.sizeY() / 4.0;
        const double drag = 10.0;
        double length = 0.0, width = 0.0, height = 0.0;
        std::size_t added = 0;
        GeoTabRecord clicked, moved;
        double unitsPerPixel = 0.0;
        bool addToolActive = false;
        {
            DlgPart dialog(part, false, nullptr);
            runEditor(dialog, accept, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
                const EditGeoTabsForm& ui = editor.form();
                addToolActive = ui.buttonAddTab->isChecked();
                length = ui.editLength->value();
                width = ui.editWidth->value();
                height = ui.editHeight->value();
                unitsPerPixel = control.screenMapping().unitsPerPixel;
                expectMeshDrawn(view, control, geometry);
                QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, geometry.maxX + 3.0, clickY));
                added = control.records().size();
                if (added != 1)
                    return;
                clicked = control.records()[0];
                if (accept)
                    saveShot(editor, "geo_tabs_editor_add.png");
                ui.buttonMoveTab->click();
                const QPoint from = pixelOf(control, clicked.box.centerX(), clicked.box.centerY());
                const QPoint to = pixelOf(control, clicked.box.centerX(), clicked.box.centerY() + drag);
                QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
                QTest::mouseMove(&view, (from + to) / 2);
                QTest::mouseMove(&view, to);
                QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
                moved = control.records()[0];
                if (accept)
                    saveShot(editor, "geo_tabs_editor_move.png");
            });
            EXPECT_TRUE(addToolActive) << "the dialog opens with the add tool";
            ASSERT_EQ(added, 1u);
            // The tab reaches from the edge outwards: centre 0.4 of its length beyond the edge,
            // its length across the edge, its width along it.
            EXPECT_NEAR(clicked.box.centerX(), geometry.maxX + 0.4 * length, 1e-6);
            EXPECT_NEAR(clicked.box.centerY(), clickY, unitsPerPixel);
            EXPECT_NEAR(clicked.box.sizeX(), length, 1e-6);
            EXPECT_NEAR(clicked.box.sizeY(), width, 1e-6);
            EXPECT_NEAR(clicked.box.sizeZ(), height, 1e-6);
            EXPECT_NEAR(moved.box.centerY() - clicked.box.centerY(), drag, 2 * unitsPerPixel);
            EXPECT_NEAR(moved.box.centerX(), clicked.box.centerX(), 2 * unitsPerPixel);
            if (accept) {
                EXPECT_EQ(dialog.supportPage()->checkedMethod(), 2);
                EXPECT_EQ(part->geometryTabs().count(), 0) << "the working copy holds the tab until OK";
                ASSERT_TRUE(pressOk(dialog));
            } else {
                EXPECT_EQ(dialog.supportPage()->checkedMethod(), methodBefore);
                EXPECT_EQ(dialog.supportPage()->workingPart().geometryTabs().count(), 0);
            }
        }
        if (!accept) {
            EXPECT_EQ(part->geometryTabs().count(), 0);
            EXPECT_EQ(part->geometryTabMethod(), methodBefore);
            continue;
        }
        ASSERT_EQ(part->geometryTabMethod(), 2);
        ASSERT_EQ(part->geometryTabs().count(), 1);
        const Box3D tab = part->geometryTabs().get(0)->getBoundingBox();
        EXPECT_TRUE(tab.isAlmostEqual(moved.box)) << "the stored solid fills the edited box";

        // Over the tab where it stands clear of the box (a cutter radius away), the ball's tip rests
        // on the tab's flat top; without the tab the same spot is cut lower.
        const double r = 3.0; // "Ball 6"
        const double x0 = geometry.maxX + r + 0.5, x1 = tab.maxX - 0.5;
        const double y0 = tab.minY + 0.5, y1 = tab.maxY - 0.5;
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        const Rs274Program with = program(*part, "geo_tabs_with_tab");
        part->setGeometryTabMethod(0);
        const Rs274Program without = program(*part, "geo_tabs_without_tab");
        const double onTab = lowestTipOver(with, *part, x0, y0, x1, y1);
        const double bare = lowestTipOver(without, *part, x0, y0, x1, y1);
        ASSERT_LT(onTab, 1e8) << "the toolpath passes over the tab";
        EXPECT_NEAR(onTab, tab.maxZ, 0.05) << "the tip rests on the tab's top";
        EXPECT_LT(bare, tab.maxZ - 0.5) << "without the tab the cut goes deeper there";
    }
}

// A drag with the left button held, in steps, as a hand makes it.
void dragAcross(GLBaseWindow& view, const QPoint& from, const QPoint& to)
{
    QTest::mouseMove(&view, from);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(&view, from + (to - from) * step / 4);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
}

// The resize tool in the side views: dragging a tab's top edge in the front view raises its top,
// its outer edge in the front view lengthens it in X, and in the right view its edge at the larger
// Y widens it, each by the dragged pixels in the camera's millimetres; the other bounds stay.
// OK stores the solid of the resized box.
TEST_F(GeoSupportTabsScenario, TheResizeToolDragsATabsEdgesInTheSideViews)
{
    Part* part = preparedPart();
    struct Drag {
        const char* what;
        int viewpoint; // of EditScreenMapping
        int pixels;    // outwards
    };
    const Drag drags[] = {
        {"top edge, front view", 1, 12}, {"outer edge, front view", 1, 9}, {"larger-Y edge, right view", 2, 7}};
    std::vector<Box3D> boxes; // before the first drag, then after each
    std::vector<double> mmPerPixel;
    bool resizeActive = false, refusedMoved = true, refusedKept = false;
    {
        DlgPart dialog(part, false, nullptr);
        runEditor(dialog, true, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
            const EditGeoTabsForm& ui = editor.form();
            // A tab right of the box, at 90 degrees: its box edges are its own.
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                              pixelOf(control, geometry.maxX + 3.0, geometry.centerY()));
            if (control.records().size() != 1)
                return;
            ui.buttonResizeTab->click();
            resizeActive = ui.buttonResizeTab->isChecked();
            boxes.push_back(control.records()[0].box);
            for (const Drag& drag : drags) {
                (drag.viewpoint == 1 ? ui.buttonFrontView : ui.buttonRightView)->click();
                QTest::qWait(50);
                control.updateScreenMapping();
                const EditScreenMapping& m = control.screenMapping();
                ASSERT_EQ(m.viewpoint, drag.viewpoint);
                mmPerPixel.push_back(control.ownScene().camera().pixelsToModel(1.0));
                const Box3D& box = control.records()[0].box;
                QPoint from, out;
                if (std::string(drag.what).starts_with("top")) {
                    // Screen rows grow downwards: the top edge goes up.
                    from = {m.planeToPixelX(drag.viewpoint == 1 ? box.centerX() : box.centerY()),
                            m.planeToPixelY(box.maxZ)};
                    out = {0, -1};
                } else {
                    const double near = drag.viewpoint == 1 ? box.minX : box.minY;
                    const double far = drag.viewpoint == 1 ? box.maxX : box.maxY;
                    from = {m.planeToPixelX(far), m.planeToPixelY(box.centerZ())};
                    out = {m.planeToPixelX(far) > m.planeToPixelX(near) ? 1 : -1, 0};
                }
                dragAcross(view, from, from + out * drag.pixels);
                boxes.push_back(control.records()[0].box);
                if (std::string(drag.what).starts_with("outer"))
                    saveShot(editor, "geo_tabs_editor_side_resize.png");
            }
            // A bottom edge brought above the top is refused and changes nothing.
            const Box3D kept = control.records()[0].box;
            const EditScreenMapping& m = control.screenMapping();
            refusedMoved = control.setTabEdge(0, EditGeoTabsController::BottomEdge,
                                              {m.planeToPixelX(kept.centerY()), m.planeToPixelY(kept.maxZ + 2.0)});
            refusedKept = control.records()[0].box == kept;
        });
        ASSERT_TRUE(pressOk(dialog));
    }
    EXPECT_TRUE(resizeActive);
    EXPECT_FALSE(refusedMoved);
    EXPECT_TRUE(refusedKept);
    ASSERT_EQ(boxes.size(), 4u);
    ASSERT_EQ(mmPerPixel.size(), 3u);
    // Each drag moves one bound by its pixels in millimetres (within the pixel the edge was
    // grabbed on); every other bound keeps its value.
    using Bound = double Box3D::*;
    const Bound moved[] = {&Box3D::maxZ, &Box3D::maxX, &Box3D::maxY};
    const Bound all[] = {&Box3D::minX, &Box3D::minY, &Box3D::minZ, &Box3D::maxX, &Box3D::maxY, &Box3D::maxZ};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(drags[i].what);
        const Box3D& a = boxes[i];
        const Box3D& b = boxes[i + 1];
        EXPECT_NEAR(b.*moved[i] - a.*moved[i], drags[i].pixels * mmPerPixel[i], mmPerPixel[i]);
        for (const Bound bound : all)
            if (bound != moved[i]) {
                EXPECT_NEAR(b.*bound, a.*bound, 1e-9);
            }
    }
    ASSERT_EQ(part->geometryTabs().count(), 1);
    EXPECT_TRUE(part->geometryTabs().get(0)->getBoundingBox().isAlmostEqual(boxes.back()))
        << "the stored solid fills the resized box";
}

// A move that carries keyboard modifiers, which QTest::mouseMove leaves out.
void moveWith(GLBaseWindow& view, const QPoint& to, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseEvent(QTest::MouseMove, &view, Qt::NoButton, modifiers, to);
}

// The outline's corner farthest in the direction (dx, dy), or the midpoint of its side farthest
// that way.
Point2D cornerToward(const Polyline& outline, double dx, double dy, bool sideMidpoint)
{
    Point2D best;
    double farthest = -1e300;
    const int n = outline.count();
    for (int i = 0; i < n; ++i) {
        Point2D p = outline.getPoint(i)->toPoint2D();
        if (sideMidpoint)
            p = (p + outline.getPoint((i + 1) % n)->toPoint2D()) / 2.0;
        if (p.x * dx + p.y * dy > farthest) {
            farthest = p.x * dx + p.y * dy;
            best = p;
        }
    }
    return best;
}

double degreesAbout(const Point2D& centre, const Point2D& p)
{
    return std::atan2(p.y - centre.y, p.x - centre.x) * RAD_TO_DEG;
}

double signedDegrees(double a)
{
    a = std::fmod(a, 360.0);
    return a > 180.0 ? a - 360.0 : a <= -180.0 ? a + 360.0 : a;
}

// The resize tool in the top view, on a tab right of the box (turned 90 degrees, so its own frame
// is not the plan's): a corner scales the tab about its centre in that frame (Shift keeps its
// proportions; dragged across the centre along the tab it mirrors, and turns half round so that
// it still points where its mark does), a side moves parallel, and the ring just outside a corner
// turns it (with Shift in whole steps of 15 degrees). Shift and Ctrl keep the size across the
// direction in which the pointer moved more, counted in the tab's own frame. Every expectation comes from the tab
// before the drag and the drag's pixels in the camera's millimetres. Each handle shows its own cursor. OK stores the
// solid of the last box and turn; a later drag that is cancelled leaves it.
TEST_F(GeoSupportTabsScenario, TheResizeToolsTopViewHandlesScaleMoveAndTurnATab)
{
    Part* part = preparedPart();
    using Handle = ResizeGeoTabTool::Handle;
    struct Drag {
        const char* what;
        Handle handle;
        Qt::KeyboardModifiers modifiers;
        double towardX, towardY; // which corner or side
        QPoint pixels;           // corner and side drags: on the screen (rows grow downwards)
        double turnDeg;          // turn drags: the pointer's turn about the centre, counter-clockwise
    };
    const Drag drags[] = {
        {"corner", Handle::Corner, Qt::NoModifier, 1, 1, {8, -6}, 0},
        {"corner with Shift", Handle::Corner, Qt::ShiftModifier, -1, -1, {-10, 4}, 0},
        {"side", Handle::Side, Qt::NoModifier, 1, 0, {7, 0}, 0},
        // Mostly along the plan's X, which is the tab's own Y here: only that size changes.
        {"corner with Shift and Ctrl", Handle::Corner, Qt::ShiftModifier | Qt::ControlModifier, 1, 1, {12, -3}, 0},
        {"corner across the centre", Handle::Corner, Qt::NoModifier, 1, 1, {}, 0},
        {"turn", Handle::Turn, Qt::NoModifier, 1, 1, {}, 50},
        {"turn with Shift", Handle::Turn, Qt::ShiftModifier, -1, -1, {}, -40},
    };
    const std::map<Handle, QString> cursors = {
        {Handle::Corner, QStringLiteral(":/cursors/viewdialog/cursor_poly_size.svg")},
        {Handle::Side, QStringLiteral(":/cursors/viewdialog/cursor_move_free_line.svg")},
        {Handle::Turn, QStringLiteral(":/cursors/cursor_rotate_topright.svg")}};
    std::vector<GeoTabRecord> tabs; // before the first drag, then after each
    std::vector<Handle> hovered;
    std::vector<bool> cursorShown;
    std::vector<Point2D> grabbed, pointer; // model: the corner or side point, the pointer at release
    double mm = 0.0;                       // per pixel
    bool alongZ = false;
    {
        DlgPart dialog(part, false, nullptr);
        runEditor(dialog, true, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
            const EditGeoTabsForm& ui = editor.form();
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                              pixelOf(control, geometry.maxX + 3.0, geometry.centerY()));
            if (control.records().size() != 1)
                return;
            ui.buttonResizeTab->click();
            alongZ = control.isTopOrBottomView();
            mm = control.ownScene().camera().pixelsToModel(1.0);
            tabs.push_back(control.records()[0]);
            for (const Drag& drag : drags) {
                const GeoTabRecord& tab = control.records()[0];
                const Point2D centre(tab.box.centerX(), tab.box.centerY());
                const Point2D at = cornerToward(tab.outline, drag.towardX, drag.towardY, drag.handle == Handle::Side);
                const QPoint atPixel = pixelOf(control, at.x, at.y);
                QPoint hover = atPixel;
                QPoint to = atPixel + drag.pixels;
                if (drag.handle == Handle::Turn) {
                    // 12 pixels beyond the corner, away from the centre; the pointer ends 1.4 times
                    // as far out as the corner, turned.
                    const Point2D out = (at - centre) / (at - centre).length();
                    hover = atPixel + QPoint(qRound(12 * out.x), qRound(-12 * out.y));
                    const double a = (degreesAbout(centre, at) + drag.turnDeg) * DEG_TO_RAD;
                    const double r = 1.4 * (at - centre).length();
                    to = pixelOf(control, centre.x + r * std::cos(a), centre.y + r * std::sin(a));
                } else if (std::string(drag.what).ends_with("centre")) {
                    // Along the tab's length (the plan's X here), 4 pixels past the mirror image.
                    to = atPixel + QPoint(-qRound(2 * (at.x - centre.x) / mm) - 4, 0);
                }
                moveWith(view, hover, drag.modifiers);
                auto* tool = dynamic_cast<ResizeGeoTabTool*>(control.tool());
                hovered.push_back(tool ? tool->handle() : Handle::None);
                const auto shape = cursors.find(drag.handle);
                const QImage expected = cursorFromResource(shape->second, false).pixmap().toImage();
                cursorShown.push_back(!expected.isNull() && view.cursor().pixmap().toImage() == expected);
                QTest::mousePress(&view, Qt::LeftButton, drag.modifiers, hover);
                for (int step = 1; step <= 6; ++step)
                    moveWith(view, hover + (to - hover) * step / 6, drag.modifiers);
                QTest::mouseRelease(&view, Qt::LeftButton, drag.modifiers, to);
                grabbed.push_back(at);
                // The drag is measured from the grabbed point's pixel, onto which the press puts the
                // pointer.
                const QPoint moved = to - atPixel;
                pointer.push_back(at + Point2D(moved.x() * mm, -moved.y() * mm));
                tabs.push_back(control.records()[0]);
                if (drag.handle == Handle::Turn && drag.modifiers == Qt::NoModifier)
                    saveShot(editor, "geo_tabs_editor_top_resize.png");
            }
        });
        ASSERT_TRUE(pressOk(dialog));
    }
    ASSERT_TRUE(alongZ) << "the editor opens in the top view";
    ASSERT_EQ(tabs.size(), std::size(drags) + 1);
    auto localSizes = [](const GeoTabRecord& t) { return std::pair(t.width(), t.length()); };
    for (std::size_t i = 0; i < std::size(drags); ++i) {
        const Drag& drag = drags[i];
        SCOPED_TRACE(drag.what);
        EXPECT_EQ(hovered[i], drag.handle);
        EXPECT_TRUE(cursorShown[i]) << "the handle's own cursor";
        const GeoTabRecord& a = tabs[i];
        const GeoTabRecord& b = tabs[i + 1];
        const Point2D c(a.box.centerX(), a.box.centerY());
        const Point2D u = grabbed[i] - c;
        const Point2D w = pointer[i] - c;
        const Box3D& before = a.box;
        Box3D box = before; // expected
        double angleDeg = a.angle * RAD_TO_DEG;
        double tol = mm; // half a pixel each way from the rounded grabbed point
        if (drag.handle == Handle::Corner && drag.modifiers == Qt::ShiftModifier) {
            const double k = w.length() / u.length();
            box = Box3D::fromValues(c.x - k * before.sizeX() / 2, c.y - k * before.sizeY() / 2, before.minZ,
                                    c.x + k * before.sizeX() / 2, c.y + k * before.sizeY() / 2, before.maxZ);
            tol = 1.5 * mm; // the ratio carries the pointer's pixel over the half diagonal
        } else if (drag.handle == Handle::Corner && drag.modifiers != Qt::NoModifier) {
            box.minX = c.x - std::abs(w.x);
            box.maxX = c.x + std::abs(w.x);
        } else if (drag.handle == Handle::Corner) {
            // The grabbed corner follows the pointer; the opposite one mirrors it about the centre.
            box = Box3D::fromValues(c.x - std::abs(w.x), c.y - std::abs(w.y), before.minZ, c.x + std::abs(w.x),
                                    c.y + std::abs(w.y), before.maxZ);
            if ((w.x < 0) != (u.x < 0))
                angleDeg += 180.0; // across the centre along the tab's length
        } else if (drag.handle == Handle::Side) {
            box.maxX = pointer[i].x;
        }
        if (drag.handle == Handle::Turn) {
            EXPECT_NEAR(b.box.centerX(), c.x, 1e-9);
            EXPECT_NEAR(b.box.centerY(), c.y, 1e-9);
            EXPECT_NEAR(b.width(), a.width(), 1e-9);
            EXPECT_NEAR(b.length(), a.length(), 1e-9);
            // The tool turns about the centre's pixel: one pixel over the shorter radius.
            const double turnTol = std::atan(1.5 * mm / std::min(u.length(), w.length())) * RAD_TO_DEG;
            const double pointerTurn = signedDegrees(degreesAbout(c, pointer[i]) - degreesAbout(c, grabbed[i]));
            const double turned = signedDegrees((b.angle - a.angle) * RAD_TO_DEG);
            if (drag.modifiers == Qt::NoModifier) {
                EXPECT_NEAR(turned, pointerTurn, turnTol);
            } else {
                EXPECT_NEAR(std::remainder(b.angle * RAD_TO_DEG, 15.0), 0.0, 1e-9) << "a whole step";
                EXPECT_GE(std::abs(turned), 15.0 - 1e-9);
                EXPECT_LE(std::abs(turned - pointerTurn), 15.0 + turnTol);
            }
            continue;
        }
        EXPECT_NEAR(signedDegrees(b.angle * RAD_TO_DEG - angleDeg), 0.0, 1e-9);
        EXPECT_NEAR(b.box.minX, box.minX, tol);
        EXPECT_NEAR(b.box.maxX, box.maxX, tol);
        EXPECT_NEAR(b.box.minY, box.minY, tol);
        EXPECT_NEAR(b.box.maxY, box.maxY, tol);
        EXPECT_NEAR(b.box.minZ, before.minZ, 1e-9);
        EXPECT_NEAR(b.box.maxZ, before.maxZ, 1e-9);
        if (drag.handle == Handle::Side) {
            EXPECT_NEAR(b.box.minX, before.minX, 1e-9) << "the opposite side stays";
            EXPECT_NEAR(b.box.minY, before.minY, 1e-9);
            EXPECT_NEAR(b.box.maxY, before.maxY, 1e-9);
        }
        if (drag.modifiers == Qt::ShiftModifier) {
            EXPECT_NEAR(localSizes(b).first / localSizes(b).second, localSizes(a).first / localSizes(a).second, 1e-9);
        }
    }
    ASSERT_EQ(part->geometryTabs().count(), 1);
    const Geometry* stored = part->geometryTabs().get(0);
    const Box3D storedBox = stored->getBoundingBox();
    EXPECT_TRUE(storedBox.isAlmostEqual(tabs.back().box)) << "the stored solid fills the edited box";
    EXPECT_NEAR(signedDegrees((geoTabRecordFromTab(*stored).angle - tabs.back().angle) * RAD_TO_DEG), 0.0, 1e-6);

    // A further corner drag, cancelled: the stored tab stays as it was.
    bool changedInEditor = false;
    {
        DlgPart dialog(part, false, nullptr);
        runEditor(dialog, false, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
            editor.form().buttonResizeTab->click();
            if (control.records().size() != 1)
                return;
            const GeoTabRecord before = control.records()[0];
            const Point2D at = cornerToward(before.outline, 1, 1, false);
            const QPoint from = pixelOf(control, at.x, at.y);
            dragAcross(view, from, from + QPoint(9, -9));
            changedInEditor = !(control.records()[0].box == before.box);
        });
    }
    EXPECT_TRUE(changedInEditor);
    ASSERT_EQ(part->geometryTabs().count(), 1);
    EXPECT_TRUE(part->geometryTabs().get(0)->getBoundingBox() == storedBox);
}

// A tab turned a quarter about Z on its side (as a script may leave it) can only be resized: the
// editor warns, opens with the resize tool and X and Y sizes, and refuses new tabs. A tab tilted
// about Y cannot be shown at all: the editor does not open.
TEST_F(GeoSupportTabsScenario, TurnedTabsAreOnlyResizedAndTiltedTabsKeepTheEditorClosed)
{
    Part* part = preparedPart();
    const Point3D centre(geometry.maxX + 5.0, geometry.centerY(), 5.0);
    ASSERT_TRUE(part->geometryTabSettings().addTab("Block", specialTabMatrix(4, 6, 3, 0, 0, 90, centre), "turned"));
    part->setGeometryTabMethod(2, true, true);
    ASSERT_EQ(part->geometryTabs().get(0)->getTabType(), GeoTabResizeOnly);
    const std::size_t messagesBefore = messages.requests.size();
    bool ran = false, resizeChecked = false, addEnabled = true, drawEnabled = true;
    QString lengthLabel, widthLabel;
    test::ModalWait<DlgEditGeoTabs> wait([&](DlgEditGeoTabs& modal) {
        DlgEditGeoTabs* editor = &modal;
        ran = true;
        GLBaseWindow& view = *editor->glWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(50);
        EditGeoTabsController& control = *editor->control();
        control.updateScreenMapping();
        const EditGeoTabsForm& ui = editor->form();
        resizeChecked = ui.buttonResizeTab->isChecked();
        addEnabled = ui.buttonAddTab->isEnabled();
        drawEnabled = ui.buttonDrawTab->isEnabled();
        lengthLabel = ui.labelLength->text();
        widthLabel = ui.labelWidth->text();
        // Pick the tab, then type its new X size.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(control, centre.x, centre.y));
        EXPECT_EQ(control.selectedPolygon(), 0);
        ui.editLength->setFocus();
        ui.editLength->selectAll();
        QTest::keyClicks(ui.editLength, QStringLiteral("10"));
        saveShot(*editor, "geo_tabs_editor_resize_only.png");
        editor->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    });
    GeoSupportTabsController tabs(part, nullptr);
    messages.answer(QMessageBox::Ok); // only resizing is possible
    EXPECT_TRUE(tabs.checkEditableOrientations());
    ASSERT_TRUE(ran);
    EXPECT_TRUE(resizeChecked);
    EXPECT_FALSE(addEnabled);
    EXPECT_FALSE(drawEnabled);
    EXPECT_EQ(lengthLabel, QStringLiteral("X size"));
    EXPECT_EQ(widthLabel, QStringLiteral("Y size"));
    ASSERT_EQ(messages.requests.size(), messagesBefore + 1);
    EXPECT_TRUE(messages.requests.back().text.endsWith(
        QStringLiteral("Because of this it is only possible to resize existing support tabs.")));
    ASSERT_EQ(part->geometryTabs().count(), 1);
    // The X size typed, the rest as the tab was: the solid of the same turn 10 long in X.
    Geometry* resized = part->geometryTabs().get(0);
    EXPECT_EQ(resized->getTabType(), GeoTabResizeOnly);
    EXPECT_TRUE(
        resized->getBoundingBox()
        == Box3D::fromValues(centre.x - 5, centre.y - 2, centre.z - 1.5, centre.x + 5, centre.y + 2, centre.z + 1.5));

    ASSERT_TRUE(part->geometryTabSettings().addTab("Block", specialTabMatrix(4, 6, 3, 0, 30, 0, centre), "tilted"));
    ASSERT_EQ(part->geometryTabs().get(1)->getTabType(), GeoTabFree);
    bool opened = false;
    test::ModalWait<DlgEditGeoTabs> refused(
        [&](DlgEditGeoTabs& editor) {
            opened = true;
            editor.reject();
        },
        test::ModalExpected::MayOpen);
    const std::size_t refusedBefore = messages.requests.size();
    messages.answer(QMessageBox::Ok); // editing is impossible
    EXPECT_FALSE(tabs.checkEditableOrientations());
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.requests.size(), refusedBefore + 1);
    EXPECT_TRUE(messages.requests.back().text.endsWith(
        QStringLiteral("The current orientations make editing the tabs impossible.")));
    EXPECT_EQ(part->geometryTabs().count(), 2);
}

// The select tool: the selected tab is drawn in the preferences' selection colour at double width,
// the one under the pointer in the hovering colour (at double width when it is also the selected
// one). The outlines are XOR-drawn, so each change shows as known differences of the pictures.
TEST_F(GeoSupportTabsScenario, TheSelectedAndTheHoveredTabAreDrawnInTheirColours)
{
    Part* part = preparedPart();
    const QColor selection = toQColor(drawingPreferences().selectionColor());
    const QColor hovering = toQColor(drawingPreferences().hoveringColor());
    ASSERT_NE(selection, hovering);
    std::map<unsigned, int> selecting, hoveringSelected, hoveringOther;
    DlgPart dialog(part, false, nullptr);
    runEditor(dialog, false, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
        // Two tabs, right and left of the box.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          pixelOf(control, geometry.maxX + 3.0, geometry.centerY()));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          pixelOf(control, geometry.minX - 3.0, geometry.centerY()));
        ASSERT_EQ(control.records().size(), 2u);
        editor.form().buttonSelectTab->click();
        const QPoint away = pixelOf(control, geometry.centerX(), geometry.centerY());
        const QPoint onRight = pixelOf(control, control.records()[0].box.centerX(), control.records()[0].box.centerY());
        const QPoint onLeft = pixelOf(control, control.records()[1].box.centerX(), control.records()[1].box.centerY());
        QTest::mouseMove(&view, away);
        const QImage plain = viewPicture(view);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, onRight);
        EXPECT_EQ(control.selectedPolygon(), 0);
        QTest::mouseMove(&view, away);
        const QImage selected = viewPicture(view);
        QTest::mouseMove(&view, onRight);
        hoveringSelected = xorDifferences(selected, viewPicture(view));
        QTest::mouseMove(&view, onLeft);
        hoveringOther = xorDifferences(selected, viewPicture(view));
        selecting = xorDifferences(plain, selected);
    });
    // White lines turned into the selection colour, and the second width's pixels newly drawn in it
    // (where the wider lines cross, a pixel drawn twice shows what was beneath: white gone).
    const unsigned white = QColor(Qt::white).rgb() & 0xFFFFFFu;
    for (const auto& [difference, pixels] : selecting)
        EXPECT_TRUE(difference == xorOf(Qt::white, selection) || difference == (selection.rgb() & 0xFFFFFFu)
                    || difference == white)
            << std::hex << difference << std::dec << " at " << pixels << " pixels";
    EXPECT_GT(selecting[xorOf(Qt::white, selection)], 20);
    EXPECT_GT(selecting[selection.rgb() & 0xFFFFFFu], 20);
    // The selected tab under the pointer: the same pixels, now in the hovering colour.
    ASSERT_EQ(hoveringSelected.size(), 1u);
    EXPECT_EQ(hoveringSelected.begin()->first, xorOf(selection, hovering));
    EXPECT_EQ(hoveringSelected.begin()->second,
              selecting[xorOf(Qt::white, selection)] + selecting[selection.rgb() & 0xFFFFFFu]);
    // The other tab under the pointer: its white lines in the hovering colour, at the same width.
    ASSERT_EQ(hoveringOther.size(), 1u);
    EXPECT_EQ(hoveringOther.begin()->first, xorOf(Qt::white, hovering));
    EXPECT_GT(hoveringOther.begin()->second, 20);
}

// A drag step of the move tool shows the tab at its new place at once, without redrawing the
// view, pixel for pixel as a full repaint of the same state shows it.
TEST_F(GeoSupportTabsScenario, ADragStepMovesTheTabOnTheScreenWithoutARepaint)
{
    Part* part = preparedPart();
    DragStepSeen seen;
    DlgPart dialog(part, false, nullptr);
    runEditor(dialog, false, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          pixelOf(control, geometry.maxX + 3.0, geometry.centerY()));
        ASSERT_EQ(control.records().size(), 1u);
        editor.form().buttonMoveTab->click();
        const Box3D tab = control.records()[0].box;
        const QPoint from = pixelOf(control, tab.centerX(), tab.centerY());
        QTest::mouseMove(&view, from);
        // Along the box's right edge, 10 mm up in two steps; the tab's old and new place.
        const QRect region(pixelOf(control, tab.minX - 2.0, tab.maxY + 12.0),
                           pixelOf(control, tab.maxX + 2.0, tab.minY - 2.0));
        seen = watchDragStep(view, from, pixelOf(control, tab.centerX(), tab.centerY() + 3.0),
                             pixelOf(control, tab.centerX(), tab.centerY() + 10.0), region);
    });
    EXPECT_EQ(seen.framesAfterStep, 0) << "the step redrew the view";
    EXPECT_NE(seen.afterStep, seen.beforeStep) << "the step showed nothing";
    EXPECT_EQ(seen.afterStep, seen.repainted) << "the screen differs from the repainted step";
}

// Draw New of the tab editor: the same guide lines through the pointer until the press, over the
// picture on the screen; the drawn rectangle becomes a tab.
TEST_F(GeoSupportTabsScenario, DrawNewShowsGuideLinesThroughThePointerUntilThePress)
{
    Part* part = preparedPart();
    GuideLinesSeen seen;
    GuideLinesOnScreen onScreen;
    std::size_t tabs = 0;
    DlgPart dialog(part, false, nullptr);
    runEditor(dialog, false, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
        editor.form().buttonDrawTab->click();
        onScreen = watchGuideLinesOnScreen(view, pixelOf(control, geometry.centerX(), geometry.minY - 10.0));
        const QPoint first = pixelOf(control, geometry.minX - 10.0, geometry.maxY + 10.0);
        const QPoint second = pixelOf(control, geometry.maxX + 2.0, geometry.centerY() + 5.0);
        seen = watchGuideLines(view, first, second, pixelOf(control, geometry.maxX + 12.0, geometry.centerY() - 5.0));
        tabs = control.records().size();
    });
    EXPECT_TRUE(seen.shownAtFirst);
    EXPECT_TRUE(seen.followed);
    EXPECT_TRUE(seen.goneWhileDragging);
    EXPECT_TRUE(seen.goneAfterLeave);
    EXPECT_EQ(onScreen.wrongAway, 0) << "the screen shows the picture beside the lines";
    EXPECT_EQ(onScreen.wrongOnLines, 0);
    EXPECT_EQ(tabs, 1u);
}

// In a side view an edge of a tab's box is taken only between the corners: a point 4 pixels
// beyond the top edge takes it when it lies 4 pixels inside the side, not when only 3; the same
// for a side edge and the top. A drag from a point that takes an edge brings that bound to the
// release (4 pixels beyond it, then 6 further); from one that does not, nothing changes.
TEST_F(GeoSupportTabsScenario, ASideViewEdgeIsTakenOnlyBetweenTheCorners)
{
    Part* part = preparedPart();
    struct Case {
        const char* what;
        int alongTop, beyondTop; // pixels right of the left side, above the top edge
        QPoint drag;             // the drag's direction, 6 pixels
        bool taken;
    };
    const Case cases[] = {{"top, 4 inside the side", 4, 4, {0, -6}, true},
                          {"top, 3 inside the side", 3, 4, {0, -6}, false},
                          {"side, 4 below the top", -4, -4, {-6, 0}, true},
                          {"side, 3 below the top", -4, -3, {-6, 0}, false}};
    struct Seen {
        Box3D before, after;
        double mm;
    };
    std::vector<Seen> seen;
    DlgPart dialog(part, false, nullptr);
    runEditor(dialog, false, [&](DlgEditGeoTabs& editor, EditGeoTabsController& control, GLBaseWindow& view) {
        const EditGeoTabsForm& ui = editor.form();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          pixelOf(control, geometry.maxX + 3.0, geometry.centerY()));
        ASSERT_EQ(control.records().size(), 1u);
        ui.buttonResizeTab->click();
        ui.buttonFrontView->click();
        QTest::qWait(50);
        for (const Case& c : cases) {
            control.updateScreenMapping();
            const Box3D box = control.records()[0].box;
            const QRect r = control.screenMapping().boxToScreenRect(box);
            ASSERT_LT(r.left(), r.right());
            ASSERT_LT(r.top(), r.bottom());
            const QPoint from(r.left() + c.alongTop, r.top() - c.beyondTop);
            dragAcross(view, from, from + c.drag);
            seen.push_back({box, control.records()[0].box, control.ownScene().camera().pixelsToModel(1.0)});
        }
    });
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(c.what);
        if (!c.taken) {
            EXPECT_TRUE(s.after == s.before);
            continue;
        }
        // The top goes up, or the box grows to the left, to the release's pixel.
        const double grown = c.drag.y() != 0 ? s.after.maxZ - s.before.maxZ : s.after.sizeX() - s.before.sizeX();
        EXPECT_NEAR(grown, 10.0 * s.mm, 1.5 * s.mm);
        EXPECT_DOUBLE_EQ(c.drag.y() != 0 ? s.after.sizeX() : s.after.sizeZ(),
                         c.drag.y() != 0 ? s.before.sizeX() : s.before.sizeZ());
    }
}

} // namespace
} // namespace kelvora::test
