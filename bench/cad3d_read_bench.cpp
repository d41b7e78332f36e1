// 3MF reading against ASCII STL reading of the same triangles. The input is a seeded wavy
// height field of 1,048,352 triangles with shared vertices, written once to the temporary
// folder in both forms (the 3MF model part as our writer lays it out, zipped).

#include "foundation/text/numtext.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/file_3mf.h"
#include "geometry/io/file_stl.h"
#include "geometry/zip/zip_writer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The height field is built in memory once, then written as a zipped 3MF and as an ASCII STL, and
// each benchmark reads its file back through the same timed template. Mesh, archive and text file
// are function-local statics, made on first use and shared for the rest of the run. Both writers
// take their corners from triangleCorners and their numbers from coordinates, so the two readers
// get the same triangles in the same order.
constexpr int kSide = 725; // vertices per row: 724 x 724 quads, two triangles each
constexpr std::int64_t kTriangles = std::int64_t(kSide - 1) * (kSide - 1) * 2;

struct Mesh {
    std::vector<double> z; // kSide x kSide heights, row-major
    // Serves both axes: coordinates passes the column for x and the row for y, so the field is
    // square, 724 * 0.25 = 181 units a side.
    double x(int i) const { return i * 0.25; }
};

const Mesh& mesh()
{
    static const Mesh m = [] {
        Mesh out;
        // The fixed seed repeats the heights from run to run, but the distribution's mapping may
        // differ between standard libraries.
        std::mt19937 random(20261216);
        std::uniform_real_distribution<double> noise(-0.05, 0.05);
        out.z.resize(std::size_t(kSide) * kSide);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                out.z[std::size_t(r) * kSide + c] = 5.0 * std::sin(r * 0.05) * std::cos(c * 0.07) + noise(random);
        return out;
    }();
    return m;
}

// The corners of triangle t as vertex indices (row-major).
void triangleCorners(std::int64_t t, int corners[3])
{
    const std::int64_t quad = t / 2;
    // Rows hold kSide - 1 quads but kSide vertices, hence the two different factors. Triangle 3 is
    // in quad 1, so r = 0, c = 1, a = 1, and its corners are 2, 727 and 726.
    const int r = int(quad / (kSide - 1));
    const int c = int(quad % (kSide - 1));
    const int a = r * kSide + c;
    if (t % 2 == 0) {
        // Both halves share the diagonal from a + 1 to a + kSide and run counter-clockwise seen
        // from above, which agrees with the upward normal in the STL.
        corners[0] = a;
        corners[1] = a + 1;
        corners[2] = a + kSide;
    } else {
        corners[0] = a + 1;
        corners[1] = a + kSide + 1;
        corners[2] = a + kSide;
    }
}

std::string coordinates(const Mesh& m, int v, const char* sx, const char* sy, const char* sz, const char* end)
{
    return sx + kelvora::numtext::fixed(m.x(v % kSide), 6) + sy + kelvora::numtext::fixed(m.x(v / kSide), 6) + sz
           + kelvora::numtext::fixed(m.z[std::size_t(v)], 6) + end;
}

const std::filesystem::path& threeMfFile()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvora_3mf_bench";
        std::filesystem::create_directories(dir);
        const std::filesystem::path model = dir / "3dmodel.model";
        {
            // The inner block closes the stream, so the model is completely on disk before the zip
            // writer reads it.
            std::ofstream out(model, std::ios::binary | std::ios::trunc);
            out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<model unit=\"millimeter\" xml:lang=\"en-US\""
                   " xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
                   "\t<resources>\n\t\t<object id=\"1\" type=\"model\">\n\t\t\t<mesh>\n\t\t\t\t<vertices>\n";
            const Mesh& m = mesh();
            for (int v = 0; v < kSide * kSide; ++v)
                out << coordinates(m, v, "\t\t\t\t\t<vertex x=\"", "\" y=\"", "\" z=\"", "\" />\n");
            out << "\t\t\t\t</vertices>\n\t\t\t\t<triangles>\n";
            for (std::int64_t t = 0; t < kTriangles; ++t) {
                int k[3];
                triangleCorners(t, k);
                out << "\t\t\t\t\t<triangle v1=\"" << k[0] << "\" v2=\"" << k[1] << "\" v3=\"" << k[2] << "\" />\n";
            }
            out << "\t\t\t\t</triangles>\n\t\t\t</mesh>\n\t\t</object>\n\t</resources>\n"
                   "\t<build>\n\t\t<item objectid=\"1\"/>\n\t</build>\n</model>\n";
        }
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "kelvora_3mf_bench.3mf";
        std::filesystem::remove(p);
        kelvora::ZipWriter zip(p.string());
        zip.open();
        zip.addFile(model.string(), "3dmodel.model", "3D");
        zip.close();
        // The loose model can go once the archive is closed; the archive itself stays in the
        // temporary folder.
        std::filesystem::remove_all(dir);
        return p;
    }();
    return path;
}

const std::filesystem::path& asciiStlFile()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path p = std::filesystem::temp_directory_path() / "kelvora_3mf_bench_ascii.stl";
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << "solid bench\r\n";
        const Mesh& m = mesh();
        for (std::int64_t t = 0; t < kTriangles; ++t) {
            int k[3];
            triangleCorners(t, k);
            out << "  facet normal 0.000000e+00 0.000000e+00 1.000000e+00\r\n    outer loop\r\n";
            // STL has no shared vertices, so every corner is written out: 3,145,056 vertex lines
            // against 525,625 vertices in the 3MF.
            for (const int v : k)
                out << coordinates(m, v, "      vertex ", " ", " ", "\r\n");
            out << "    endloop\r\n  endfacet\r\n";
        }
        out << "endsolid bench\r\n";
        return p;
    }();
    return path;
}

template <class Format>
void readWith(benchmark::State& state, const std::filesystem::path& path)
{
    for (auto _ : state) {
        // A fresh builder per iteration keeps the facet count from adding up; its construction and
        // destruction are part of the measured time.
        kelvora::GeometryBuilder builder;
        Format file(path);
        benchmark::DoNotOptimize(file.read(nullptr, &builder, false));
        if (builder.getFacetCount() != std::uint64_t(kTriangles))
            state.SkipWithError("not every triangle was read");
    }
    // Lets the library report triangles per second, comparable between formats whose file sizes
    // differ.
    state.SetItemsProcessed(state.iterations() * kTriangles);
}

void BM_Read3mf(benchmark::State& state)
{
    // The path argument is evaluated before readWith starts its loop, so generating the file is
    // not timed.
    readWith<kelvora::File_3MF>(state, threeMfFile());
}
BENCHMARK(BM_Read3mf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadAsciiStl(benchmark::State& state)
{
    readWith<kelvora::File_STLAscii>(state, asciiStlFile());
}
BENCHMARK(BM_ReadAsciiStl)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
