// The geometry's silhouette drawn into the offscreen framebuffer under Mesa and traced into the
// freeform area: a flat square ring gives its outer outline and the outline of its hole, in part
// coordinates.

#include "drawing/gl/silhouette_renderer.h"
#include "view_context.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "grid/bit_array.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "vector/polyline.h"
#include "drawing/installed_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvora::gl {
namespace {

// The rectangle [x0, x1] x [y0, y1] at height z as two triangles.
void addQuad(GeometryBuilder& builder, double x0, double y0, double x1, double y1, double z)
{
    builder.addFacet(Facet::fromVertices({x0, y0, z}, {x1, y0, z}, {x1, y1, z}));
    builder.addFacet(Facet::fromVertices({x0, y0, z}, {x1, y1, z}, {x0, y1, z}));
}

class SilhouetteTest : public ViewContext {
protected:
    void SetUp() override
    {
        ViewContext::SetUp();
        test::installSilhouettes();
    }
    void TearDown() override
    {
        test::removeSilhouettes();
        ViewContext::TearDown();
    }
};

TEST_F(SilhouetteTest, SquareRingGivesItsOutlineAndItsHole)
{
    MillingMachine machine;
    Cutter ball{CutterType::BallNose, 6.0};
    KvProject project(false, &machine);
    project.addNewPart(&ball);
    // A 40 x 20 mm frame, 5 mm wide, with a sloped side so that the silhouette is not flat.
    GeometryBuilder builder;
    addQuad(builder, 0, 0, 40, 5, 0);
    addQuad(builder, 0, 15, 40, 20, 2);
    addQuad(builder, 0, 5, 5, 15, 1);
    addQuad(builder, 35, 5, 40, 15, 1);
    project.addGeometry(builder.createGeometry());
    Part* part = project.part(0);
    part->updateBoundings(true);

    OperationArea area = static_cast<Operation*>(part->operation(0))->area();
    AreaContourGenerator generator;
    generator.generate(*part, area, AreaContourGenerator::FromGeometry);
    ASSERT_EQ(area.polygons().size(), 2u);
    std::vector<Box3D> boxes;
    for (const Polyline& p : area.polygons()) {
        EXPECT_TRUE(p.isClosed());
        boxes.push_back(p.bounds());
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box3D& a, const Box3D& b) { return a.sizeX() > b.sizeX(); });
    // A pixel is 40 / 2046 mm; the traced cells lie half a pixel inside the edges.
    constexpr double kPixelTol = 0.1;
    EXPECT_NEAR(boxes[0].minX, 0.0, kPixelTol);
    EXPECT_NEAR(boxes[0].maxX, 40.0, kPixelTol);
    EXPECT_NEAR(boxes[0].minY, 0.0, kPixelTol);
    EXPECT_NEAR(boxes[0].maxY, 20.0, kPixelTol);
    // The hole's outline runs on the frame's cells along the hole.
    EXPECT_NEAR(boxes[1].minX, 5.0, kPixelTol);
    EXPECT_NEAR(boxes[1].maxX, 35.0, kPixelTol);
    EXPECT_NEAR(boxes[1].minY, 5.0, kPixelTol);
    EXPECT_NEAR(boxes[1].maxY, 15.0, kPixelTol);
}

TEST_F(SilhouetteTest, WithoutARendererNothingIsTraced)
{
    test::removeSilhouettes();
    MillingMachine machine;
    Cutter ball{CutterType::BallNose, 6.0};
    KvProject project(false, &machine);
    project.addNewPart(&ball);
    GeometryBuilder builder;
    addQuad(builder, 0, 0, 10, 10, 0);
    project.addGeometry(builder.createGeometry());
    Part* part = project.part(0);
    part->updateBoundings(true);
    OperationArea area = static_cast<Operation*>(part->operation(0))->area();
    AreaContourGenerator().generate(*part, area, AreaContourGenerator::FromGeometry);
    EXPECT_TRUE(area.polygons().empty());
}

} // namespace
} // namespace kelvora::gl
