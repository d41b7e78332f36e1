// Speed of the two hot grid steps on a 200 x 200 mm part at 0.1 mm: rasterising a mesh of one
// million triangles, and the drop-cutter step of a 6 mm ball nose over the result. A small
// crop compares the pruned drop-cutter with the plain loop over every cutter cell.

#include "drivers/cutter.h"
#include "geometry/facet.h"
#include "grid/cad_zgrid.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace kelvora {
namespace {

constexpr double kSize = 200.0;
constexpr double kStep = 0.1;
constexpr int kNodes = 2001;

// A wavy relief with seeded noise: 707 x 707 vertices, two triangles per quad.
const std::vector<Facet>& mesh()
{
    static const std::vector<Facet> facets = [] {
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> noise(-0.05, 0.05);
        const int n = 708;
        const double d = kSize / (n - 1);
        std::vector<Point3D> v(std::size_t(n) * n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double x = i * d, y = j * d;
                v[std::size_t(i) * n + j] = Point3D(x, y, 10 + 5 * std::sin(x / 13) * std::cos(y / 17) + noise(rng));
            }
        std::vector<Facet> out;
        out.reserve(std::size_t(2) * (n - 1) * (n - 1));
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j + 1 < n; ++j) {
                const Point3D& a = v[std::size_t(i) * n + j];
                const Point3D& b = v[std::size_t(i + 1) * n + j];
                const Point3D& c = v[std::size_t(i + 1) * n + j + 1];
                const Point3D& e = v[std::size_t(i) * n + j + 1];
                out.push_back(Facet::fromVertices(a, b, c));
                out.push_back(Facet::fromVertices(a, c, e));
            }
        return out;
    }();
    return facets;
}

void setupCad(CadZGrid& g, int threads)
{
    g.setThreadCount(threads);
    g.setup(CadGridFrame{.nominalRows = kNodes,
                         .nominalColumns = kNodes,
                         .stepX = kStep,
                         .stepY = kStep,
                         .blockBottomZ = 0.0,
                         .blockTopZ = 30.0});
    g.allocate(false);
}

void BM_RasterizeMillionTriangles(benchmark::State& state)
{
    const auto& facets = mesh();
    CadZGrid grid;
    for (auto _ : state) {
        setupCad(grid, int(state.range(0)));
        grid.rasterizeFacets(facets);
        benchmark::DoNotOptimize(grid.get(kNodes / 2, kNodes / 2));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(facets.size()));
}
BENCHMARK(BM_RasterizeMillionTriangles)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

const CadZGrid& filledCad()
{
    static const CadZGrid cad = [] {
        CadZGrid g;
        setupCad(g, 8);
        g.rasterizeFacets(mesh());
        return g;
    }();
    return cad;
}

const CutterZGrid& ballGrid()
{
    static const std::unique_ptr<CutterZGrid> grid = [] {
        Cutter ball(CutterType::BallNose, 6.0);
        auto g = std::make_unique<CutterZGrid>();
        g->calculate(ball, 61, 61, kStep, kStep, false);
        return g;
    }();
    return *grid;
}

void BM_BallNoseOperationGrid(benchmark::State& state)
{
    const CadZGrid& cad = filledCad();
    ZGridSettings settings;
    settings.threadCount = int(state.range(0));
    InterZGrid tips(&settings, false);
    for (auto _ : state) {
        state.PauseTiming();
        tips.initialiseWithCutter(InterGridLayout{.cadRows = kNodes,
                                                  .cadColumns = kNodes,
                                                  .rows = kNodes,
                                                  .columns = kNodes,
                                                  .stepX = kStep,
                                                  .stepY = kStep},
                                  ballGrid());
        state.ResumeTiming();
        double lo = DBL_MAX, hi = -DBL_MAX;
        tips.computeFromCad(nullptr, cad, lo, hi, 0, 100);
        benchmark::DoNotOptimize(hi);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodes * kNodes);
}
// The drop step alone (the grid's allocation is not timed), on 1 to 8 threads. The CPU column
// sums all threads: on a busy machine it shows whether threads add work (false sharing) even
// when the wall time cannot show the scaling.
BENCHMARK(BM_BallNoseOperationGrid)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A 200 x 200 node crop of the filled grid, as its own CAD grid.
const DoubleArray2D& crop()
{
    static const DoubleArray2D c = [] {
        DoubleArray2D out;
        out.resize(200, 200);
        for (int i = 0; i < 200; ++i)
            for (int j = 0; j < 200; ++j)
                out.set(i, j, filledCad().get(900 + i, 900 + j));
        return out;
    }();
    return c;
}

void BM_CropPruned(benchmark::State& state)
{
    const DoubleArray2D& cad = crop(); // built before the timing starts
    ZGridSettings settings;
    settings.threadCount = 1;
    InterZGrid tips(&settings, false);
    for (auto _ : state) {
        tips.initialiseWithCutter(
            InterGridLayout{
                .cadRows = 200, .cadColumns = 200, .rows = 200, .columns = 200, .stepX = kStep, .stepY = kStep},
            ballGrid());
        double lo = DBL_MAX, hi = -DBL_MAX;
        tips.computeFromCad(nullptr, cad, lo, hi, 0, 100);
        benchmark::DoNotOptimize(hi);
    }
    const int columns = tips.lastColumn() - tips.firstColumn() + 1;
    state.SetItemsProcessed(int64_t(state.iterations()) * 200 * columns);
}
BENCHMARK(BM_CropPruned)->Unit(benchmark::kMillisecond);

// Every cutter cell over every node of the same window.
void BM_CropBruteForce(benchmark::State& state)
{
    const CutterZGrid& cutter = ballGrid();
    const DoubleArray2D& cad = crop();
    const int first = 31, last = 200 - 31 - 1;
    DoubleArray2D out;
    for (auto _ : state) {
        out.resizeAndFill(200, 200, NO_VALUE);
        for (int r = 0; r < 200; ++r)
            for (int c = first; c <= last; ++c) {
                double best = NO_VALUE;
                for (int I = 0; I < 61; ++I) {
                    const int k = r + I - 30;
                    if (k < 0 || k >= 200)
                        continue;
                    const double* g = cutter.row(I);
                    const double* p = cad.row(k) + c - 30;
                    for (int J = 0; J < 61; ++J)
                        if (g[J] != NO_VALUE)
                            best = std::max(best, p[J] + g[J]);
                }
                out.set(r, c, best);
            }
        benchmark::DoNotOptimize(out.get(100, 100));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 200 * (last - first + 1));
}
BENCHMARK(BM_CropBruteForce)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
