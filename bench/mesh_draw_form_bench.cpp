// What a mesh's upload to a view pays for drawing from shared corners: the drawn form of every
// chunk of the benchmarks' hemisphere of about a million triangles, and how many vertices it
// draws a triangle (three before); and for its coarse form, drawn while the camera moves.

#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/mesh_chunk.h"
#include "geometry/mesh_draw_form.h"
#include "geometry/mesh_draw_form_coarse.h"
#include "hemisphere_on_floor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace kelvora {
namespace {

const Geometry& hemisphere()
{
    static const std::unique_ptr<Geometry> mesh = [] {
        GeometryBuilder builder;
        for (const Facet& f : bench::hemisphereOnFloor(200.0, 80.0, 500, 1000))
            builder.addFacet(f);
        return builder.createGeometry();
    }();
    return *mesh;
}

void BM_ShareCorners(benchmark::State& state)
{
    const Geometry& mesh = hemisphere();
    std::size_t drawn = 0;
    for (auto _ : state) {
        drawn = 0;
        for (const auto& chunk : mesh.chunks()) {
            const MeshDrawForm form = shareCorners(*chunk);
            drawn += form.sourceRecords.size();
            benchmark::DoNotOptimize(form.indices.data());
        }
    }
    state.counters["triangles"] = double(mesh.getFacetCount());
    state.counters["vertices_per_triangle"] = double(drawn) / double(mesh.getFacetCount());
}
BENCHMARK(BM_ShareCorners)->Unit(benchmark::kMillisecond);

void BM_CoarseForm(benchmark::State& state)
{
    const Geometry& mesh = hemisphere();
    std::size_t triangles = 0;
    for (auto _ : state) {
        const MeshCoarseForm form =
            coarsenMesh(mesh.chunks(), coarseCellSize(mesh.chunks(), Geometry::kCoarseReduction));
        triangles = form.indices.size() / 3;
        benchmark::DoNotOptimize(form.records.data());
    }
    state.counters["triangles"] = double(mesh.getFacetCount());
    state.counters["coarse_triangles"] = double(triangles);
}
BENCHMARK(BM_CoarseForm)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
