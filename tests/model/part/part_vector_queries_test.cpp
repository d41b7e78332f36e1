// The project's questions about its vector operations over all parts: custom profiling tabs
// (found and invalidated) and which vector data a custom curve selection uses.

#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/fake_model_shell.h"
#include "model/vector/vector_operation.h"
#include "toolpath/core/type_root.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include "model/model_fixture.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

class DoneRoot final : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override
    {
        setCalculated();
        return kDone;
    }
    void clear() override {}
};

class PartVectorQueriesTest : public ::testing::Test {
protected:
    test::ScopedModelShell strategies;

    PartVectorQueriesTest()
    {
        strategies.create = [](OperationBase& operation) {
            auto root = std::make_unique<DoneRoot>();
            root->setOperation(&operation, operation.part());
            return root;
        };
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        project->addNewPart(drivers.ball);
    }

    // One vector data file with a closed square at x0.
    VectorData* addSquare(double x0)
    {
        auto data = std::make_unique<VectorData>();
        Polyline* c = data->addCurve();
        for (const auto& [x, y] : {std::pair{x0, 0.0}, {x0 + 10, 0.0}, {x0 + 10, 10.0}, {x0, 10.0}})
            data->addPointToCurve(c, x, y);
        c->setClosed(true);
        c->updateBounds();
        data->updateLayers();
        VectorData* raw = data.get();
        project->addVectorData(std::move(data), false);
        return raw;
    }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
};

TEST_F(PartVectorQueriesTest, CustomSelectionsAndTabsAreFoundOverAllParts)
{
    VectorData* first = addSquare(0.0);
    VectorData* second = addSquare(20.0);
    VectorData* unused = addSquare(40.0);
    // Part 0 profiles the first square with custom tabs; part 1 takes every curve (no custom
    // selection) and the second square in a custom pocket.
    VectorOperation* tabbed = project->part(0)->addVectorOperation(drivers.ball);
    tabbed->setProfilingSelection(VectorOperation::kSelectCustom, {first->curves()[0]}, "");
    tabbed->setProfilingTabsMethod(1, nullptr);
    VectorOperation* all = project->part(1)->addVectorOperation(drivers.ball);
    all->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    all->setPocketingSelection(VectorOperation::kSelectCustom, {second->curves()[0]}, "");

    EXPECT_TRUE(project->isCurveSetUsed(first));
    EXPECT_TRUE(project->isCurveSetUsed(second));
    EXPECT_FALSE(project->isCurveSetUsed(unused));
    EXPECT_TRUE(project->isCurveSetUsed(nullptr));
    EXPECT_TRUE(project->part(0)->hasVectorOperationUsing(first));
    EXPECT_FALSE(project->part(0)->hasVectorOperationUsing(second));

    EXPECT_TRUE(project->hasEngravingProfiling());
    EXPECT_FALSE(project->part(1)->hasProfilingTabOperations());
    // Only the operation with tabs is recalculated.
    for (VectorOperation* op : {tabbed, all}) {
        ASSERT_NE(op->toolpathRoot(), nullptr);
        op->toolpathRoot()->calculate(nullptr);
        ASSERT_TRUE(op->isToolpathCalculated(false));
    }
    project->invalidateEngravingProfiling();
    EXPECT_FALSE(tabbed->isToolpathCalculated(false));
    EXPECT_TRUE(all->isToolpathCalculated(false));

    // Automatic tabs, or custom tabs without a profiling curve, are nothing to keep.
    tabbed->setProfilingTabsMethod(0, nullptr);
    EXPECT_FALSE(project->hasEngravingProfiling());
    tabbed->setProfilingTabsMethod(1, nullptr);
    tabbed->setProfilingSelection(VectorOperation::kSelectNone, {}, "");
    EXPECT_FALSE(project->hasEngravingProfiling());
    EXPECT_FALSE(project->isCurveSetUsed(first));

    // Without vector data nothing is in use.
    project->removeAllVectorData(false);
    EXPECT_FALSE(project->isCurveSetUsed(nullptr));
}

} // namespace
} // namespace kelvora
