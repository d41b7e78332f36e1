// What the exact drop between a polar grid's nodes costs a query: a 6 mm flat end, ball and bull
// nose (2 mm flat) over a hemisphere of about 20 000 triangles (radius 40 mm on a 100 x 100 mm
// floor), asked at 10 000 positions spread over the floor, as the cuts of rings and rays ask it.
// BM_CutterDropBuild times gathering the facets into their buckets, which each operation does
// once.

#include "grid/facet_cutter_drop.h"
#include "hemisphere_on_floor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace kelvora {
namespace {

const std::vector<Facet>& hemisphere()
{
    static const std::vector<Facet> facets = bench::hemisphereOnFloor(0.0, 40.0, 50, 200);
    return facets;
}

// range(0): 0 flat end, 1 ball, 2 bull nose
CutterEnd endOf(std::int64_t shape)
{
    return shape == 0 ? CutterEnd{3.0, 0.0} : shape == 1 ? CutterEnd{0.0, 3.0} : CutterEnd{1.0, 2.0};
}

void BM_CutterDropQuery(benchmark::State& state)
{
    const CutterEnd end = endOf(state.range(0));
    const FacetCutterDrop drop(hemisphere(), end, end.cornerRadius);
    double sum = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                sum += drop.tipZ(-49.5 + i, -49.5 + j * 0.99, -1.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetLabel(state.range(0) == 0 ? "flat end" : state.range(0) == 1 ? "ball" : "bull nose");
}
BENCHMARK(BM_CutterDropQuery)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CutterDropBuild(benchmark::State& state)
{
    for (auto _ : state) {
        const FacetCutterDrop drop(hemisphere(), endOf(2), 2.0);
        benchmark::DoNotOptimize(&drop);
    }
}
BENCHMARK(BM_CutterDropBuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
