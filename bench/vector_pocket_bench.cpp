// Pocketing and V-carving of a text outline, phase by phase: the outline is a line of text in
// DejaVu Sans turned into curves by Qt's glyph outlines (at least 5,000 points); the phases are
// nesting the letters into groups, offset rings, zig-zag hatching and the medial-axis V-carve.
// Each benchmark copies the groups outside the timed region. Compare phases within one run.
//
// The BM_Operation benchmarks run the same text through a vector operation's calculate (the
// path the program takes) and split each run by its progress reports: selection, working
// curves and nesting up to the nesting's mark, then the strategist's paths (line sources), the
// layer's chains with links, and the finishing with the flattening.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/core/progress.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"
#include "toolpath/strategies/vector/pocketing.h"
#include "toolpath/strategies/vector/type_polyline.h"
#include "vector/curve_list.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>

#include <chrono>
#include <functional>
#include <memory>

namespace kelvora {
namespace {

// The glyph outlines need a font database, which needs a GUI application (offscreen).
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vector_pocket_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The text's flattened outlines as closed curves in mm (y up), about 25 mm high letters.
const CurveList& textOutline()
{
    static CurveList curves = [] {
        ensureGuiApplication();
        QFont font("DejaVu Sans");
        font.setPixelSize(2500);
        QPainterPath path;
        path.addText(0, 0, font, QStringLiteral("Kelvora carves glyph outlines: pocketing and V-carving"));
        CurveList out;
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            Polyline* c = addNewCurve(out);
            for (int i = 0; i + 1 < polygon.size(); ++i)
                c->addPoint(polygon[i].x() * 0.01, -polygon[i].y() * 0.01, 0.0);
            c->mergeEndPoints(true, 1e-4);
        }
        removeEmptyCurves(out, true);
        return out;
    }();
    return curves;
}

int pointCount(const CurveList& list)
{
    int n = 0;
    for (const Polyline* c : list)
        n += c->count();
    return n;
}

CurveGroups makeGroups()
{
    CurveList copy;
    appendCopies(textOutline(), copy);
    CurveNesting nesting(&copy, false);
    nesting.calculate();
    CurveGroups groups;
    nesting.groupCurves(groups, false, true, true);
    return groups;
}

toolpath::PocketSettings pocketSettings()
{
    toolpath::PocketSettings s;
    s.toolRadius = 0.5;
    s.stepover = 0.4;
    s.cornerLimit = toolpath::ringCornerLimit(0.5);
    s.direction = toolpath::kDirectionFree;
    return s;
}

void setCounters(benchmark::State& state)
{
    state.counters["points"] = pointCount(textOutline());
    state.SetItemsProcessed(state.iterations() * pointCount(textOutline()));
}

void BM_NestIntoGroups(benchmark::State& state)
{
    for (auto _ : state) {
        CurveGroups groups = makeGroups();
        benchmark::DoNotOptimize(groups.size());
    }
    setCounters(state);
    state.counters["groups"] = static_cast<double>(makeGroups().size());
}

template <typename Phase>
void runPhase(benchmark::State& state, Phase phase)
{
    std::size_t produced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CurveGroups groups;
        appendGroupCopies(makeGroups(), groups);
        state.ResumeTiming();
        for (auto& g : groups)
            phase(*g);
        state.PauseTiming();
        produced = 0;
        for (auto& g : groups)
            produced += static_cast<std::size_t>(pointCount(*g));
        state.ResumeTiming();
    }
    setCounters(state);
    state.counters["output points"] = static_cast<double>(produced);
}

void BM_OffsetRings(benchmark::State& state)
{
    const toolpath::PocketSettings s = pocketSettings();
    runPhase(state, [&](CurveList& g) { toolpath::offsetPocket(nullptr, g, s); });
}

void BM_ZigZagHatch(benchmark::State& state)
{
    const toolpath::PocketSettings s = pocketSettings();
    runPhase(state, [&](CurveList& g) { toolpath::parallelPocket(g, s); });
}

void BM_MedialAxisVCarve(benchmark::State& state)
{
    const double k = toolpath::coneCotangent(30.0);
    runPhase(state, [&](CurveList& g) {
        double w = 0.0;
        double d = 0.0;
        toolpath::vCarveGroup(nullptr, g, k, w, d);
    });
}

// Seconds at the first progress report at or above each mark.
class PhaseClock : public IProgress {
public:
    explicit PhaseClock(std::vector<int> marks) : m_marks(std::move(marks)), m_at(m_marks.size(), -1.0) {}

    void start()
    {
        m_start = std::chrono::steady_clock::now();
        std::fill(m_at.begin(), m_at.end(), -1.0);
    }
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int percent) override
    {
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        for (std::size_t i = 0; i < m_marks.size(); ++i)
            if (m_at[i] < 0.0 && percent >= m_marks[i])
                m_at[i] = t;
        return true;
    }
    bool isCancelled() override { return false; }
    void setBusy(bool) override {}

    double at(std::size_t i) const { return m_at[i]; }

private:
    std::vector<int> m_marks;
    std::vector<double> m_at;
    std::chrono::steady_clock::time_point m_start;
};

// A project holding the text as vector data, one part with a block around it and one vector
// operation with the given cutter.
struct TextProject {
    explicit TextProject(Cutter* cutter)
    {
        test::installStrategies();
        auto data = std::make_unique<VectorData>();
        data->setFilePath("/tmp/text.svg");
        for (const Polyline* c : textOutline()) {
            Polyline* made = data->addCurve();
            for (int i = 0; i < c->count(); ++i)
                data->addPointToCurve(made, c->getPoint(i)->x, c->getPoint(i)->y);
            made->setClosed(true);
            made->updateBounds();
        }
        data->updateLayers();
        const Box3D bounds = listBounds(textOutline());
        project.addVectorData(std::move(data), false);
        project.addNewPart(cutter);
        part = project.part(0);
        MaterialBlock block = part->materialBlock();
        Box3D box = Box3D::emptyBox();
        box.extend(Point3D{bounds.minX - 5, bounds.minY - 5, -10});
        box.extend(Point3D{bounds.maxX + 5, bounds.maxY + 5, 0});
        block.setCustom(true, box, 0.0, 0.0);
        part->setMaterialBlock(block, false);
        part->updateBoundings(true);
        op = part->addVectorOperation(cutter);
    }

    MillingMachine machine;
    KvProject project{false, &machine};
    Part* part = nullptr;
    VectorOperation* op = nullptr;
};

// The operation reports the nesting up to its mark; the strategy's window from the toolpath
// mark to 100 gives 90 % to the layer building, of which the line sources take their share.
std::vector<int> phaseEnds(VectorOperation& op)
{
    op.calculate(nullptr, false);
    const VectorProgressMarks& m = op.progressMarks();
    const auto* strategy = dynamic_cast<const toolpath::TypePolyline*>(op.toolpathRoot());
    const double share = strategy ? strategy->lineSourceShare() / 100.0 : 0.9;
    const double window = 100 - m.toolpathStart;
    return {m.nestingEnd, m.toolpathStart + int(window * 0.9 * share), m.toolpathStart + int(window * 0.9), 100};
}

void runOperation(benchmark::State& state, Cutter& cutter, const std::function<void(VectorOperation&)>& select)
{
    TextProject text(&cutter);
    select(*text.op);
    PhaseClock clock(phaseEnds(*text.op));
    double before = 0.0, sources = 0.0, layer = 0.0, finish = 0.0;
    int movements = 0;
    for (auto _ : state) {
        text.op->invalidateToolpaths();
        clock.start();
        const int result = text.op->calculate(&clock, false);
        if (result != 0) {
            state.SkipWithError("the calculation made no toolpath");
            return;
        }
        before += clock.at(0);
        sources += clock.at(1) - clock.at(0);
        layer += clock.at(2) - clock.at(1);
        finish += clock.at(3) - clock.at(2);
        movements = text.op->toolpathRoot()->movementCount();
    }
    const double n = double(state.iterations());
    setCounters(state);
    state.counters["ms nesting"] = 1000.0 * before / n;
    state.counters["ms line sources"] = 1000.0 * sources / n;
    state.counters["ms layer"] = 1000.0 * layer / n;
    state.counters["ms finishing"] = 1000.0 * finish / n;
    state.counters["movements"] = movements;
}

void BM_OperationOffsetPocket(benchmark::State& state)
{
    Cutter flat(CutterType::Flat, 1.0);
    runOperation(state, flat, [](VectorOperation& op) {
        op.setPocketingStrategy(PocketingStrategy::Offset);
        op.setPocketStepoverPercentage(40);
        op.setPocketingSelection(VectorOperation::kSelectAll, {}, "");
    });
}

void BM_OperationVCarve(benchmark::State& state)
{
    Cutter vBit(CutterType::ConicalVBit, 6.0);
    vBit.setTypeAndDimensions(CutterType::ConicalVBit, 6.0, 0.0, 30.0);
    runOperation(state, vBit, [](VectorOperation& op) {
        op.setMachiningDepthZ(-3.0);
        op.setVCarveSelection(VectorOperation::kSelectAll, {}, "");
    });
}

BENCHMARK(BM_NestIntoGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetRings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZigZagHatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MedialAxisVCarve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OperationOffsetPocket)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OperationVCarve)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
