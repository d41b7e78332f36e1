// Speed of NC output: ten million movements of a zig-zag finishing path through a G-code
// postprocessor with line numbers, feed and spindle, into a device that only counts bytes
// (formatting and buffering, no disk) and into a file; and the same path through the
// postprocessor a fresh install generates (every axis and the feed on every line, as the main
// job writes it) into a file, at 1 and 8 threads.

#include "drivers/cutter.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/settings/ini_settings.h"
#include "nc/nc_program_writer.h"
#include "nc/output_device.h"
#include "foundation/platform/thread_budget.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace kelvora {
namespace {

constexpr std::size_t kMovements = 10'000'000;

// The path is built on the first call and lives until the program ends, so callers may keep its
// address. The fixed seed gives each run the same heights, and with them the same text to format.
// Ten million points at 2000 a row make 5,000 rows.
const std::vector<toolpath::TCMovementBaseData>& zigzag()
{
    static const std::vector<toolpath::TCMovementBaseData> moves = [] {
        std::vector<toolpath::TCMovementBaseData> m;
        m.reserve(kMovements);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> relief(-0.5, 0.0);
        const int perRow = 2000;
        for (std::size_t i = 0; i < kMovements; ++i) {
            const int row = static_cast<int>(i / perRow);
            const int col = static_cast<int>(i % perRow);
            // Odd rows run backwards, so a row starts at the x where the last one ended. At i =
            // 1999 (row 0, column 1999) x is 199.9, and at i = 2000 (row 1, column 0) it is (2000
            // - 1 - 0) * 0.1 = 199.9 again.
            const double x = (row % 2 ? perRow - 1 - col : col) * 0.1;
            m.emplace_back(x, row * 0.1, -2.0 + relief(rng));
        }
        return m;
    }();
    return moves;
}

class CountingDevice : public IOutputDevice {
public:
    int open() override { return 0; }
    int close() override { return 0; }
    int write(const std::string& bytes) override
    {
        // Only the length is kept. DoNotOptimize makes the text count as used, so that the
        // compiler cannot drop work done for it.
        m_bytes += bytes.size();
        benchmark::DoNotOptimize(bytes.data());
        return 1;
    }
    std::string displayName() const override { return "count"; }
    std::uint64_t m_bytes = 0;
};

// The machine and the input hold raw pointers to members of this struct, so a Setup has to stay
// where it was built: a copy would still point into the first one.
struct Setup {
    PostProcessor pp;
    MillingMachine machine;
    Cutter cutter{CutterType::BallNose, 6.0};
    NcProgramInput input;
    IniSettings numbers{File()};

    Setup()
    {
        pp.setLineNumbering(true, 1, "N", " ", 10, 10, 0, 0);
        pp.setStartEndCommands({"G21 G90 G17"}, {"M05", "M30"});
        pp.setMovement("G01", "", false);
        pp.setCoordinateOptions(true, false, false, "", 0, 0);
        // The letter is picked at axis + 1 because the string starts with a blank: axis 0 gives "
        // X" and axis 4 gives " B", each with the blank that separates the words of a line.
        for (int axis = 0; axis < 5; ++axis)
            pp.setAxisFormat(axis, std::string(1, " XYZAB"[axis + 1]).insert(0, " "), "", 1, 3, 1.0, "");
        pp.setFeedrate({.toBeUsed = true, .startCommand = " F", .timeUnit = TimeUnit::Minute});
        pp.setSpindlespeed(true, " S", " M03", 1, 0, 1.0, 1, false);
        machine.setPostProcessor(&pp);
        cutter.setNumberInMachine(1);
        input.machine = &machine;
        input.parts.push_back(NcPartInput{});
        NcOperationInput op;
        op.name = "Finishing";
        op.cutter = &cutter;
        op.movements = &zigzag();
        input.operations.push_back(op);
        numbers.beginGroup("Settings");
    }
};

void reportLines(benchmark::State& state, std::uint64_t bytes)
{
    // A rate counter is divided by the time measured over all iterations, so the amount of one run
    // is multiplied by their number. Lines are counted as one per movement; the start and end
    // commands are left out.
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(kMovements) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["bytes/s"] =
        benchmark::Counter(static_cast<double>(bytes) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_NcToCountingDevice(benchmark::State& state)
{
    Setup s;
    // The movements must exist before the timed loop starts; the call returns the vector whose
    // address Setup has taken.
    zigzag();
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        // A new device for each run starts its count at zero, so bytes is the size of one program
        // and not a running sum.
        CountingDevice device;
        NcProgramWriter writer(&device, &s.numbers);
        if (writer.write(s.input, nullptr) != 0)
            state.SkipWithError("write failed");
        bytes = device.m_bytes;
    }
    reportLines(state, bytes);
}
BENCHMARK(BM_NcToCountingDevice)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void writeFileRuns(benchmark::State& state, Setup& s, const char* name)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        // The runs share one path, so a single removal after the loop is enough.
        NcProgramWriter writer(path, true, &s.numbers);
        if (writer.write(s.input, nullptr) != 0)
            state.SkipWithError("write failed");
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    reportLines(state, bytes);
}

void BM_NcToFile(benchmark::State& state)
{
    Setup s;
    zigzag();
    writeFileRuns(state, s, "kelvora_nc_bench.nc");
}
BENCHMARK(BM_NcToFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_NcGeneratedPostToFile(benchmark::State& state)
{
    // The budget is held until the function returns, so it covers the setup as well as the timed
    // runs.
    const platform::ThreadBudgetScope budget(static_cast<int>(state.range(0)));
    Setup s;
    Library_PostProcessor library;
    library.createDefault();
    // This replaces the postprocessor set by Setup. The machine keeps the pointer, so the library
    // has to live until the runs are done.
    s.machine.setPostProcessor(dynamic_cast<PostProcessor*>(library.first()));
    // Three feeds as a finishing path's engagement gives them: short runs of lower feeds, about
    // three changes in a thousand lines.
    static const std::vector<toolpath::TCMovementBaseData> moves = [] {
        std::vector<toolpath::TCMovementBaseData> m = zigzag();
        // In each thousand movements, 0 to 14 get 0.75, 15 and 16 get 0.5 and the other 983 get
        // 1.0, so the factor changes at 0, 15 and 17.
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i].setFeedFactor(i % 1000 < 15 ? 0.75 : i % 1000 < 17 ? 0.5 : 1.0);
        return m;
    }();
    // The shared zig-zag is const and serves the other benchmarks, so the operation is pointed at
    // a changed copy, which both thread counts reuse.
    s.input.operations[0].movements = &moves;
    s.input.operations[0].feedrateMmPerS = 10.0;
    writeFileRuns(state, s, "kelvora_nc_bench_generated.nc");
}
BENCHMARK(BM_NcGeneratedPostToFile)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace kelvora
