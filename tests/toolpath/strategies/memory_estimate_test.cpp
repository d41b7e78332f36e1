// The grid strategies' memory estimate, asked before a calculation as the calculation pool asks
// it: from the operation as it stands, not from what an earlier calculation left behind.

#include "two_part_project.h"

#include "model/operation/operation.h"
#include "model/part/part.h"
#include "support/fake_progress.h"
#include "toolpath/core/type_root.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <string>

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

// The process's resident memory in bytes: "VmHWM" the peak since the last resetPeakResident,
// "VmRSS" now.
std::uint64_t residentBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key + ":"))
            return std::stoull(line.substr(key.size() + 1)) * 1024;
    return 0;
}

bool resetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

// The first operation of a part roughs in layers: over a block as deep as one whose job asked
// for 113 GB (1920 mm, 192 layers of 10 mm) but a twentieth as wide and long, on a grid 6/7 mm
// apart with one point a cell. Every layer keeps its movements until the end, so the need grows
// with the cells times the layers. The estimate asked before the calculation is compared with
// the peak the same calculation really reaches: it may not fall short of it (the question would
// come too late), nor claim many times more.
TEST(GridMemoryEstimate, CoversThePeakOfTheSameCalculation)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory is no figure of the calculation";
#endif
    const double sx = 953.0 / 20, sy = 2276.0 / 20, sz = 1920.0;
    const Point3D a{0, 0, 0}, b{sx, 0, 0}, c{sx, sy, 0}, d{0, sy, 0}, apex{sx / 2, sy / 2, sz};
    test::TwoPartProject fixture({Facet::fromVertices(a, b, apex), Facet::fromVertices(b, c, apex),
                                  Facet::fromVertices(c, d, apex), Facet::fromVertices(d, a, apex),
                                  Facet::fromVertices(a, c, b), Facet::fromVertices(a, d, c)},
                                 false);
    auto* operation = dynamic_cast<Operation*>(fixture.project->part(0)->operation(0));
    ASSERT_NE(operation, nullptr);
    operation->setToolpathStepsizeDistance(6.0 / 7.0, 6.0 / 7.0, 1);
    operation->setUseRoughingLayers(true);
    operation->setRoughingLayerMethod(1, 10.0);
    int nx = 0, ny = 0;
    operation->getOperationGridSize(nx, ny);
    const std::uint64_t estimate = operation->additionalMemoryNeeded(false);

    malloc_trim(0);
    ASSERT_TRUE(resetPeakResident());
    const std::uint64_t before = residentBytes("VmRSS");
    test::FakeProgress progress;
    ASSERT_EQ(operation->calculate(&progress, false), TypeRoot::kDone);
    const std::uint64_t peak = residentBytes("VmHWM") - before;
    const std::string figures = "grid " + std::to_string(nx) + " x " + std::to_string(ny) + " cells, estimate " +
                                std::to_string(estimate >> 20) + " MB, peak " + std::to_string(peak >> 20) + " MB";
    EXPECT_GE(estimate, peak) << figures;
    EXPECT_LE(estimate, 3 * peak) << figures;
}

} // namespace
} // namespace kelvora::toolpath
