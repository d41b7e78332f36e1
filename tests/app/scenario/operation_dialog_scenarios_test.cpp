// The operation dialog opened from the Parameters menu of the program's window and filled in
// as a person does, checked by the project file that File > Save As then writes.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "dialogs/data/dlg_select_project_item.h"
#include "dialogs/operation/dlg_operation.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/vector/vector_operation.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/list_project_items.h"
#include "views/edit/dlg_set_centre.h"
#include "views/edit/edit_base_control.h"
#include "vector/vector_data.h"
#include "views/gl_base_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QToolButton>
#include <QTest>
#include <QWindow>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvora::test {
namespace {

const std::string kOperationBox = scenarioBox();
// The edits show their values to their decimals.
constexpr double kShownTol = 1e-3;

class OperationDialogScenario : public ProgramScenario {
protected:
    void SetUp() override
    {
        ProgramScenario::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadGeometry(kOperationBox));
        ASSERT_EQ(project().activePart()->numberOfOperations(), 1);
    }

    // With more than one operation the Parameters menu first asks which one to edit.
    void chooseOperation(const OperationBase* operation)
    {
        modals.then<DlgSelectProjectItem>([this, operation](DlgSelectProjectItem& choice) {
            ListBoxProjectItem* list = choice.list();
            const QList<QListWidgetItem*> found =
                list->findItems(QString::fromStdString(operation->name()), Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            pressOk(choice);
        });
    }
};

// With "Custom" already the circular strategy's centre, a centre picked with "Set..." is the
// only change of the dialog: OK must store it.
TEST_F(OperationDialogScenario, ACentrePickedWithSetWhenCustomIsChosenIsStored)
{
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        QWidget* page = showTab(dialog, "Strategy");
        click(page, "radioStrategyCircular");
        click(page, "radioCentreCustom");
        pressOk(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    auto* operation = dynamic_cast<Operation*>(project().activePart()->operation(0));
    ASSERT_NE(operation, nullptr);
    ASSERT_EQ(operation->roundStrategyCentreMethod(), 2) << "Custom";

    // The centre picked with the set-centre tool by a click in the dialog's view.
    double pickedX = 0.0;
    double pickedY = 0.0;
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        modals.then<DlgSetCentre>([&](DlgSetCentre& centre) {
            QWindow* view = centre.glWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
            click(centre.setCentreButton());
            // Near the middle: inside the operation area, so no other control of the page changes.
            const QPoint at(view->width() / 2 + 10, view->height() / 2 + 10);
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
            QApplication::processEvents();
            pickedX = centre.centreXEdit()->value();
            pickedY = centre.centreYEdit()->value();
            pressOk(centre);
        });
        click(showTab(dialog, "Strategy"), "Set...");
        pressOk(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    const auto saved = saveProject(scratchPath("round_centre.kvj"));
    ASSERT_NE(saved, nullptr);
    auto* read = dynamic_cast<Operation*>(saved->part(0)->operation(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->roundStrategyCentreMethod(), 2);
    ASSERT_FALSE(pickedX == 0.0 && pickedY == 0.0) << "the click picked the start centre again";
    EXPECT_NEAR(read->roundStrategyCentreX(), pickedX, kShownTol);
    EXPECT_NEAR(read->roundStrategyCentreY(), pickedY, kShownTol);
}

// The set-centre view opened while the Area tab holds an area not yet stored: it shows that area
// for the edited operation and nothing of the part's other operation; Cancel leaves the stored
// area, and the views draw it again.
TEST_F(OperationDialogScenario, SetCentreViewShowsTheAreaBeingEditedOfItsOperationAlone)
{
    Part& part = *project().activePart();
    auto* edited = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(edited, nullptr);
    OperationBase* other = part.copyOperation(edited);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(part.numberOfOperations(), 2);
    const Box3D stored = edited->area().box();
    const double typedMinX = stored.minX + 1.0;

    bool viewChecked = false;
    chooseOperation(edited);
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        QWidget* area = showTab(dialog, "Area");
        click(area, "radioSegmentCustom");
        typeInto(child<QWidget>(area, "editMinX"), QString::number(typedMinX));
        modals.then<DlgSetCentre>([&](DlgSetCentre& centre) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(centre.glWindow()));
            auto* control = dynamic_cast<EditBaseControl*>(centre.glWindow()->renderer());
            ASSERT_NE(control, nullptr);
            const Drawing_ViewScene& scene = control->ownScene();
            int editedDrawings = 0;
            for (std::size_t i = 0; i < scene.operationDrawingCount(); ++i) {
                const Drawing_OperationState& drawing = *scene.operationState(i);
                if (drawing.operation() == edited) {
                    ++editedDrawings;
                    EXPECT_TRUE(drawing.isVisible());
                    EXPECT_TRUE(drawing.isSegmentVisible());
                    EXPECT_TRUE(drawing.isSegmentTranslucent());
                } else {
                    EXPECT_FALSE(drawing.isVisible()) << "another operation in the view";
                }
            }
            EXPECT_EQ(editedDrawings, 1);
            EXPECT_NEAR(edited->shownArea().box().minX, typedMinX, kShownTol) << "the area on the Area tab";
            EXPECT_EQ(edited->area().box().minX, stored.minX) << "nothing stored yet";
            viewChecked = true;
            pressCancel(centre);
        });
        QWidget* strategy = showTab(dialog, "Strategy");
        click(strategy, "radioStrategyCircular");
        click(strategy, "Set...");
        EXPECT_EQ(edited->shownArea().box().minX, stored.minX) << "the view closed";
        pressCancel(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_TRUE(viewChecked);
    EXPECT_EQ(edited->area().box().minX, stored.minX);
}

// A vector operation whose curves lie far beyond the block: the set-centre view of the 3D
// operation centres on the block and the geometry alone, and the part's views centre on
// everything again once it closes.
TEST_F(OperationDialogScenario, SetCentreViewCentresOnItsOperationsDataAlone)
{
    Part& part = *project().activePart();
    auto* edited = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(edited, nullptr);
    MaterialBlock block = part.materialBlock();
    block.makeCustom(); // a block fitted to all data would reach out to the far curves
    part.setMaterialBlock(block, false);
    auto data = std::make_unique<VectorData>();
    Polyline* square = data->addCurve();
    for (const auto& [x, y] : {std::pair{500.0, 300.0}, {540.0, 300.0}, {540.0, 340.0}, {500.0, 340.0}, {500.0, 300.0}})
        data->addPointToCurve(square, x, y);
    project().addVectorData(std::move(data), false);
    VectorOperation* far = part.addVectorOperation(edited->cutter());
    ASSERT_NE(far, nullptr);
    far->setProfilingSelection(VectorOperation::kSelectAll, {}, std::string());
    part.invalidateBoundings();
    part.updateBoundings(true);

    Box3D own = part.materialBlock().box();
    own.unite(part.geometrySettings().geometryBox());
    ASSERT_LT(own.maxX, 400.0) << "the block stays round the geometry";
    const Point3D ownCentre = own.center();
    const Point3D allCentre = part.sceneCentre();
    ASSERT_GT(allCentre.x - ownCentre.x, 100.0) << "the far curves pull the part's centre";

    bool viewChecked = false;
    chooseOperation(edited);
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        modals.then<DlgSetCentre>([&](DlgSetCentre& centre) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(centre.glWindow()));
            auto* control = dynamic_cast<EditBaseControl*>(centre.glWindow()->renderer());
            ASSERT_NE(control, nullptr);
            QApplication::processEvents();
            control->refreshView();
            const QRect viewport = control->ownScene().camera().viewport();
            // With no pan the data's centre sits on the pixel left of and above the middle.
            Point3D middle;
            control->screenMapping().pixelToWorld(viewport.left() + viewport.width() / 2 - 1,
                                                  viewport.top() + viewport.height() / 2 - 1, middle);
            const double pixel = control->screenMapping().pixelsToUnits(1);
            EXPECT_NEAR(middle.x, ownCentre.x, pixel);
            EXPECT_NEAR(middle.y, ownCentre.y, pixel);
            viewChecked = true;
            pressCancel(centre);
        });
        QWidget* strategy = showTab(dialog, "Strategy");
        click(strategy, "radioStrategyCircular");
        click(strategy, "Set...");
        pressCancel(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    EXPECT_TRUE(viewChecked);
    const Point3D after = part.sceneCentre();
    EXPECT_NEAR(after.x, allCentre.x, 1e-9);
    EXPECT_NEAR(after.y, allCentre.y, 1e-9);
}

// The cells a width is split into for a step: the fewest odd count with cells no longer than the
// step, so that a cutter spans whole cells about its centre.
double oddCellSize(double width, double step)
{
    int n = static_cast<int>(std::floor(width / step)) + 1;
    if (n % 2 == 0)
        ++n;
    return width / n;
}

// Lines at a fractional angle with a distance and a stepsize that differ: the Borders page must
// show the extra the calculation will use, with the exact angle and a cell size per axis.
TEST_F(OperationDialogScenario, ExtraForCutterFollowsTheExactAngleAndBothCellSizes)
{
    auto* operation = dynamic_cast<Operation*>(project().activePart()->operation(0));
    ASSERT_NE(operation, nullptr);
    ASSERT_NE(operation->cutter(), nullptr);
    constexpr double kStepsize = 0.7;
    constexpr double kDistance = 1.3;
    constexpr double kAngle = 30.5;
    ASSERT_TRUE(operation->setToolpathStepsizeDistance(kStepsize, kDistance));

    double shownX = 0.0;
    double shownY = 0.0;
    modals.then<DlgOperation>([&](DlgOperation& dialog) {
        QWidget* strategy = showTab(dialog, "Strategy");
        click(strategy, "radioStrategyParallel");
        for (auto* edit : strategy->findChildren<LineEditDouble*>(QStringLiteral("editParallelAngle")))
            if (edit->isVisible())
                typeInto(edit, QStringLiteral("30.5"));
        QWidget* borders = showTab(dialog, "Borders");
        ASSERT_TRUE(child<QAbstractButton>(borders, "radioSizeCutterExtra")->isChecked());
        shownX = child<LineEditDouble>(borders, "editXStart")->value();
        shownY = child<LineEditDouble>(borders, "editYStart")->value();
        EXPECT_EQ(child<LineEditDouble>(borders, "editXEnd")->value(), shownX);
        EXPECT_EQ(child<LineEditDouble>(borders, "editYEnd")->value(), shownY);
        pressOk(dialog);
    });
    trigger("actionParameters_EditOperation");
    ASSERT_TRUE(modals.allPlayed());
    ASSERT_EQ(operation->storedStrategy(), ParallelX) << "lines along X";
    ASSERT_EQ(operation->squareStrategyParallelAngle(), kAngle);

    // Lines along X: the X cell fits the stepsize into the outer diameter, the Y cell the distance
    // into the cutting width, both widened by the skin on each side.
    const Cutter& cutter = *operation->cutter();
    const double skin = operation->roughingSkin();
    const double cellX = oddCellSize(cutter.getOuterDiameter() + 2.0 * skin, kStepsize);
    const double cellY = oddCellSize(cutter.getCuttingWidth() + 2.0 * skin, kDistance);
    ASSERT_NE(cellX, cellY);
    const double a = kAngle * M_PI / 180.0;
    const double k = std::cos(a) + std::sin(a);
    const double half = cutter.getEnvelopeDiameter(operation->checkForShaftCollision()) / 2.0 + skin;
    const double expectedX = half * k + std::fabs(std::max(std::sin(a) * cellY, std::cos(a) * cellX));
    const double expectedY = half * k + std::fabs(std::max(std::sin(a) * cellX, std::cos(a) * cellY));
    EXPECT_NEAR(shownX, expectedX, kShownTol);
    EXPECT_NEAR(shownY, expectedY, kShownTol);
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    operation->getBorders(sx, sy, ex, ey);
    EXPECT_NEAR(sx, expectedX, 1e-9) << "stored";
    EXPECT_NEAR(sy, expectedY, 1e-9) << "stored";
}

} // namespace
} // namespace kelvora::test
