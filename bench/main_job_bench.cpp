// The program's main job from file to NC text, phase by phase: a binary STL of a million
// triangles (the benchmarks' hemisphere on its floor) read by the geometry load, a 6 mm
// ball-nose finishing it in parallel rows 0.1 mm apart on a 0.1 mm grid (cutter grid, triangle
// fill, drop-cutter, tracing) and the NC program written to a file through the postprocessor a
// fresh install generates. Each run starts from the file, on one thread and on eight.
//
// Its second argument 1 runs the README's route instead: a fresh installation whose settings
// hold the README's lines for a ball job (a cutter "Ball 6" from the drivers folder, written from
// the README's driver file lines; rows and steps 0.1 mm apart), a new project made from that
// default project, and its first operation calculated and written. The two jobs compare by
// cpu_us_per_line (CPU per line of NC text) and rss_bytes_per_cell (peak memory per operation
// grid cell); the peak is the process's, so each case runs in a process of its own for that
// (--benchmark_filter).
//
// Counters per run: each phase's wall milliseconds (the read and the mesh's orientation
// apart), the process's user and kernel CPU seconds (every thread) with the kernel's share of
// them, and the peak resident memory so far. Kernel time stands for page faults on fresh memory
// and thread starts.
//
// BM_GridPath times the grid part of that path alone (read, cutter grid, triangle fill with
// quarter cells, drop-cutter) for the same cutter and grid over the whole box of three models:
// the hemisphere of about 100 000 and of a million triangles, and a sponge 81 mm wide, three
// levels deep (about 19 000 triangles); grid_ms sums those phases (the orientation, which
// belongs to the load, is reported apart and not counted in it).
//
// KELVORA_BENCH_SMALL=1 runs a small model (10 000 triangles, 0.5 mm grid) in seconds.

#include "ball_job_drivers.h"
#include "foundation/core/observer_no_progress.h"
#include "foundation/platform/thread_budget.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/geometry_load.h"
#include "geometry/mesh_orientation.h"
#include "hemisphere_on_floor.h"
#include "menger_sponge.h"
#include "model/calc/operation_calc_state.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/context_load_control.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "projectfile/stored_default_project.h"
#include "toolpath/core/type_root.h"

#include <QSettings>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace kelvora {
namespace {

bool smallModel()
{
    return std::getenv("KELVORA_BENCH_SMALL") != nullptr;
}

enum class Model { Hemisphere1M, Hemisphere100k, Sponge };

std::vector<Facet> facetsOf(Model model)
{
    switch (model) {
    case Model::Hemisphere100k: return bench::hemisphereOnFloor(100.0, 40.0, 158, 316);
    case Model::Sponge: return bench::mengerSponge(81.0);
    case Model::Hemisphere1M: break;
    }
    return smallModel() ? bench::hemisphereOnFloor(100.0, 40.0, 50, 100)
                        : bench::hemisphereOnFloor(100.0, 40.0, 500, 1000);
}

// A file of this process's own in the temporary folder: benches run side by side do not
// overwrite each other's input or program.
std::filesystem::path ownTempFile(const std::string& stem, const char* extension)
{
    return std::filesystem::temp_directory_path()
           / ("kelvora_main_job_bench_" + stem + "_" + std::to_string(::getpid()) + extension);
}

// Written once per process and model to the temporary folder, as a CAD program exports it.
std::filesystem::path writeStl(Model model)
{
    const std::filesystem::path p = ownTempFile(std::to_string(int(model)), ".stl");
    const std::vector<Facet> facets = facetsOf(model);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    const std::string header(80, ' ');
    out.write(header.data(), 80);
    const auto count = static_cast<std::uint32_t>(facets.size());
    out.write(reinterpret_cast<const char*>(&count), 4);
    char record[50] = {};
    for (const Facet& f : facets) {
        const Point3D n = f.normal;
        const Point3D corners[3] = {f.vertex(0), f.vertex(1), f.vertex(2)};
        float v[12] = {float(n.x), float(n.y), float(n.z)};
        for (int k = 0; k < 3; ++k) {
            v[3 + 3 * k] = float(corners[k].x);
            v[4 + 3 * k] = float(corners[k].y);
            v[5 + 3 * k] = float(corners[k].z);
        }
        std::memcpy(record, v, sizeof v);
        out.write(record, 50);
    }
    return p;
}

// The files written by this process, removed when it ends.
struct WrittenStls {
    std::map<Model, std::filesystem::path> paths;
    ~WrittenStls()
    {
        std::error_code ec;
        for (const auto& [model, path] : paths)
            std::filesystem::remove(path, ec);
    }
};

const std::filesystem::path& stlFile(Model model = Model::Hemisphere1M)
{
    static WrittenStls written;
    auto it = written.paths.find(model);
    if (it == written.paths.end())
        it = written.paths.emplace(model, writeStl(model)).first;
    return it->second;
}

// A fresh installation in a private folder with the README's lines for a ball job in its user
// settings and the README's driver file "Ball 6" (a ball nose, 25 mm of cutting length), made once
// per process. The context and its settings come after the files: the settings read the folder
// when they are made.
class ReadmeInstallation final : public IContextLoadControl {
public:
    ReadmeInstallation() : m_root(writeFiles(ownTempFile("settings", "")))
    {
        bench::ballJobDrivers(); // the strategies
        m_context = std::make_unique<ApplicationContext>();
        m_context->setDefaultProjectFactory(&StoredDefaultProject::create);
        m_context->initialize(*this, std::string());
    }
    ~ReadmeInstallation() override
    {
        m_context.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    ReadmeInstallation(const ReadmeInstallation&) = delete;
    ReadmeInstallation& operator=(const ReadmeInstallation&) = delete;

    void driversDirectoryMissing() override {}

private:
    static std::filesystem::path writeFiles(const std::filesystem::path& root)
    {
        namespace fs = std::filesystem;
        const fs::path config = root / "config", data = root / "data";
        fs::create_directories(config / "Quillon Works");
        fs::create_directories(data / "Kelvora 8.1" / "Drivers");
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(config.string()));
        std::ofstream(config / "Quillon Works" / "Kelvora.conf") << readmeLines;
        std::ofstream(data / "Kelvora 8.1" / "Drivers" / "Ball 6.ctr") << ball6Driver;
        return root;
    }

    // As the README gives them.
    static constexpr const char* readmeLines = "[8.1]\n"
                                               "Defaults\\Part0\\NumberOfOperations=1\n"
                                               "Defaults\\Part0%20Operation0\\OperationType=1\n"
                                               "Defaults\\Part0%20Operation0\\Cutter=Ball 6\n"
                                               "Defaults\\Part0%20Operation0\\ToolpathDistance=0.1\n"
                                               "Defaults\\Part0%20Operation0\\ToolpathStepsize=0.1\n";
    static constexpr const char* ball6Driver = "[Kelvora Cutter]\nVersion = 8.1\nName = Ball 6\nType = 3\n"
                                               "FluteDiameter = 6\nShaftDiameter = 6\nCuttingLength = 25\n";
    std::filesystem::path m_root;
    std::unique_ptr<ApplicationContext> m_context;
};

void installReadmeJob()
{
    static ReadmeInstallation installation;
}

struct Clock {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double milliseconds() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    }
};

struct CpuSeconds {
    double user = 0;
    double system = 0;
};

CpuSeconds processCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

std::size_t lineCount(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::size_t lines = 0;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        lines += std::size_t(std::count(buffer, buffer + in.gcount(), '\n'));
    return lines;
}

struct PhaseTotals {
    double read = 0, orientation = 0, cutterGrid = 0, triangles = 0, dropCutter = 0, tracing = 0, nc = 0, total = 0;
    double user = 0, system = 0;
};

// The bench's own job: a 6 mm ball finishing in parallel rows along X, step the same across
// and along.
std::pair<std::unique_ptr<KvProject>, Operation*> ownProject(std::unique_ptr<Geometry> geometry, double step)
{
    bench::BallJobDrivers& d = bench::ballJobDrivers();
    auto project = std::make_unique<KvProject>(false, &d.machine);
    project->addNewPart(&d.ball);
    project->addGeometry(std::move(geometry));
    Part* part = project->part(0);
    part->updateBoundings(true);
    Operation* operation = part->addGeometryOperation(&d.ball);
    operation->setStrategy(ParallelX);
    operation->setToolpathStepsizeDistance(step, step, 1);
    return {std::move(project), operation};
}

// The README's job, as the batch output takes a mesh: a new project from the default project.
std::pair<std::unique_ptr<KvProject>, Operation*> readmeProject(std::unique_ptr<Geometry> geometry)
{
    std::unique_ptr<KvProject> project = KvProject::createNewProject();
    project->addGeometry(std::move(geometry));
    project->part(0)->updateBoundings(true);
    auto* operation = dynamic_cast<Operation*>(project->part(0)->firstOperation());
    return {std::move(project), operation};
}

// The STL read and the finishing calculation (the bench's own job or the README's), phase times
// added to `sum` and the operation grid's cells in `cells`; null with the error set on `state`
// when a step failed.
std::unique_ptr<KvProject> readAndCalculate(benchmark::State& state, const std::filesystem::path& input, double step,
                                            PhaseTotals& sum, double& facets, double& movements, bool readmeJob = false,
                                            double* cells = nullptr)
{
    // The geometry load's steps one by one (read, turn outward, hand over), so that the read and
    // the orientation are timed apart.
    Clock phase;
    GeometryLoad load(input.string());
    Observer_NoProgress quiet;
    GeometryBuilder builder;
    if (load.loadFile(quiet, &builder) != LoadResult::Loaded) {
        state.SkipWithError("the STL did not load");
        return nullptr;
    }
    sum.read += phase.milliseconds();
    const Clock orientation;
    orientOutward(builder);
    sum.orientation += orientation.milliseconds();
    const Clock handOver;
    std::unique_ptr<Geometry> geometry = builder.createGeometry();
    if (!geometry) {
        state.SkipWithError("the mesh was not handed over");
        return nullptr;
    }
    facets = double(geometry->getFacetCount());
    sum.read += handOver.milliseconds();

    auto [project, operation] = readmeJob ? readmeProject(std::move(geometry)) : ownProject(std::move(geometry), step);
    if (!operation || operation->calculate(nullptr, false) != 0) {
        state.SkipWithError("the calculation failed");
        return nullptr;
    }
    const CalcPhaseTimes& t = operation->calculationState().times;
    sum.cutterGrid += t.cutterGrid * 1000.0;
    sum.triangles += t.triangleGrid * 1000.0;
    sum.dropCutter += t.interGrid * 1000.0;
    sum.tracing += t.toolpath * 1000.0;
    movements = operation->toolpathRoot() ? double(operation->toolpathRoot()->movementCount()) : 0.0;
    if (cells) {
        int nx = 0, ny = 0;
        operation->getOperationGridSize(nx, ny);
        *cells = double(nx) * double(ny);
    }
    return std::move(project);
}

void BM_MainJob(benchmark::State& state)
{
    const int threads = int(state.range(0));
    const bool readmeJob = state.range(1) != 0;
    if (readmeJob)
        installReadmeJob();
    const platform::ThreadBudgetScope budget(threads);
    bench::BallJobDrivers& d = bench::ballJobDrivers();
    const std::filesystem::path& input = stlFile();
    const std::filesystem::path output = ownTempFile("program", ".nc");
    const double step = smallModel() ? 0.5 : 0.1;
    PhaseTotals sum;
    double facets = 0, movements = 0, ncBytes = 0, ncLines = 0, cells = 0;
    for (auto _ : state) {
        const CpuSeconds cpu0 = processCpu();
        const Clock all;
        const std::unique_ptr<KvProject> project =
            readAndCalculate(state, input, step, sum, facets, movements, readmeJob, &cells);
        if (!project)
            break;
        Part* part = project->part(0);

        const Clock phase;
        // Without views nothing is shown, so every operation is written, as the batch output
        // writes the operations its default project shows.
        NcProgramInput program = collectNcProgram(*part, 0, false);
        for (NcOperationInput& op : program.operations)
            op.visible = true;
        NcProgramWriter writer(output, true, &d.programNumbers);
        if (writer.write(program, nullptr) != 0) {
            state.SkipWithError("the NC program was not written");
            break;
        }
        sum.nc += phase.milliseconds();
        ncBytes = double(std::filesystem::file_size(output));
        ncLines = double(lineCount(output));

        sum.total += all.milliseconds();
        const CpuSeconds cpu1 = processCpu();
        sum.user += cpu1.user - cpu0.user;
        sum.system += cpu1.system - cpu0.system;
    }
    std::filesystem::remove(output);
    const double n = double(state.iterations());
    if (n == 0)
        return;
    state.counters["threads"] = threads;
    state.counters["facets"] = facets;
    state.counters["movements"] = movements;
    state.counters["nc_mb"] = ncBytes / 1e6;
    state.counters["nc_lines"] = ncLines;
    state.counters["cells"] = cells;
    state.counters["read_ms"] = sum.read / n;
    state.counters["orient_ms"] = sum.orientation / n;
    state.counters["cutter_ms"] = sum.cutterGrid / n;
    state.counters["triangles_ms"] = sum.triangles / n;
    state.counters["dropcutter_ms"] = sum.dropCutter / n;
    state.counters["tracing_ms"] = sum.tracing / n;
    state.counters["nc_ms"] = sum.nc / n;
    state.counters["total_ms"] = sum.total / n;
    state.counters["user_s"] = sum.user / n;
    state.counters["kernel_s"] = sum.system / n;
    state.counters["kernel_share"] = sum.user + sum.system > 0 ? sum.system / (sum.user + sum.system) : 0.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    // The figures that compare two jobs: CPU per line of NC text and peak memory per grid cell.
    // The peak is the process's: run one case per process to compare jobs.
    state.counters["cpu_us_per_line"] = ncLines > 0 ? (sum.user + sum.system) / n / ncLines * 1e6 : 0.0;
    state.counters["rss_bytes_per_cell"] = cells > 0 ? double(usage.ru_maxrss) * 1024.0 / cells : 0.0;
}

void BM_GridPath(benchmark::State& state)
{
    const auto model = Model(state.range(0));
    const int threads = int(state.range(1));
    const platform::ThreadBudgetScope budget(threads);
    const std::filesystem::path& input = stlFile(model);
    const double step = (smallModel() ? 5.0 : 1.0) * double(state.range(2)) / 1000.0;
    PhaseTotals sum;
    double facets = 0, movements = 0;
    for (auto _ : state) {
        const CpuSeconds cpu0 = processCpu();
        if (!readAndCalculate(state, input, step, sum, facets, movements))
            break;
        const CpuSeconds cpu1 = processCpu();
        sum.user += cpu1.user - cpu0.user;
        sum.system += cpu1.system - cpu0.system;
    }
    const double n = double(state.iterations());
    if (n == 0)
        return;
    state.counters["threads"] = threads;
    state.counters["facets"] = facets;
    state.counters["read_ms"] = sum.read / n;
    state.counters["orient_ms"] = sum.orientation / n;
    state.counters["cutter_ms"] = sum.cutterGrid / n;
    state.counters["triangles_ms"] = sum.triangles / n;
    state.counters["dropcutter_ms"] = sum.dropCutter / n;
    // The grid goals count the read and the grids; the orientation is the load's and apart.
    state.counters["grid_ms"] = (sum.read + sum.cutterGrid + sum.triangles + sum.dropCutter) / n;
    state.counters["kernel_share"] = sum.user + sum.system > 0 ? sum.system / (sum.user + sum.system) : 0.0;
}

// Arguments: the threads and the job (0 the bench's own, 1 the README's route).
BENCHMARK(BM_MainJob)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Arguments: the model (0 the million-triangle hemisphere, 1 the 100 000-triangle one, 2 the
// sponge), the threads and the grid step in micrometres. The million triangles at half the
// step show how the drop-cutter grows with the cutter's size in cells (four times the nodes).
BENCHMARK(BM_GridPath)
    ->Args({1, 8, 100})
    ->Args({0, 8, 100})
    ->Args({0, 8, 50})
    ->Args({2, 8, 100})
    ->ArgNames({"model", "threads", "step_um"})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace kelvora
