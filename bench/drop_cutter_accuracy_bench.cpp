// How close the drop-cutter grid stands to the exact tip height, and what it costs: a 6 mm
// ball-nose on a 0.1 mm grid over a hemisphere of about 100 000 triangles (radius 40 mm on a
// 100 x 100 mm floor). The benchmark times the drop-cutter step (intermediate grid from the CAD
// grid) on one thread and on all cores, from a CAD grid with quarter cells (settled nodes) and,
// side by side in the same run, from a plain one (the plain bounds of the step before
// settling); its counters give the grid's height above the exact drop-cutter of the tests
// (tests/support) at every fourth node in both directions: the mean, the 99th percentile and
// the share of nodes more than 1 mm high, and the deepest node below it (the grid must never
// stand more than 0.005 mm low); the settled run's time_vs_plain is the median ratio of each
// settled drop to a plain drop of the same thread count run just before it, that is to this
// build's own plain drop under the same load (its label says so), and fastest_vs_plain the
// fastest settled drop against the fastest plain one: a shared machine slows single drops by
// up to half, and a slowed plain drop pulls its pair's ratio towards one, which the fastest
// drops of a run are least exposed to. BM_CadFill times the triangle fill with and without
// quarters.
//
// KELVORA_BENCH_SMALL=1 runs a coarser hemisphere (about 10 000 triangles) in seconds.

#include "drivers/cutter.h"
#include "foundation/platform/available_cores.h"
#include "geometry/facet.h"
#include "grid/cad_zgrid.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "hemisphere_on_floor.h"
#include "support/drop_cutter_oracle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

namespace kelvora {
namespace {

constexpr double kFloor = 100.0;
constexpr double kRadius = 40.0;
constexpr double kStep = 0.1;
constexpr int kNodes = 1001;
constexpr int kSampleEvery = 4;
constexpr double kSkipped = DBL_MAX;

std::vector<Facet> hemisphereOnFloor(int rings, int segments)
{
    return bench::hemisphereOnFloor(kFloor, kRadius, rings, segments);
}

struct Fixture {
    std::vector<Facet> mesh;
    Cutter ball{CutterType::BallNose, 6.0};
    CadZGrid cad; // plain
    CadZGrid quartered;
    CutterZGrid cutter;
    ZGridSettings settings;
    int half = 0;

    Fixture()
    {
        const bool small = std::getenv("KELVORA_BENCH_SMALL") != nullptr;
        mesh = small ? hemisphereOnFloor(50, 100) : hemisphereOnFloor(158, 316);
        const int cores = kelvora::platform::availableCores();
        fill(cad, false, cores);
        fill(quartered, true, cores);
        half = int(std::ceil(ball.getFluteRadius() / kStep + 0.5)) - 1;
        cutter.calculate(ball, 2 * half + 1, 2 * half + 1, kStep, kStep, false);
        settings.stepX = settings.stepY = kStep;
    }

    void fill(CadZGrid& grid, bool quarters, int threads)
    {
        grid.setThreadCount(threads);
        grid.setKeepsQuarterCells(quarters);
        grid.setup(CadGridFrame{.nominalRows = kNodes,
                                .nominalColumns = kNodes,
                                .stepX = kStep,
                                .stepY = kStep,
                                .blockBottomZ = -1.0,
                                .blockTopZ = kRadius + 1.0});
        grid.allocate(false);
        grid.rasterizeFacets(mesh);
    }

    // The drop-cutter step on the given number of threads.
    void drop(InterZGrid& tips, int threads, bool settled)
    {
        settings.threadCount = threads;
        tips.initialiseWithCutter(InterGridLayout{.cadRows = kNodes,
                                                  .cadColumns = kNodes,
                                                  .rows = kNodes,
                                                  .columns = kNodes,
                                                  .stepX = kStep,
                                                  .stepY = kStep},
                                  cutter);
        double lo = DBL_MAX, hi = -DBL_MAX;
        tips.computeFromCad(nullptr, settled ? quartered : cad, lo, hi, 0, 100);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

struct Accuracy {
    double meanAbove = 0.0;
    double p99Above = 0.0;
    double shareOver1mm = 0.0;
    double deepestBelow = 0.0;
    int nodes = 0;
};

// The grid against the exact drop-cutter, facets bucketed by 2 mm squares (each facet in every
// square its box, grown by the cutter's radius, touches), nodes spread over the cores.
Accuracy measure(const InterZGrid& tips)
{
    Fixture& f = fixture();
    const test::OracleCutter exact = test::OracleCutter::fromCutter(f.ball);
    constexpr double kBucket = 2.0;
    const int buckets = int(std::ceil(kFloor / kBucket)) + 1;
    std::vector<std::vector<int>> index(std::size_t(buckets) * buckets);
    const double reach = exact.radius;
    for (int k = 0; k < int(f.mesh.size()); ++k) {
        const Facet& t = f.mesh[std::size_t(k)];
        const int i0 = std::clamp(int((t.minX() - reach) / kBucket), 0, buckets - 1);
        const int i1 = std::clamp(int((t.maxX() + reach) / kBucket), 0, buckets - 1);
        const int j0 = std::clamp(int((t.minY() - reach) / kBucket), 0, buckets - 1);
        const int j1 = std::clamp(int((t.maxY() + reach) / kBucket), 0, buckets - 1);
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j)
                index[std::size_t(i) * buckets + j].push_back(k);
    }
    std::vector<std::pair<int, int>> nodes;
    for (int i = f.half; i < kNodes - f.half; i += kSampleEvery)
        for (int j = f.half; j < kNodes - f.half; j += kSampleEvery)
            nodes.emplace_back(i, j);
    std::vector<double> above(nodes.size());
    const int threads = kelvora::platform::availableCores();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            std::vector<Facet> near;
            for (std::size_t n = std::size_t(t); n < nodes.size(); n += std::size_t(threads)) {
                const double x = nodes[n].first * kStep, y = nodes[n].second * kStep;
                near.clear();
                for (int k : index[std::size_t(int(x / kBucket)) * buckets + int(y / kBucket)])
                    near.push_back(f.mesh[std::size_t(k)]);
                const double grid = tips.get(nodes[n].first, nodes[n].second);
                const double drop = test::dropCutter(exact, x, y, near);
                // a node with no triangle under the cutter (beside the floor's corner pieces)
                above[n] = grid == NO_VALUE || drop == test::kNoContact ? kSkipped : grid - drop;
            }
        });
    for (std::thread& t : pool)
        t.join();
    above.erase(std::remove(above.begin(), above.end(), kSkipped), above.end());
    Accuracy a;
    a.nodes = int(above.size());
    double sum = 0.0;
    int over = 0;
    for (double d : above) {
        sum += d;
        over += d > 1.0 ? 1 : 0;
        a.deepestBelow = std::max(a.deepestBelow, -d);
    }
    a.meanAbove = sum / double(above.size());
    a.shareOver1mm = double(over) / double(above.size());
    std::vector<double> sorted = above;
    const std::size_t k99 = std::min(sorted.size() - 1, std::size_t(0.99 * double(sorted.size())));
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(k99), sorted.end());
    a.p99Above = sorted[k99];
    return a;
}

int threadsOf(const benchmark::State& state)
{
    return state.range(0) > 0 ? int(state.range(0)) : kelvora::platform::availableCores();
}

void BM_DropCutterAccuracy(benchmark::State& state)
{
    Fixture& f = fixture();
    const int threads = threadsOf(state);
    const bool settled = state.range(1) != 0;
    InterZGrid tips(&f.settings, false);
    InterZGrid plainTips(&f.settings, false);
    // A settled drop is paired with a plain one just before it, so that both see the same load:
    // time_vs_plain is the median of the pairs' ratios.
    std::vector<double> ratios;
    double fastestPlain = DBL_MAX, fastestSettled = DBL_MAX;
    for (auto _ : state) {
        double plainSeconds = 0.0;
        if (settled) {
            const auto p0 = std::chrono::steady_clock::now();
            f.drop(plainTips, threads, false);
            plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count();
        }
        const auto start = std::chrono::steady_clock::now();
        f.drop(tips, threads, settled);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (settled) {
            ratios.push_back(seconds / plainSeconds);
            fastestPlain = std::min(fastestPlain, plainSeconds);
            fastestSettled = std::min(fastestSettled, seconds);
        }
    }
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
        state.counters["time_vs_plain"] = ratios[ratios.size() / 2];
        state.counters["fastest_vs_plain"] = fastestSettled / fastestPlain;
        state.SetLabel("time_vs_plain = this settled drop / this build's plain drop, paired in the same run");
    }
    static Accuracy accuracies[2];
    static bool measured[2] = {false, false};
    if (!measured[settled]) {
        accuracies[settled] = measure(tips);
        measured[settled] = true;
    }
    const Accuracy& accuracy = accuracies[settled];
    state.counters["threads"] = threads;
    state.counters["triangles"] = double(f.mesh.size());
    state.counters["mean_above_mm"] = accuracy.meanAbove;
    state.counters["p99_above_mm"] = accuracy.p99Above;
    state.counters["over_1mm_share"] = accuracy.shareOver1mm;
    state.counters["deepest_below_mm"] = accuracy.deepestBelow;
    state.counters["nodes_checked"] = accuracy.nodes;
}

void BM_CadFill(benchmark::State& state)
{
    Fixture& f = fixture();
    const int threads = threadsOf(state);
    CadZGrid grid;
    for (auto _ : state)
        f.fill(grid, state.range(1) != 0, threads);
    state.counters["threads"] = threads;
}

// Arguments: threads (0: every core), quarter cells (0 plain bounds, 1 settled nodes). Each
// settled drop is timed against a plain drop run just before it, over enough pairs (about 25 on
// one thread) that a few slowed drops move neither ratio.
void dropCutterArguments(benchmark::internal::Benchmark* b, int threads, int quarters)
{
    b->Args({threads, quarters})
        ->ArgNames({"threads", "quarters"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(quarters != 0 ? 12.0 : 4.0)
        ->UseManualTime();
}
BENCHMARK(BM_DropCutterAccuracy)->Apply([](benchmark::internal::Benchmark* b) { dropCutterArguments(b, 1, 0); });
BENCHMARK(BM_DropCutterAccuracy)->Apply([](benchmark::internal::Benchmark* b) { dropCutterArguments(b, 1, 1); });
BENCHMARK(BM_DropCutterAccuracy)->Apply([](benchmark::internal::Benchmark* b) { dropCutterArguments(b, 0, 0); });
BENCHMARK(BM_DropCutterAccuracy)->Apply([](benchmark::internal::Benchmark* b) { dropCutterArguments(b, 0, 1); });
BENCHMARK(BM_CadFill)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->ArgNames({"threads", "quarters"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace kelvora
