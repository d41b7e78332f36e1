// An operation's Z-grid pictures in a scene, without OpenGL: the grids are calculated on a cube,
// and each drawn node must lie over the geometry its height was sampled from (or, for the
// intermediate grid, where the cutter centred on it rests as it does).
#include "drawing/grid/drawing_zgrid.h"
#include "drawing/grid/zgrid_picture.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "grid/bit_array.h"
#include "grid/operation_zgrid.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "drawing/installed_drawing.h"
#include "model/vector/vector_operation.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace kelvora {
namespace {

constexpr double kSide = 40.0;    // the cube from the origin
constexpr double kBlockY = 100.0; // the block reaches past it in Y: its mirror line is y 50

std::unique_ptr<Geometry> cube()
{
    GeometryBuilder builder;
    const double s = kSide;
    const Point3D p[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    // Counter-clockwise seen from outside.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    for (const auto& q : quads) {
        builder.addFacet(Facet::fromVertices(p[q[0]], p[q[1]], p[q[2]]));
        builder.addFacet(Facet::fromVertices(p[q[0]], p[q[2]], p[q[3]]));
    }
    return builder.createGeometry();
}

class ZGridDrawing : public ::testing::Test {
protected:
    ZGridDrawing()
    {
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addGeometry(cube());
        project->addNewPart(drivers.ball);
        part = project->part(0);
        part->updateBoundings(true);
        MaterialBlock block = part->materialBlock();
        block.setCustom(true, Box3D::fromValues(0, 0, 0, kSide + 20.0, kBlockY, kSide), 0.0, 0.0);
        part->setMaterialBlock(block, false);
        part->updateBoundings(false);
    }
    ~ZGridDrawing() override
    {
        project.reset();
        test::removeViewScenes();
    }
    Drawing_ViewScene& scene() { return *dynamic_cast<Drawing_ViewScene*>(part->scene(0)); }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
};

// Display vertex k of the lines back in the part's frame.
Point3D nodeAt(const ZGridLines& lines, std::size_t k, const Point3D& centre)
{
    return {lines.vertices[k * 3] + centre.x, lines.vertices[k * 3 + 1] + centre.y,
            lines.vertices[k * 3 + 2] + centre.z};
}

// A node's height is the highest point over its cell. Every node at the height of the cube's
// face (the grid's highest) lies over the face (footprint [0, 40] x [yLow, yLow + 40]) or
// within half a cell's diagonal of it (a turned cell reaches that far), and every node well
// inside the footprint is at that height; some are each.
void expectNodesOverTheTop(const ZGridLines& lines, const Point3D& centre, double yLow, double cell)
{
    double top = -1e300;
    for (std::size_t k = 0; k < lines.vertexCount(); ++k)
        top = std::max(top, nodeAt(lines, k, centre).z);
    const double kTol = cell * std::sqrt(0.5) + 1e-3;
    const double inset = 2.0 * cell;
    int onTop = 0, elsewhere = 0;
    for (std::size_t k = 0; k < lines.vertexCount(); ++k) {
        const Point3D p = nodeAt(lines, k, centre);
        const bool over = p.x >= -kTol && p.x <= kSide + kTol && p.y >= yLow - kTol && p.y <= yLow + kSide + kTol;
        const bool inside = p.x > inset && p.x < kSide - inset && p.y > yLow + inset && p.y < yLow + kSide - inset;
        if (std::abs(p.z - top) < 1e-3) {
            ++onTop;
            EXPECT_TRUE(over) << "a node at the top's height off the top: " << p.x << " " << p.y;
        } else {
            ++elsewhere;
            EXPECT_FALSE(inside) << "a node over the top below it: " << p.x << " " << p.y << " " << p.z;
        }
    }
    EXPECT_GT(onTop, 0);
    EXPECT_GT(elsewhere, 0);
}

// The grid of a 3D operation, flat, turned, milled from below and turned and milled from below:
// a bottom-side grid is the part turned over (Y mirrored across the block, Z inverted), so its
// top face lies over the mirrored footprint.
TEST_F(ZGridDrawing, GridNodesLieOverTheGeometryTheirHeightsCameFrom)
{
    struct Case {
        const char* name;
        double parallelAngle;
        bool bottomSide;
    };
    const Case cases[] = {
        {"flat", 0.0, false},
        {"turned", 30.0, false},
        {"bottom side", 0.0, true},
        {"turned, bottom side", 30.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part->geometrySettings().setInverseMilling(c.bottomSide);
        Operation* operation = part->addGeometryOperation(drivers.ball);
        ASSERT_NE(operation, nullptr);
        operation->setStrategy(ParallelX);
        operation->setSquareStrategyParallelAngle(c.parallelAngle);
        ASSERT_EQ(operation->isParallelAngleUsed(), c.parallelAngle != 0.0);
        ASSERT_EQ(operation->isInverseMilling(), c.bottomSide);
        ASSERT_EQ(operation->calculate(nullptr, true), 0);
        Drawing_ZGrid drawing(scene(), operation);
        const ZGridLines* lines = drawing.gridLines();
        ASSERT_NE(lines, nullptr);
        const double yLow = c.bottomSide ? kBlockY - kSide : 0.0;
        expectNodesOverTheTop(*lines, part->sceneCentre(), yLow, operation->gridDistanceX());
        part->removeOperation(operation, false);
    }
}

// A vector operation projecting on the geometry: its grid starts a margin of cutter cells
// before the curves' box, and its nodes lie over the cube where they are at its top. A square
// of curves across the cube's corner gives nodes on and off it.
TEST_F(ZGridDrawing, VectorProjectionGridLiesOverTheGeometry)
{
    ASSERT_NE(part->addGeometryOperation(drivers.ball), nullptr);
    auto data = std::make_unique<VectorData>();
    data->setFilePath("/tmp/zgrid_square.dxf");
    Polyline* square = data->addCurve();
    for (const auto& [x, y] : {std::pair{30.0, 30.0}, {50.0, 30.0}, {50.0, 50.0}, {30.0, 50.0}})
        data->addPointToCurve(square, x, y);
    square->setClosed(true);
    square->setLayerName("square");
    square->updateBounds();
    data->updateLayers();
    project->addVectorData(std::move(data), false);
    VectorOperation* vector = part->addVectorOperation(drivers.ball);
    ASSERT_NE(vector, nullptr);
    vector->setProfilingSelection(VectorOperation::kSelectLayer, {}, "square");
    vector->setProjectOnGeometry(true);
    ASSERT_TRUE(vector->needsGeometry());
    Drawing_ZGrid drawing(scene(), vector);
    EXPECT_EQ(drawing.gridLines(), nullptr) << "no grid before the calculation";
    ASSERT_EQ(vector->calculate(nullptr, true), 0);
    const ZGridLines* lines = drawing.gridLines();
    ASSERT_NE(lines, nullptr);
    expectNodesOverTheTop(*lines, part->sceneCentre(), 0.0, vector->gridDistanceX());

    vector->setProjectOnGeometry(false);
    EXPECT_EQ(drawing.gridLines(), nullptr) << "without projection nothing is drawn";
}

// The intermediate grid holds, at each node, the tip height of the ball centred there. Drawn
// where its node lies, a tip on the top face (40) sits with its centre over the footprint, and
// one whose ball reaches past the edge by more than its radius has dropped below the top.
TEST_F(ZGridDrawing, IntermediateGridNodesSitWhereTheCutterCentredOnThemRests)
{
    Operation* operation = part->addGeometryOperation(drivers.ball);
    ASSERT_NE(operation, nullptr);
    operation->setStrategy(ParallelX);
    ASSERT_EQ(operation->calculate(nullptr, true), 0);
    ASSERT_EQ(operation->fillInterGrid(nullptr, 1.0), 0);
    const InterZGrid* inter = operation->interZGrid();
    ASSERT_NE(inter, nullptr);
    ASSERT_GT(inter->getNumRows(), 1);
    int halfCutterRows = 0, unused = 0;
    operation->getGridCentreIndex(halfCutterRows, unused);
    ASSERT_GE(halfCutterRows * operation->gridDistanceX(), 2.0) << "a shift by the cutter centre must show";

    Drawing_IGrid drawing(scene(), operation);
    ZGridFrame frame;
    ASSERT_TRUE(drawing.interFrame(frame));
    ZGridLines points;
    // Every node, as points: a mask with all set.
    BitBooleanArray2D all;
    all.resize(inter->getNumRows(), inter->getNumColumns(), true);
    buildZGridLines(*inter, frame, DrawWindow{1 << 30, 1 << 30}, &all, points);
    ASSERT_GT(points.vertexCount(), 0u);
    const double radius = 3.0; // Ball 6
    const double d = operation->gridDistanceX();
    // How far below its lowest point a ball's surface lies at distance r from its axis.
    const auto drop = [radius](double r) { return radius - std::sqrt(std::max(0.0, radius * radius - r * r)); };
    const Point3D c = part->sceneCentre();
    int onTop = 0, below = 0;
    for (std::size_t k = 0; k < points.vertexCount(); ++k) {
        const Point3D p = nodeAt(points, k, c);
        const double outX = std::max({0.0, -p.x, p.x - kSide}), outY = std::max({0.0, -p.y, p.y - kSide});
        const double out = std::hypot(outX, outY);
        if (std::abs(p.z - kSide) < 1e-6) {
            ++onTop;
            EXPECT_LT(out, d) << "a tip on the top with its centre off the cube: " << p.x << " " << p.y;
        } else if (out > 2.0 * d && out < radius - 2.0 * d) {
            // Resting on the edge. Heights and the ball are sampled per cell: the point of the
            // top the ball touches lies within a cell diagonal of its true distance.
            ++below;
            EXPECT_LE(p.z, kSide - drop(out - std::sqrt(2.0) * d) + 1e-6) << p.x << " " << p.y;
            EXPECT_GE(p.z, kSide - drop(out + std::sqrt(2.0) * d) - 1e-6) << p.x << " " << p.y;
        }
    }
    EXPECT_GT(onTop, 0);
    EXPECT_GT(below, 0);
}

} // namespace
} // namespace kelvora
