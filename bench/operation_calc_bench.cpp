// Grid strategies on a 3D operation from the loaded mesh on: a 6 mm ball-nose on a 0.1 mm grid
// over a hemisphere of one million triangles standing on a 100 x 100 mm floor, traced as
// parallel finishing (0.1 mm apart) and as waterline (1 mm apart). Each run marks the grids
// dirty and calls the operation's calculate, on one thread and on all cores (the share the
// scheduler would grant a lone job). The counters give each phase in milliseconds: the cutter
// grid, the operation grid from the triangles, the drop-cutter (inter grid) and the strategy's
// tracing into movements, and the process's peak resident memory so far.
//
// KELVORA_BENCH_SMALL=1 runs a small model (10 000 triangles, 0.5 mm grid) in seconds.
// KELVORA_BENCH_DUMP=<folder> writes each benchmark's movements (the flat records of the
// toolpath file) to <folder>/<benchmark>_<threads>.bin, so a change meant to be neutral can be
// checked byte for byte against the output before it.

#include "drivers/cutter.h"
#include "foundation/platform/available_cores.h"
#include "drivers/milling_machine.h"
#include "foundation/platform/thread_budget.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "hemisphere_on_floor.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/calc/operation_calc_state.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "toolpath/core/record_archive.h"
#include "toolpath/core/toolpath_records.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>

#include <sys/resource.h>

namespace kelvora {
namespace {

constexpr double kFloor = 100.0;
constexpr double kRadius = 40.0;

std::unique_ptr<Geometry> hemisphereOnFloor(int rings, int segments)
{
    GeometryBuilder builder;
    for (const Facet& f : bench::hemisphereOnFloor(kFloor, kRadius, rings, segments))
        builder.addFacet(f);
    return builder.createGeometry();
}

struct Setup {
    MillingMachine machine;
    Cutter ball{CutterType::BallNose, 6.0};
    std::unique_ptr<KvProject> project;
    Operation* parallel = nullptr;
    Operation* waterline = nullptr;

    Setup()
    {
        const bool small = std::getenv("KELVORA_BENCH_SMALL") != nullptr;
        test::installStrategies();
        project = std::make_unique<KvProject>(false, &machine);
        project->addNewPart(&ball);
        project->addGeometry(small ? hemisphereOnFloor(50, 100) : hemisphereOnFloor(500, 1000));
        Part* part = project->part(0);
        part->updateBoundings(true);
        const double step = small ? 0.5 : 0.1;
        parallel = addOperation(part, ParallelX, step, step);
        waterline = addOperation(part, WaterlineTopDown, step, 1.0);
    }

    Operation* addOperation(Part* part, StrategyType strategy, double step, double distance)
    {
        Operation* operation = part->addGeometryOperation(&ball);
        operation->setStrategy(strategy);
        operation->setToolpathStepsizeDistance(step, distance, 1);
        return operation;
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void dumpMovements(const Operation& operation, const std::string& name)
{
    const char* folder = std::getenv("KELVORA_BENCH_DUMP");
    if (!folder || !operation.toolpathRoot())
        return;
    std::ofstream out(std::string(folder) + "/" + name + ".bin", std::ios::binary | std::ios::trunc);
    toolpath::RecordWriter writer(out);
    toolpath::writeMovementArray(writer, operation.toolpathRoot()->movements());
}

void runCalculation(benchmark::State& state, Operation& operation, const char* name)
{
    const int threads = state.range(0) > 0 ? int(state.range(0)) : kelvora::platform::availableCores();
    const platform::ThreadBudgetScope budget(threads);
    CalcPhaseTimes total;
    for (auto _ : state) {
        operation.invalidateGrids(true);
        const int result = operation.calculate(nullptr, false);
        if (result != 0)
            state.SkipWithError(("the calculation answered " + std::to_string(result)).c_str());
        const CalcPhaseTimes& t = operation.calculationState().times;
        total.cutterGrid += t.cutterGrid;
        total.triangleGrid += t.triangleGrid;
        total.interGrid += t.interGrid;
        total.toolpath += t.toolpath;
    }
    dumpMovements(operation, std::string(name) + "_" + std::to_string(threads));
    const double n = double(state.iterations()) / 1000.0; // seconds to milliseconds per run
    state.counters["threads"] = threads;
    state.counters["cutter_ms"] = total.cutterGrid / n;
    state.counters["triangles_ms"] = total.triangleGrid / n;
    state.counters["dropcutter_ms"] = total.interGrid / n;
    state.counters["tracing_ms"] = total.toolpath / n;
    const GridFrame& f = operation.calculationState().frame;
    state.counters["grid_nodes"] = double(f.gridNx) * f.gridNy;
    state.counters["triangles"] = double(setup().project->part(0)->geometrySettings().facetCount());
    state.counters["movements"] = operation.toolpathRoot() ? double(operation.toolpathRoot()->movementCount()) : 0.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_ParallelFinishingGrids(benchmark::State& state)
{
    runCalculation(state, *setup().parallel, "parallel");
}

void BM_WaterlineGrids(benchmark::State& state)
{
    runCalculation(state, *setup().waterline, "waterline");
}

// 0: every core. The CPU column counts every thread of the process, so that on a busy machine
// the work done stands beside the wall time it took.
BENCHMARK(BM_ParallelFinishingGrids)
    ->Arg(1)
    ->Arg(0)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_WaterlineGrids)
    ->Arg(1)
    ->Arg(0)
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
} // namespace kelvora
