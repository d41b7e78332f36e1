// Turning the rotation axis on in the part dialog converts what the part's operations machine:
// a freeform area becomes a rectangle around the axis that the operation dialog accepts, and
// the views stop showing downward faces, which a turned part cannot have.

#include "dialog_tabs.h"
#include "window_state_scenario.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/part/dlg_part.h"
#include "drivers/milling_machine.h"
#include "model/operation/operation_area.h"
#include "model/part/drawing_scene.h"
#include "vector/polyline.h"

#include <QCheckBox>

#include <algorithm>
#include <memory>
#include <utility>

namespace kelvora::test {
namespace {

const QString kRotationAxisNote = QStringLiteral("Enabling the rotation axis for this project will:");

// The first start's machine has no rotation axis: the test's has one while it lives.
struct RotationAxisFitted {
    explicit RotationAxisFitted(MillingMachine& machine) : m_machine(machine)
    {
        m_machine.setRotationAxis(true, 100.0);
    }
    ~RotationAxisFitted() { m_machine.setRotationAxis(false, 0.0); }
    MillingMachine& m_machine;
};

Operation* firstGeometryOperation(const Part& part)
{
    for (OperationBase* operation : part.allOperations())
        if (Operation* geometry = operation->asOperation())
            return geometry;
    return nullptr;
}

// The rectangle from (x0, y0) to (x1, y1) as the operation's freeform area.
void setFreeformRectangle(Operation& operation, double x0, double y0, double x1, double y1)
{
    Polyline rectangle;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
        rectangle.addPoint(x, y, 0.0);
    rectangle.setClosed(true);
    OperationArea area = operation.area();
    area.clearPolygons();
    ASSERT_TRUE(area.addPolygon(rectangle, true));
    area.setMethod(OperationArea::Freeform, &operation);
    operation.setArea(area);
    ASSERT_TRUE(operation.area().isFreeform());
}

// A freeform area on a part that is turned: a custom rectangle over the polygons' X range and
// around the axis, from the axis (or the block's bottom radius above it) to the block's top
// radius and all the way round. The operation dialog's OK takes it without a word, and the
// saved file keeps it. The views, which showed downward faces, show them no more.
TEST_F(WindowStateScenario, TurningTheRotationAxisOnMakesAFreeformAreaOneAroundTheAxis)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    const RotationAxisFitted axis(*project().millingMachine());
    Operation* operation = firstGeometryOperation(part());
    ASSERT_NE(operation, nullptr);
    ASSERT_NO_FATAL_FAILURE(setFreeformRectangle(*operation, 10.0, 5.0, 50.0, 30.0));
    ASSERT_GT(part().sceneCount(), 0);
    for (int view = 0; view < part().sceneCount(); ++view) {
        SceneViewSettings settings = part().scene(view)->viewSettings();
        settings.showDownwardFaces = true;
        part().scene(view)->setViewSettings(settings);
        ASSERT_TRUE(part().scene(view)->viewSettings().showDownwardFaces);
    }

    // Part Parameters, the rotation axis ticked on the General tab, its note confirmed, OK.
    expected.expect(kRotationAxisNote, QMessageBox::Ok);
    modals.then<DlgPart>([&](DlgPart& dialog) {
        auto* check = child<QCheckBox>(showTab(dialog, "General"), "checkUseRotationAxis");
        click(check);
        EXPECT_TRUE(check->isChecked());
        pressOk(dialog);
    });
    trigger("actionParameters_EditPart");
    ASSERT_TRUE(modals.allPlayed());
    ASSERT_TRUE(part().useRotationAxis());
    const MaterialBlock& block = part().materialBlock();
    ASSERT_TRUE(block.isCylindrical());
    // Expected from the rectangle and the turned block the rotation axis made.
    const double bottom = std::max(block.bottomZ(), 0.0);
    const double top = block.topZ();
    ASSERT_GT(top, bottom);
    const auto check = [&](const OperationArea& area, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(area.method(), OperationArea::CustomRectangular);
        EXPECT_TRUE(area.isCylindrical());
        EXPECT_NEAR(area.minX(), 10.0, 1e-6);
        EXPECT_NEAR(area.maxX(), 50.0, 1e-6);
        EXPECT_NEAR(area.minR(), bottom, 1e-6);
        EXPECT_NEAR(area.maxR(), top, 1e-6);
        EXPECT_NEAR(area.minA(), 0.0, 1e-9);
        EXPECT_NEAR(area.maxA(), 360.0, 1e-9);
        EXPECT_TRUE(area.isValid());
    };
    check(operation->area(), "in the model after the part dialog");

    // The next OK, in the operation's own dialog: no "The area values are invalid".
    modals.then<DlgOperation>([](DlgOperation& dialog) { pressOk(dialog); });
    trigger("actionParameters_EditOperation");
    EXPECT_TRUE(modals.allPlayed());
    check(operation->area(), "after the operation dialog's OK");

    std::unique_ptr<KvProject> saved = saveProject(scratchPath("turned.kvj"));
    ASSERT_NE(saved, nullptr);
    const Part* reread = saved->activePart();
    ASSERT_NE(reread, nullptr);
    const Operation* rereadOperation = firstGeometryOperation(*reread);
    ASSERT_NE(rereadOperation, nullptr);
    check(rereadOperation->area(), "read back from the saved file");

    for (int view = 0; view < part().sceneCount(); ++view)
        EXPECT_FALSE(part().scene(view)->viewSettings().showDownwardFaces) << "view " << view;
}

} // namespace
} // namespace kelvora::test
