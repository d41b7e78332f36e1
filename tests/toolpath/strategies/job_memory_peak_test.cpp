// The memory estimate that decides before a calculation whether it may run, against the peak the
// same calculation really reaches, for every kind of job: a finishing in one layer over steps
// and part sizes, layered roughing, the round grids (whose drops between rays keep a copy of
// the part's facets), the two passes of a crosswise job, a contour and a bitmap's
// relief. The estimate may not fall short of the peak (the question would come too late), nor
// claim much more (a batch run refuses a job whose estimate exceeds what the process can get).

#include "two_part_project.h"

#include "foundation/platform/thread_budget.h"
#include "model/bitmap_fixture.h"
#include "model/operation/bitmap_operation.h"
#include "model/operation/operation.h"
#include "model/part/bitmap_settings.h"
#include "model/part/part.h"
#include "support/fake_progress.h"
#include "support/hemisphere_on_floor.h"
#include "support/peak_resident.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/node_pool.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace kelvora::toolpath {
namespace {

enum class Relief { Dome, DomeUnderTheCentre, Bitmap };

struct JobCase {
    const char* name;
    StrategyType strategy;
    double size;    // mm: the dome's floor (its radius 0.4 of it), or the bitmap's sides
    double step;    // mm: rows and steps, the grid as fine
    int layers = 1; // roughing layers through the dome's height; 1 roughs none
    Relief relief = Relief::Dome;
    int rings = 50; // the dome's, 4 rings x rings facets
};

void PrintTo(const JobCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Measured {
    std::uint64_t estimate = 0;
    std::uint64_t peak = 0;
    std::string figures;
};

// The estimate as the calculation pool asks it, then the calculation on the same threads, the
// process's resident peak growing over it.
Measured estimateAndPeak(OperationBase& operation)
{
    Measured m;
    m.estimate = operation.additionalMemoryNeeded(false);
    malloc_trim(0);
    if (!test::resetPeakResident())
        return m;
    const std::uint64_t before = test::residentBytes("VmRSS");
    test::FakeProgress progress;
    const int result = operation.calculate(&progress, false);
    m.peak = test::residentBytes("VmHWM") - before;
    int nx = 0, ny = 0;
    operation.getOperationGridSize(nx, ny);
    m.figures = "result " + std::to_string(result) + ", grid " + std::to_string(nx) + " x " + std::to_string(ny)
                + " cells, " + std::to_string(operation.toolpathMovementCount()) + " movements, estimate "
                + std::to_string(m.estimate >> 10) + " KB, peak " + std::to_string(m.peak >> 10) + " KB";
    return m;
}

Measured domeJob(const JobCase& k)
{
    // a 6 mm ball bends over the facets everywhere
    test::TwoPartProject fixture(test::hemisphereOnFloor(k.size, 0.4 * k.size, k.rings, 2 * k.rings), false);
    auto* operation = dynamic_cast<Operation*>(fixture.project->part(0)->operation(0));
    operation->setStrategy(k.strategy);
    operation->setToolpathStepsizeDistance(k.step, k.step, 1);
    operation->setUseRoughingLayers(k.layers > 1);
    if (k.layers > 1)
        operation->setRoughingLayerMethod(1, 0.4 * k.size / k.layers);
    // Rings round the dome's axis would run level along it: centred at the block's corner they
    // cross its slopes as rows do, while rays from its axis all climb it.
    if (k.relief == Relief::Dome && operation->isRoundStrategy())
        operation->setRoundStrategyCentre(2, 0.0, 0.0);
    return estimateAndPeak(*operation);
}

Measured bitmapJob(const JobCase& k)
{
    // a cone 5 mm high in 8-bit steps: rows bend over its terraces everywhere
    test::BitmapProject fixture("cone_200x200.png");
    test::installStrategies();
    BitmapSettings& settings = fixture.part->bitmapSettings();
    settings.setSizeMethod(BitmapSettings::SizeCustom);
    settings.setSizeCustom(k.size, k.size, false);
    settings.setZDepths(-5.0, 0.0);
    fixture.part->updateBoundings(true);
    BitmapOperation* operation = fixture.part->addBitmapOperation(fixture.drivers.ball);
    operation->setStrategy(k.strategy);
    operation->setToolpathStepsizeDistance(k.step, k.step, 1);
    const Measured m = estimateAndPeak(*operation);
    test::removeStrategies();
    return m;
}

class JobMemoryPeak : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobMemoryPeak, EstimateCoversThePeakAndNoMoreThanHalfAsMuchAgain)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory is no figure of the calculation";
#endif
    // Chunks an earlier calculation of this process left in the pool are resident already.
    if (data::node_pool::keptChunks() > 0)
        GTEST_SKIP() << "the node pool holds an earlier calculation's chunks: run the case alone";
    const JobCase& k = GetParam();
    // One thread: its peak is the same on every machine and under any load, and finished layers
    // hold the most there.
    const platform::ThreadBudgetScope threads(1);
    const Measured m = k.relief == Relief::Bitmap ? bitmapJob(k) : domeJob(k);
    ASSERT_GT(m.peak, 0u) << m.figures;
    EXPECT_GE(m.estimate, m.peak) << m.figures;
    EXPECT_LE(m.estimate, m.peak + m.peak / 2) << m.figures;
}

// Parallel rows finish domes of 25, 50 and 100 mm at 0.4, 0.2 and 0.1 mm (9,000 to 1.3 million
// cells), and the smallest job over 250,000 facets instead of 10,000; the 50 mm dome roughed in 4 and 12 layers;
// circular rings and radial rays with their facet copies; crosswise passes and a contour on it; and a bitmap's relief.
INSTANTIATE_TEST_SUITE_P(
    Jobs, JobMemoryPeak,
    ::testing::Values(JobCase{"Finish25Step04", ParallelX, 25, 0.4}, JobCase{"Finish25Step02", ParallelX, 25, 0.2},
                      JobCase{"Finish25Step01", ParallelX, 25, 0.1}, JobCase{"Finish50Step04", ParallelX, 50, 0.4},
                      JobCase{"Finish50Step02", ParallelX, 50, 0.2}, JobCase{"Finish50Step01", ParallelX, 50, 0.1},
                      JobCase{"Finish100Step04", ParallelX, 100, 0.4}, JobCase{"Finish100Step02", ParallelX, 100, 0.2},
                      JobCase{"Finish100Step01", ParallelX, 100, 0.1},
                      JobCase{"Finish25Step04FineMesh", ParallelX, 25, 0.4, 1, Relief::Dome, 250},
                      JobCase{"Rough4Layers", ParallelX, 50, 0.2, 4}, JobCase{"Rough12Layers", ParallelX, 50, 0.2, 12},
                      JobCase{"CircularRings", CircularOutsideIn, 50, 0.2},
                      JobCase{"RadialRays", RadialClockwise, 50, 0.4, 1, Relief::DomeUnderTheCentre},
                      JobCase{"Crosswise", CrosswiseXY, 50, 0.2}, JobCase{"Contour", ContourOnly, 50, 0.2},
                      JobCase{"BitmapRelief", ParallelX, 50, 0.2, 1, Relief::Bitmap}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvora::toolpath
