// The picture's size in mm by each sizing method, the DPI it amounts to, the comparisons of the
// setters, the link to the operation that sizes the picture, and a new bitmap's effect on parts.

#include "model/part/bitmap_settings.h"

#include "model/bitmap_fixture.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/material_block.h"
#include "model/placement_fixture.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvora::test {
namespace {

using kelvora::test::kExactLengthTol;

TEST(BitmapSettings, SizeMethodsGiveThePictureSize)
{
    struct Case {
        const char* name;
        const char* bitmap;
        int method;
        double expectedX, expectedY;
    };
    const Case cases[] = {
        // factor -2: two pixels per toolpath distance of 0.5; factor 3: three distances a pixel
        {"precision factor", "plain_200x100.png", BitmapSettings::SizeFromPrecisionFactor, 50.0, 150.0},
        {"file DPI", "plain_300x150_150dpi.png", BitmapSettings::SizeFromFileDpi, 50.8, 25.4},
        {"custom DPI", "plain_200x100.png", BitmapSettings::SizeFromCustomDpi, 203.2, 101.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapProject fixture(c.bitmap);
        BitmapSettings& s = fixture.part->bitmapSettings();
        // The inputs of the other methods are filled in for each case too, so a size that used the
        // wrong input would show. With no operation given, the distance of 0.5 passed here is the
        // one the factors scale.
        s.setPrecisionFactors(-2, 3, nullptr, "", 0.5, true);
        s.setCustomDpi(25, true);
        s.setSizeMethod(c.method);
        EXPECT_NEAR(s.sizeX(), c.expectedX, kExactLengthTol);
        EXPECT_NEAR(s.sizeY(), c.expectedY, kExactLengthTol);
        // The relief's box follows the size and the depths below the block.
        EXPECT_NEAR(s.reliefBox().maxX - s.reliefBox().minX, c.expectedX, kExactLengthTol);
        EXPECT_NEAR(s.reliefBox().minZ, s.zDepthLow(), kExactLengthTol);
    }
}

// A picture has one DPI, so a size yields one if both axes agree on it or the caller says the
// ratio will be kept; -1 stands for no answer.
TEST(BitmapSettings, DpiFromSizeNeedsTheAspectRatioOrItsKeeping)
{
    BitmapProject fixture("plain_1000x500.png");
    const BitmapSettings& s = fixture.part->bitmapSettings();
    // 1000 px on 100 mm is 254 DPI but 500 px on 60 mm about 212, so the axes disagree.
    EXPECT_EQ(s.dpiFromSize(100.0, 60.0, false), -1);
    // With the ratio kept, 244 matches the diagonals: 1118.03 px over 116.62 mm, times 25.4, is
    // 243.5, which rounds up.
    EXPECT_EQ(s.dpiFromSize(100.0, 60.0, true), 244);
    EXPECT_EQ(s.dpiFromSize(254.0, 127.0, false), 100);
    EXPECT_EQ(s.dpiFromSize(0.0, 60.0, true), -1);

    // Without a bitmap there are no pixels to divide, so even a size that fits gives -1.
    BitmapProject empty;
    EXPECT_EQ(empty.part->bitmapSettings().dpiFromSize(100.0, 50.0, true), -1);
}

// The DPI is a divisor in the size, so zero would make it infinite and a negative value negative.
// The setter drops such values and leaves the former DPI, here the 96 that the part starts with.
TEST(BitmapSettings, IgnoresCustomDpiOfZeroOrBelow)
{
    BitmapProject fixture("plain_200x100.png");
    BitmapSettings& s = fixture.part->bitmapSettings();
    s.setSizeMethod(BitmapSettings::SizeFromCustomDpi);
    const double sizeX = s.sizeX();
    for (int dpi : {0, -96}) {
        s.setCustomDpi(dpi, false);
        EXPECT_EQ(s.customDpi(), 96);
        EXPECT_TRUE(std::isfinite(s.sizeX()));
        EXPECT_DOUBLE_EQ(s.sizeX(), sizeX);
    }
}

TEST(BitmapSettings, CustomSizeComparesInHundredths)
{
    BitmapProject fixture("plain_200x100.png");
    BitmapSettings& s = fixture.part->bitmapSettings();
    s.setSizeMethod(BitmapSettings::SizeCustom);
    s.setSizeCustom(10.0, 20.0, false);
    // Cleared after the setup, so that the flag tells about the calls below alone.
    fixture.part->setUnmodified();
    s.setSizeCustom(10.004, 20.0, false);
    EXPECT_DOUBLE_EQ(s.sizeX(), 10.0);
    EXPECT_FALSE(fixture.part->isModified());
    s.setSizeCustom(10.006, 20.0, false);
    EXPECT_DOUBLE_EQ(s.sizeX(), 10.006);
    EXPECT_TRUE(fixture.part->isModified());
}

// Without its operation the precision factor has no distance to scale, so the settings change
// method and freeze the last size; the picture must not jump.
TEST(BitmapSettings, RemovingTheSizingOperationKeepsTheSizeAsCustom)
{
    BitmapProject fixture("plain_200x100.png");
    BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
    // A second operation stays behind, which shows that the settings do not switch over to one
    // that is left.
    fixture.part->addBitmapOperation(fixture.drivers.ball);
    BitmapSettings& s = fixture.part->bitmapSettings();
    s.setSizeMethod(BitmapSettings::SizeFromPrecisionFactor);
    s.setPrecisionFactors(1, 1, op, "", 0.0, false);
    ASSERT_EQ(s.precisionFactorOperation(), op);
    const double sizeX = s.sizeX(), sizeY = s.sizeY();
    EXPECT_NEAR(sizeX, 200 * op->toolpathDistanceFor(), kExactLengthTol);

    fixture.part->removeOperation(op, true);
    EXPECT_EQ(s.sizeMethod(), BitmapSettings::SizeCustom);
    EXPECT_EQ(s.precisionFactorOperation(), nullptr);
    EXPECT_DOUBLE_EQ(s.sizeX(), sizeX);
    EXPECT_DOUBLE_EQ(s.sizeY(), sizeY);
}

// The first part's method is never set, so this relies on file DPI being the default: 200 / 96 *
// 25.4 is about 52.92 mm. The new bitmap gives 300 / 150 * 25.4 = 50.8 mm, while a custom size
// does not depend on pixels and must outlast the change.
TEST(BitmapSettings, NewBitmapResizesFileDpiPartsOnly)
{
    BitmapProject fixture("plain_200x100.png");
    fixture.project.addNewPart(fixture.drivers.ball);
    BitmapSettings& byDpi = fixture.project.part(0)->bitmapSettings();
    BitmapSettings& custom = fixture.project.part(1)->bitmapSettings();
    custom.setSizeMethod(BitmapSettings::SizeCustom);
    custom.setSizeCustom(30.0, 15.0, false);
    EXPECT_NEAR(byDpi.sizeX(), 200 / 96.0 * 25.4, kExactLengthTol);

    fixture.project.setBitmapData(loadTestBitmap("plain_300x150_150dpi.png"));
    EXPECT_NEAR(byDpi.sizeX(), 50.8, kExactLengthTol);
    EXPECT_NEAR(byDpi.sizeY(), 25.4, kExactLengthTol);
    EXPECT_DOUBLE_EQ(custom.sizeX(), 30.0);
    EXPECT_DOUBLE_EQ(custom.sizeY(), 15.0);
}

// The link cannot be copied as a pointer, or the copy would be sized by an operation of the source
// part. It is found again by name among the copy's own operations.
TEST(BitmapSettings, CopyResolvesTheSizingOperationByName)
{
    BitmapProject fixture("plain_200x100.png");
    BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
    op->setName("relief");
    BitmapSettings& s = fixture.part->bitmapSettings();
    s.setSizeMethod(BitmapSettings::SizeFromPrecisionFactor);
    s.setPrecisionFactors(2, 2, op, "", 0.0, false);
    s.setZDepths(-3.0, -1.0);

    Part* copy = fixture.project.copyPart(*fixture.part);
    ASSERT_NE(copy, nullptr);
    const BitmapSettings& c = copy->bitmapSettings();
    ASSERT_NE(c.precisionFactorOperation(), nullptr);
    EXPECT_EQ(c.precisionFactorOperation()->part(), copy);
    EXPECT_EQ(c.precisionFactorOperation()->name(), "relief");
    // Equality has to hold although the two settings link to different operation objects.
    EXPECT_TRUE(c.equals(s));
    EXPECT_DOUBLE_EQ(c.zDepthWhite(), -3.0);
}

// The picture's lower left corner sits at the panning, so 30 x 15 mm moved by 5 and 2 covers X 5
// to 35 and Y 2 to 17.
TEST(BitmapSettings, PartAndBitmapAreaFollowThePicturesPlacement)
{
    BitmapProject fixture("plain_200x100.png");
    BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
    BitmapSettings& s = fixture.part->bitmapSettings();
    s.setSizeMethod(BitmapSettings::SizeCustom);
    s.setSizeCustom(30.0, 15.0, false);
    s.setPanning(5.0, 2.0);
    fixture.part->updateBoundings(true);
    const Box3D box = fixture.part->bitmapAreaBox();
    EXPECT_NEAR(box.minX, 5.0, kExactLengthTol);
    EXPECT_NEAR(box.minY, 2.0, kExactLengthTol);
    EXPECT_NEAR(box.maxX, 35.0, kExactLengthTol);
    EXPECT_NEAR(box.maxY, 17.0, kExactLengthTol);
    op->setAreaMethod(OperationArea::BitmapArea);
    EXPECT_NEAR(op->area().minX(), 5.0, kExactLengthTol);
    EXPECT_NEAR(op->area().maxY(), 17.0, kExactLengthTol);
}

// "Use bitmap area" on a 10 mm block with its top at 0: the area spans the relief's depths;
// projected onto the geometry its floor is the block's bottom, since the relief follows the
// geometry's surface down.
TEST(BitmapSettings, BitmapAreaSpansTheDepthsAndFollowsTheProjection)
{
    struct Case {
        const char* name;
        bool projected;
        double minZ, maxZ;
    };
    const Case cases[] = {
        {"below the block top", false, -3.0, -1.0},
        {"projected", true, -10.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapProject fixture("plain_200x100.png");
        // The picture's 30 mm in X is neither the slab's 40 nor the block's 60, so maxX below
        // shows which of them bounds the area.
        fixture.project.addGeometry(loadStlGeometry(boxFacets(Box3D::fromValues(0, 0, -10, 40, 20, -4)), "slab"));
        BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
        MaterialBlock block = fixture.part->materialBlock();
        block.setCustom(true, Box3D::fromValues(0, 0, -10, 60, 30, 0), 0.0, 0.0);
        fixture.part->setMaterialBlock(block, false);
        BitmapSettings& s = fixture.part->bitmapSettings();
        s.setSizeMethod(BitmapSettings::SizeCustom);
        s.setSizeCustom(30.0, 15.0, false);
        s.setZDepths(-3.0, -1.0);
        s.setProjectOnGeometry(c.projected);
        fixture.part->updateBoundings(false);
        op->setAreaMethod(OperationArea::BitmapArea);
        EXPECT_NEAR(op->area().minZ(), c.minZ, kExactLengthTol);
        EXPECT_NEAR(op->area().maxZ(), c.maxZ, kExactLengthTol);
        EXPECT_NEAR(op->area().maxX(), 30.0, kExactLengthTol);
    }
}

// Sized by an operation's precision factor, the picture is one toolpath distance a pixel: a
// new distance of the operation resizes it, and the part's boxes follow.
TEST(BitmapSettings, SizeFromAnOperationFollowsItsDistance)
{
    BitmapProject fixture("plain_200x100.png");
    BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
    BitmapSettings& s = fixture.part->bitmapSettings();
    s.setSizeMethod(BitmapSettings::SizeFromPrecisionFactor);
    s.setPrecisionFactors(1, 1, op, "", 0.0, false);
    // Set after the link, so a size fixed when the factors were set would fail here; the second
    // distance shows that the link stays live.
    op->setToolpathStepsizeDistance(0.1, 0.25);
    fixture.part->updateBoundings(true);
    EXPECT_NEAR(s.sizeX(), 200 * op->toolpathDistanceFor(), kExactLengthTol);
    EXPECT_NEAR(fixture.part->dataBox().maxX, 200 * op->toolpathDistanceFor(), kExactLengthTol);

    op->setToolpathStepsizeDistance(0.1, 0.5);
    fixture.part->updateBoundings(true);
    EXPECT_NEAR(s.sizeX(), 200 * op->toolpathDistanceFor(), kExactLengthTol);
    EXPECT_NEAR(s.sizeY(), 100 * op->toolpathDistanceFor(), kExactLengthTol);
    EXPECT_NEAR(fixture.part->dataBox().maxX, 200 * op->toolpathDistanceFor(), kExactLengthTol);
}

// On a rotary part the relief reaches out to the block's radius plus its highest depth: that
// radius is the part's data radius, which sizes a block fitted to the data.
TEST(BitmapSettings, ReliefRadiusIsTheRotaryPartsDataRadius)
{
    BitmapProject fixture("plain_200x100.png");
    fixture.drivers.machine->setRotationAxis(true, 0.0);
    fixture.part->setUseRotationAxis(true, false);
    BitmapSettings& s = fixture.part->bitmapSettings();
    s.setZDepths(-2.0, 1.5);
    fixture.part->invalidateBoundings();
    fixture.part->updateBoundings(false);
    const double top = fixture.part->materialBlock().topZ();
    // With a top of 0 the block's radius would drop out of the sum, and the check below would
    // prove nothing about it.
    ASSERT_GT(top, 0.0);
    // Both depths count as distances from the axis. With a top of 10 the result is max(11.5, 8) =
    // 11.5; with a top of 0.1 the lower depth passes the axis and wins, max(1.6, 1.9) = 1.9.
    EXPECT_NEAR(fixture.part->maxDataRadius(), std::max(std::fabs(1.5 + top), std::fabs(-2.0 + top)), kExactLengthTol);
}

} // namespace
} // namespace kelvora::test
