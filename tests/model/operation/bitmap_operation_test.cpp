// The bitmap operation: its laser parameters, its checks, the relief handed out as triangles
// (equal pixels of a row merged into one pair) and the laser power its grid fill computes.

#include "model/operation/bitmap_operation.h"

#include "model/bitmap_fixture.h"
#include "geometry/facet.h"
#include "grid/operation_zgrid.h"
#include "model/part/bitmap_settings.h"
#include "model/project/validation_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvora::test {
namespace {

// Facet corners are kept in single precision.
constexpr double kFacetTol = 1e-6;

double edgeLength(const Point3D& a, const Point3D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(BitmapOperation, LaserMethodTakesOlderCodesAndRefusesOthers)
{
    BitmapProject fixture;
    BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
    const std::pair<int, int> cases[] = {{6, 1}, {8, 2}, {5, 0}, {2, 2}, {-1, 0}, {1, 1}};
    for (const auto& [given, stored] : cases) {
        op->setLaserMethod(given);
        EXPECT_EQ(op->laserMethod(), stored) << given;
    }
    op->setLaserPowers(-5, 140);
    EXPECT_EQ(op->laserPowerWhite(), 0);
    EXPECT_EQ(op->laserPowerBlack(), 100);
    op->setLaserOverscan(-2.0);
    EXPECT_EQ(op->laserOverscan(), 0.0);
    // Without a laser there is one pass whatever is asked.
    op->setLaserPassCount(3);
    EXPECT_EQ(op->laserPassCount(), 1);
}

// The operation dialog asks about the laser's surface only for the part's first laser bitmap
// operation: the count must tell a laser from another cutter and the bitmap kind from the others.
TEST(BitmapOperation, PartCountsOnlyOperationsWithTheAskedSpecialCutter)
{
    BitmapProject fixture;
    ASSERT_NE(fixture.part->addBitmapOperation(&fixture.laser), nullptr);
    ASSERT_NE(fixture.part->addBitmapOperation(fixture.drivers.ball), nullptr);
    const Part& part = *fixture.part;
    EXPECT_EQ(part.countOperations(OperationBase::kBitmap), 2);
    EXPECT_EQ(part.countOperations(OperationBase::kBitmap, SpecialCutterKind::Laser), 1);
    EXPECT_EQ(part.countOperations(OperationBase::kBitmap, SpecialCutterKind::HotWire), 0);
    EXPECT_EQ(part.countOperations(OperationBase::kGeometry, SpecialCutterKind::Laser), 0);
}

TEST(BitmapOperation, ChecksBitmapAndDepths)
{
    struct Case {
        const char* name;
        const char* bitmap;
        bool laser;
        double white, black;
        int expected;
    };
    const Case cases[] = {
        {"no bitmap", "", false, -2.0, 0.0, static_cast<int>(GeometryOperationError::NoBitmap)},
        {"equal depths without a laser", "relief_4x1.png", false, -1.0, -1.0,
         static_cast<int>(GeometryOperationError::BitmapEqualBlackWhite)},
        {"laser on a machine without one", "relief_4x1.png", true, 0.0, 0.0,
         static_cast<int>(OperationError::LaserNotConfigured)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapProject fixture(c.bitmap);
        fixture.drivers.machine->setFeedrates(1.0, 10.0, 100.0);
        BitmapOperation* op = fixture.part->addBitmapOperation(c.laser ? &fixture.laser : fixture.drivers.ball);
        fixture.part->bitmapSettings().setZDepths(c.white, c.black);
        EXPECT_EQ(op->validate(), c.expected);
        EXPECT_EQ(op->status(), c.expected);
    }
}

TEST(BitmapOperation, ReliefFacetsMergeEqualPixelsAlongARow)
{
    BitmapProject fixture("relief_4x1.png");
    BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
    BitmapSettings& settings = fixture.part->bitmapSettings();
    settings.setZDepths(-2.0, 0.0);
    op->setStrategy(ParallelX);
    op->setSquareStrategyParallelAngle(30.0);
    ASSERT_TRUE(op->isParallelAngleUsed());
    fixture.part->updateBoundings(true);
    op->prepareReliefFacets();

    const double w = settings.sizeX() / 4;
    const double top = settings.blockTopZ();
    Facet facet;
    int skip = -1;
    // Pixels 0 to 2 share grey 128: one triangle pair spans the three.
    ASSERT_TRUE(op->reliefFacet(0, facet, skip));
    EXPECT_EQ(skip, 0);
    EXPECT_NEAR(edgeLength(facet.vertex0, facet.vertex1), 3 * w, kFacetTol);
    const double grey = 128.0 / 255.0;
    EXPECT_NEAR(facet.vertex0.z, top - 2.0 * grey, kFacetTol);
    ASSERT_TRUE(op->reliefFacet(1, facet, skip));
    EXPECT_EQ(skip, 4); // the fill goes on with triangle 1 + 1 + 4 = 6, the fourth pixel
    EXPECT_NEAR(edgeLength(facet.vertex0, facet.vertex1), 3 * w, kFacetTol);
    EXPECT_NEAR(edgeLength(facet.vertex1, facet.vertex2), std::hypot(3 * w, settings.sizeY()), kFacetTol);
    // The white pixel alone, at the white depth below the block top.
    ASSERT_TRUE(op->reliefFacet(6, facet, skip));
    EXPECT_EQ(skip, 0);
    EXPECT_NEAR(edgeLength(facet.vertex0, facet.vertex1), w, kFacetTol);
    EXPECT_NEAR(facet.vertex0.z, top - 2.0, kFacetTol);
    EXPECT_EQ(facet.normal.z, 1.0);
}

TEST(BitmapOperation, LaserOnlyScaleBurnsGreyAtItsPowerAndLeavesTheGridAtTheTop)
{
    BitmapProject fixture("grey25_4x1.png");
    BitmapOperation* op = fixture.part->addBitmapOperation(&fixture.laser);
    fixture.part->bitmapSettings().setZDepths(0.0, 0.0);
    op->setLaserPowers(20, 80);
    op->setLaserMethod(BitmapOperation::VaryingPower);
    op->setStrategy(ParallelX);
    op->setToolpathStepsizeDistance(0.05, 0.05);
    fixture.part->updateBoundings(true);
    ASSERT_FALSE(op->usesRealDepths());

    FakeProgress progress;
    ASSERT_EQ(op->calculate(&progress, true), 0);
    const CompactFractionGrid& power = op->laserPowerGrid();
    ASSERT_GT(power.getNumRows(), 0);
    int burnt = 0;
    for (int i = 0; i < power.getNumRows(); ++i)
        for (int j = 0; j < power.getNumColumns(); ++j) {
            const int byte = int(std::lround(power.getFraction(i, j) * 255));
            if (byte != 0) {
                EXPECT_EQ(byte, 166) << i << "," << j; // 0.2 + 0.75 x 0.6 = 0.65
                ++burnt;
            }
        }
    EXPECT_GT(burnt, power.getNumRows() * power.getNumColumns() / 2);
    const OperationZGrid& grid = *op->operationZGrid();
    const double top = fixture.part->materialBlock().topZ();
    for (int i = 0; i < grid.getNumRows(); ++i)
        for (int j = 0; j < grid.getNumColumns(); ++j)
            ASSERT_EQ(grid.get(i, j), top) << i << "," << j;
}

TEST(BitmapOperation, AngledGridTakesTheReliefFromItsTriangles)
{
    // Square strategies sample the picture, an angled one rasterises the relief: both reach the
    // same highest Z, the black-most pixel's.
    for (const double angle : {0.0, 30.0}) {
        SCOPED_TRACE(angle);
        BitmapProject fixture("relief_4x1.png");
        BitmapSettings& settings = fixture.part->bitmapSettings();
        settings.setSizeMethod(BitmapSettings::SizeCustom);
        settings.setSizeCustom(8.0, 2.0, false);
        settings.setZDepths(-2.0, 0.0);
        fixture.part->updateBoundings(true);
        BitmapOperation* op = fixture.part->addBitmapOperation(fixture.drivers.ball);
        op->setStrategy(ParallelX);
        op->setSquareStrategyParallelAngle(angle);
        op->setToolpathStepsizeDistance(0.1, 0.1);
        FakeProgress progress;
        ASSERT_EQ(op->calculate(&progress, true), 0);
        const OperationZGrid& grid = *op->operationZGrid();
        double highest = -1e300;
        for (int i = 0; i < grid.getNumRows(); ++i)
            for (int j = 0; j < grid.getNumColumns(); ++j)
                highest = std::max(highest, grid.get(i, j));
        EXPECT_NEAR(highest, settings.blockTopZ() - 2.0 * 128.0 / 255.0, kFacetTol);
    }
}

} // namespace
} // namespace kelvora::test
