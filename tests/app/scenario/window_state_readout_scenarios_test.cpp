// The window keeps what its dialogs show true to the project: the animation's read-out on a
// rotary part names the angle the written program turns to at the same movement; the freeform
// area editor opened before any polygon is drawn shows the block's extent; the part dialog's
// Remove question weighs the operations in the order its list shows; peck drilling ticked in the
// operation dialog starts from a depth its OK accepts; default tabs that a shallow profile never
// reaches are named as they are chosen, while the dialog is open to change them; File > New
// Project clicked itself, not in its submenu, makes a project of the default kind; Save As of a
// project made from one file proposes that file's name; File > Open asks about the changes
// before its file dialog.

#include "window_state_scenario.h"

#include "dialog_tabs.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/part/dlg_part.h"
#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "drivers/cutter.h"
#include "dialogs/view/dlg_animation.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "drivers/milling_machine.h"
#include "model/operation/operation.h"
#include "model/vector/vector_operation.h"
#include "support/fixed_toolpath.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/menus.h"
#include "ui/toolkit/sliders.h"
#include "views/kv_draw_view.h"
#include "views/edit/dlg_edit_freeform_segment.h"
#include "views/kv_draw_view_set.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>

#include <cmath>
#include <vector>

namespace kelvora::test {
namespace {

using toolpath::TCMovementBaseData;

// A helix of two and a half turns around the rotation axis in quarter turns, stepping along X,
// each full turn ending on the seam (360 degrees) and going on from 0 as a wrap-around. A
// movement's angle column is its angle in the operation's steps, a full turn being a revolution's.
std::vector<TCMovementBaseData> helixAroundTheSeam(double step)
{
    const int perTurn = int(360.0 / step + 0.999999);
    std::vector<TCMovementBaseData> moves;
    const auto add = [&](double x, int quarters, double z) {
        TCMovementBaseData d(x, 90.0 * quarters, z);
        d.setGridColumn(int(std::lround(perTurn * quarters / 4.0)));
        moves.push_back(d);
        return &moves.back();
    };
    add(0.0, 0, 30.0)->setRapid();
    add(5.0, 0, 20.0);
    double x = 5.0;
    for (int turn = 0; turn < 2; ++turn) {
        for (int q = 1; q <= 4; ++q)
            add(x += 5.0, q, 20.0);
        add(x, 0, 20.0)->setWrapAround();
    }
    add(x += 5.0, 1, 20.0);
    add(x += 5.0, 2, 20.0);
    add(x, 2, 30.0)->setRapid();
    return moves;
}

// The read-out's A at every movement the slider reaches is the program's A where the program
// stands at that movement's X and Z, in the program's order: no whole turns the animation has not
// reached yet, and on a machine limited to one turn each way the turns the program goes back.
TEST_F(WindowStateScenario, TheAnimationsAngleIsTheProgramsAtTheSameMovement)
{
    if (!rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    project().millingMachine()->setRotationAxis(true, 100.0);
    const bool startsWithA0 = project().millingMachine()->getStartsFileWithA0();
    part().setUseRotationAxis(true, true);
    auto* operation = dynamic_cast<Operation*>(part().operation(0));
    ASSERT_NE(operation, nullptr);
    ASSERT_NEAR(operation->areaMinA(), 0.0, 1e-9) << "the fixture's angles start at 0";
    // Held at one end, as a part on the rotation axis has to be.
    operation->setBorders(3, 0.0, operation->borderStartY(), operation->borderEndX(), operation->borderEndY());
    const std::vector<TCMovementBaseData> moves = helixAroundTheSeam(operation->angleStep());

    const struct {
        const char* machine;
        bool exceeds360;
    } cases[] = {
        // The program counts on through the seam: one A for each place.
        {"A may pass a full turn", true},
        // The program turns back a whole turn at the free-movement height at each seam, so
        // the place of a seam has the A before and after.
        {"A limited to one turn", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        project().millingMachine()->setRotationAxisExceeds360(c.exceeds360, startsWithA0);
        // Set after the machine: changing it drops the operation's toolpath.
        operation->setToolpathRoot(std::make_unique<FixedToolpath>(moves, true));
        const QString path = scratchPath(c.exceeds360 ? "helix-on.nc" : "helix-limited.nc");
        files.then([path](QFileDialog& d) { FileDialogDriver::enter(d, path); });
        trigger(QStringLiteral("actionWriteNcFile"));
        const Rs274Program program = readProgram(path);
        ASSERT_TRUE(program.errors.empty()) << joinedErrors(program);
        double highest = 0.0, lowest = 0.0;
        for (const Rs274Move& m : program.moves) {
            highest = std::max(highest, m.a);
            lowest = std::min(lowest, m.a);
        }
        if (c.exceeds360)
            ASSERT_GT(highest, 720.0) << "the program counts on past the seam";
        else
            ASSERT_TRUE(highest <= 360.0005 && lowest >= -360.0005) << "A from " << lowest << " to " << highest;

        KvDrawView* view = window().drawViewSet()->view(control().activeViewIndex());
        ASSERT_NE(view, nullptr);
        view->scene()->operationState(0)->setToolpathVisible(true);
        trigger(QStringLiteral("actionShowAnimation"));
        auto* dialog = waitForWindow<DlgAnimation>();
        ASSERT_NE(dialog, nullptr);
        click(child<QRadioButton>(dialog, QStringLiteral("radioGuiUnits")));
        auto* slider = child<ToolpathAnimationSlider>(dialog, QStringLiteral("sliderAnimation"));
        ASSERT_NE(slider, nullptr);
        Drawing_Toolpath* drawing = view->scene()->operationState(0)->toolpathPicture();
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->animation().movementCount(), moves.size());

        const int perOperation = slider->maximum() - slider->minimum();
        const std::uint64_t last = moves.size() - 1;
        // The program's move the read-out was last found at: the next one lies there or later.
        std::size_t reached = 0;
        for (std::uint64_t position = 2; position <= moves.size(); ++position) {
            SCOPED_TRACE(testing::Message() << "after movement " << position);
            // The read-out follows the view's own paint, as the user sees it.
            QSignalSpy drawn(view, &KvDrawView::drawn);
            slider->setValue(int(std::lround(double(position - 1) * perOperation / double(last))));
            ASSERT_EQ(drawing->animation().position(), position);
            ASSERT_TRUE(!drawn.isEmpty() || drawn.wait(5000)) << "the view did not paint";
            const std::array<QString, 3> shown = dialog->values();
            const double x = shown[0].toDouble(), z = shown[1].toDouble(), a = shown[2].toDouble();
            // The read-out has two decimals; the wrap-around repeats a place.
            const auto there = [&](const Rs274Move& m) {
                return std::abs(m.x - x) <= 0.0051 && std::abs(m.z - z) <= 0.0051;
            };
            std::vector<double> found;
            bool matched = false;
            for (std::size_t i = reached; i < program.moves.size() && !matched; ++i) {
                if (!there(program.moves[i]))
                    continue;
                found.push_back(program.moves[i].a);
                if (std::abs(program.moves[i].a - a) <= 0.0051) {
                    matched = true;
                    reached = i;
                }
            }
            EXPECT_TRUE(matched) << "read out A " << a << " at X " << x << " Z " << z << "; the program has there "
                                 << testing::PrintToString(found);
            if (c.exceeds360) {
                for (const Rs274Move& m : program.moves) {
                    if (there(m)) {
                        EXPECT_NEAR(m.a, a, 0.0051) << "read out at X " << x << " Z " << z;
                    }
                }
            }
        }
        // A read-out that stood still at the start would match there every time.
        EXPECT_EQ(reached + 1, program.moves.size()) << "the read-out did not follow the program to its end";
        trigger(QStringLiteral("actionShowAnimation"));
    }
    project().millingMachine()->setRotationAxisExceeds360(false, startsWithA0);
    project().millingMachine()->setRotationAxis(false, 0.0);
}

// Freeform chosen on the Area tab and "Set freeform..." at once: no polygon yet, so the area's X
// and Y are the part's block, not the limits of an empty extent.
TEST_F(WindowStateScenario, TheFreeformEditorWithoutAPolygonShowsTheBlocksExtent)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    const Box3D block = part().materialBlock().box();
    ASSERT_LT(block.maxX - block.minX, 1000.0);
    struct Shown {
        QString text;
        double value = 0.0;
    };
    Shown shown[4];
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        auto* freeform = child<QAbstractButton>(&dialog, QStringLiteral("radioSegmentFreeform"));
        ASSERT_NE(freeform, nullptr);
        showTabOf(dialog, freeform);
        click(freeform);
        modals.then<DlgEditFreeformSegment>([&](DlgEditFreeformSegment& editor) {
            const LineEditDoubleDistance* fields[4] = {editor.areaMinEdit(0), editor.areaMaxEdit(0),
                                                       editor.areaMinEdit(1), editor.areaMaxEdit(1)};
            for (int i = 0; i < 4; ++i)
                shown[i] = {fields[i]->text(), fields[i]->value()};
            pressCancel(editor);
        });
        click(&dialog, "btnSetFreeform");
        pressCancel(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    const double want[4] = {block.minX, block.maxX, block.minY, block.maxY};
    const char* names[4] = {"min X", "max X", "min Y", "max Y"};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(shown[i].value, want[i], 0.001) << names[i] << " shown as " << shown[i].text.toStdString();
}

// A projecting vector operation in front of the only geometry operation, moved below it in the part
// dialog: removing the geometry operation there turns its projection off, and the question says so.
TEST_F(WindowStateScenario, TheRemoveQuestionAfterAReorderInThePartDialogNamesTheProjection)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    ASSERT_NO_FATAL_FAILURE(loadVectorData());
    VectorOperation* vector = part().addVectorOperation();
    vector->setName("V");
    vector->setProjectOnGeometry(true);
    // The geometry operation after it: a copy at the end, the first one removed.
    OperationBase* first = part().operation(0);
    part().copyOperation(first)->setName("G");
    part().removeOperation(first, true);
    control().refreshProjectTree();
    ASSERT_EQ(joined(operationNames(part())), "V | G");
    ASSERT_FALSE(part().projectsOnGeometry(vector)) << "no geometry operation in front yet";

    expected.expect(QStringLiteral("For all vector operations that do not have a geometry operation in front of them, "
                                   "projection will be turned off.\n\n")
                        + kRemoveQuestion,
                    QMessageBox::Yes);
    modals.then<DlgPart>([&](DlgPart& dialog) {
        auto* list = child<QListWidget>(showTab(dialog, "General"), "listOperations");
        clickListRow(list, 0);
        click(&dialog, "btnMoveOperationDown");
        ASSERT_EQ(joined(listRows(list)), "G | V");
        clickListRow(list, 0);
        click(&dialog, "btnRemoveOperation");
        EXPECT_EQ(joined(listRows(list)), "V");
        pressCancel(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_EQ(joined(operationNames(part())), "V | G") << "Cancel keeps the order";
}

// Holes loaded in a vector project, all of them chosen for drilling and "Use" ticked for peck
// drilling, then OK: no refusal, and the operation drills in pecks of one drill diameter (the
// flutes are longer), retracting to the top.
TEST_F(WindowStateScenario, PeckDrillingTickedStartsFromADepthThatOkAccepts)
{
    trigger("actionVector_Project_New");
    const std::string holes = dataPath("dialogs/vector_operation/data/drillholes.dxf");
    files.then([holes](QFileDialog& d) { FileDialogDriver::enter(d, QString::fromStdString(holes)); });
    trigger(QStringLiteral("actionProject_LoadVectorFile"));
    ASSERT_TRUE(project().isVectorDataPresent());
    auto* operation = dynamic_cast<VectorOperation*>(part().operation(0));
    ASSERT_NE(operation, nullptr);
    double diameter = 0.0, flutes = 0.0;
    modals.then<Dlg2DOperation>([&](Dlg2DOperation& dialog) {
        Dlg2DOperationDrillingPage& drilling = *dialog.drillingPage();
        showTabOf(dialog, &drilling);
        // Every circle counts as a hole, whatever the cutter.
        typeInto(child<QWidget>(&drilling, "editDrillholeTolerance"), "100");
        click(&drilling, "radioSelectCurvesAll");
        ASSERT_GT(drilling.shownCount(), 0);
        const Cutter* cutter = drilling.selectedCutter();
        ASSERT_NE(cutter, nullptr);
        diameter = cutter->getFluteDiameter();
        flutes = cutter->getFluteLength();
        click(&drilling, "checkUsePeckDrilling");
        pressOk(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    ASSERT_GT(diameter, 0.0);
    ASSERT_GT(flutes, diameter) << "the fixture's cutter";
    EXPECT_TRUE(operation->storedUsePeckDrilling()) << "OK stored the dialog";
    EXPECT_DOUBLE_EQ(operation->peckDrillingDepth(), diameter);
    EXPECT_DOUBLE_EQ(operation->peckDrillingRetractionLevel(), 0.0);
}

// Both rectangles profiled 4 mm deep into a block more than twice as high: the default tabs stand
// half the block's height, so their top lies below the cut. Choosing them warns at once, with the
// dialog open; OK, if the user keeps them, says it once more.
TEST_F(WindowStateScenario, DefaultTabsBelowTheCutWarnAsTheyAreChosen)
{
    trigger("actionVector_Project_New");
    ASSERT_NO_FATAL_FAILURE(loadVectorData());
    const double height = part().materialBlock().heightZ();
    ASSERT_GT(height, 8.0) << "the default tabs' top (half the block) lies below a 4 mm cut";
    auto* operation = dynamic_cast<VectorOperation*>(part().operation(0));
    ASSERT_NE(operation, nullptr);
    const QString belowTheCut = QStringLiteral("No tabs will be visible in the toolpath.");
    bool openAfterWarning = false;
    modals.then<Dlg2DOperation>([&](Dlg2DOperation& dialog) {
        auto* depth = child<QWidget>(&dialog, "editZLevel");
        showTabOf(dialog, depth);
        typeInto(depth, "-4");
        Dlg2DOperationProfilingPage& profiling = *dialog.profilingPage();
        showTabOf(dialog, &profiling);
        click(&profiling, "radioSelectCurvesAll");
        auto* tabsDefault = child<QAbstractButton>(&profiling, "radioTabsDefault");
        showTabOf(dialog, tabsDefault);
        expected.expect(belowTheCut, QMessageBox::Ok);
        click(tabsDefault);
        EXPECT_TRUE(expected.allShown()) << "warned as the tabs are chosen";
        openAfterWarning = dialog.isVisible();
        expected.expect(belowTheCut, QMessageBox::Ok);
        pressOk(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_TRUE(openAfterWarning);
    EXPECT_EQ(operation->profilingTabsMethod(), 1);
    EXPECT_DOUBLE_EQ(operation->machiningDepthZ(), -4.0);
}

// The File menu opened from the menu bar, the pointer rested on New Project until its submenu
// opens, then a click on that entry: the submenu's default entry runs and both menus close.
TEST_F(WindowStateScenario, NewProjectClickedItselfMakesTheDefaultKind)
{
    QMenu* file = window().form().menuFile;
    QMenu* kinds = window().form().menuProject_New;
    QAction* byDefault = kinds->defaultAction();
    ASSERT_NE(byDefault, nullptr);
    QSignalSpy ran(byDefault, &QAction::triggered);
    const KvProject* before = &project();

    QMenuBar* bar = window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(waitUntil([&] { return file->isVisible(); }));
    const QPoint entry = file->actionGeometry(kinds->menuAction()).center();
    QTest::mouseMove(file, entry);
    ASSERT_TRUE(waitUntil([&] { return kinds->isVisible(); })) << "the submenu opens under the pointer";
    // The click reaches whichever menu is on top, as the window system hands it over.
    QWindow* under = file->windowHandle();
    ASSERT_NE(under, nullptr);
    QTest::mousePress(under, Qt::LeftButton, {}, entry);
    QTest::mouseRelease(under, Qt::LeftButton, {}, entry);
    EXPECT_TRUE(waitUntil([&] { return ran.count() == 1; })) << "the default kind was not made";
    EXPECT_TRUE(waitUntil([&] { return !file->isVisible() && !kinds->isVisible(); })) << "the menus stay open";
    EXPECT_NE(&project(), before) << "a new project";
}

// An STL loaded into the fresh project, then File > Save As: the name proposed is the STL's.
TEST_F(WindowStateScenario, SaveAsProposesTheNameOfTheOneDataFile)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    QString proposed;
    const QString path = scratchPath("saved.kvj");
    const int seen = files.dialogsSeen();
    files.then([&](QFileDialog& d) {
        auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        proposed = edit->text();
        FileDialogDriver::enter(d, path);
    });
    trigger("actionProject_SaveAs");
    ASSERT_EQ(files.dialogsSeen(), seen + 1);
    EXPECT_EQ(proposed.toStdString(), "box_80x40x25.kvj");
    EXPECT_TRUE(QFileInfo::exists(path));
}

// A changed project, then File > Open: "Save changes?" comes first; answered No, the file
// dialog follows, and cancelled there the project stays as it was.
TEST_F(WindowStateScenario, OpenProjectAsksAboutTheChangesBeforeItsFileDialog)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    ASSERT_TRUE(project().isModified());
    const KvProject* before = &project();
    qsizetype questionsBeforeDialog = -1;
    files.then([&](QFileDialog& d) {
        questionsBeforeDialog = expected.shown().size();
        d.reject();
    });
    expected.expect(QStringLiteral("Save changes to"), QMessageBox::No);
    trigger("actionProject_Open");
    EXPECT_TRUE(expected.allShown());
    EXPECT_EQ(questionsBeforeDialog, 1) << "the question comes before the file dialog";
    EXPECT_EQ(&project(), before);
    EXPECT_TRUE(project().isGeometryDataPresent());
}

} // namespace
} // namespace kelvora::test
