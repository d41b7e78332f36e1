// Loading drawings whose curves all lie on one another, as a block inserted many times without
// spacing makes them: N identical LINEs in a DXF, N identical lines in an SVG, N copies of a
// two-piece open path that share both end points, and a MINSERT of side x side copies of a
// one-line block without spacing. The cost should grow about linearly with the curves; the label
// gives the load's result code and the curves kept.

#include "foundation/core/observer_no_progress.h"
#include "geometry/io/cad_load_result.h"
#include "vector/io/vector_data_load.h"
#include "vector/vector_data.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string written(const std::string& name, const std::string& text)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kelvora_coincident_curves_bench_" + name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path.string();
}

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

void loadEach(benchmark::State& state, const std::string& path)
{
    int curves = 0;
    int result = 0;
    for (auto _ : state) {
        kelvora::Observer_NoProgress silent;
        kelvora::VectorDataLoad load(path);
        std::unique_ptr<kelvora::VectorData> data;
        result = kelvora::loadResultCode(load.load(silent, &data, false, nullptr, std::string()));
        curves = data ? data->curveCount() : 0;
    }
    state.SetLabel("result " + std::to_string(result) + ", " + std::to_string(curves) + " curves");
}

void BM_DxfIdenticalLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    loadEach(state, written("lines" + std::to_string(count) + ".dxf", dxfLines(count)));
}
BENCHMARK(BM_DxfIdenticalLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SvgIdenticalLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    loadEach(state, written("lines" + std::to_string(count) + ".svg", svgLines(count)));
}
BENCHMARK(BM_SvgIdenticalLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfIdenticalBentPaths(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    loadEach(state, written("bent" + std::to_string(count) + ".dxf", dxfBentPaths(count)));
}
BENCHMARK(BM_DxfIdenticalBentPaths)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfMinsertWithoutSpacing(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    loadEach(state, written("minsert" + std::to_string(side) + ".dxf", dxfMinsertWithoutSpacing(side)));
}
BENCHMARK(BM_DxfMinsertWithoutSpacing)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
