// The grid strategies' memory estimate, asked before a calculation as the calculation pool asks
// it: from the operation as it stands, not from what an earlier calculation left behind.

#include "two_part_project.h"

#include "foundation/platform/thread_budget.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "support/fake_progress.h"
#include "support/peak_resident.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/node_pool.h"
#include "toolpath/strategies/type_base_with_grid_src.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace kelvora::toolpath {
namespace {

// A pyramid `height` mm high on an sx x sy mm plate.
std::vector<Facet> pyramid(double sx, double sy, double height)
{
    const Point3D a{0, 0, 0}, b{sx, 0, 0}, c{sx, sy, 0}, d{0, sy, 0}, apex{sx / 2, sy / 2, height};
    return {Facet::fromVertices(a, b, apex), Facet::fromVertices(b, c, apex), Facet::fromVertices(c, d, apex),
            Facet::fromVertices(d, a, apex), Facet::fromVertices(a, c, b),    Facet::fromVertices(a, d, c)};
}

// The estimate's share for the movements: all of it but the operation grid, the inter grid and
// what any calculation holds.
std::uint64_t movementEstimate(const Operation& operation)
{
    return operation.additionalMemoryNeeded(false) - 2 * operation.additionalMemoryNeeded(true)
           - TypeBaseWithGridSrc::calculationBaseMemory();
}

// Before the first calculation the estimate counts from the operation's own grid and layers:
// each finished roughing layer (8 mm deep, 2 mm apart: four) adds what it keeps, less than the
// layer being traced needs; and one layer's figure is of the order of the movements the
// calculation then makes, 205 bytes each, not a figure pulled from the air in either direction.
TEST(GridMemoryEstimate, CountsTheOperationsPointsAndLayersBeforeTheFirstCalculation)
{
    test::TwoPartProject fixture(pyramid(30, 30, 8), false);
    auto* operation = dynamic_cast<Operation*>(fixture.project->part(0)->operation(0));
    ASSERT_NE(operation, nullptr);
    ASSERT_FALSE(operation->isToolpathCalculated());
    operation->setUseRoughingLayers(false);
    const std::uint64_t oneLayer = movementEstimate(*operation);
    operation->setUseRoughingLayers(true);
    operation->setRoughingLayerMethod(1, 2.0);
    const std::uint64_t fourLayers = movementEstimate(*operation);
    EXPECT_GT(fourLayers, oneLayer);
    EXPECT_LT(fourLayers, 4 * oneLayer);

    operation->setUseRoughingLayers(false);
    test::FakeProgress progress;
    ASSERT_EQ(operation->calculate(&progress, false), TypeRoot::kDone);
    const std::uint64_t movements = std::uint64_t(operation->toolpathMovementCount());
    ASSERT_GT(movements, 100u);
    EXPECT_GE(oneLayer / 205, movements);
    EXPECT_LE(oneLayer / 205, 20 * movements);
}

struct PeakCase {
    const char* name;
    double height;        // mm, the pyramid's and so the block's
    int layers;           // roughing layers through that height; 1 roughs none
    double fraction = 20; // the plate is 1/fraction as wide and long as that block
};

// Test names and messages show the case's name, not its bytes.
void PrintTo(const PeakCase& c, std::ostream* os)
{
    *os << c.name;
}

class GridMemoryPeak : public ::testing::TestWithParam<PeakCase> {};

// The first operation of a part, on a grid 6/7 mm apart with one point a cell, roughs in layers
// or not. A finished layer keeps only its surviving movements while the next ones are traced,
// so the need grows with the layers but far less than a traced layer each. The estimate asked
// before the calculation is compared with the peak the same calculation really reaches: it may
// not fall short of it (the question would come too late), nor claim many times more (a batch
// run refuses a job whose estimate exceeds what the process can get).
TEST_P(GridMemoryPeak, EstimateCoversThePeakOfTheSameCalculation)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory is no figure of the calculation";
#endif
    // Chunks an earlier calculation of this process left in the pool are resident already: reused,
    // they would hide part of the peak (ctest runs every case in a process of its own).
    if (data::node_pool::keptChunks() > 0)
        GTEST_SKIP() << "the node pool holds an earlier calculation's chunks: run the case alone";
    const PeakCase& k = GetParam();
    // One thread: its peak is the same on every machine and under any load, and finished layers
    // hold the most there.
    const platform::ThreadBudgetScope threads(1);
    // a fraction as wide and long as the 953 x 2276 mm block of a first run's job that asked for 113 GB
    test::TwoPartProject fixture(pyramid(953.0 / k.fraction, 2276.0 / k.fraction, k.height), false);
    auto* operation = dynamic_cast<Operation*>(fixture.project->part(0)->operation(0));
    ASSERT_NE(operation, nullptr);
    operation->setToolpathStepsizeDistance(6.0 / 7.0, 6.0 / 7.0, 1);
    operation->setUseRoughingLayers(k.layers > 1);
    if (k.layers > 1)
        operation->setRoughingLayerMethod(1, k.height / k.layers);
    int nx = 0, ny = 0;
    operation->getOperationGridSize(nx, ny);
    const std::uint64_t estimate = operation->additionalMemoryNeeded(false);

    malloc_trim(0);
    ASSERT_TRUE(test::resetPeakResident());
    const std::uint64_t before = test::residentBytes("VmRSS");
    test::FakeProgress progress;
    ASSERT_EQ(operation->calculate(&progress, false), TypeRoot::kDone);
    const std::uint64_t peak = test::residentBytes("VmHWM") - before;
    const std::string figures = "grid " + std::to_string(nx) + " x " + std::to_string(ny) + " cells, "
                                + std::to_string(operation->toolpathMovementCount()) + " movements, estimate "
                                + std::to_string(estimate >> 10) + " KB, peak " + std::to_string(peak >> 10) + " KB";
    EXPECT_GE(estimate, peak) << figures;
    EXPECT_LE(estimate, 3 * peak) << figures;
}

// A needle 1920 mm high (the block's depth) and a low pyramid 8 mm high, each in one layer, in a
// few, in 48 and in 192; and the needle in 192 layers on a plate twice as wide and long, whose
// grid has 3.4 times the cells but only 1.9 times the path lines.
INSTANTIATE_TEST_SUITE_P(LayerCounts, GridMemoryPeak,
                         ::testing::Values(PeakCase{"Steep1", 1920, 1}, PeakCase{"Steep4", 1920, 4},
                                           PeakCase{"Steep48", 1920, 48}, PeakCase{"Steep192", 1920, 192},
                                           PeakCase{"Flat1", 8, 1}, PeakCase{"Flat4", 8, 4}, PeakCase{"Flat48", 8, 48},
                                           PeakCase{"Flat192", 8, 192}, PeakCase{"Steep192Wide", 1920, 192, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvora::toolpath
