// The toolpath data file of 10 million movements: write and read speed in MB/s, next to a
// plain fwrite/fread of the same number of bytes on the same folder.

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "projectfile/file_toolpath.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace kelvora {
namespace {

// Sets the load for all four benchmarks: the project ones save and load this many movements, and
// the stdio ones size their raw buffer from it.
constexpr int kMovements = 10'000'000;

// Holds movements without computing any: calculate() reports kDone at once and clear() leaves the
// data alone, so the content is whatever the fixture or a load puts there.
class StoredRoot : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return kDone; }
    void clear() override {}
};

struct Fixture {
    std::unique_ptr<KvProject> project = std::make_unique<KvProject>(false, nullptr);
    // The name is fixed, so the empty fixture in the read benchmark finds the file that the filled
    // one saved.
    std::filesystem::path path = std::filesystem::temp_directory_path() / "kelvora_kvt_bench.kvt";

    explicit Fixture(bool filled)
    {
        // Has to come first, because the toolpath root is attached to operation 0 of this part at
        // the end.
        project->addNewPart(nullptr);
        auto root = std::make_unique<StoredRoot>();
        if (filled) {
            auto& moves = root->movements().movements();
            moves.resize(kMovements);
            // The values vary from one movement to the next: i = 1234 gives 12.34, 23.4, -1.0 and
            // 234 as the first four.
            for (int i = 0; i < kMovements; ++i)
                moves[i].setRaw({i * 0.01, (i % 1000) * 0.1, -1.0, i % 500, 0, 200, 0, 0x02});
            root->layers().values() = {0.0, -2.0, -4.0};
            // Marked as calculated only once movements and layers are in place; an unfilled root
            // stays unmarked.
            root->setCalculated();
        }
        project->part(0)->operation(0)->setToolpathRoot(std::move(root));
    }
};

std::uint64_t fileBytes(const std::filesystem::path& path)
{
    return std::filesystem::file_size(path);
}

void BM_KvtWrite(benchmark::State& state)
{
    Fixture fixture(true);
    File_Toolpath file(fixture.project.get());
    file.setPath(fixture.path);
    for (auto _ : state)
        file.save(nullptr);
    // The size is taken after the loop, when a save has produced the file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes(fixture.path)));
}

void BM_KvtRead(benchmark::State& state)
{
    {
        // The inner scope frees the writer's ten million movements before the timed loads begin.
        Fixture writer(true);
        File_Toolpath file(writer.project.get());
        file.setPath(writer.path);
        file.save(nullptr);
    }
    Fixture fixture(false);
    File_Toolpath file(fixture.project.get());
    file.setPath(fixture.path);
    for (auto _ : state)
        if (!file.load(nullptr))
            state.SkipWithError("load failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes(fixture.path)));
}

// The same bytes through stdio in 64 KiB blocks: the yardstick for the two above.
void BM_PlainFwrite(benchmark::State& state)
{
    const std::vector<char> bytes(std::size_t(kMovements) * 33 + 232);
    const auto path = std::filesystem::temp_directory_path() / "kelvora_kvt_bench.raw";
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        // 330,000,232 bytes make 5,035 full blocks and a last one of 26,472, which std::min cuts
        // to size.
        for (std::size_t at = 0; at < bytes.size(); at += 65536)
            std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(65536, bytes.size() - at), f);
        // Closing is inside the timing because it flushes what stdio still buffers.
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_PlainFread(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "kelvora_kvt_bench.raw";
    const std::size_t size = std::size_t(kMovements) * 33 + 232;
    // Creates its own input, so this benchmark also runs when a filter leaves out the write one.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const std::vector<char> bytes(size);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Into fresh memory each time, as a load fills a new movement array.
    for (auto _ : state) {
        // new char[size] leaves the memory uninitialised, so fread is the first to touch it;
        // std::make_unique would zero it first and add that to the time.
        std::unique_ptr<char[]> bytes(new char[size]);
        FILE* f = std::fopen(path.c_str(), "rb");
        for (std::size_t at = 0; at < size; at += 65536)
            benchmark::DoNotOptimize(std::fread(bytes.get() + at, 1, std::min<std::size_t>(65536, size - at), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Three fixed iterations bound the run, as each one moves hundreds of megabytes. Wall time sets
// the rate, since waiting for the disk does not show up as CPU time.
BENCHMARK(BM_KvtWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_KvtRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainFwrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace kelvora
