// The grid strategies' memory estimate, asked before a calculation as the calculation pool asks
// it: from the operation as it stands, not from what an earlier calculation left behind.

#include "two_part_project.h"

#include "model/operation/operation.h"
#include "model/part/part.h"
#include "support/fake_progress.h"
#include "toolpath/core/type_root.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kelvora::toolpath {
namespace {

// A pyramid 8 mm high on a 30 x 30 mm plate.
std::vector<Facet> pyramid()
{
    const Point3D a{0, 0, 0}, b{30, 0, 0}, c{30, 30, 0}, d{0, 30, 0}, apex{15, 15, 8};
    return {Facet::fromVertices(a, b, apex), Facet::fromVertices(b, c, apex), Facet::fromVertices(c, d, apex),
            Facet::fromVertices(d, a, apex), Facet::fromVertices(a, c, b), Facet::fromVertices(a, d, c)};
}

// The estimate's share for the movements: all of it but the operation grid and the inter grid.
std::uint64_t movementEstimate(const Operation& operation)
{
    return operation.additionalMemoryNeeded(false) - 2 * operation.additionalMemoryNeeded(true);
}

// 205 bytes per calculated point: before the first calculation the estimate counts about the
// movements the calculation then makes, and each roughing layer (8 mm deep, 2 mm apart: four)
// counts its own.
TEST(GridMemoryEstimate, CountsTheOperationsPointsAndLayersBeforeTheFirstCalculation)
{
    test::TwoPartProject fixture(pyramid(), false);
    auto* operation = dynamic_cast<Operation*>(fixture.project->part(0)->operation(0));
    ASSERT_NE(operation, nullptr);
    ASSERT_FALSE(operation->isToolpathCalculated());
    operation->setUseRoughingLayers(false);
    const std::uint64_t oneLayer = movementEstimate(*operation);
    operation->setUseRoughingLayers(true);
    operation->setRoughingLayerMethod(1, 2.0);
    EXPECT_EQ(movementEstimate(*operation), 4 * oneLayer);

    operation->setUseRoughingLayers(false);
    test::FakeProgress progress;
    ASSERT_EQ(operation->calculate(&progress, false), TypeRoot::kDone);
    const std::uint64_t movements = std::uint64_t(operation->toolpathMovementCount());
    ASSERT_GT(movements, 100u);
    // Links and ramps come on top of the grid's points: the estimate is of the movements'
    // order, not a figure pulled from the air in either direction.
    EXPECT_GE(oneLayer / 205, movements / 2);
    EXPECT_LE(oneLayer / 205, 10 * movements);
}

} // namespace
} // namespace kelvora::toolpath
