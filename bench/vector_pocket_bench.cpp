// Pocketing and V-carving of a text outline, phase by phase: the outline is a line of text in
// DejaVu Sans turned into curves by Qt's glyph outlines (at least 5,000 points); the phases are
// nesting the letters into groups, offset rings, zig-zag hatching and the medial-axis V-carve.
// Each benchmark copies the groups outside the timed region. Compare phases within one run.

#include "toolpath/strategies/vector/pocketing.h"
#include "vector/curve_list.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>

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

BENCHMARK(BM_NestIntoGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetRings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZigZagHatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MedialAxisVCarve)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
