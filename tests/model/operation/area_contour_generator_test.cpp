// Freeform areas generated from the bitmap (pixels that differ from the background colour) and
// the framing of the geometry's silhouette; the silhouette drawn through OpenGL is checked in
// the drawing suite.

#include "model/operation/area_contour_generator.h"

#include "model/bitmap_fixture.h"
#include "grid/bit_array.h"
#include "model/part/bitmap_settings.h"
#include "model/operation/operation_area.h"
#include "vector/curve_nesting.h"
#include "vector/curve_region.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvora::test {
namespace {

// The picture's pixels are 1 mm: the outlines come out in pixel units.
struct TextBitmap : BitmapProject {
    TextBitmap() : BitmapProject("text_o.png")
    {
        BitmapSettings& s = part->bitmapSettings();
        s.setSizeMethod(BitmapSettings::SizeCustom);
        s.setSizeCustom(40.0, 40.0, false);
    }
};

// The nesting's kind of each polygon, in the area's order.
std::vector<CurveRegion::Kind> nestingKinds(const OperationArea& area)
{
    std::vector<CurveRegion::Kind> kinds(area.polygons().size(), CurveRegion::Unassigned);
    const CurveNesting* nesting = area.polygonNesting();
    if (!nesting)
        return {};
    for (int r = 0; r < nesting->regionCount(); ++r)
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (nesting->region(r)->curve() == &area.polygons()[k])
                kinds[k] = nesting->region(r)->kind();
    return kinds;
}

std::vector<Box3D> outlineBoxes(const OperationArea& area)
{
    std::vector<Box3D> boxes;
    for (const Polyline& p : area.polygons())
        boxes.push_back(p.bounds());
    return boxes;
}

TEST(AreaContourGenerator, BitmapOutlinesFollowTheBackgroundChoice)
{
    // Rows of text_o.png from the top: the O spans pixel columns 8 to 31 and rows 8 to 30 of 40,
    // its hole columns 14 to 24; rows count from the bottom in the bitmap.
    struct Case {
        const char* name;
        bool whiteAboveBlack;
        int selection;
        std::size_t outlines;
        bool enclosesPicture;                 // the first outline runs round the whole picture
        std::vector<CurveRegion::Kind> kinds; // of the outlines in their order
    };
    using K = CurveRegion::Kind;
    const Case cases[] = {
        // White lies above black: selection 0 takes black (low) as background, so the white
        // pixels are enclosed: round the picture, round the O (a hole in the white) and the O's
        // hole (white again).
        {"lowest colour as background", true, 0, 3, true, {K::Outer, K::Island, K::NestedOuter}},
        {"highest colour as background", true, 1, 2, false, {K::Outer, K::Island}},
        // White below black: the lowest colour is white, so the text is enclosed.
        {"white below black, lowest colour", false, 0, 2, false, {K::Outer, K::Island}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBitmap fixture;
        BitmapSettings& settings = fixture.part->bitmapSettings();
        settings.setZDepths(c.whiteAboveBlack ? 0.0 : -2.0, c.whiteAboveBlack ? -2.0 : 0.0);
        ASSERT_EQ(settings.isWhiteAboveBlack(), c.whiteAboveBlack);
        OperationArea area;
        AreaContourGenerator generator;
        generator.generate(*fixture.part, area, AreaContourGenerator::FromBitmap, {c.selection, 0.0});
        const std::vector<Box3D> boxes = outlineBoxes(area);
        ASSERT_EQ(boxes.size(), c.outlines);
        for (const Polyline& p : area.polygons())
            EXPECT_TRUE(p.isClosed());
        // Each outline is nested in the one before it: one tree, outer outlines first.
        EXPECT_EQ(nestingKinds(area), c.kinds);
        ASSERT_NE(area.polygonNesting(), nullptr);
        EXPECT_EQ(area.polygonNesting()->topRegions().size(), 1u);
        // A copy's polygons are its own: it does not share the nesting's references.
        const OperationArea copy = area;
        EXPECT_EQ(copy.polygonNesting(), nullptr);
        if (c.enclosesPicture) {
            EXPECT_NEAR(boxes[0].minX, 1.0, 1.0);
            EXPECT_NEAR(boxes[0].maxX, 40.0, 1.0);
        }
        // The O: an outer outline round the letter and an inner one round its hole.
        const Box3D outer = boxes[boxes.size() - 2];
        const Box3D inner = boxes[boxes.size() - 1];
        EXPECT_LT(outer.minX, inner.minX);
        EXPECT_GT(outer.maxX, inner.maxX);
        EXPECT_LT(outer.minY, inner.minY);
        EXPECT_GT(outer.maxY, inner.maxY);
        EXPECT_NEAR(outer.sizeX(), 24.0, 3.0);
        EXPECT_NEAR(inner.sizeX(), 11.0, 3.0);
    }
}

TEST(AreaContourGenerator, ToleranceAndContrastDecideTheMask)
{
    TextBitmap fixture;
    BitBooleanArray2D mask;
    // Everything differs from the background by more than a tolerance of 0 once the threshold
    // sits below the lightest grey: at 100 % every pixel but black is outside the mask.
    AreaContourGenerator::bitmapMask(*fixture.part, {1, 100.0}, mask);
    ASSERT_EQ(mask.getNumRows(), 42);
    ASSERT_EQ(mask.getNumColumns(), 42);
    int set = 0;
    for (int x = 0; x < 42; ++x)
        for (int y = 0; y < 42; ++y)
            set += mask.get(x, y) ? 1 : 0;
    EXPECT_EQ(set, 0);

    // A picture without contrast marks nothing, so the area gets no polygon.
    BitmapProject flat("half_6x4.png");
    OperationArea area;
    AreaContourGenerator generator;
    generator.generate(*flat.part, area, AreaContourGenerator::FromBitmap, {0, 0.0});
    EXPECT_TRUE(area.polygons().empty());
}

TEST(AreaContourGenerator, MaskSetEverywhereKeepsItsOneOutlineAndUnknownSourcesBuildNothing)
{
    // A negative tolerance puts the threshold below the darkest grey: every pixel is set, and
    // the one outline runs along the mask's empty border, which is not the frame.
    TextBitmap fixture;
    OperationArea area;
    AreaContourGenerator generator;
    generator.generate(*fixture.part, area, AreaContourGenerator::FromBitmap, {0, -1.0});
    ASSERT_EQ(area.polygons().size(), 1u);
    const Box3D box = area.polygons()[0].bounds();
    EXPECT_NEAR(box.minX, 1.0, 1e-9);
    EXPECT_NEAR(box.maxX, 40.0, 1e-9);
    EXPECT_NEAR(box.minY, 1.0, 1e-9);
    EXPECT_NEAR(box.maxY, 40.0, 1e-9);

    generator.generate(*fixture.part, area, 7, {0, 0.0});
    EXPECT_TRUE(area.polygons().empty());
}

TEST(AreaContourGenerator, SilhouetteFrameCentresTheBlockInTheFramebuffer)
{
    struct Case {
        const char* name;
        Box3D geometry;
        int x, y, width, height;
        double scale;
    };
    const Case cases[] = {
        {"twice as wide as deep", Box3D::fromValues(0, 0, 0, 20, 10, 5), 1, 512, 2046, 1023, 2046 / 20.0},
        {"twice as deep as wide", Box3D::fromValues(0, 0, 0, 10, 20, 5), 512, 1, 1023, 2046, 2046 / 20.0},
        {"square", Box3D::fromValues(-5, -5, 0, 5, 5, 5), 1, 1, 2046, 2046, 204.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SilhouetteFrame f =
            silhouetteFrame(c.geometry, Box3D::fromValues(-100, -100, -100, 100, 100, 100), Matrix4x4());
        EXPECT_EQ(f.scissorX, c.x);
        EXPECT_EQ(f.scissorY, c.y);
        EXPECT_EQ(f.scissorWidth, c.width);
        EXPECT_EQ(f.scissorHeight, c.height);
        EXPECT_DOUBLE_EQ(f.scale, c.scale);
        // The frame's corner lands a margin's pixel inside the framebuffer's edge.
        double x = c.geometry.minX, y = c.geometry.minY, z = c.geometry.minZ;
        f.renderMatrix.transformPoint(x, y, z);
        EXPECT_NEAR(std::min(x, y), -1023.0, 1e-9);
    }
    // The geometry's part inside the block is framed.
    const SilhouetteFrame clipped =
        silhouetteFrame(Box3D::fromValues(0, 0, 0, 40, 10, 1), Box3D::fromValues(0, 0, 0, 20, 10, 1), Matrix4x4());
    EXPECT_DOUBLE_EQ(clipped.centreX, 10.0);
    EXPECT_DOUBLE_EQ(clipped.sizeX, 20.0);
}

} // namespace
} // namespace kelvora::test
