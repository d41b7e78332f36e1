// Binary STL reading against the floor of only reading the same file's bytes. The input is a
// seeded random mesh of 1,048,576 triangles written once to the temporary folder. And the load's
// turn of inward meshes: on that mesh, whose triangles share no corner, and on a welded dome on
// a floor of about as many triangles.

#include "hemisphere_on_floor.h"

#include "geometry/geometry_builder.h"
#include "geometry/io/file_stl.h"
#include "geometry/mesh_orientation.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kTriangles = 1u << 20;

const std::filesystem::path& stlFile()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "kelvora_stl_bench.stl";
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        std::string header(80, ' ');
        out.write(header.data(), 80);
        out.write(reinterpret_cast<const char*>(&kTriangles), 4);
        std::mt19937 random(20240611);
        std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
        char record[50] = {};
        for (std::uint32_t i = 0; i < kTriangles; ++i) {
            float v[12] = {0, 0, 1};
            for (int k = 3; k < 12; ++k)
                v[k] = coordinate(random);
            std::memcpy(record, v, sizeof v);
            out.write(record, 50);
        }
        return p;
    }();
    return path;
}

void BM_ReadBytesOnly(benchmark::State& state)
{
    const auto& path = stlFile();
    std::vector<char> buffer(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(buffer.data(), std::streamsize(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
    state.SetBytesProcessed(state.iterations() * std::int64_t(buffer.size()));
}
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);

void BM_ReadBinaryStl(benchmark::State& state)
{
    const auto& path = stlFile();
    for (auto _ : state) {
        kelvora::GeometryBuilder builder;
        kelvora::File_STLBinary file(path);
        benchmark::DoNotOptimize(file.read(nullptr, &builder, false));
        benchmark::DoNotOptimize(builder.getFacetCount());
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadBinaryStl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrientLooseTriangles(benchmark::State& state)
{
    kelvora::GeometryBuilder builder;
    kelvora::File_STLBinary file(stlFile());
    file.read(nullptr, &builder, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(kelvora::orientOutward(builder).turned);
    state.SetItemsProcessed(state.iterations() * std::int64_t(builder.getFacetCount()));
}
BENCHMARK(BM_OrientLooseTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrientWeldedDome(benchmark::State& state)
{
    kelvora::GeometryBuilder builder;
    for (const kelvora::Facet& f : kelvora::bench::hemisphereOnFloor(100.0, 40.0, 512, 1024))
        builder.addFacet(f);
    for (auto _ : state)
        benchmark::DoNotOptimize(kelvora::orientOutward(builder).turned);
    state.SetItemsProcessed(state.iterations() * std::int64_t(builder.getFacetCount()));
}
BENCHMARK(BM_OrientWeldedDome)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
