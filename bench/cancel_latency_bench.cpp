// How soon a calculation can stop: a user's Cancel is seen at the next progress report or
// cancel poll, so the longest wall time between two of them is the longest a Cancel can wait.
// A 6 mm ball-nose finishes the benchmarks' hemisphere on its floor (a million triangles) in
// parallel rows on a 0.1 mm grid and by waterline on 0.1 and 0.05 mm grids, and the NC program
// of the parallel rows is written through the postprocessor a fresh install generates. Every
// run is complete; nothing cancels.
//
// Counters: the longest gap in milliseconds, the percentage reported just before it, and how
// many reports and polls came. KELVORA_BENCH_SMALL=1 runs a small model in seconds.

#include "ball_job_drivers.h"
#include "foundation/core/progress.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "hemisphere_on_floor.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "nc/nc_write_result.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvora {
namespace {

bool smallModel()
{
    return std::getenv("KELVORA_BENCH_SMALL") != nullptr;
}

// Every contact with the progress, timed; polls may come from several threads at once.
class GapWatch final : public IProgress {
public:
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int percent) override
    {
        touch(percent, true);
        return true;
    }
    bool isCancelled() override
    {
        touch(-1, false);
        return false;
    }
    void setBusy(bool) override {}

    void begin()
    {
        const std::lock_guard lock(m_mutex);
        m_last = Clock::now();
    }
    // Up to the end of the work.
    void end() { touch(-1, false); }

    double longestMs = 0;
    int percentBefore = 0;
    int reports = 0;
    int polls = 0;

private:
    using Clock = std::chrono::steady_clock;
    void touch(int percent, bool report)
    {
        const std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - m_last).count();
        if (gap > longestMs) {
            longestMs = gap;
            percentBefore = m_percent;
        }
        m_last = now;
        if (percent >= 0)
            m_percent = percent;
        (report ? reports : polls) += 1;
    }
    std::mutex m_mutex;
    Clock::time_point m_last = Clock::now();
    int m_percent = 0;
};

const std::vector<Facet>& hemisphere()
{
    static const std::vector<Facet> facets = smallModel() ? bench::hemisphereOnFloor(100.0, 40.0, 50, 100)
                                                          : bench::hemisphereOnFloor(100.0, 40.0, 500, 1000);
    return facets;
}

std::unique_ptr<KvProject> hemisphereProject(StrategyType strategy, double step, Operation*& operation)
{
    bench::BallJobDrivers& d = bench::ballJobDrivers();
    auto project = std::make_unique<KvProject>(false, &d.machine);
    project->addNewPart(&d.ball);
    GeometryBuilder builder;
    for (const Facet& f : hemisphere())
        builder.addFacet(f);
    project->addGeometry(builder.createGeometry());
    Part* part = project->part(0);
    part->updateBoundings(true);
    operation = part->addGeometryOperation(&d.ball);
    operation->setStrategy(strategy);
    operation->setToolpathStepsizeDistance(step, step, 1);
    return project;
}

void setCounters(benchmark::State& state, const GapWatch& watch)
{
    state.counters["longest_gap_ms"] = watch.longestMs;
    state.counters["gap_after_percent"] = watch.percentBefore;
    state.counters["reports"] = watch.reports;
    state.counters["polls"] = watch.polls;
}

double gridStep(double micrometres)
{
    return smallModel() ? 0.5 : micrometres / 1000.0;
}

// Arguments: the strategy's stored number (0 parallel, 5 waterline) and the grid step in um.
void BM_CalculationCancelGap(benchmark::State& state)
{
    const auto strategy = static_cast<StrategyType>(state.range(0));
    const double step = gridStep(double(state.range(1)));
    GapWatch worst;
    for (auto _ : state) {
        state.PauseTiming();
        Operation* operation = nullptr;
        const std::unique_ptr<KvProject> project = hemisphereProject(strategy, step, operation);
        GapWatch watch;
        state.ResumeTiming();
        watch.begin();
        const int result = operation->calculate(&watch, false);
        watch.end();
        if (result != 0) {
            state.SkipWithError("the calculation failed");
            return;
        }
        if (watch.longestMs >= worst.longestMs) {
            worst.longestMs = watch.longestMs;
            worst.percentBefore = watch.percentBefore;
        }
        worst.reports = watch.reports;
        worst.polls = watch.polls;
    }
    setCounters(state, worst);
}
BENCHMARK(BM_CalculationCancelGap)
    ->Args({ParallelX, 100})
    ->Args({WaterlineTopDown, 100})
    ->Args({WaterlineTopDown, 50})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_NcTextCancelGap(benchmark::State& state)
{
    Operation* operation = nullptr;
    const std::unique_ptr<KvProject> project = hemisphereProject(ParallelX, gridStep(100), operation);
    if (operation->calculate(nullptr, false) != 0) {
        state.SkipWithError("the calculation failed");
        return;
    }
    const std::filesystem::path output = std::filesystem::temp_directory_path() / "kelvora_cancel_gap_bench.nc";
    GapWatch worst;
    for (auto _ : state) {
        NcProgramInput program = collectNcProgram(*project->part(0), 0, false);
        for (NcOperationInput& op : program.operations)
            op.visible = true;
        NcProgramWriter writer(output, true, &bench::ballJobDrivers().programNumbers);
        GapWatch watch;
        watch.begin();
        const int result = writer.write(program, &watch);
        watch.end();
        if (result != NcWriteResult::Written) {
            state.SkipWithError("the NC program was not written");
            break;
        }
        worst.longestMs = watch.longestMs;
        worst.percentBefore = watch.percentBefore;
        worst.reports = watch.reports;
        worst.polls = watch.polls;
    }
    std::filesystem::remove(output);
    setCounters(state, worst);
}
BENCHMARK(BM_NcTextCancelGap)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
} // namespace kelvora
