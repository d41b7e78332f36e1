// Speed of the height-field simulation: a parallel toolpath of a 6 mm ball nose over a
// 200 x 200 mm block at the finest preset (5000 cells along a side, 0.04 mm). Lines run along
// X; the stamping is split over row bands on all cores. Two reliefs: a level pass (centre-line
// stamps between the points) and a wavy one (half and full stamps at every cell).

#include "drivers/cutter.h"
#include "foundation/platform/thread_budget.h"
#include "grid/cutter_zgrid.h"
#include "foundation/platform/row_parallel.h"
#include "model/simulation/part_simulation_grid.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <vector>

namespace kelvora {
namespace {

constexpr double kSize = 200.0;
constexpr int kCells = 5000;
constexpr double kStep = kSize / kCells;

// CPU seconds of all the process's threads: on a shared machine the wall time of a parallel
// run follows the load, the work done much less so.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// lines x pointsPerLine movements, meandering along X.
std::vector<toolpath::TCMovementBaseData> parallelPath(int lines, int pointsPerLine, bool wavy)
{
    std::vector<toolpath::TCMovementBaseData> moves;
    moves.reserve(std::size_t(lines) * pointsPerLine);
    for (int l = 0; l < lines; ++l) {
        const double y = kSize * l / (lines - 1);
        for (int k = 0; k < pointsPerLine; ++k) {
            const int kk = l % 2 == 0 ? k : pointsPerLine - 1 - k;
            const double x = kSize * kk / (pointsPerLine - 1);
            const double z = wavy ? 8.0 + 1.5 * std::sin(x / 9.0) * std::cos(y / 11.0) : 8.0;
            moves.emplace_back(x, y, z);
        }
    }
    return moves;
}

void simulate(benchmark::State& state, bool wavy)
{
    const int lines = int(state.range(0));
    const int points = int(state.range(1));
    const std::vector<toolpath::TCMovementBaseData> moves = parallelPath(lines, points, wavy);
    Cutter ball(CutterType::BallNose, 6.0);
    ball.setCuttingLength(20.0);
    PartSimulationGrid grid(nullptr);
    grid.prepare(kCells + 1, kCells + 1, kStep, kStep, 0.0, 10.0, 0.0, 0.0);
    SimulationOperationData data;
    data.cutter = &ball;
    data.movements = moves;
    CutterZGrid cutterGrid;
    if (!grid.buildCutterGrid(data, cutterGrid)) {
        state.SkipWithError("cutter grid");
        return;
    }
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.fill(10.0);
        const double cpuBefore = processCpuSeconds();
        state.ResumeTiming();
        grid.cutMovements(data, cutterGrid, nullptr, 0, 100, defaultThreadCount());
        benchmark::DoNotOptimize(grid.get(kCells / 2, kCells / 2));
        state.PauseTiming();
        cpuSeconds += processCpuSeconds() - cpuBefore;
        state.ResumeTiming();
    }
    state.counters["movements/s"] =
        benchmark::Counter(double(moves.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = defaultThreadCount();
    state.counters["all-threads CPU s"] = cpuSeconds / double(state.iterations());
}

// One thread on a tenth of the lines: the stamping's own speed, which the machine's load
// hardly changes, to compare versions by.
void BM_SimulateParallelWavyOneThread(benchmark::State& state)
{
    platform::ThreadBudgetScope oneThread(1);
    simulate(state, true);
}

void BM_SimulateParallelLevel(benchmark::State& state)
{
    simulate(state, false);
}
void BM_SimulateParallelWavy(benchmark::State& state)
{
    simulate(state, true);
}

// 2000 lines of 5000 points: ten million movements, one per cell along X.
BENCHMARK(BM_SimulateParallelLevel)->Args({2000, 5000})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SimulateParallelWavy)->Args({2000, 5000})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SimulateParallelWavyOneThread)
    ->Args({200, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
} // namespace kelvora
