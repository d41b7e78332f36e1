// The skip-mask settings a 3D operation gives its grids: mode, flood rule, direction and level
// per strategy, and the freeform area in the grid's frame.

#include "model/operation/operation_skip_mask.h"

#include "model/operation/operation.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

class OperationSkipMaskTest : public test::PlacementTest {
protected:
    OperationSkipMaskTest()
    {
        addBoxGeometry();
        operation = part->addGeometryOperation(drivers.ball);
        grid.level = 1.0;
        grid.floorHeight = 1.5;
    }

    Operation* operation = nullptr;
    SkipMaskGridValues grid;
};

TEST_F(OperationSkipMaskTest, ModeFloodAndLevelFollowTheStrategy)
{
    struct Case {
        StrategyType strategy;
        int skipMethod;
        bool ignoreEnclosed;
        bool contourMode;
        SkipAmbientMode mode;
        bool onlyAround;
        int directionKind;
        double level;
    };
    const std::vector<Case> cases = {
        {ParallelX, 1, true, false, SkipAmbientMode::Horizontal, true, 1, 1.5},
        {ParallelYReversed, 2, false, false, SkipAmbientMode::HorizontalVertical, false, 2, 1.5},
        // total skipping without the contour mode compares with the plain level
        {BlockInsideOut, 3, false, false, SkipAmbientMode::Total, false, 3, 1.0},
        {OffsetOutsideIn, 0, true, false, SkipAmbientMode::None, true, 4, 1.5},
        {CircularOutsideIn, 1, true, false, SkipAmbientMode::Horizontal, true, 0, 1.5},
        // the contour strategy skips only in its own mode, and then floods from the border
        {ContourOnly, 2, true, false, SkipAmbientMode::None, false, 0, 1.5},
        {ContourOnly, 2, false, true, SkipAmbientMode::Total, true, 0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.strategy) << " contour mode " << c.contourMode);
        operation->setStrategy(c.strategy);
        operation->setSkipAmbientMethod(c.skipMethod);
        operation->setSkipAmbientIgnoreEnclosed(c.ignoreEnclosed);
        const SkipMaskSettings s = skipMaskSettings(*operation, c.contourMode, grid);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.onlyAroundGeometry, c.onlyAround);
        EXPECT_EQ(s.contourMode, c.contourMode);
        EXPECT_EQ(s.directionKind, c.directionKind);
        EXPECT_DOUBLE_EQ(s.ambientLevel, c.level);
        EXPECT_EQ(s.levelTable, nullptr); // no tilt
        EXPECT_FALSE(s.areaInside);
    }
}

TEST_F(OperationSkipMaskTest, FreeformAreaTurnsWithTheGridAndExtendsBeforeItsOrigin)
{
    OperationArea area = operation->area();
    Polyline square;
    for (const auto& [x, y] : {std::pair{15.0, 10.0}, {25.0, 10.0}, {25.0, 20.0}, {15.0, 20.0}})
        square.addPoint(x, y, 0.0);
    square.setClosed(true);
    ASSERT_TRUE(area.addPolygon(square, true));
    area.setMethod(OperationArea::Freeform, nullptr);
    operation->setArea(area);
    ASSERT_TRUE(operation->area().isFreeform());
    grid.cadOffsetX = 3;
    grid.cadCalculatedRows = 40;

    SkipMaskSettings s = skipMaskSettings(*operation, false, grid);
    ASSERT_TRUE(s.areaInside);
    EXPECT_TRUE(s.areaInside(20.0, 15.0));
    EXPECT_FALSE(s.areaInside(20.0, 5.0));
    EXPECT_EQ(s.extendedCountX, 0);

    // a negative start border reaches before the grid's origin
    operation->setBorders(3, -1.0, 0.0, 0.0, 0.0);
    s = skipMaskSettings(*operation, false, grid);
    EXPECT_EQ(s.extendedCountX, 40);
    EXPECT_DOUBLE_EQ(s.originX, 3.0);
    EXPECT_EQ(s.extendedCountY, 0);

    // at 90 degrees the grid's X runs along the area's Y: (20, 15) lies at (15, -20)
    operation->setBorders(1, 0.0, 0.0, 0.0, 0.0);
    operation->setSquareStrategyParallelAngle(89.999999);
    ASSERT_TRUE(operation->isParallelAngleUsed());
    s = skipMaskSettings(*operation, false, grid);
    EXPECT_TRUE(s.angled);
    EXPECT_TRUE(s.areaInside(15.0, -20.0));
    EXPECT_FALSE(s.areaInside(20.0, 15.0));
}

TEST_F(OperationSkipMaskTest, ATiltedGridKeepsAPointOnlyWhereItsWholeWorldStretchLiesInTheArea)
{
    // A U open at the top: X 10..30, Y 10..30, with the notch X 16..24 down to Y 16.
    OperationArea area = operation->area();
    Polyline u;
    for (const auto& [x, y] : {std::pair{10.0, 10.0},
                               {30.0, 10.0},
                               {30.0, 30.0},
                               {24.0, 30.0},
                               {24.0, 16.0},
                               {16.0, 16.0},
                               {16.0, 30.0},
                               {10.0, 30.0}})
        u.addPoint(x, y, 0.0);
    u.setClosed(true);
    ASSERT_TRUE(area.addPolygon(u, true));
    area.setMethod(OperationArea::Freeform, nullptr);
    operation->setArea(area);
    ASSERT_TRUE(operation->area().isFreeform());
    // the grid's point (x, y) covers the world from x + 2 to x + 12 along X
    grid.gridToArea = [](double x, double y) { return AreaStretch{x + 2.0, x + 12.0, y}; };
    const SkipMaskSettings s = skipMaskSettings(*operation, false, grid);
    ASSERT_TRUE(s.areaInside);
    struct Case {
        double x, y;
        bool inside;
    };
    const std::vector<Case> cases = {
        {10.0, 12.0, true},  // 12..22 along the U's base
        {0.0, 12.0, false},  // starts outside, ends inside
        {17.0, 12.0, true},  // 19..29
        {19.0, 12.0, false}, // ends past the outer edge
        {-1.0, 25.0, false}, // 1..11: only the end lies inside
        {13.0, 25.0, false}, // 15..25: both ends lie in the arms, the middle in the notch
        {10.0, 8.0, false},  // below the U
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.areaInside(c.x, c.y), c.inside) << c.x << " " << c.y;
}

} // namespace
} // namespace kelvora
