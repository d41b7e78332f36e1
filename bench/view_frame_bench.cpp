// Frame time of one main draw view at 1280 x 1024 on the display's OpenGL (Mesa's software
// renderer under Xvfb): a part holding a hemisphere of about a million triangles, drawn at rest
// (full quality) and while the camera moves (quick drawing), then with a toolpath of a million
// movements over it, and that toolpath alone (also zoomed in on the dome). At rest the mesh's
// triangles that light a pixel are picked once per view; the "new view" cases zoom a little every
// frame, so they pick them every frame. The copy a view keeps of each frame drawn at rest (shown
// again while a calculation runs) is measured on its own: taking it and putting it back. Needs a
// display:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/view_frame_bench

#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/gl/frame_copy.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/scene/view_camera.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "hemisphere_on_floor.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"
#include "support/fixed_toolpath.h"
#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "views/view_set_shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kelvora {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr std::size_t kMovements = 1'000'000;

// Zig-zag rows over the floor, following the dome's surface, with a rapid at every row's start:
// the look of a parallel finishing path.
std::vector<toolpath::TCMovementBaseData> finishingRows(double floor, double radius, std::size_t count)
{
    constexpr int kRowLength = 1000;
    const int rows = int((count + kRowLength - 1) / kRowLength);
    const double c = floor / 2;
    std::vector<toolpath::TCMovementBaseData> path;
    path.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const int row = int(k / kRowLength);
        const int col = int(k % kRowLength);
        const double x = floor * (row % 2 ? kRowLength - 1 - col : col) / (kRowLength - 1);
        const double y = floor * row / std::max(1, rows - 1);
        const double r2 = (x - c) * (x - c) + (y - c) * (y - c);
        toolpath::TCMovementBaseData m(x, y, r2 < radius * radius ? std::sqrt(radius * radius - r2) : 0.0);
        if (col == 0)
            m.setRapid();
        path.push_back(m);
    }
    return path;
}

class BenchShell final : public IViewSetShell {
public:
    explicit BenchShell(Part& part) : m_part(part) {}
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
        test::installViewScenes();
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
        test::removeViewScenes();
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
        geometry = mesh.get();
        project->addGeometry(std::move(mesh));
        part->updateBoundings(true);
    }
    // The part's operation gets the toolpath, shown in view 0.
    void addToolpath()
    {
        OperationBase* operation = part->firstOperation();
        if (!operation)
            return;
        operation->setToolpathRoot(std::make_unique<test::FixedToolpath>(finishingRows(200.0, 80.0, kMovements)));
        for (std::size_t i = 0; i < view().scene()->operationDrawingCount(); ++i) {
            Drawing_OperationBase* drawing = view().scene()->operationDrawing(i);
            if (drawing->operation() == operation) {
                drawing->setVisible(true);
                drawing->setToolpathVisible(true);
                movements = kMovements;
            }
        }
    }

    Preferences preferences{false};
    MillingMachine machine;
    Cutter cutter;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    std::unique_ptr<BenchShell> shell;
    KvDrawViewSet views;
    long long triangles = 0;
    const Geometry* geometry = nullptr; // the project's
    std::size_t movements = 0;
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

// zoom: percent of the size at which the data fit the view; newView: a zoom not drawn before in
// every frame (the mesh keeps the picks of a few recent views).
void frame(benchmark::State& state, bool moving, bool withToolpath, bool withMesh = true, double zoom = 100.0,
           bool newView = false)
{
    Stage& s = stage();
    if (withToolpath && s.movements == 0)
        s.addToolpath(); // from here on every frame shows it: the mesh-only cases run first
    if (withToolpath && s.movements == 0) {
        state.SkipWithError("the part has no operation to hold the toolpath");
        return;
    }
    KvDrawView& view = s.view();
    if (!view.isValid() || view.width() != kWidth || view.height() != kHeight) {
        state.SkipWithError("no 1280 x 1024 OpenGL view (is there a display?)");
        return;
    }
    Drawing_ViewScene* scene = view.scene();
    scene->setMoving(moving);
    scene->geometryCollectionDrawing().setShowRendered(withMesh);
    const bool zoomed = zoom != 100.0;
    if (zoomed)
        scene->camera().zoom(zoom, ZoomSet);
    view.makeCurrent();
    view.renderControl().paintGL(); // a new toolpath's lines are built in its first frame
    const double shown = scene->camera().zoomPercent();
    int nudges = 0;
    for (auto _ : state) {
        if (newView)
            scene->camera().zoom(shown * (1.0 + 1e-5 * ++nudges), ZoomSet);
        // The render control finishes the frame (glFinish): the time includes the renderer's work.
        view.renderControl().paintGL();
    }
    scene->setMoving(false);
    scene->geometryCollectionDrawing().setShowRendered(true);
    if (zoomed || newView)
        scene->camera().zoom(100.0, ZoomSet);
    state.counters["triangles"] = double(s.triangles);
    // The mesh's triangles drawn in the last frame.
    state.counters["drawn"] = s.geometry ? double(s.geometry->drawnTriangleCount()) : 0.0;
    state.counters["movements"] = double(s.movements);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    state.SetItemsProcessed(state.iterations() * s.triangles);
}

void BM_ViewFrameMeshAtRest(benchmark::State& state)
{
    frame(state, false, false);
}
BENCHMARK(BM_ViewFrameMeshAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewFrameMeshAtRestNewView(benchmark::State& state)
{
    frame(state, false, false, true, 100.0, true);
}
BENCHMARK(BM_ViewFrameMeshAtRestNewView)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewFrameMeshMoving(benchmark::State& state)
{
    frame(state, true, false);
}
BENCHMARK(BM_ViewFrameMeshMoving)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewFrameMeshAndToolpathAtRest(benchmark::State& state)
{
    frame(state, false, true);
}
BENCHMARK(BM_ViewFrameMeshAndToolpathAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewFrameMeshAndToolpathAtRestNewView(benchmark::State& state)
{
    frame(state, false, true, true, 100.0, true);
}
BENCHMARK(BM_ViewFrameMeshAndToolpathAtRestNewView)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewFrameMeshAndToolpathMoving(benchmark::State& state)
{
    frame(state, true, true);
}
BENCHMARK(BM_ViewFrameMeshAndToolpathMoving)->Unit(benchmark::kMillisecond)->UseRealTime();

// The toolpath's own share of the rest frame: the mesh stays in the part but is not drawn.
void BM_ViewFrameToolpathAtRest(benchmark::State& state)
{
    frame(state, false, true, false);
}
BENCHMARK(BM_ViewFrameToolpathAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

// Zoomed in ten times on the middle of the dome: most of the toolpath lies outside the view.
void BM_ViewFrameToolpathAtRestZoomedIn(benchmark::State& state)
{
    frame(state, false, true, false, 1000.0);
}
BENCHMARK(BM_ViewFrameToolpathAtRestZoomedIn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view's last frame read back into memory, as every frame at rest ends.
void BM_ViewFrameCopyTake(benchmark::State& state)
{
    KvDrawView& view = stage().view();
    view.makeCurrent();
    view.renderControl().paintGL();
    gl::FrameCopy copy;
    for (auto _ : state) {
        copy.take(kWidth, kHeight);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_ViewFrameCopyTake)->Unit(benchmark::kMillisecond)->UseRealTime();

// The kept frame drawn into the buffer, as a paint during a calculation does.
void BM_ViewFrameCopyPut(benchmark::State& state)
{
    KvDrawView& view = stage().view();
    view.makeCurrent();
    view.renderControl().paintGL();
    gl::FrameCopy copy;
    copy.take(kWidth, kHeight);
    for (auto _ : state) {
        copy.put(kWidth, kHeight);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_ViewFrameCopyPut)->Unit(benchmark::kMillisecond)->UseRealTime();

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
