// Binary STL reading against the floor of only reading the same file's bytes. The input is a
// seeded random mesh of 1,048,576 triangles written once to the temporary folder. And the load's
// turn of inward meshes: on that mesh, whose triangles share no corner, and on a welded dome on
// a floor of about as many triangles. And the test of which closed piece holds which: a box of
// 145,200 triangles holding 1 or 64 small cavities, each of which asks whether the box holds it.

#include "hemisphere_on_floor.h"
#include "support/split_box.h"

#include "geometry/geometry_builder.h"
#include "geometry/io/file_stl.h"
#include "geometry/mesh_orientation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>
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

// The cavities stand on a lattice inside the box, their walls on its mesh's lines, and face into
// themselves: nothing is turned.
void BM_OrientHollowBox(benchmark::State& state)
{
    const int perSide = int(state.range(0));
    kelvora::GeometryBuilder builder;
    auto add = [&](const kelvora::Point3D& lo, const kelvora::Point3D& hi, int split, bool cavity) {
        for (std::array<kelvora::Point3D, 3> t : kelvora::test::splitBox(lo, hi, split)) {
            if (cavity)
                std::swap(t[1], t[2]);
            builder.addFacet(t[0], t[1], t[2], kelvora::Facet::fromVertices(t[0], t[1], t[2]).normal);
        }
    };
    add({0, 0, 0}, {40, 40, 30}, 110, false);
    for (int i = 0; i < perSide; ++i)
        for (int j = 0; j < perSide; ++j)
            for (int k = 0; k < perSide; ++k) {
                const kelvora::Point3D lo(4 + 8 * i, 4 + 8 * j, 3 + 6 * k);
                add(lo, lo + kelvora::Point3D(4, 4, 3), 1, true);
            }
    for (auto _ : state)
        benchmark::DoNotOptimize(kelvora::orientOutward(builder).turned);
    state.counters["cavities"] = double(perSide * perSide * perSide);
    state.SetItemsProcessed(state.iterations() * std::int64_t(builder.getFacetCount()));
}
BENCHMARK(BM_OrientHollowBox)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
