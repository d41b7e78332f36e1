#include "toolpath/strategies/strategy_factory.h"

#include "model/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation_base.h"
#include "model/part.h"
#include "model/strategy_factory.h"
#include "model/vector_operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/vector/type_polyline.h"

#include <gtest/gtest.h>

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
    OperationBase* operation = project.part(0)->firstOperation();
    ASSERT_NE(operation, nullptr);

    setStrategyFactory([](OperationBase&) -> std::unique_ptr<TypeRoot> { return std::make_unique<MarkerRoot>(); });
    ASSERT_NE(OperationBase::createToolpathRoot(*operation), nullptr);

    // The registered factory takes over: no 3D strategy yet, the vector strategy for vectors.
    registerStrategyFactory();
    EXPECT_EQ(OperationBase::createToolpathRoot(*operation), nullptr);
    VectorOperation* vector = project.part(0)->addVectorOperation(drivers.ball, false, true);
    ASSERT_NE(vector, nullptr);
    std::unique_ptr<TypeRoot> root = OperationBase::createToolpathRoot(*vector);
    ASSERT_NE(dynamic_cast<TypePolyline*>(root.get()), nullptr);
    // an operation that selects no curves makes no toolpath
    root->setOperation(vector, project.part(0));
    EXPECT_EQ(root->calculate(nullptr), TypeRoot::kNoToolpath);
    setStrategyFactory({});
}

} // namespace
} // namespace kelvora::toolpath
