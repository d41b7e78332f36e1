#include "toolpath/strategies/strategy_factory.h"

#include "toolpath/strategies/grid3d/grid_strategy_inputs.h"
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
#include "model/operation/strategy_factory.h"
#include "model/vector/vector_operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/vector/type_polyline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

    setStrategyFactory([](OperationBase&) -> std::unique_ptr<TypeRoot> { return std::make_unique<MarkerRoot>(); });
    ASSERT_NE(dynamic_cast<MarkerRoot*>(OperationBase::createToolpathRoot(*operation).get()), nullptr);

    // The registered factory takes over: a geometry operation gets the class of its main
    // strategy, already given the operation.
    registerStrategyFactory();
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
    setStrategyFactory({});
}

TEST(StrategyFactoryTest, OptionsComeFromTheOperationAndItsPart)
{
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    auto* operation = dynamic_cast<Operation*>(project.part(0)->firstOperation());
    ASSERT_NE(operation, nullptr);
    operation->setCrosswiseFirstXThenY(false);
    operation->setOperationFillGaps(true);
    operation->setWaterlineDistance(0.75);
    operation->setWaterlineFillHorizontal(true);
    operation->setSkipAmbientMethod(1);
    project.part(0)->setAmbientLevel(2, 1.5);

    const StrategyOptions o = strategyOptionsFrom(*operation);
    EXPECT_FALSE(o.crosswiseFirstXThenY);
    EXPECT_TRUE(o.fillGaps);
    EXPECT_DOUBLE_EQ(o.waterlineDistanceMm, 0.75);
    EXPECT_TRUE(o.waterlineFillHorizontal);
    EXPECT_FALSE(o.waterlineFillHorizontalUseGeometryZ);
    EXPECT_EQ(o.skipAmbientMethod, 1);
    EXPECT_EQ(o.ambientLevelMethod, 2);
    EXPECT_DOUBLE_EQ(o.ambientLevelZ, project.part(0)->ambientLevel());
    EXPECT_EQ(o.linesPerDistance, operation->linesPerDistance());
    // a ball-nose on a part without rotation axis
    EXPECT_FALSE(o.specialNonLaserCutter);
    EXPECT_FALSE(o.fullTurnHotWire);
}

TEST(StrategyFactoryTest, OneClassPerMainStrategyAndNoneBeyond)
{
    using Is = std::function<bool(TypeRoot*)>;
    auto is = [](auto* sample) -> Is {
        using T = std::remove_pointer_t<decltype(sample)>;
        return [](TypeRoot* r) { return dynamic_cast<T*>(r) != nullptr; };
    };
    const Is expected[] = {
        is((TypeParallel*)nullptr), is((TypeCrosswise*)nullptr), is((TypeBlock*)nullptr),
        is((TypeCircular*)nullptr), is((TypeRadial*)nullptr),    is((TypeOffset*)nullptr),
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
