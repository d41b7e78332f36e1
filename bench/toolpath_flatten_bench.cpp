// Flattening a calculated toolpath tree into the movement array: movements per second on one
// core, and the memory the tree holds per movement while it exists.

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/type_base_root.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

namespace kelvora::toolpath {
namespace {

class BenchLayer : public TCLayer {
public:
    using TCLayer::TCLayer;
    int calculate(CalcProgressor&) override { return 0; }
};

class BenchRoot : public TypeBaseRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    double depthOfCut() const override { return 0.0; }
    void linkChainsInLayer(TCChain&, TCChain&) override {}
    int buildLayers() override { return 0; }
    void finishLayers() override {}
    void releaseData() override {}
    void linkChainsBetweenLayers(TCChain&, TCChain&) override {}
};

// Resident memory now, from /proc (the peak figure would keep an earlier run's high mark).
long residentKb()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// layers x chains x movements per chain, the movements on a meander over a grid.
void buildTree(BenchRoot& root, long long movements)
{
    const int perChain = 1000;
    const int chainsPerLayer = 1000;
    long long made = 0;
    for (int layer = 0; made < movements; ++layer) {
        auto* l = new BenchLayer(&root);
        root.append(l);
        for (int c = 0; c < chainsPerLayer && made < movements; ++c) {
            auto* chain = new TCChain(&root);
            l->append(chain);
            for (int i = 0; i < perChain && made < movements; ++i, ++made)
                chain->appendMovement(TCMovement(c, i, c * 0.1, i * 0.1, -layer * 1.0));
        }
    }
}

void BM_FlattenTree(benchmark::State& state)
{
    const long long n = state.range(0);
    const long before = residentKb();
    BenchRoot root;
    buildTree(root, n);
    const long after = residentKb();
    for (auto _ : state) {
        root.fillMovements();
        benchmark::DoNotOptimize(root.movements().movements().data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["tree_bytes_per_movement"] = double(after - before) * 1024.0 / double(n);
    state.counters["array_bytes_per_movement"] = double(sizeof(TCMovementBaseData));
}
BENCHMARK(BM_FlattenTree)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
} // namespace kelvora::toolpath
