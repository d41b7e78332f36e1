// The scene of a view drawn offscreen at 400 x 300: a binary STL cube loaded on the task
// worker through the graphics controller, the corner indicator kept free by the stencil, the
// client-array path drawing the same picture, and a scene with mesh and curves.

#include "drawing/data/drawing_geometry.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/gl/framebuffer.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/gl_graphics_hooks.h"
#include "drawing/gl/gl_task_context.h"
#include "drawing/render/cad_io_controller.h"
#include "drawing/render/render_control.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_orientator.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/scene/view_camera.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/transform_set.h"
#include "drawing/data/drawing_bitmap.h"
#include "drawing/data/drawing_matrix.h"
#include "geometry/io/geometry_load.h"
#include "model/settings/application_context.h"
#include "model/operation/bitmap_operation.h"
#include "drivers/cutter.h"
#include "grid/tilt_transform.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "model/simulation/part_simulation_grid.h"
#include "drawing/installed_drawing.h"
#include "support/fake_progress.h"
#include "support/hemisphere_on_floor.h"
#include "support/fixed_toolpath.h"
#include "support/test_env.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "view_context.h"

#include <QDir>
#include <QImage>
#include <QOpenGLFramebufferObject>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace kelvora {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
const Rgba kSceneBackground{0, 0, 64, 255};
const Rgba kModel{40, 220, 40, 255};
const Rgba kOrientator{230, 40, 40, 255};

// The pure colours the tests paint their items in, as the unlit lines show them.
bool isMagenta(QRgb p)
{
    return qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 60;
}
bool isYellow(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60;
}
bool isGrey(QRgb p)
{
    return std::abs(qRed(p) - 128) < 12 && std::abs(qGreen(p) - 128) < 12 && std::abs(qBlue(p) - 128) < 12;
}

// The box round the pixels that pass the test.
QRect boundsOf(const QImage& image, const std::function<bool(QRgb)>& test)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// The pixels of a that pass the test with none that passes it in b within one pixel: lines that
// moved by more than a pixel (a line's steps may move along it by any sub-pixel change).
int strayPixels(const QImage& a, const QImage& b, const std::function<bool(QRgb)>& test)
{
    int stray = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!test(a.pixel(x, y)))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.valid(x + dx, y + dy) && test(b.pixel(x + dx, y + dy));
            stray += near ? 0 : 1;
        }
    return stray;
}

// A cube of side 40 from the origin as binary STL: 80 header bytes, the count, 50 bytes a facet.
std::filesystem::path writeStlCube(const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(test::tempRoot()) / name;
    std::ofstream out(path, std::ios::binary);
    const std::array<char, 80> header{};
    out.write(header.data(), header.size());
    struct Quad {
        std::array<float, 3> normal;
        std::array<std::array<float, 3>, 4> corners; // counter-clockwise seen from outside
    };
    const float s = 40.0f;
    const std::array<Quad, 6> quads = {{
        {{0, 0, -1}, {{{0, 0, 0}, {0, s, 0}, {s, s, 0}, {s, 0, 0}}}},
        {{0, 0, 1}, {{{0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}}}},
        {{0, -1, 0}, {{{0, 0, 0}, {s, 0, 0}, {s, 0, s}, {0, 0, s}}}},
        {{0, 1, 0}, {{{0, s, 0}, {0, s, s}, {s, s, s}, {s, s, 0}}}},
        {{-1, 0, 0}, {{{0, 0, 0}, {0, 0, s}, {0, s, s}, {0, s, 0}}}},
        {{1, 0, 0}, {{{s, 0, 0}, {s, s, 0}, {s, s, s}, {s, 0, s}}}},
    }};
    const std::uint32_t count = 12;
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const Quad& q : quads) {
        for (const auto& triangle : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            out.write(reinterpret_cast<const char*>(q.normal.data()), 12);
            for (int corner : triangle)
                out.write(reinterpret_cast<const char*>(q.corners[std::size_t(corner)].data()), 12);
            const std::uint16_t attributes = 0;
            out.write(reinterpret_cast<const char*>(&attributes), 2);
        }
    }
    return path;
}

class SceneRender : public gl::ViewContext {
protected:
    void SetUp() override
    {
        ViewContext::SetUp();
        if (HasFatalFailure())
            return;
        m_preferences.setBackgroundColor(kSceneBackground);
        m_preferences.setGeometryRenderedColor(kModel);
        m_preferences.setOrientatorColor(kOrientator);
        setActivePreferences(&m_preferences);
        gl::loadGlFunctions();
        m_realBufferData = gl::bufferFunctions().bufferData;
        setGraphicsHooks(&m_hooks);
        test::installViewScenes();
        m_project = std::make_unique<KvProject>(false, m_drivers.machine);
        m_project->addNewPart(m_drivers.ball);
        m_part = m_project->part(0);
        m_framebuffer = gl::createFramebuffer(QSize(kWidth, kHeight), 0);
        ASSERT_NE(m_framebuffer, nullptr);
        ASSERT_TRUE(m_framebuffer->bind());
    }
    void TearDown() override
    {
        m_project.reset();
        gl::bufferFunctions().bufferData = m_realBufferData;
        test::removeViewScenes();
        setGraphicsHooks(nullptr);
        setActivePreferences(nullptr);
        m_framebuffer.reset();
        ViewContext::TearDown();
    }

    // Loads the file on the task worker, with its own context sharing the views' objects.
    std::unique_ptr<Geometry> loadOnTaskWorker(const std::filesystem::path& path)
    {
        gl::GlTaskContextFactory contexts;
        CadIOController controller;
        std::unique_ptr<Geometry> geometry;
        const int result = runTask(
            [&] {
                GeometryLoad load(path.string());
                load.setCadIOController(&controller);
                test::FakeProgress progress;
                return loadResultCode(load.load(progress, &geometry, nullptr));
            },
            &contexts);
        EXPECT_EQ(result, loadResultCode(LoadResult::Loaded));
        EXPECT_EQ(QOpenGLContext::currentContext(), &m_context);
        return geometry;
    }

    Drawing_ViewScene& scene() { return *dynamic_cast<Drawing_ViewScene*>(m_part->scene(0)); }

    // Every set of the role in one colour, whatever the operation's index in its part.
    void setSetColour(Preferences::ColorSetRole role, Rgba colour)
    {
        for (int index = 0; index < 4; ++index)
            m_preferences.setColorOfSet(role, colour, index);
    }

    Drawing_OperationBase* drawingOf(const Operation* op)
    {
        for (std::size_t i = 0; i < scene().operationDrawingCount(); ++i)
            if (scene().operationDrawing(i)->operation() == op)
                return scene().operationDrawing(i);
        return nullptr;
    }

    // The movements as the operation's toolpath, shown in magenta without fog over the part as
    // it stands (the toolpath kept: no later bounding update).
    Drawing_OperationBase* showToolpath(Operation* op, const std::vector<toolpath::TCMovementBaseData>& moves)
    {
        m_part->updateBoundings(true);
        m_updateBoundings = false;
        op->setToolpathRoot(std::make_unique<test::FixedToolpath>(moves));
        setSetColour(Preferences::ColorSetRole::Toolpath, Rgba{255, 0, 255, 255});
        scene().setUseFog(false);
        Drawing_OperationBase* drawing = drawingOf(op);
        if (drawing) {
            drawing->setVisible(true);
            drawing->setToolpathVisible(true);
        }
        return drawing;
    }

    // Shows the operation's drawing and hides every other.
    Drawing_OperationBase* showOnly(const Operation* op)
    {
        for (std::size_t i = 0; i < scene().operationDrawingCount(); ++i)
            scene().operationDrawing(i)->setVisible(scene().operationDrawing(i)->operation() == op);
        return drawingOf(op);
    }

    // A dome of radius 30 about (50, 50) on a floor of 100 (about a hundred thousand
    // triangles), the part's outline hidden.
    void addDome()
    {
        GeometryBuilder builder;
        for (const Facet& f : test::hemisphereOnFloor(100.0, 30.0, 200, 300))
            builder.addFacet(f);
        m_project->addGeometry(builder.createGeometry());
        scene().partSegment().setVisible(false);
    }
    // The movements as a ball operation's toolpath over the dome, seen from above; op is set to
    // the operation. Null when either is missing.
    Drawing_OperationState* showOnDomeFromAbove(const std::vector<toolpath::TCMovementBaseData>& moves, Operation*& op)
    {
        addDome();
        op = m_part->addGeometryOperation(m_drivers.ball);
        if (!op)
            return nullptr;
        scene().camera().setViewpoint(ViewTop);
        return dynamic_cast<Drawing_OperationState*>(showToolpath(op, moves));
    }
    // Zig-zag rows over the square of side rows mm from (from, from), a millimetre apart, each
    // starting with a rapid: movements 0.1 mm apart at lift over the dome's surface.
    static std::vector<toolpath::TCMovementBaseData> domeRows(int rows, double from, double lift)
    {
        std::vector<toolpath::TCMovementBaseData> moves;
        const int steps = rows * 10;
        for (int row = 0; row < rows; ++row) {
            const double y = from + row;
            for (int k = 0; k <= steps; ++k) {
                const double x = from + (row % 2 ? steps - k : k) * 0.1;
                const double r2 = (x - 50) * (x - 50) + (y - 50) * (y - 50);
                toolpath::TCMovementBaseData m(x, y, (r2 < 900.0 ? std::sqrt(900.0 - r2) : 0.0) + lift);
                if (k == 0)
                    m.setRapid();
                moves.push_back(m);
            }
        }
        return moves;
    }

    QImage render(const char* artefact)
    {
        RenderControl renderer([this] { return &scene(); },
                               [] {
                                   return RenderControl::Surface{kWidth, kHeight, 0, true, false};
                               },
                               false);
        if (m_updateBoundings)
            m_part->updateBoundings(true);
        // Every operation shows its area by default; the tests of other pictures leave it out.
        for (std::size_t i = 0; i < scene().operationDrawingCount(); ++i)
            scene().operationDrawing(i)->setSegmentVisible(m_showOperationAreas);
        renderer.paintGL();
        EXPECT_FALSE(gl::drainGlErrors());
        QImage image = m_framebuffer->toImage().convertToFormat(QImage::Format_RGB32);
        const QString dir = QString::fromStdString(kelvora::test::buildPath("artefacts"));
        QDir().mkpath(dir);
        image.save(dir + "/" + artefact);
        return image;
    }

    static bool isModelColour(QRgb pixel)
    {
        // Lit green: red and blue stay in the model's proportion to green.
        return qGreen(pixel) > 80 && qRed(pixel) * 220 <= qGreen(pixel) * 40 + 220 * 3
               && qBlue(pixel) * 220 <= qGreen(pixel) * 40 + 220 * 3;
    }
    static int countPixels(const QImage& image, const std::function<bool(QRgb)>& test)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    }

    test::ModelDrivers m_drivers;
    Preferences m_preferences{false};
    gl::GlGraphicsHooks m_hooks;
    PFNGLBUFFERDATAPROC m_realBufferData = nullptr;
    std::unique_ptr<KvProject> m_project;
    Part* m_part = nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    // A bounding update invalidates the operations' toolpaths; a test drawing one turns it off.
    bool m_updateBoundings = true;
    bool m_showOperationAreas = false;
};

TEST_F(SceneRender, CubeLoadedOnTheTaskWorkerIsDrawnAndLeavesTheCornerIndicatorAlone)
{
    std::unique_ptr<Geometry> cube = loadOnTaskWorker(writeStlCube("cube.stl"));
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->getFacetCount(), 12u);
    EXPECT_EQ(cube->getBufferChunks(), 1) << "uploaded into buffer objects by the worker's context";
    m_project->addGeometry(std::move(cube));
    ASSERT_EQ(scene().geometryCollectionDrawing().drawingCount(), 1u) << "the scene heard of the geometry";

    const QImage normal = render("scene_cube.png");
    EXPECT_GT(countPixels(normal, isModelColour), 2000) << "the model's colour is present";

    // The corner indicator alone, then under a model zoomed to fill the whole view.
    scene().geometries().setVisible(false);
    scene().partSegment().setVisible(false);
    scene().workpieceZeroPoint().setVisible(false);
    const QImage indicatorOnly = render("scene_indicator_only.png");
    scene().geometries().setVisible(true);
    scene().camera().zoom(2000.0, ZoomSet);
    const QImage covered = render("scene_cube_covering.png");

    const QPoint corner = indicatorCornerPosition(QRect(0, 0, kWidth, kHeight), indicatorSize());
    const int cx = kWidth / 2 + corner.x();
    const int cy = kHeight / 2 - corner.y(); // image rows run top-down
    int indicatorPixels = 0;
    int overdrawn = 0;
    for (int y = cy - 40; y < cy + 40; ++y)
        for (int x = cx - 40; x < cx + 40; ++x) {
            if (indicatorOnly.pixel(x, y) == normal.pixel(kWidth - 1, 0))
                continue; // background
            ++indicatorPixels;
            overdrawn += covered.pixel(x, y) != indicatorOnly.pixel(x, y) ? 1 : 0;
        }
    EXPECT_GT(indicatorPixels, 300);
    EXPECT_EQ(overdrawn, 0) << "the stencil keeps the model off the indicator";
    EXPECT_GT(countPixels(covered, isModelColour), kWidth * kHeight / 2) << "the model does fill the view";
}

TEST_F(SceneRender, ClientArraysDrawTheSamePictureAsBufferObjects)
{
    const std::filesystem::path path = writeStlCube("cube_arrays.stl");
    m_project->addGeometry(loadOnTaskWorker(path));
    const QImage fromBuffers = render("scene_cube_buffers.png");
    m_project->removeGeometry(m_project->geometryCollection().get(0), false);

    // Every buffer upload refused, as by a driver out of memory.
    static PFNGLBUFFERDATAPROC real = nullptr;
    real = m_realBufferData;
    gl::bufferFunctions().bufferData = [](GLenum target, GLsizeiptr, const void*, GLenum usage) {
        real(target, -1, nullptr, usage);
    };
    std::unique_ptr<Geometry> refused = loadOnTaskWorker(path);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->getBufferChunks(), 0);
    EXPECT_EQ(refused->getArrayChunks(), 1);
    m_project->addGeometry(std::move(refused));
    const QImage fromArrays = render("scene_cube_arrays.png");
    EXPECT_EQ(fromArrays, fromBuffers);
}

TEST_F(SceneRender, MeshAndCurvesWithIndicatorsInOnePicture)
{
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_curves.stl")));
    auto data = std::make_unique<VectorData>();
    Polyline* square = data->addCurve();
    for (const auto& [x, y] : std::array<std::pair<double, double>, 4>{{{-20, -20}, {60, -20}, {60, 60}, {-20, 60}}})
        square->addPoint(x, y, 0.0);
    square->setClosed(true);
    m_project->addVectorData(std::move(data), false);
    m_preferences.setVectorDataColor(Rgba{255, 255, 0, 255});
    scene().setUseFog(false);
    scene().cadZeroPoint().setVisible(true);

    const QImage image = render("scene_mesh_curves.png");
    EXPECT_GT(countPixels(image, isModelColour), 2000);
    EXPECT_GT(countPixels(image, [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60; }), 100)
        << "the curve in the vector colour";
    EXPECT_GT(countPixels(image, [](QRgb p) { return qRed(p) > 100 && qGreen(p) < 60 && qBlue(p) < 60; }), 100)
        << "the corner indicator in its colour";
}

TEST_F(SceneRender, DownwardFacesShowInTheInverseColourFromBelow)
{
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_below.stl")));
    scene().partSegment().setVisible(false);
    scene().camera().setViewpoint(ViewBottom);
    const auto inverse = [](QRgb p) { return qRed(p) > 150 && qBlue(p) > 150 && qGreen(p) < 80; };
    EXPECT_EQ(countPixels(render("scene_cube_below.png"), inverse), 0);

    scene().geometryCollectionDrawing().setShowDownwardFaces(true);
    const QImage below = render("scene_cube_below_downward.png");
    EXPECT_GT(countPixels(below, inverse), 2000) << "the bottom face in the inverse of the model colour";
    EXPECT_EQ(countPixels(below, isModelColour), 0);

    // Mirrored in Z, the face seen from below is the former top: it points down now.
    Geometry* cube = m_project->geometryCollection().get(0);
    TransformSet mirrored;
    mirrored.setMirror(false, false, true);
    cube->applyTransformSet(mirrored);
    m_project->handleDataChange(OperationBase::kGeometry, 3, false); // as the placement dialog does
    const QImage mirroredBelow = render("scene_cube_below_mirrored.png");
    EXPECT_GT(countPixels(mirroredBelow, inverse), 2000) << "colours follow the new placement";
    EXPECT_EQ(countPixels(mirroredBelow, isModelColour), 0);

    scene().geometryCollectionDrawing().setShowDownwardFaces(false);
    EXPECT_EQ(countPixels(render("scene_cube_below_again.png"), inverse), 0) << "the colour buffers are gone";
}

TEST_F(SceneRender, SurfaceAndWireframeByKindAndSelection)
{
    const Rgba wire{255, 128, 0, 255};
    const Rgba tabs{0, 128, 255, 255};
    m_preferences.setGeometryWireframeColor(wire);
    m_preferences.setSupportTabsColor(tabs);
    std::unique_ptr<Geometry> loaded = loadOnTaskWorker(writeStlCube("cube_kinds.stl"));
    ASSERT_NE(loaded, nullptr);
    Geometry* cube = loaded.get();
    // The project's own drawing fits the view; each case draws the cube through its own.
    m_project->addGeometry(std::move(loaded));
    scene().geometryCollectionDrawing().findGeometry(cube)->setVisible(false);
    scene().setUseFog(false); // fog would fade the lines towards the background
    scene().partSegment().setVisible(false);
    scene().workpieceZeroPoint().setVisible(false);
    const auto close = [](const Rgba& c) {
        return [c](QRgb p) {
            return std::abs(qRed(p) - c.r) < 8 && std::abs(qGreen(p) - c.g) < 8 && std::abs(qBlue(p) - c.b) < 8;
        };
    };
    const auto lit = [](int r, int g, int b) {
        // A lit surface keeps the colour's proportions: compare the channel ratios.
        return [r, g, b](QRgb p) {
            const int m = std::max({qRed(p), qGreen(p), qBlue(p)});
            return m > 60 && std::abs(qRed(p) * 255 / m - r) < 12 && std::abs(qGreen(p) * 255 / m - g) < 12
                   && std::abs(qBlue(p) * 255 / m - b) < 12;
        };
    };
    struct Case {
        const char* name;
        int kind;
        bool wireframe;
        bool selected;
        bool surface; // in the kind's colour
        bool yellow;
    };
    const std::vector<Case> cases = {
        {"part", 0, false, false, true, false},
        {"part with wireframe", 0, true, false, true, false},
        {"tab with wireframe", 1, true, false, false, false},
        {"tab", 1, false, false, true, false},
        {"selected part", 0, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing_GeometryCollection& collection =
            c.kind == 0 ? scene().geometryCollectionDrawing() : scene().supportTabsDrawing();
        Drawing_Geometry* drawing = collection.addGeometry(cube, c.kind);
        drawing->setSelected(c.selected);
        collection.setShowWireframe(c.wireframe);
        const QImage image = render((std::string("scene_kind_") + std::to_string(&c - cases.data()) + ".png").c_str());
        const auto surface = c.kind == 0 ? lit(kModel.r * 255 / 220, 255, kModel.b * 255 / 220) : lit(0, 128, 255);
        EXPECT_EQ(countPixels(image, surface) > 1000, c.surface);
        EXPECT_EQ(countPixels(image, close(wire)) > 50, c.wireframe);
        EXPECT_EQ(countPixels(image, lit(255, 255, 0)) > 1000, c.yellow);
        collection.setShowWireframe(false);
        collection.deleteDrawing(drawing);
    }
}

TEST_F(SceneRender, RotaryPartWrapsCurvesAroundTheAxisInsideItsCylinder)
{
    m_drivers.machine->setRotationAxis(true, 0.0);
    m_part->setUseRotationAxis(true, true);
    ASSERT_TRUE(m_part->useRotationAxis());
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0.0, 20.0);
    m_part->setMaterialBlock(block, false);
    auto data = std::make_unique<VectorData>();
    Polyline* ring = data->addCurve(); // once round the cylinder at x 50
    ring->addPoint(50.0, 0.0, 0.0);
    ring->addPoint(50.0, 2 * std::numbers::pi * 20.0 - 1.0, 0.0);
    m_project->addVectorData(std::move(data), false);
    m_preferences.setVectorDataColor(Rgba{255, 255, 0, 255});
    m_preferences.setSegmentColor(Rgba{0, 255, 255, 255});
    scene().setUseFog(false);
    scene().partSegment().setTranslucent(true);
    scene().camera().setViewpoint(ViewFront);

    const QImage image = render("scene_rotary.png");
    // Seen from the front the ring is a vertical line across the cylinder's full height.
    int top = kHeight;
    int bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (isYellow(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, 0) << "the wrapped curve is drawn";
    EXPECT_GT(bottom - top, kHeight / 4);
    EXPECT_GT(countPixels(image, [](QRgb p) { return qGreen(p) > 60 && qBlue(p) > 60 && qRed(p) < 40; }), 500)
        << "the cylinder's outline and translucent faces";
}

TEST_F(SceneRender, BitmapLiesTexturedOnTheBlockTop)
{
    // 64 x 32 pixels at 25.4 dpi: 64 x 32 mm, black on the left, white on the right.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    picture.setDotsPerMeterX(1000);
    picture.setDotsPerMeterY(1000);
    const QString file = QString::fromStdString(test::tempRoot() + "/bitmap.png");
    ASSERT_TRUE(picture.save(file));
    auto bitmap = std::make_unique<BitmapData>();
    test::FakeProgress progress;
    ASSERT_EQ(bitmap->load(progress, file.toStdString()), LoadResult::Loaded);
    CadIOController controller;
    ASSERT_TRUE(controller.loadBmpToGraphicsCard(bitmap.get()));
    m_project->setBitmapData(std::move(bitmap));

    scene().camera().setViewpoint(ViewTop);
    scene().bitmap().setTranslucent(false);
    scene().partSegment().setVisible(false);
    const QImage image = render("scene_bitmap.png");
    const int white = countPixels(image, [](QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240; });
    const int black = countPixels(image, [](QRgb p) { return qRed(p) < 16 && qGreen(p) < 16 && qBlue(p) < 16; });
    EXPECT_GT(white, 5000);
    EXPECT_NEAR(double(black) / double(white), 1.0, 0.1) << "both halves of the picture";
    // Black lies left of white.
    int blackX = 0;
    int whiteX = 0;
    for (int x = 0; x < kWidth; ++x) {
        const QRgb p = image.pixel(x, kHeight / 2);
        blackX = qRed(p) < 16 && qBlue(p) < 16 && !blackX ? x : blackX;
        whiteX = qRed(p) > 240 && !whiteX ? x : whiteX;
    }
    EXPECT_LT(blackX, whiteX);

    scene().bitmap().setTranslucent(true);
    const QImage translucent = render("scene_bitmap_translucent.png");
    EXPECT_EQ(countPixels(translucent, [](QRgb p) { return qRed(p) > 240 && qBlue(p) > 240; }), 0)
        << "the background shows through";
}

TEST_F(SceneRender, ViewNameIsPaintedOnlyWhileItsTextIsShown)
{
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_named.stl")));
    m_preferences.setTitleColor(Rgba{255, 255, 255, 255});
    const auto title = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
    const auto upperLeft = [](const QImage& image) { return image.copy(0, 0, kWidth / 2, 60); };
    scene().setName("Front view");
    EXPECT_EQ(countPixels(upperLeft(render("scene_name_hidden.png")), title), 0);
    scene().nameText().setVisible(true);
    EXPECT_GT(countPixels(upperLeft(render("scene_name.png")), title), 20);
    scene().setName("");
    EXPECT_EQ(countPixels(upperLeft(render("scene_name_empty.png")), title), 0);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

TEST_F(SceneRender, CalculatedToolpathDrawsRapidsInGreyAndHidesThemOnRequest)
{
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_toolpath.stl")));
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    // Parallel rows along X over the cube's top, each row linked to the next by rapids above.
    std::vector<toolpath::TCMovementBaseData> moves;
    for (int row = 0; row < 8; ++row) {
        const double y = 2.5 + 5.0 * row;
        const double x0 = row % 2 ? 40.0 : 0.0;
        const double x1 = 40.0 - x0;
        toolpath::TCMovementBaseData up(x0, y, 60.0), down(x0, y, 40.0), across(x1, y, 40.0), lift(x1, y, 60.0);
        up.setRapid();
        lift.setRapid();
        for (const auto& m : {up, down, across, lift})
            moves.push_back(m);
    }
    moves.push_back(toolpath::TCMovementBaseData(40.0, 37.5, 40.0)); // the toolpath ends cutting
    Drawing_OperationBase* drawing = showToolpath(op, moves);
    ASSERT_NE(drawing, nullptr);

    const QImage shown = render("scene_toolpath.png");
    EXPECT_GT(countPixels(shown, isMagenta), 100) << "the cuts in the toolpath colour";
    EXPECT_GT(countPixels(shown, isGrey), 20) << "the rapids in grey";

    scene().setShowToolpathRapid(false);
    const QImage hidden = render("scene_toolpath_no_rapids.png");
    EXPECT_GT(countPixels(hidden, isMagenta), 100);
    EXPECT_EQ(countPixels(hidden, isGrey), 0) << "inner rapids hidden";

    drawing->setToolpathVisible(false);
    EXPECT_EQ(countPixels(render("scene_toolpath_hidden.png"), isMagenta), 0);
}

// A dense finishing path over the cube, wavy and flat, with rapids between its rows. At rest it
// draws from fewer vertices: the picture is the one of every vertex (as the animation at its
// end draws it). While the camera moves it is thinned to its share of the quick-drawing budget,
// and still spans the whole path with its rapids and end marker.
TEST_F(SceneRender, DenseToolpathLooksTheSameAtRestAndWholeWhileMoving)
{
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_dense.stl")));
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    std::vector<toolpath::TCMovementBaseData> moves;
    for (int row = 0; row < 8; ++row) {
        const double y = 2.5 + 5.0 * row;
        for (int k = 0; k <= 800; ++k) {
            const double x = row % 2 ? 40.0 - 0.05 * k : 0.05 * k;
            toolpath::TCMovementBaseData m(x, y, x < 20.0 ? 45.0 + 2.0 * std::sin(x / 4.0) : 45.0);
            if (k == 0)
                m.setRapid();
            moves.push_back(m);
        }
    }
    auto* drawing = dynamic_cast<Drawing_OperationState*>(showToolpath(op, moves));
    ASSERT_NE(drawing, nullptr);
    const auto magenta = [](QRgb p) { return qRed(p) > 120 && qBlue(p) > 120 && qGreen(p) < 60; };

    const QImage atRest = render("scene_dense_toolpath_rest.png");
    const int restLevel = drawing->toolpathPicture()->restLevelDrawn();
    ToolpathAnimation& animation = drawing->toolpathPicture()->animation();
    animation.start(true, 0, moves.size());
    ASSERT_TRUE(animation.setPosition(moves.size()));
    const QImage everyVertex = render("scene_dense_toolpath_every_vertex.png");
    animation.start(false, 0, moves.size());
    const int lit = countPixels(everyVertex, magenta);
    ASSERT_GT(lit, 1000);
    // At this size a pixel is wide enough for a coarser level of the rest picture: its lines
    // stay within a share of a pixel of the real ones.
    EXPECT_GT(restLevel, 0);
    EXPECT_NEAR(countPixels(atRest, magenta), lit, lit / 50);
    EXPECT_EQ(strayPixels(atRest, everyVertex, magenta), 0);
    EXPECT_EQ(strayPixels(everyVertex, atRest, magenta), 0);

    m_preferences.setDynamicDrawing(true, 300);
    scene().setMoving(true);
    const QImage moving = render("scene_dense_toolpath_moving.png");
    EXPECT_EQ(scene().drawingBudget(), 300 - 12) << "the toolpath shares the budget with the cube's facets";
    scene().setMoving(false);
    const QRect whole = boundsOf(atRest, magenta);
    const QRect thinned = boundsOf(moving, magenta);
    EXPECT_LE(std::abs(thinned.left() - whole.left()) + std::abs(thinned.right() - whole.right())
                  + std::abs(thinned.top() - whole.top()) + std::abs(thinned.bottom() - whole.bottom()),
              4)
        << "the whole path with its ends";
    EXPECT_GT(countPixels(moving, magenta), lit / 2);
    EXPECT_GT(countPixels(moving, isGrey), countPixels(atRest, isGrey) / 2) << "the rapids";
}

TEST_F(SceneRender, ZoomedInTheRestPictureIsTheSameAsEveryLineDrawn)
{
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_zoomed.stl")));
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    // Rows of one look whose every vertex is a corner, so the rest picture keeps them all and
    // differs from the lines drawn one by one only in what it leaves out of the view.
    std::vector<toolpath::TCMovementBaseData> moves;
    for (int row = 0; row < 8; ++row) {
        const double y = 2.5 + 5.0 * row;
        for (int k = 0; k <= 400; ++k) {
            const double x = row % 2 ? 40.0 - 0.1 * k : 0.1 * k;
            moves.emplace_back(x, y + (k % 2 ? 0.2 : -0.2), 20.0 + 0.5 * std::sin(x / 3.0));
        }
    }
    auto* drawing = dynamic_cast<Drawing_OperationState*>(showToolpath(op, moves));
    ASSERT_NE(drawing, nullptr);
    scene().geometryCollectionDrawing().setShowRendered(false);
    const auto magenta = [](QRgb p) { return qRed(p) > 120 && qBlue(p) > 120 && qGreen(p) < 60; };
    struct View {
        const char* name;
        int viewpoint;
        double zoom;
        double panX;
        double panY;
    };
    const View views[] = {
        {"top, a corner", ViewTop, 800.0, 150.0, -100.0},
        {"default, the middle", ViewDefault, 500.0, 0.0, 0.0},
        {"front, an edge", ViewFront, 1000.0, -180.0, 40.0},
    };
    ToolpathAnimation& animation = drawing->toolpathPicture()->animation();
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        scene().camera().setViewpoint(v.viewpoint);
        scene().camera().zoom(v.zoom, ZoomSet);
        scene().camera().pan(v.panX, v.panY, PanSet);
        const std::string suffix = std::to_string(v.viewpoint) + ".png";
        const QImage atRest = render(("scene_zoomed_toolpath_rest_" + suffix).c_str());
        ASSERT_EQ(drawing->toolpathPicture()->restVertexCount(), moves.size());
        animation.start(true, 0, moves.size());
        ASSERT_TRUE(animation.setPosition(moves.size()));
        const QImage everyLine = render(("scene_zoomed_toolpath_every_line_" + suffix).c_str());
        animation.start(false, 0, moves.size());
        EXPECT_GT(countPixels(atRest, magenta), 200);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += atRest.pixel(x, y) != everyLine.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SceneRender, WhileMovingALargeMeshAndItsDenseToolpathKeepTheirLook)
{
    // A dome large enough for a coarse form, finishing rows a little above its surface.
    addDome();
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    ASSERT_NE(showToolpath(op, domeRows(60, 20.0, 0.02)), nullptr);
    scene().camera().setViewpoint(ViewIsometric);
    const auto magenta = [](QRgb p) { return qRed(p) > 120 && qBlue(p) > 120 && qGreen(p) < 60; };
    Drawing_Geometry* mesh = scene().geometryCollectionDrawing().findGeometry(m_project->geometryCollection().get(0));
    ASSERT_NE(mesh, nullptr);
    // The share of the path's pixels the mesh leaves in view.
    const auto shown = [&](const char* name) {
        mesh->setVisible(false);
        const int alone = countPixels(render((std::string(name) + "_alone.png").c_str()), magenta);
        mesh->setVisible(true);
        const int over = countPixels(render((std::string(name) + ".png").c_str()), magenta);
        EXPECT_GT(alone, 1000) << name;
        return std::pair{alone, double(over) / std::max(alone, 1)};
    };
    const auto [restPixels, restShown] = shown("scene_large_rest");
    const Geometry& dome = *m_project->geometryCollection().get(0);
    EXPECT_LT(dome.drawnTriangleCount(), dome.getFacetCount() / 2) << "at rest only triangles lighting a pixel";

    // A budget below the facets: the mesh draws its coarse form. Its corners merged off the
    // surface hide little more of the path than the mesh does at rest.
    m_preferences.setDynamicDrawing(true, 100'000);
    scene().setMoving(true);
    const auto [movingPixels, movingShown] = shown("scene_large_moving");
    EXPECT_TRUE(
        m_project->geometryCollection().get(0)->drawsCoarseForm(true, std::uint32_t(scene().drawingBudget()), false));
    scene().setMoving(false);
    EXPECT_GT(movingShown, restShown - 0.1);
    EXPECT_GT(movingPixels, restPixels * 9 / 10) << "the path itself draws nearly as at rest";
}

// Rows lying on a dome, seen from above: where they cross the facets they share their depth,
// and a coarser level's lines are chords under the surface. The dome hides none of them, in the
// whole view (a coarser level), zoomed in (the finest) and drawn from every vertex.
TEST_F(SceneRender, ToolpathOnADomeShowsOverIt)
{
    const std::vector<toolpath::TCMovementBaseData> moves = domeRows(30, 35.0, 0.0);
    Operation* op = nullptr;
    Drawing_OperationState* drawing = showOnDomeFromAbove(moves, op);
    ASSERT_NE(drawing, nullptr);
    const auto magenta = [](QRgb p) { return qRed(p) > 120 && qBlue(p) > 120 && qGreen(p) < 60; };
    Drawing_Geometry* mesh = scene().geometryCollectionDrawing().findGeometry(m_project->geometryCollection().get(0));
    ASSERT_NE(mesh, nullptr);
    ToolpathAnimation& animation = drawing->toolpathPicture()->animation();
    struct Case {
        const char* name;
        double zoom;
        bool everyVertex;
        int restLevel; // 1: a coarser one
    };
    for (const Case& c : {Case{"whole view", 100.0, false, 1}, Case{"zoomed in", 6000.0, false, 0},
                          Case{"every vertex", 100.0, true, -1}}) {
        SCOPED_TRACE(c.name);
        scene().camera().zoom(c.zoom, ZoomSet);
        if (c.everyVertex) {
            animation.start(true, 0, moves.size());
            ASSERT_TRUE(animation.setPosition(moves.size()));
        }
        const std::string name = std::string("scene_dome_")
                                 + (c.everyVertex ? "every_vertex"
                                    : c.restLevel ? "coarse"
                                                  : "finest");
        mesh->setVisible(false);
        const QImage alone = render((name + "_alone.png").c_str());
        mesh->setVisible(true);
        const QImage over = render((name + ".png").c_str());
        const int level = drawing->toolpathPicture()->restLevelDrawn();
        EXPECT_EQ(std::min(level, 1), c.restLevel);
        if (c.everyVertex)
            animation.start(false, 0, moves.size());
        const int lit = countPixels(alone, magenta);
        ASSERT_GT(lit, 300);
        EXPECT_GE(countPixels(over, magenta), lit - lit / 100);
        EXPECT_LE(strayPixels(alone, over, magenta), lit / 200);
    }
}

// A driver that takes the vertices and the finest level's indices but no coarser level: the
// toolpath draws the same picture from client arrays.
TEST_F(SceneRender, ToolpathRestLevelsRefusedByTheCardDrawFromClientArrays)
{
    const std::vector<toolpath::TCMovementBaseData> moves = domeRows(30, 35.0, 0.0);
    Operation* op = nullptr;
    Drawing_OperationState* drawing = showOnDomeFromAbove(moves, op);
    ASSERT_NE(drawing, nullptr);
    const QImage fromBuffers = render("scene_levels_buffers.png");
    ASSERT_GT(drawing->toolpathPicture()->restLevelDrawn(), 0);

    static PFNGLBUFFERDATAPROC real = nullptr;
    static int uploads = 0;
    real = m_realBufferData;
    uploads = 0;
    gl::bufferFunctions().bufferData = [](GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
        if (++uploads > 2)
            real(target, -1, nullptr, usage);
        else
            real(target, size, data, usage);
    };
    // The same movements anew: the lines are built and uploaded again.
    op->setToolpathRoot(std::make_unique<test::FixedToolpath>(moves));
    const QImage fromArrays = render("scene_levels_arrays.png");
    gl::bufferFunctions().bufferData = m_realBufferData;
    EXPECT_GT(uploads, 2);
    EXPECT_GT(drawing->toolpathPicture()->restLevelDrawn(), 0);
    EXPECT_EQ(fromArrays, fromBuffers);
}

// The rows over the cube with direction arrows and its start and end cones, then animated half
// way with the true cutter standing on the toolpath in the inverse of the background.
TEST_F(SceneRender, ToolpathArrowsMarkersAndTheAnimatedCutter)
{
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_arrows.stl")));
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    std::vector<toolpath::TCMovementBaseData> moves;
    for (int row = 0; row < 8; ++row) {
        const double y = 2.5 + 5.0 * row;
        const double x0 = row % 2 ? 40.0 : 0.0;
        for (int k = 0; k <= 8; ++k)
            moves.push_back(toolpath::TCMovementBaseData(x0 + (row % 2 ? -5.0 : 5.0) * k, y, 45.0)); // above the top
    }
    Drawing_OperationBase* drawing = showToolpath(op, moves);
    ASSERT_NE(drawing, nullptr);

    const auto magenta = [](QRgb p) { return qRed(p) > 120 && qBlue(p) > 120 && qGreen(p) < 60; };
    const QImage plain = render("scene_toolpath_markers.png");
    EXPECT_GT(countPixels(plain, magenta), 500) << "the rows and the cones at both ends";
    scene().setShowToolpathArrows(true);
    const QImage arrowed = render("scene_toolpath_arrows.png");
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            changed += plain.pixel(x, y) != arrowed.pixel(x, y) && magenta(arrowed.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(changed, 60) << "a chevron beside every 5 mm move";
    scene().setShowToolpathArrows(false);

    // The tool's colour, lit: red and green alike, blue three quarters of them (the corner
    // indicator's letters have it too).
    const auto toolColour = [](QRgb p) {
        return qRed(p) > 60 && std::abs(qRed(p) - qGreen(p)) < 8 && qBlue(p) * 10 < qRed(p) * 9
               && qBlue(p) * 2 > qRed(p);
    };
    const int before = countPixels(render("scene_toolpath_markers.png"), toolColour);
    UserSettings(QStringLiteral("Settings")).setValue(QStringLiteral("AnimationTrueCutter"), true);
    scene().setAnimationShown(true);
    const auto& animated = scene().animation().animated();
    const auto at = std::find(animated.begin(), animated.end(), dynamic_cast<IAnimatedDrawing*>(drawing));
    ASSERT_NE(at, animated.end());
    ASSERT_TRUE(scene().animation().setSliderPosition(std::size_t(at - animated.begin()), moves.size() / 2));
    const QImage animatedImage = render("scene_animation_true_cutter.png");
    EXPECT_GT(countPixels(animatedImage, toolColour), before + 200) << "the ball-nose cutter on the toolpath";
    scene().setAnimationShown(false);
    UserSettings(QStringLiteral("Settings")).remove(QStringLiteral("AnimationTrueCutter"));
}

// A freeform area with an island, translucent, seen from above: its caps fill the ring between
// the curves and leave the island open.
TEST_F(SceneRender, TranslucentFreeformAreaFillsAroundItsIsland)
{
    MaterialBlock block = m_part->materialBlock();
    block.setCustom(true, Box3D::fromValues(0, 0, 0, 40, 40, 20), 0.0, 0.0);
    m_part->setMaterialBlock(block, false);
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    OperationArea area = op->area();
    area.setMethod(OperationArea::Freeform, op);
    const auto square = [](double a, double b) {
        Polyline p;
        for (const auto& [x, y] : {std::pair{a, a}, {b, a}, {b, b}, {a, b}})
            p.addPoint(x, y, 0.0);
        p.setClosed(true);
        return p;
    };
    ASSERT_TRUE(area.addPolygon(square(4.0, 36.0), false));
    ASSERT_TRUE(area.addPolygon(square(14.0, 26.0), false));
    area.finishPolygonEdit(true);
    op->setArea(area);
    ASSERT_TRUE(op->area().isFreeform());
    setSetColour(Preferences::ColorSetRole::Subsegment, Rgba{0, 128, 255, 255});
    scene().setUseFog(false);
    scene().partSegment().setVisible(false);
    scene().camera().setViewpoint(ViewTop);
    Drawing_OperationBase* drawing = drawingOf(op);
    ASSERT_NE(drawing, nullptr);
    drawing->setVisible(true);
    drawing->setSegmentTranslucent(true);
    m_showOperationAreas = true;
    const QImage image = render("scene_freeform_area.png");
    m_showOperationAreas = false;

    // The area's colour laid over the background, not the opaque outline (blue 255).
    const auto tinted = [](QRgb p) { return qRed(p) < 40 && qGreen(p) > 30 && qBlue(p) > 100 && qBlue(p) < 240; };
    EXPECT_GT(countPixels(image, tinted), 500) << "the ring between the curves is filled";
    const QRgb centre = image.pixel(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(tinted(centre)) << "the island is left open";
}

// The cube calculated for real by the parallel strategy: its toolpath with the approach in the
// rapid grey, its CAD grid as lines and as cells, and the simulation of the calculated operation
// with the rest material the ball leaves along the cube's edges in green, drawn from the prepared
// meshes and triangulated at every draw alike.
// The grids of a turned parallel toolpath and of a circular one lie under their toolpaths.
TEST_F(SceneRender, TurnedAndRoundZGridsLieUnderTheirToolpaths)
{
    ApplicationContext context;
    setActivePreferences(&m_preferences);
    test::installStrategies();
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_turned_round.stl")));
    setSetColour(Preferences::ColorSetRole::Toolpath, Rgba{255, 0, 255, 255});
    setSetColour(Preferences::ColorSetRole::ZGrid, Rgba{255, 255, 0, 255});
    scene().setUseFog(false);
    struct Case {
        const char* name;
        StrategyType strategy;
        double parallelAngle;
    };
    for (const Case& c : {Case{"turned", ParallelX, 30.0}, Case{"round", CircularInsideOut, 0.0}}) {
        SCOPED_TRACE(c.name);
        Operation* op = m_part->addGeometryOperation(m_drivers.ball);
        ASSERT_NE(op, nullptr);
        op->setStrategy(c.strategy);
        op->setSquareStrategyParallelAngle(c.parallelAngle);
        m_part->updateBoundings(true);
        m_updateBoundings = false;
        ASSERT_EQ(op->calculate(nullptr, false), 0);
        ASSERT_TRUE(op->isToolpathCalculated(true));
        ASSERT_EQ(op->isParallelAngleUsed(), c.parallelAngle != 0.0);
        ASSERT_EQ(op->isRoundStrategy(), c.strategy == CircularInsideOut);
        Drawing_OperationBase* drawing = showOnly(op);
        ASSERT_NE(drawing, nullptr);
        drawing->setToolpathVisible(true);
        drawing->setZGridVisible(false);
        const QRect toolpath = boundsOf(render((std::string("scene_") + c.name + "_toolpath.png").c_str()), isMagenta);
        drawing->setToolpathVisible(false);
        drawing->setZGridVisible(true);
        const QImage gridImage = render((std::string("scene_") + c.name + "_zgrid.png").c_str());
        EXPECT_GT(countPixels(gridImage, isYellow), 500);
        const QRect grid = boundsOf(gridImage, isYellow);
        // The grid lies round the toolpath and about its middle (a circular toolpath cuts whole
        // rings only, while the rays of its grid run on into the area's corners).
        EXPECT_TRUE(grid.adjusted(-30, -30, 30, 30).contains(toolpath)) << c.name;
        EXPECT_LE(std::abs(grid.center().x() - toolpath.center().x()), 12) << c.name;
        drawing->setZGridVisible(false);
    }
}

TEST_F(SceneRender, CalculatedParallelToolpathGridAndSimulationOnTheCube)
{
    ApplicationContext context;           // the simulation draw mode comes from its preferences
    setActivePreferences(&m_preferences); // the colours come from the test's
    test::installStrategies();
    m_project->addGeometry(loadOnTaskWorker(writeStlCube("cube_calculated.stl")));
    // A block wider than the cube: round the cube's foot the ball leaves a fillet of rest material.
    MaterialBlock block = m_part->materialBlock();
    block.setCustom(true, Box3D::fromValues(-15, -15, 0, 55, 55, 40), 0.0, 0.0);
    m_part->setMaterialBlock(block, false);
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    op->setStrategy(ParallelX);
    m_part->updateBoundings(true);
    m_updateBoundings = false;
    ASSERT_EQ(op->calculate(nullptr, false), 0);
    ASSERT_TRUE(op->isToolpathCalculated(true));
    bool anyRapid = false;
    for (const auto& m : op->toolpathRoot()->movements().movements())
        anyRapid = anyRapid || m.isRapid();
    ASSERT_TRUE(anyRapid) << "a calculated toolpath approaches at rapid speed";

    setSetColour(Preferences::ColorSetRole::Toolpath, Rgba{255, 0, 255, 255});
    setSetColour(Preferences::ColorSetRole::ZGrid, Rgba{255, 255, 0, 255});
    setSetColour(Preferences::ColorSetRole::ZGridRendered, Rgba{0, 255, 255, 255});
    m_preferences.setPartSimulationColor(Rgba{200, 200, 200, 255});
    scene().setUseFog(false);
    Drawing_OperationBase* drawing = drawingOf(op);
    ASSERT_NE(drawing, nullptr);
    drawing->setVisible(true);
    drawing->setToolpathVisible(true);

    const QImage toolpath = render("scene_calculated_toolpath.png");
    EXPECT_GT(countPixels(toolpath, isMagenta), 500) << "the cuts over the cube";
    EXPECT_GT(countPixels(toolpath, isGrey), 5) << "the approach in grey";

    // The CAD grid: yellow lines, then lit cells (cyan, darker where they face away).
    drawing->setToolpathVisible(false);
    drawing->setZGridVisible(true);
    EXPECT_GT(countPixels(render("scene_calculated_zgrid.png"), isYellow), 500);
    drawing->setZGridVisible(false);
    auto* state = dynamic_cast<Drawing_OperationState*>(drawing);
    ASSERT_NE(state, nullptr);
    state->renderedGridDrawing().setVisible(true);
    const auto cyan = [](QRgb p) { return qRed(p) < 40 && qGreen(p) > 60 && qBlue(p) > 60 && qGreen(p) == qBlue(p); };
    EXPECT_GT(countPixels(render("scene_calculated_zgrid_rendered.png"), cyan), 5000);
    state->renderedGridDrawing().setVisible(false);

    // The operation's area in its subsegment colour.
    setSetColour(Preferences::ColorSetRole::Subsegment, Rgba{0, 128, 255, 255});
    const auto azure = [](QRgb p) { return qRed(p) < 40 && std::abs(qGreen(p) - 128) < 30 && qBlue(p) > 200; };
    EXPECT_EQ(countPixels(render("scene_calculated_no_area.png"), azure), 0);
    m_showOperationAreas = true;
    scene().partSegment().setVisible(false); // it would lie over the area's outline
    EXPECT_GT(countPixels(render("scene_calculated_area.png"), azure), 300) << "the area's box outline";
    m_showOperationAreas = false;

    // The simulation: the cut surface in the simulation colour, and with the rest check on the
    // material the ball leaves along the cube's edges in green.
    const auto green = [](QRgb p) { return qGreen(p) > 60 && qRed(p) * 3 < qGreen(p) && qBlue(p) * 3 < qGreen(p); };
    const auto red = [](QRgb p) { return qRed(p) > 60 && qGreen(p) * 3 < qRed(p) && qBlue(p) * 3 < qRed(p); };
    const auto simulationGrey = [](QRgb p) {
        return qRed(p) > 60 && std::abs(qRed(p) - qGreen(p)) < 8 && std::abs(qRed(p) - qBlue(p)) < 8;
    };
    for (const bool buffered : {true, false}) {
        SCOPED_TRACE(buffered ? "prepared meshes" : "triangulated at the draw");
        context.preferences().setSimulationDrawMode(buffered);
        int greenWithoutCheck = 0;
        int redWithoutCheck = 0;
        for (const bool check : {false, true}) {
            m_part->setSimulationCheckForRest(check, true, 0.0);
            m_part->setSimulationCheckForRemoved(check, true, 0.0);
            m_part->resetSimulation(true);
            m_part->setSimulatedOperations({op});
            ASSERT_EQ(m_part->updateSimulation(nullptr), 0);
            scene().setSimulationShown(true);
            const std::string name = std::string("scene_simulation_") + (buffered ? "buffered" : "direct")
                                     + (check ? "_compared.png" : ".png");
            const QImage simulated = render(name.c_str());
            scene().setSimulationShown(false);
            // Compared with the model, only the cube's top meets it exactly: the steps down its
            // sides are the ball's rest material.
            EXPECT_GT(countPixels(simulated, simulationGrey), check ? 2000 : 5000)
                << "the cut part in the simulation colour";
            if (!check) {
                greenWithoutCheck = countPixels(simulated, green);
                redWithoutCheck = countPixels(simulated, red); // the corner indicator's
            } else {
                EXPECT_GT(countPixels(simulated, green), greenWithoutCheck + 50) << "rest material in green";
                EXPECT_EQ(countPixels(simulated, red), redWithoutCheck) << "nothing cut into the cube";
            }
        }
    }
    test::removeStrategies();
}

// A rotary 3D toolpath given by angle indexes: the ring it cuts at x 50 is drawn round the axis,
// a vertical line across the cylinder's height in the front view, not a straight line across
// the top.
TEST_F(SceneRender, RotaryToolpathWrapsRoundTheAxis)
{
    m_drivers.machine->setRotationAxis(true, 0.0);
    m_part->setUseRotationAxis(true, true);
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0.0, 20.0);
    m_part->setMaterialBlock(block, false);
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    const double step = op->angleStep();
    ASSERT_GT(step, 0.0);
    const int half = int(std::lround(180.0 / step));
    std::vector<toolpath::TCMovementBaseData> moves;
    for (const int column : {0, half, 2 * half - 1}) {
        toolpath::TCMovementBaseData m(50.0, column * step, 20.0);
        m.setGridColumn(column);
        moves.push_back(m);
    }
    m_part->updateBoundings(true);
    m_updateBoundings = false;
    op->setToolpathRoot(std::make_unique<test::FixedToolpath>(moves));
    setSetColour(Preferences::ColorSetRole::Toolpath, Rgba{255, 0, 255, 255});
    scene().setUseFog(false);
    scene().camera().setViewpoint(ViewFront);
    Drawing_OperationBase* drawing = drawingOf(op);
    ASSERT_NE(drawing, nullptr);
    drawing->setVisible(true);
    drawing->setToolpathVisible(true);

    m_preferences.setSegmentColor(Rgba{0, 255, 255, 255});
    const auto cyan = [](QRgb p) { return qRed(p) < 60 && qGreen(p) > 200 && qBlue(p) > 200; };
    const QImage image = render("scene_rotary_toolpath.png");
    // The unlit line itself, not the lit cones that mark its start and end.
    const auto magenta = [](QRgb p) { return qRed(p) == 255 && qBlue(p) == 255 && qGreen(p) == 0; };
    int top = kHeight, bottom = -1, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (magenta(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "the ring is drawn";
    // Seen from the front, the block's outline (its segment) spans the cylinder's diameter.
    int blockTop = kHeight, blockBottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (cyan(image.pixel(x, y))) {
                blockTop = std::min(blockTop, y);
                blockBottom = std::max(blockBottom, y);
            }
    ASSERT_GE(blockBottom, 0);
    EXPECT_LE(std::abs(top - blockTop), 2) << "round the axis, over it";
    EXPECT_LE(std::abs(bottom - blockBottom), 2) << "and under it";
    EXPECT_LT(right - left, 12) << "at one x";

    // Direction arrows on the ring: small chevrons (half a toolpath distance) beside the line,
    // none away from it.
    scene().setShowToolpathArrows(true);
    const QImage arrowed = render("scene_rotary_toolpath_arrows.png");
    scene().setShowToolpathArrows(false);
    int changed = 0, strays = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (image.pixel(x, y) != arrowed.pixel(x, y) && magenta(arrowed.pixel(x, y))) {
                ++changed;
                strays += x < left - 6 || x > right + 6 || y < top - 2 || y > bottom + 2 ? 1 : 0;
            }
    EXPECT_GE(changed, 3);
    EXPECT_EQ(strays, 0);
}

// A rotary toolpath on a tilted part: a ring of cuts at x 50, radius 20 on the part, whose
// movements lie in the tilted tool's frame, turns about the rotation axis leaning there (the
// part's X axis carried by the tilt). Seen from the front, the ring is a segment square to that
// axis, 40 mm long.
TEST_F(SceneRender, TiltedRotaryToolpathRingLeansWithTheTilt)
{
    m_drivers.machine->setRotationAxis(true, 0.0);
    m_drivers.machine->set5thAxis(true, false, 0.0);
    m_part->setUseRotationAxis(true, true);
    m_part->setUseTiltOption(true);
    ASSERT_TRUE(m_part->useTiltOption());
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0.0, 20.0);
    m_part->setMaterialBlock(block, false);
    Operation* op = m_part->addGeometryOperation(m_drivers.ball);
    ASSERT_NE(op, nullptr);
    constexpr double kTiltDeg = 30.0;
    op->setAxisTiltAngle(kTiltDeg);
    op->updateTiltTransform();
    ASSERT_TRUE(op->isTiltAngleActive());
    const double step = op->angleStep();
    ASSERT_GT(step, 0.0);
    const int perTurn = int(std::lround(360.0 / step));
    constexpr double kRingRadius = 20.0;
    Point3D cut(50.0, 0.0, kRingRadius);
    op->tiltTransform().rotatePoint(cut);
    std::vector<toolpath::TCMovementBaseData> moves;
    for (int column = 0; column < perTurn; column += std::max(1, perTurn / 24)) {
        toolpath::TCMovementBaseData m(cut.x, column * step, cut.z);
        m.setGridColumn(column);
        moves.push_back(m);
    }
    m_part->updateBoundings(true);
    m_updateBoundings = false;
    op->setToolpathRoot(std::make_unique<test::FixedToolpath>(moves));
    for (int index = 0; index < 4; ++index)
        m_preferences.setColorOfSet(Preferences::ColorSetRole::Toolpath, Rgba{255, 0, 255, 255}, index);
    m_preferences.setSegmentColor(Rgba{0, 255, 255, 255});
    scene().setUseFog(false);
    scene().camera().setViewpoint(ViewFront);
    for (std::size_t i = 0; i < scene().operationDrawingCount(); ++i) {
        Drawing_OperationBase* d = scene().operationDrawing(i);
        d->setVisible(d->operation() == op);
        if (d->operation() == op)
            d->setToolpathVisible(true);
    }
    const QImage image = render("scene_tilted_rotary_toolpath.png");
    const auto boundsOf = [&image](const std::function<bool(QRgb)>& test) {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (test(image.pixel(x, y)))
                    r = r.united(QRect(x, y, 1, 1));
        return r;
    };
    // The unlit line itself, not the lit cones at its ends.
    const QRect ring = boundsOf([](QRgb p) { return qRed(p) == 255 && qBlue(p) == 255 && qGreen(p) == 0; });
    const QRect blockOutline = boundsOf([](QRgb p) { return qRed(p) < 60 && qGreen(p) > 200 && qBlue(p) > 200; });
    ASSERT_FALSE(ring.isEmpty());
    ASSERT_FALSE(blockOutline.isEmpty());
    // The axis through two of its points, from the operation's tilt.
    const ToolTiltTransform& tilt = op->tiltTransform();
    Point3D a0(0.0, 0.0, 0.0), a1(1.0, 0.0, 0.0);
    tilt.rotatePoint(a0);
    tilt.rotatePoint(a1);
    const double dx = a1.x - a0.x, dz = a1.z - a0.z;
    ASSERT_NEAR(std::abs(dz), std::sin(kTiltDeg * std::numbers::pi / 180.0), 1e-9) << "tilted by the angle";
    const double rho = kRingRadius;
    const double pxPerMm = (blockOutline.height() - 1) / 40.0; // the block's outline spans 40 mm
    EXPECT_NEAR(ring.height() - 1, 2.0 * rho * std::abs(dx) * pxPerMm, 3.0);
    EXPECT_NEAR(ring.width() - 1, 2.0 * rho * std::abs(dz) * pxPerMm, 3.0);
}

// A laser on a bitmap burns rows whose shade follows each movement's grey fraction: fraction 0
// lighter than the toolpath colour, 0.5 the colour itself, 1 darker; the burning rows are drawn
// as wide as the burnt track (the row distance or the beam, at most 10 pixels).
TEST_F(SceneRender, LaserBitmapToolpathShadesEachRowByItsFraction)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(1000);
    picture.setDotsPerMeterY(1000);
    const QString file = QString::fromStdString(test::tempRoot() + "/laser_bitmap.png");
    ASSERT_TRUE(picture.save(file));
    auto bitmap = std::make_unique<BitmapData>();
    test::FakeProgress progress;
    ASSERT_EQ(bitmap->load(progress, file.toStdString()), LoadResult::Loaded);
    m_project->setBitmapData(std::move(bitmap));
    Cutter laser;
    // The project goes before the cutter its operation observes, on every way out.
    struct DropProjectFirst {
        std::unique_ptr<KvProject>& project;
        ~DropProjectFirst() { project.reset(); }
    } dropProjectFirst{m_project};
    laser.setLaser(4.0, 10.0, 12.0, 5.0, 6.0);
    ASSERT_TRUE(laser.isLaser());
    BitmapOperation* op = m_part->addBitmapOperation(&laser);
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(op->cutter() && op->cutter()->isLaser());
    // Three rows 10 mm apart, each burnt from x 5 to 35 with one fraction, linked by rapids.
    const double fractions[3] = {0.0, 0.5, 1.0};
    const double rowY[3] = {10.0, 20.0, 30.0};
    std::vector<toolpath::TCMovementBaseData> moves;
    for (int row = 0; row < 3; ++row) {
        toolpath::TCMovementBaseData start(5.0, rowY[row], 0.0), burn(35.0, rowY[row], 0.0);
        start.setRapid();
        burn.setFraction(fractions[row]);
        moves.push_back(start);
        moves.push_back(burn);
    }
    m_part->updateBoundings(true);
    m_updateBoundings = false;
    op->setToolpathRoot(std::make_unique<test::FixedToolpath>(moves));
    const Rgba colour{160, 0, 160, 255};
    setSetColour(Preferences::ColorSetRole::Toolpath, colour);
    scene().setUseFog(false);
    scene().setShowToolpathRapid(false);
    scene().bitmap().setVisible(false);
    scene().partSegment().setVisible(false);
    scene().camera().setViewpoint(ViewTop);
    showOnly(op)->setToolpathVisible(true);
    const QImage image = render("scene_laser_bitmap_toolpath.png");
    // Each row's pixels down the middle column (the picture's middle is the rows' middle).
    const ViewCamera& camera = scene().camera();
    const auto background = [](QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 64; };
    struct Row {
        int brightness = -1;
        int thickness = 0;
    };
    std::vector<Row> rows;
    const int x = kWidth / 2;
    for (int y = 0; y < kHeight; ++y) {
        const QRgb p = image.pixel(x, y);
        if (background(p))
            continue;
        if (y == 0 || background(image.pixel(x, y - 1)))
            rows.push_back({qRed(p) + qGreen(p) + qBlue(p), 0});
        ++rows.back().thickness;
    }
    ASSERT_EQ(rows.size(), 3u) << "three burnt rows cross the middle";
    // Y runs up the screen: the last row (fraction 1) is the topmost.
    EXPECT_GT(rows[2].brightness, 320 + 10) << "fraction 0: lighter";
    EXPECT_NEAR(rows[1].brightness, 320, 6) << "fraction 0.5: the toolpath colour";
    EXPECT_LT(rows[0].brightness, 320 - 10) << "fraction 1: darker";
    const double rowDistancePx = camera.modelToPixels(op->toolpathDistance());
    const double beamPx = camera.modelToPixels(laser.getFluteDiameter());
    const double width = std::min(10.0, std::max(1.0, std::min(std::floor(rowDistancePx - 0.01), beamPx)));
    ASSERT_GT(width, 2.0) << "wide enough to tell from a line";
    for (const Row& r : rows)
        EXPECT_NEAR(r.thickness, width, 1.5);
}

} // namespace
} // namespace kelvora
