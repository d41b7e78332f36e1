// The project file of a 50-part project (a parallel, a waterline and a vector operation per
// part, NC commands and a chain): writing it to text and reading the text back, in MB/s.

#include "drivers/cutter.h"
#include "foundation/core/file.h"
#include "foundation/core/observer_no_progress.h"
#include "foundation/settings/ini_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace kelvora {
namespace {

// Sets the size of the project that both benchmarks share: one turns it into text in memory, the
// other parses that text back into a project, so this count scales the work of both.
constexpr int kParts = 50;

struct Fixture {
    // Both cutters are declared before the project, so they are destroyed after it; the project is
    // handed their addresses.
    Cutter ball{CutterType::BallNose, 6.0};
    Cutter flat{CutterType::Flat, 3.0};
    std::unique_ptr<KvProject> project = std::make_unique<KvProject>(false, nullptr);

    Fixture()
    {
        ball.setName("Ball 6");
        flat.setName("Flat 3");
        for (int i = 0; i < kParts; ++i) {
            Part* part = project->part(project->addNewPart(&ball));
            part->setName("Part " + std::to_string(i));
            // The new part already holds its first operation here; only the waterline and the
            // vector operation are added to it.
            auto* parallel = dynamic_cast<Operation*>(part->firstOperation());
            auto* waterline = dynamic_cast<Operation*>(part->addOperation(OperationBase::kGeometry, &ball));
            waterline->setStrategy(WaterlineTopDown);
            waterline->setName("Finishing");
            waterline->startEndCommands().before().setUserDefined("  M7", true);
            parallel->setChainedOperation(waterline);
            VectorOperation* vector = part->addVectorOperation(&flat);
            vector->setName("Outline");
        }
    }

    std::string write() const
    {
        // The store starts from a default File and gives up its content through toText(), which
        // has to follow write().
        IniSettings store{File()};
        ProjectFileWriter writer(*project, store);
        writer.write();
        return store.toText();
    }
};

void BM_KvjWrite(benchmark::State& state)
{
    // Built before the loop, so the time covers only the store, the writer and the conversion to
    // text.
    Fixture fixture;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = fixture.write();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_KvjWrite)->Unit(benchmark::kMillisecond);

void BM_KvjRead(benchmark::State& state)
{
    // The temporary fixture is destroyed at the end of this line; the reads need only the string.
    const std::string text = Fixture().write();
    Observer_NoProgress progress;
    for (auto _ : state) {
        // A new project and store each round keep one read from building on the last, and their
        // construction counts in the time.
        KvProject project(false, nullptr);
        IniSettings store{File()};
        store.parseText(text);
        ProjectFileReader reader(project, store, nullptr);
        benchmark::DoNotOptimize(reader.read(progress));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_KvjRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
