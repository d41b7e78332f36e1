// Frame time of one main draw view at 1280 x 1024 on the display's OpenGL (Mesa's software
// renderer under Xvfb): a part holding a hemisphere of about a million triangles, drawn at rest
// (full quality) and while the camera moves (quick drawing). Needs a display:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/view_frame_bench

#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "hemisphere_on_floor.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "model/scene_factory.h"
#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "views/view_set_shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kelvora {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

class BenchShell final : public IViewSetShell {
public:
    explicit BenchShell(Part& part)
        : m_part(part)
    {
    }
    Drawing_ViewScene* viewScene(int i) override { return dynamic_cast<Drawing_ViewScene*>(m_part.scene(i)); }
    bool activateView(int) override { return false; }
    void checkMarkTitleBarProjectUnsaved() override {}
    void showContextMenu(int, const QPoint&) override {}
    void showVisibleItems() override {}
    void refreshAllViews() override {}

private:
    Part& m_part;
};

// One view set in a window, its view 0 sized to 1280 x 1024 inside its frame line, over a part
// that holds the mesh.
struct Stage {
    Stage()
    {
        setActivePreferences(&preferences);
        installViewSceneFactory();
        project = std::make_unique<KvProject>(false, &machine);
        project->addNewPart(&cutter);
        part = project->part(0);
        shell = std::make_unique<BenchShell>(*part);
        views.setShell(shell.get());
        views.resize(kWidth + 2, kHeight + 2);
        views.show();
        QElapsedTimer t;
        t.start();
        while (!view().isValid() && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ~Stage()
    {
        view().makeCurrent();
        project.reset();
        setSceneFactory({});
        setActivePreferences(nullptr);
    }
    KvDrawView& view() { return *views.view(0); }
    // About a million triangles: 2 x rings x segments on the dome and a fan round it.
    void addHemisphere()
    {
        GeometryBuilder builder;
        for (const Facet& f : bench::hemisphereOnFloor(200.0, 80.0, 500, 1000))
            builder.addFacet(f);
        view().makeCurrent();
        triangles = 0;
        std::unique_ptr<Geometry> mesh = builder.createGeometry();
        triangles = mesh ? (long long)mesh->getFacetCount() : 0;
        project->addGeometry(std::move(mesh));
        part->updateBoundings(true);
    }

    Preferences preferences{false};
    MillingMachine machine;
    Cutter cutter;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    std::unique_ptr<BenchShell> shell;
    KvDrawViewSet views;
    long long triangles = 0;
};

Stage& stage()
{
    static Stage* s = [] {
        auto* created = new Stage;
        created->addHemisphere();
        return created;
    }();
    return *s;
}

void frame(benchmark::State& state, bool moving)
{
    Stage& s = stage();
    KvDrawView& view = s.view();
    if (!view.isValid() || view.width() != kWidth || view.height() != kHeight) {
        state.SkipWithError("no 1280 x 1024 OpenGL view (is there a display?)");
        return;
    }
    Drawing_ViewScene* scene = view.scene();
    scene->setMoving(moving);
    view.makeCurrent();
    for (auto _ : state) {
        // The render control finishes the frame (glFinish): the time includes the renderer's work.
        view.renderControl().paintGL();
    }
    scene->setMoving(false);
    state.counters["triangles"] = double(s.triangles);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    state.SetItemsProcessed(state.iterations() * s.triangles);
}

void BM_ViewFrameMeshAtRest(benchmark::State& state)
{
    frame(state, false);
}
BENCHMARK(BM_ViewFrameMeshAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewFrameMeshMoving(benchmark::State& state)
{
    frame(state, true);
}
BENCHMARK(BM_ViewFrameMeshMoving)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kelvora

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "view_frame_bench needs a display, e.g. xvfb-run -a -s \"-screen 0 1600x1200x24\"\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
