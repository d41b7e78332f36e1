// Building the line picture of a large toolpath: a parallel finishing path of zig-zag rows
// with a rapid link every row, as the drawing gets it from the engine.
#include "drawing/toolpath/toolpath_line_detail.h"
#include "drawing/toolpath/toolpath_rest_levels.h"
#include "drawing/toolpath/toolpath_lines.h"

#include "toolpath/core/tc_movement_base_data.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using kelvora::toolpath::TCMovementBaseData;

std::vector<TCMovementBaseData> zigZagPath(std::size_t count)
{
    constexpr int kRowLength = 1000;
    std::vector<TCMovementBaseData> path;
    path.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const int row = int(k / kRowLength);
        const int col = int(k % kRowLength);
        const double x = (row % 2 ? kRowLength - col : col) * 0.1;
        TCMovementBaseData m(x, row * 0.2, 5.0 * std::sin(x * 0.05) * std::cos(row * 0.01));
        if (col == 0) {
            m.setRapid();
        } else if (col % 97 == 0) {
            m.setFeedFactor(0.5);
        }
        path.push_back(m);
    }
    return path;
}

void BM_BuildToolpathLines(benchmark::State& state)
{
    const auto path = zigZagPath(std::size_t(state.range(0)));
    kelvora::ToolpathLineSettings settings;
    kelvora::ToolpathLines lines;
    for (auto _ : state) {
        kelvora::ToolpathLines fresh; // every build from empty storage, as a new drawing would
        kelvora::buildToolpathLines(path, settings, fresh);
        benchmark::DoNotOptimize(fresh.vertices.data());
        state.PauseTiming();
        lines = std::move(fresh);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_movement"] = double(lines.memoryBytes()) / double(state.range(0));
    state.counters["strips"] = double(lines.strips.size());
}
BENCHMARK(BM_BuildToolpathLines)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under a first build: writing as many bytes as the 10-million-movement picture holds
// into fresh memory, once on ordinary pages and once on the huge pages the picture asks for. On
// a machine whose fresh pages are expensive (a loaded virtual machine) this alone takes most of
// the first build's time.
void BM_TouchFreshMemory(benchmark::State& state)
{
    const std::size_t floats = std::size_t(10'000'000) * 4; // 16 bytes a movement
    for (auto _ : state) {
        if (state.range(0)) {
            std::vector<float, kelvora::HugePageAllocator<float>> fresh(floats, 1.0f);
            benchmark::DoNotOptimize(fresh.data());
        } else {
            std::vector<float> fresh(floats, 1.0f);
            benchmark::DoNotOptimize(fresh.data());
        }
    }
    state.SetLabel(state.range(0) ? "huge pages" : "ordinary pages");
}
BENCHMARK(BM_TouchFreshMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A rebuild into the storage of the previous build (the drawing keeps its lines between
// rebuilds), without the first touch of fresh pages.
void BM_RebuildToolpathLines(benchmark::State& state)
{
    const auto path = zigZagPath(std::size_t(state.range(0)));
    kelvora::ToolpathLineSettings settings;
    kelvora::ToolpathLines lines;
    kelvora::buildToolpathLines(path, settings, lines);
    for (auto _ : state) {
        kelvora::buildToolpathLines(path, settings, lines);
        benchmark::DoNotOptimize(lines.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_movement"] = double(lines.memoryBytes()) / double(state.range(0));
}
BENCHMARK(BM_RebuildToolpathLines)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rest picture a drawing builds once after the lines, and how many of their vertices it
// keeps.
void BM_SimplifyToolpathLines(benchmark::State& state)
{
    const auto path = zigZagPath(std::size_t(state.range(0)));
    kelvora::ToolpathLineSettings settings;
    kelvora::ToolpathLines lines;
    kelvora::buildToolpathLines(path, settings, lines);
    kelvora::ToolpathLineIndices rest;
    for (auto _ : state) {
        kelvora::simplifyToolpathLines(lines, kelvora::kRestLineTolerance, rest);
        benchmark::DoNotOptimize(rest.indices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["kept"] = double(rest.indexCount()) / double(lines.vertexCount());
}
BENCHMARK(BM_SimplifyToolpathLines)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// All the rest picture's levels of detail with their blocks, as a drawing builds them after the
// lines, and how many vertices the coarsest keeps.
void BM_ToolpathRestLevels(benchmark::State& state)
{
    const auto path = zigZagPath(std::size_t(state.range(0)));
    kelvora::ToolpathLineSettings settings;
    kelvora::ToolpathLines lines;
    kelvora::buildToolpathLines(path, settings, lines);
    std::vector<kelvora::ToolpathRestLevel> levels;
    for (auto _ : state) {
        kelvora::buildToolpathRestLevels(lines, levels);
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["levels"] = double(levels.size());
    state.counters["coarsest_kept"] = double(levels.back().picture.indexCount()) / double(lines.vertexCount());
}
BENCHMARK(BM_ToolpathRestLevels)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
