#include "toolpath/strategies/strategy_factory.h"

#include "toolpath/strategies/grid3d/type_block.h"
#include "toolpath/strategies/grid3d/type_circular.h"
#include "toolpath/strategies/grid3d/type_contour.h"
#include "toolpath/strategies/grid3d/type_crosswise.h"
#include "toolpath/strategies/grid3d/type_offset.h"
#include "toolpath/strategies/grid3d/type_parallel.h"
#include "toolpath/strategies/grid3d/type_radial.h"
#include "toolpath/strategies/grid3d/type_waterline.h"

#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/fake_model_shell.h"
#include "model/operation/strategy_factory.h"
#include "model/vector/vector_operation.h"
#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"
#include "toolpath/strategies/vector/type_polyline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kelvora::toolpath {
namespace {

class MarkerRoot : public TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return 3; }
    void clear() override {}
};

TEST(StrategyFactoryTest, RegistrationReplacesWhateverFactoryWasInstalled)
{
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    auto* operation = dynamic_cast<Operation*>(project.part(0)->firstOperation());
    ASSERT_NE(operation, nullptr);

    const test::ScopedModelShell marker(
        [](OperationBase&) -> std::unique_ptr<TypeRoot> { return std::make_unique<MarkerRoot>(); });
    ASSERT_NE(dynamic_cast<MarkerRoot*>(OperationBase::createToolpathRoot(*operation).get()), nullptr);

    // The registered factory takes over: a geometry operation gets the class of its main
    // strategy, already given the operation.
    test::installStrategies();
    operation->setStrategy(CrosswiseXY);
    std::unique_ptr<TypeRoot> root = OperationBase::createToolpathRoot(*operation);
    ASSERT_NE(dynamic_cast<TypeCrosswise*>(root.get()), nullptr);
    EXPECT_TRUE(root->isMulti());
    EXPECT_EQ(root->operation(), operation);
    // A vector operation gets the vector strategy; selecting no curves it makes no toolpath.
    VectorOperation* vector = project.part(0)->addVectorOperation(drivers.ball, false, true);
    ASSERT_NE(vector, nullptr);
    std::unique_ptr<TypeRoot> vectorRoot = OperationBase::createToolpathRoot(*vector);
    ASSERT_NE(dynamic_cast<TypePolyline*>(vectorRoot.get()), nullptr);
    EXPECT_EQ(vectorRoot->operation(), vector);
    EXPECT_EQ(vectorRoot->calculate(nullptr), TypeRoot::kNoToolpath);
    test::removeStrategies();
}

TEST(StrategyFactoryTest, GridStrategiesKeepTheInputsTheyAreHandedAndRefuseNone)
{
    // The installed supplier gives a grid strategy the inputs the calculation built, both
    // passes of a crosswise strategy the same record, and answers "no toolpath" for a grid
    // strategy given none; a strategy that reads no grid is left alone either way.
    test::installStrategies();
    const auto built = std::make_shared<const OperationGridInputs>();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TypeRoot>()> make;
        std::size_t records; // the strategy objects that keep inputs; 0 for a strategy without grid
    };
    const Case cases[] = {
        {"parallel", [] { return std::make_unique<TypeParallel>(); }, 1},
        {"radial", [] { return std::make_unique<TypeRadial>(); }, 1},
        {"crosswise", [] { return std::make_unique<TypeCrosswise>(); }, 2},
        {"polyline", [] { return std::make_unique<TypePolyline>(); }, 0},
    };
    // The record the strategy keeps: a crosswise strategy's passes each keep it.
    auto kept = [](TypeRoot& root) -> std::vector<const GridStrategyInputs*> {
        if (auto* crosswise = dynamic_cast<TypeCrosswise*>(&root))
            return {crosswise->firstPass()->inputs(), crosswise->secondPass()->inputs()};
        if (auto* state = dynamic_cast<GridStrategyState*>(&root))
            return {state->inputs()};
        return {};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TypeRoot> refused = c.make();
        EXPECT_EQ(supplyStrategyInputs(*refused, nullptr), c.records > 0 ? TypeRoot::kNoToolpath : TypeRoot::kDone);
        for (const GridStrategyInputs* inputs : kept(*refused))
            EXPECT_EQ(inputs, nullptr);

        std::unique_ptr<TypeRoot> given = c.make();
        EXPECT_EQ(supplyStrategyInputs(*given, built), TypeRoot::kDone);
        const std::vector<const GridStrategyInputs*> records = kept(*given);
        EXPECT_EQ(records.size(), c.records);
        for (const GridStrategyInputs* inputs : records)
            EXPECT_EQ(inputs, built.get());
    }
    test::removeStrategies();
}

TEST(StrategyFactoryTest, OneClassPerMainStrategyAndNoneBeyond)
{
    using Is = std::function<bool(TypeRoot*)>;
    auto is = [](auto* sample) -> Is {
        using T = std::remove_pointer_t<decltype(sample)>;
        return [](TypeRoot* r) { return dynamic_cast<T*>(r) != nullptr; };
    };
    const Is expected[] = {
        is((TypeParallel*)nullptr),  is((TypeCrosswise*)nullptr), is((TypeBlock*)nullptr),
        is((TypeCircular*)nullptr),  is((TypeRadial*)nullptr),    is((TypeOffset*)nullptr),
        is((TypeWaterline*)nullptr), is((TypeContour*)nullptr),
    };
    for (int m = 0; m < 8; ++m) {
        SCOPED_TRACE(m);
        std::unique_ptr<TypeRoot> root = makeGridStrategy(m);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(expected[m](root.get()));
        // only the crosswise strategy combines two passes
        EXPECT_EQ(root->isMulti(), m == 1);
    }
    EXPECT_EQ(makeGridStrategy(-1), nullptr);
    EXPECT_EQ(makeGridStrategy(8), nullptr);
}

} // namespace
} // namespace kelvora::toolpath
