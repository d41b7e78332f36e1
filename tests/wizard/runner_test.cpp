// The runner's model helpers: which operation is which step by the operation count, the
// placeholder of a new project, raising an area's bottom, remembering and restoring the names of
// a multi-part project, and the project check that going back skips.

#include "wizard_fixture.h"

#include "wizard/wizard.h"
#include "wizard/wizard_operations.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

namespace kelvora::test {
namespace {

class Runner : public WizardSuite {
protected:
    Part* first() const { return shell->currentProject()->part(0); }
    Operation* add(const QString& name, StrategyType strategy)
    {
        Operation* operation = createGeometryStepOperation(first(), name);
        operation->setStrategy(strategy);
        return operation;
    }
};

TEST_F(Runner, FindsTheStepOperationsByTheirCount)
{
    beginRun(WizardBasic3D);
    runner->removePlaceholderOperation();
    ASSERT_EQ(first()->numberOfOperations(), 0);
    struct Case {
        const char* name;
        std::vector<StrategyType> strategies;
        int roughing, finishing, contour; // indexes, -1 none
    };
    const Case cases[] = {
        {"finishing only", {ParallelX}, -1, 0, -1},
        {"roughing and finishing", {BlockOutsideIn, ParallelX}, 0, 1, -1},
        {"finishing and contour", {ParallelX, ContourOnly}, -1, 0, 1},
        {"all three", {BlockOutsideIn, ParallelX, ContourOnly}, 0, 1, 2},
        {"roughing, finishing and no contour", {BlockOutsideIn, ParallelX, ParallelY}, 0, 1, -1},
        {"four", {BlockOutsideIn, ParallelX, ParallelY, ContourOnly}, -1, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first()->removeAllOperations();
        for (StrategyType s : c.strategies)
            add(QStringLiteral("step"), s);
        auto at = [&](int index) { return index < 0 ? nullptr : first()->operation(index); };
        EXPECT_EQ(runner->roughingOperation(), at(c.roughing));
        EXPECT_EQ(runner->finishingOperation(0), at(c.finishing));
        EXPECT_EQ(runner->contourOperation(0), at(c.contour));
    }
}

TEST_F(Runner, RemovesThePlaceholderOnce)
{
    beginRun(WizardBasic3D);
    ASSERT_EQ(first()->numberOfOperations(), 1);
    EXPECT_EQ(first()->operation(0)->name(), "Operation");
    add(QStringLiteral("Roughing"), BlockOutsideIn);
    // A user operation that happens to carry the placeholder's name stays after the first call.
    runner->removePlaceholderOperation();
    ASSERT_EQ(first()->numberOfOperations(), 1);
    add(QStringLiteral("Operation"), ParallelX);
    runner->removePlaceholderOperation();
    EXPECT_EQ(first()->numberOfOperations(), 2);
}

TEST_F(Runner, RaisesTheAreaBottomAboveTheBlockBottomByTheCutterRadiusAndOne)
{
    beginRun(WizardBasic3D);
    Operation* operation = add(QStringLiteral("Finishing"), ParallelX);
    const MaterialBlock& block = first()->materialBlock();
    const double radius = operation->cutter()->getFluteDiameter() / 2.0;
    ASSERT_NEAR(operation->area().minZ(), block.box().minZ, 1e-9);
    Wizard::raiseAreaBottom(operation);
    EXPECT_NEAR(operation->area().minZ(), block.box().minZ + 1.0 + radius, 1e-9);
    // Already above: nothing changes.
    Wizard::raiseAreaBottom(operation);
    EXPECT_NEAR(operation->area().minZ(), block.box().minZ + 1.0 + radius, 1e-9);
    Wizard::raiseAreaBottom(nullptr);

    // A block thinner than 1 + radius: the bottom goes to the block top.
    MaterialBlock thin = block;
    Box3D box = thin.box();
    box.minZ = box.maxZ - 2.0;
    thin.setCustom(true, box, 0.0, 0.0);
    first()->setMaterialBlock(thin);
    Operation* second = add(QStringLiteral("Contour-only"), ContourOnly);
    Wizard::raiseAreaBottom(second);
    EXPECT_NEAR(second->area().minZ(), first()->materialBlock().topZ(), 1e-9);
}

TEST_F(Runner, RestoresRememberedNamesOnlyWhereTheDefaultsStand)
{
    beginRun(WizardTwoSided);
    runner->removePlaceholderOperation();
    runner->fieldStore().set(wizard_field::useRoughing, true);
    runner->fieldStore().set(wizard_field::useContour, true);
    add(runner->roughingName(), BlockOutsideIn);
    add(runner->finishingName(), ParallelX);
    add(runner->contourName(), ContourOnly);
    KvProject* project = shell->currentProject();
    Part* side = project->copyPart(*first());
    side->setName("Bottom side");
    side->operation(0)->setName("Bottom roughing");
    side->operation(2)->setName("Bottom contour");
    runner->rememberNames();
    ASSERT_EQ(runner->namesTable().size(), 2u);
    EXPECT_EQ(runner->namesTable()[1][0], "Bottom side");
    EXPECT_EQ(runner->namesTable()[1][2], "Finishing");

    // The side is rebuilt with the default names; one operation was renamed in the wizard.
    project->removeAllPartsButFirst();
    side = project->copyPart(*first());
    side->setName(Wizard::sideName(2));
    side->operation(2)->setName("Edge by hand");
    runner->restoreNames();
    EXPECT_EQ(side->name(), "Bottom side");
    EXPECT_EQ(side->operation(0)->name(), "Bottom roughing");
    EXPECT_EQ(side->operation(1)->name(), "Finishing");
    EXPECT_EQ(side->operation(2)->name(), "Edge by hand");
}

TEST_F(Runner, SkipsTheProjectCheckWhileGoingBack)
{
    beginRun(WizardBasic3D);
    // A block of no width fails the part's check, and the shell shows the part's error.
    MaterialBlock block = first()->materialBlock();
    Box3D box = block.box();
    box.maxX = box.minX;
    block.setCustom(true, box, 0.0, 0.0);
    first()->setMaterialBlock(block, false);
    runner->setGoingBack(true);
    EXPECT_TRUE(runner->checkProject());
    EXPECT_TRUE(shell->projectErrors.empty());
    runner->setGoingBack(false);
    EXPECT_FALSE(runner->checkProject());
    ASSERT_EQ(shell->projectErrors.size(), 1u);
    EXPECT_NE(shell->projectErrors[0].first, 0);
}

} // namespace
} // namespace kelvora::test
