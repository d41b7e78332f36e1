// Loading drawings of one long, thin ellipse through the vector load job, as the Open command
// does: an SVG ellipse reaching 250 km from its centre (beyond any machine), an SVG ellipse 80 km long and 125 mm
// wide, and a DXF ELLIPSE 90 km long with an axis ratio of 1e-6. Each file is written once to
// the temporary folder; the label gives the load's result code, the curves and their points.
// Then the committed reader fixtures of a few kilobytes that once cost gigabytes (made by
// tests/vector/data/readers/make_fixtures.py): 100 circles of 49 km radius in a DXF and 47.5 km
// in an SVG, a DXF block of 200 rows of 300 circles inserted once, and a 3D DXF of four levels
// of blocks over one triangle (4,100,625 triangles, through the geometry load). Last, drawings whose
// curves lie on one another.

#include "foundation/core/observer_no_progress.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/geometry_load.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string written(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("kelvora_vector_read_bench_" + name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path.string();
}

std::string svgEllipse(const char* rx, const char* ry)
{
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><ellipse rx=\"") + rx + "\" ry=\"" + ry
           + "\"/></svg>\n";
}

void loadEach(benchmark::State& state, const std::string& path)
{
    int points = 0;
    int curves = 0;
    int result = 0;
    for (auto _ : state) {
        kelvora::Observer_NoProgress silent;
        kelvora::VectorDataLoad load(path);
        std::unique_ptr<kelvora::VectorData> data;
        result = kelvora::loadResultCode(load.load(silent, &data, false, nullptr, std::string()));
        points = 0;
        curves = data ? data->curveCount() : 0;
        for (int i = 0; data && i < data->curveCount(); ++i)
            points += data->curve(i)->count();
    }
    state.SetLabel("result " + std::to_string(result) + ", " + std::to_string(curves) + " curves, "
                   + std::to_string(points) + " points");
}

void BM_SvgEllipse250Km(benchmark::State& state)
{
    // 1e9 user units of 0.25 mm
    static const std::string path = written("far.svg", svgEllipse("250", "1e9"));
    loadEach(state, path);
}
BENCHMARK(BM_SvgEllipse250Km)->Unit(benchmark::kMillisecond);

void BM_SvgEllipse80Km(benchmark::State& state)
{
    static const std::string path = written("thin.svg", svgEllipse("250", "1.6e8"));
    loadEach(state, path);
}
BENCHMARK(BM_SvgEllipse80Km)->Unit(benchmark::kMillisecond);

void BM_DxfEllipse90Km(benchmark::State& state)
{
    static const std::string path = written(
        "needle.dxf", "0\nSECTION\n2\nENTITIES\n0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n45000000\n21\n0\n31\n0\n"
                      "40\n0.000001\n41\n0\n42\n6.283185307179586\n0\nENDSEC\n0\nEOF\n");
    loadEach(state, path);
}
BENCHMARK(BM_DxfEllipse90Km)->Unit(benchmark::kMillisecond);

std::string readerFixture(const char* name)
{
    return std::string(KELVORA_READER_FIXTURES) + "/" + name;
}

void BM_HugeCirclesDxf(benchmark::State& state)
{
    loadEach(state, readerFixture("huge_circles.dxf"));
}
BENCHMARK(BM_HugeCirclesDxf)->Unit(benchmark::kMillisecond);

void BM_HugeCirclesSvg(benchmark::State& state)
{
    loadEach(state, readerFixture("huge_circles.svg"));
}
BENCHMARK(BM_HugeCirclesSvg)->Unit(benchmark::kMillisecond);

// Files under a megabyte that ask for far more points than a load keeps (the point budget):
// 20,000 circles of 49 km (7,000 points each at the reader's tolerance, 140 M in all), and
// 2,000 cubic splines of 16 control points zigzagging over 75 km (up to 50,000 samples each).
std::string hugeCirclesDxf(int count)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        text += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(10 * i) + "\n20\n0\n40\n49000000\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

std::string hugeSplinesDxf(int count)
{
    constexpr int kControls = 16;
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        text += "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n" + std::to_string(kControls + 4) + "\n73\n"
                + std::to_string(kControls) + "\n";
        for (int k = 0; k < kControls + 4; ++k)
            text += "40\n" + std::to_string(std::clamp(k - 3, 0, kControls - 3)) + "\n";
        for (int k = 0; k < kControls; ++k)
            text +=
                "10\n" + std::to_string(5000000LL * k) + "\n20\n" + std::to_string(i + (k % 2) * 3000000) + "\n30\n0\n";
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}

void BM_HugeCirclesPastTheBudgetDxf(benchmark::State& state)
{
    static const std::string path = written("circles20k.dxf", hugeCirclesDxf(20000));
    loadEach(state, path);
}
BENCHMARK(BM_HugeCirclesPastTheBudgetDxf)->Unit(benchmark::kMillisecond);

void BM_HugeSplinesPastTheBudgetDxf(benchmark::State& state)
{
    static const std::string path = written("splines2k.dxf", hugeSplinesDxf(2000));
    loadEach(state, path);
}
BENCHMARK(BM_HugeSplinesPastTheBudgetDxf)->Unit(benchmark::kMillisecond);

void BM_NestedPanelDxf(benchmark::State& state)
{
    loadEach(state, readerFixture("nested_panel.dxf"));
}
BENCHMARK(BM_NestedPanelDxf)->Unit(benchmark::kMillisecond);

void BM_NestedFacesDxf(benchmark::State& state)
{
    const std::string path = readerFixture("nested_faces.dxf");
    int result = 0;
    std::uint64_t facets = 0;
    for (auto _ : state) {
        kelvora::Observer_NoProgress silent;
        kelvora::GeometryLoad load(path);
        kelvora::GeometryBuilder builder;
        result = kelvora::loadResultCode(load.loadFile(silent, &builder));
        facets = builder.getFacetCount();
    }
    state.SetLabel("result " + std::to_string(result) + ", " + std::to_string(facets) + " facets");
}
BENCHMARK(BM_NestedFacesDxf)->Unit(benchmark::kMillisecond);

// Drawings whose curves all lie on one another, as a block inserted many times without spacing
// makes them: N identical LINEs in a DXF, N identical lines in an SVG, N copies of a two-piece
// open path that share both end points, and a MINSERT of side x side copies of a one-line block
// without spacing. The cost should grow about linearly with the curves.
std::string dxfLines(int count)
{
    std::ostringstream text;
    text << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        text << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n";
    text << "0\nENDSEC\n0\nEOF\n";
    return text.str();
}

std::string svgLines(int count)
{
    std::ostringstream text;
    text << "<svg xmlns=\"http://www.w3.org/2000/svg\">\n";
    for (int i = 0; i < count; ++i)
        text << "<line x1=\"0\" y1=\"0\" x2=\"40\" y2=\"20\"/>\n";
    text << "</svg>\n";
    return text.str();
}

// Two pieces meeting at (20, 0), repeated: every copy's ends meet every other copy's.
std::string dxfBentPaths(int count)
{
    std::ostringstream text;
    text << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        text << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n20\n21\n0\n0\nLINE\n8\n0\n10\n20\n20\n0\n11\n20\n21\n10\n";
    text << "0\nENDSEC\n0\nEOF\n";
    return text.str();
}

// One block of one line, placed by a MINSERT of side x side copies with no spacing: a file of a
// few hundred bytes whose copies all lie on one another.
std::string dxfMinsertWithoutSpacing(int side)
{
    std::ostringstream text;
    text << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n"
         << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDBLK\n0\nENDSEC\n"
         << "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n70\n"
         << side << "\n71\n"
         << side << "\n44\n0\n45\n0\n0\nENDSEC\n0\nEOF\n";
    return text.str();
}

void BM_DxfIdenticalLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    loadEach(state, written("coincident_lines" + std::to_string(count) + ".dxf", dxfLines(count)));
}
BENCHMARK(BM_DxfIdenticalLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SvgIdenticalLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    loadEach(state, written("coincident_lines" + std::to_string(count) + ".svg", svgLines(count)));
}
BENCHMARK(BM_SvgIdenticalLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfIdenticalBentPaths(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    loadEach(state, written("coincident_bent" + std::to_string(count) + ".dxf", dxfBentPaths(count)));
}
BENCHMARK(BM_DxfIdenticalBentPaths)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfMinsertWithoutSpacing(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    loadEach(state, written("coincident_minsert" + std::to_string(side) + ".dxf", dxfMinsertWithoutSpacing(side)));
}
BENCHMARK(BM_DxfMinsertWithoutSpacing)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
