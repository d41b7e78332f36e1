// Loading drawings of one long, thin ellipse through the vector load job, as the Open command
// does: an SVG ellipse reaching 250 km from its centre (beyond any machine), an SVG ellipse 80 km long and 125 mm
// wide, and a DXF ELLIPSE 90 km long with an axis ratio of 1e-6. Each file is written once to
// the temporary folder; the label gives the load's result code and the curves' point count.

#include "foundation/core/observer_no_progress.h"
#include "geometry/io/cad_load_result.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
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
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><ellipse rx=\"") + rx + "\" ry=\"" + ry +
           "\"/></svg>\n";
}

void loadEach(benchmark::State& state, const std::string& path)
{
    int points = 0;
    int result = 0;
    for (auto _ : state) {
        kelvora::Observer_NoProgress silent;
        kelvora::VectorDataLoad load(path);
        std::unique_ptr<kelvora::VectorData> data;
        result = kelvora::loadResultCode(load.load(silent, &data, false, nullptr, std::string()));
        points = 0;
        for (int i = 0; data && i < data->curveCount(); ++i)
            points += data->curve(i)->count();
    }
    state.SetLabel("result " + std::to_string(result) + ", " + std::to_string(points) + " points");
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

} // namespace
