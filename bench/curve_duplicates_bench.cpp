// Removing duplicate curves from a drawing that repeats one circle in an array, as a MINSERT
// cut at the point budget leaves it: every circle has its own place, a few are repeated.
#include "vector/curve_list.h"
#include "vector/polyline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace kelvora;

void fillCircles(CurveList& list, int count)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(double(count))));
    constexpr int kPoints = 36;
    for (int k = 0; k < count; ++k) {
        // Every 50th circle repeats the one before it.
        const int place = k % 50 == 49 ? k - 1 : k;
        const double cx = 25.0 * (place % columns);
        const double cy = 25.0 * (place / columns);
        Polyline* c = addNewCurve(list);
        for (int i = 0; i < kPoints; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kPoints;
            c->addPoint(Point3D(cx + 10.0 * std::cos(a), cy + 10.0 * std::sin(a), 0.0));
        }
        c->setClosed(true);
        c->computeIds(static_cast<std::uint64_t>(k + 1));
    }
}

void BM_RemoveDuplicateCurves(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CurveList list;
        fillCircles(list, count);
        state.ResumeTiming();
        removeDuplicateCurves(list);
        benchmark::DoNotOptimize(list.size());
        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_RemoveDuplicateCurves)
    ->Name("RemoveDuplicateCurves/Circles")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(432'433)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
