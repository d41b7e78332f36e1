// The 3D operation's grid geometry: cell sizes from the odd-division rule, cutter grid counts,
// the border cell counts and where the grid's nodes land in machine coordinates, checked on
// hand-computed cases and on the invariant that the machining box ends on the outer nodes of
// the area grid.

#include "model/operation/operation.h"

#include "drivers/cutter.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "model/calc/grid_geometry.h"
#include "model/part/part_geometry_settings.h"
#include "model/placement_fixture.h"
#include "toolpath/core/tc_movement_base_data.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

TEST(GridGeometryRules, CellSizeDividesTheWidthIntoAnOddNumberOfCells)
{
    struct Case {
        const char* name;
        double width, requested, skin;
        double expected;
    } const cases[] = {
        {"distance 1 gives 7 cells", 6, 1, 0, 6.0 / 7.0},
        {"distance 2 gives 3 cells", 6, 2, 0, 2.0},
        {"distance 0.6 gives 11 cells", 6, 0.6, 0, 6.0 / 11.0},
        {"the skin widens the cutter", 6, 1, 0.5, 7.0 / 7.0},
        {"a negative skin and a distance beyond the cutter keep the smaller", 6, 8, -0.5, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(fittedDistance(c.width, c.requested, c.skin, false, false), c.expected, kExactLengthTol);
    }
}

TEST(GridGeometryRules, CutterCellCountsAreOddAndHoldTheWholeCutter)
{
    struct Case {
        double width, step;
        int expected;
    } const cases[] = {
        {3.0, 1.0, 3},
        {4.0, 1.0, 5},
        {0.5, 1.0, 1},
        {6.0, 6.0 / 7.0, 7},
        {6.0, 2.0, 3},
        // a step that does not divide the width: cells 3 steps out still reach into the
        // cutter (2.5 * 1.1 < 3), so the grid needs 7 cells, not the 5 of int(6 / 1.1)
        {6.0, 1.1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " / " << c.step);
        EXPECT_EQ(gridgeom::cutterCellCount(c.width, c.step), c.expected);
    }
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> width(0.1, 40.0), step(0.05, 5.0);
    for (int i = 0; i < 2000; ++i) {
        const double w = width(rng), d = step(rng);
        const int n = gridgeom::cutterCellCount(w, d);
        EXPECT_EQ(n % 2, 1);
        // every cell whose inner edge lies inside the radius belongs to the grid
        const int perSide = n / 2;
        EXPECT_GE((perSide + 0.5) * d, w / 2.0 - 1e-9) << w << " / " << d;
    }
}

TEST(GridGeometryRules, BorderCellCounts)
{
    gridgeom::BorderCellInput plain;
    plain.cutterCellsX = plain.cutterCellsY = 5;
    plain.areaCellsX = 25;
    plain.areaCellsY = 15;
    plain.length = 30;
    plain.width = 18;
    plain.borders = {3, 3, 3, 3};
    plain.stepX = plain.stepY = 1.2;

    struct Case {
        const char* name;
        gridgeom::BorderCellInput in;
        gridgeom::BorderCells expected;
    };
    std::vector<Case> cases;
    cases.push_back({"half a cutter all round", plain, {6, 6, 6, 6}});
    auto none = plain;
    none.borders = {};
    cases.push_back({"no borders: half the cutter and half a cell", none, {4, 4, 4, 4}});
    auto inward = plain;
    inward.borders = {-3, -3, -3, -3};
    cases.push_back({"the cutter stays inside", inward, {1, 1, 1, 1}});
    auto near = plain;
    near.borders = {1.2 * 2.5 + 4e-5, 0, 0, 0};
    cases.push_back({"within 1e-4 of a whole cell rounds", near, {6, 4, 4, 4}});
    auto swallow = plain;
    swallow.borders = {-20, 0, -20, 0};
    cases.push_back({"borders that swallow the area are raised until it is empty", swallow, {-13, 4, -12, 4}});
    for (int cy : {1, 5, 9}) {
        auto rotary = plain;
        rotary.rotary = true;
        rotary.cutterCellsY = cy;
        rotary.borders = {3, 7, 3, -2};
        cases.push_back({"rotary Y counts are minus half the cutter", rotary, {6, -(cy / 2), 6, -(cy / 2)}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gridgeom::BorderCells out = gridgeom::borderCellCounts(c.in);
        EXPECT_EQ(out.startX, c.expected.startX);
        EXPECT_EQ(out.startY, c.expected.startY);
        EXPECT_EQ(out.endX, c.expected.endX);
        EXPECT_EQ(out.endY, c.expected.endY);
        if (!c.in.rotary) {
            EXPECT_GE(out.startX + out.endX + c.in.areaCellsX, 0);
        }
    }
}

// A part whose block and area are x 0..30, y 0..18, z -10..0, machined with the ball 6.
class OperationGridTest : public test::PlacementTest {
protected:
    static constexpr Box3D kArea = Box3D::fromValues(0, 0, -10, 30, 18, 0);

    OperationGridTest()
    {
        addBoxGeometry(kArea);
        operation = part->addGeometryOperation(drivers.ball);
    }

    // Crosswise with a precision of 1.2 (6 / 5): square cells of 1.2 and a 5 x 5 cutter.
    void useSquareCells()
    {
        operation->setStrategy(CrosswiseXY);
        operation->setToolpathStepsizeDistance(1.2, 1.2, 1);
        ASSERT_NEAR(operation->gridDistanceX(), 1.2, kExactLengthTol);
        ASSERT_NEAR(operation->gridDistanceY(), 1.2, kExactLengthTol);
    }

    // Machine X of operation grid row i.
    double rowX(int i) const
    {
        double x0 = 0, y0 = 0;
        operation->getGridOrigin(x0, y0, false);
        return i * operation->gridDistanceX() - x0;
    }
    double columnY(int j) const
    {
        double x0 = 0, y0 = 0;
        operation->getGridOrigin(x0, y0, false);
        return j * operation->gridDistanceY() - y0;
    }

    Operation* operation = nullptr;
};

TEST_F(OperationGridTest, SpacingFollowsTheStrategy)
{
    operation->setToolpathStepsizeDistance(0.5, 2.0, 1);
    struct Case {
        StrategyType strategy;
        double dX, dY;
    } const cases[] = {
        {ParallelX, 6.0 / 13.0, 2.0},          // the stepsize along X, the distance across
        {ParallelY, 2.0, 6.0 / 13.0},          // exchanged
        {CrosswiseXY, 6.0 / 13.0, 6.0 / 13.0}, // the precision both ways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.strategy));
        operation->setStrategy(c.strategy);
        EXPECT_NEAR(operation->gridDistanceX(), c.dX, kExactLengthTol);
        EXPECT_NEAR(operation->gridDistanceY(), c.dY, kExactLengthTol);
        int nx = 0, ny = 0;
        ASSERT_TRUE(operation->getCutterGridSize(nx, ny));
        EXPECT_EQ(nx, gridgeom::cutterCellCount(6.0, c.dX));
        EXPECT_EQ(ny, gridgeom::cutterCellCount(6.0, c.dY));
    }
    // a subsampling factor of 2 halves the steps along the cut before they are fitted
    operation->setStrategy(ParallelX);
    operation->setToolpathStepsizeDistance(0.5, 2.0, 2);
    EXPECT_NEAR(operation->gridDistanceX(), 6.0 / 25.0, kExactLengthTol);
    EXPECT_NEAR(operation->gridDistanceY(), 6.0 / 7.0, kExactLengthTol);
}

TEST_F(OperationGridTest, CountsOriginAndMachiningBoxOfTheSquareGrid)
{
    useSquareCells();
    double sx = 0, sy = 0, ex = 0, ey = 0;
    operation->getBorders(sx, sy, ex, ey);
    EXPECT_DOUBLE_EQ(sx, 3.0); // method 1: half the ball 6
    EXPECT_DOUBLE_EQ(ey, 3.0);

    int nx = 0, ny = 0;
    operation->getAreaCellCounts(nx, ny);
    EXPECT_EQ(nx, 25);
    EXPECT_EQ(ny, 15);
    int bsx = 0, bsy = 0, bex = 0, bey = 0;
    operation->getBorderCellCounts(bsx, bsy, bex, bey);
    EXPECT_EQ(bsx, 6);
    EXPECT_EQ(bey, 6);
    operation->getOperationGridSize(nx, ny);
    EXPECT_EQ(nx, 37);
    EXPECT_EQ(ny, 27);
    operation->getAreaGridSize(nx, ny);
    EXPECT_EQ(nx, 31);
    EXPECT_EQ(ny, 21);
    int ix = 0, iy = 0;
    operation->getGridCentreIndex(ix, iy);
    EXPECT_EQ(ix, 3);
    EXPECT_EQ(iy, 3);
    int ro = 0, co = 0;
    operation->interGridOffset(ro, co);
    EXPECT_EQ(ro, ix);
    EXPECT_EQ(co, iy);

    // the area grid's nodes run from one border's end to the other's: -3 .. 33 and -3 .. 21
    EXPECT_NEAR(rowX(ix), -3.0, kExactLengthTol);
    EXPECT_NEAR(rowX(ix + 30), 33.0, kExactLengthTol);
    EXPECT_NEAR(columnY(iy), -3.0, kExactLengthTol);
    EXPECT_NEAR(columnY(iy + 20), 21.0, kExactLengthTol);

    Box3D box;
    operation->getMachiningBox(box, false, false, false);
    test::expectBox(box, Box3D::fromValues(-3, -3, kArea.minZ - 3.0, 33, 21, kArea.maxZ + 5.0), 1e-9);
    // with Z: the area bottom less the ball, the block top plus the free height
    operation->getAreaBox(box);
    EXPECT_NEAR(box.minZ, -10.0 - 3.0, kExactLengthTol);
    EXPECT_NEAR(box.maxZ, 0.0 + 5.0, kExactLengthTol);
    double dx = 0, dy = 0;
    operation->getAreaOffset(dx, dy, false);
    EXPECT_NEAR(dx, 3.0, kExactLengthTol);
    EXPECT_NEAR(dy, 3.0, kExactLengthTol);

    // the grids read the same values
    operation->updateGridSettings();
    const ZGridSettings& s = operation->gridSettings();
    EXPECT_DOUBLE_EQ(s.stepX, 1.2);
    EXPECT_DOUBLE_EQ(s.stepY, 1.2);
    EXPECT_TRUE(s.usesProjection);
    EXPECT_FALSE(s.useRotationAxis);
    EXPECT_EQ(s.interRowOffset, 3);
    EXPECT_DOUBLE_EQ(s.lowestLevel, operation->lowestMachiningZ());
}

// Whatever the borders and steps, the aligned machining box ends on the first and the last
// node of the area grid, and the area grid lies inside the operation grid.
TEST_F(OperationGridTest, AlignedBoxEndsOnTheOuterAreaNodes)
{
    struct Case {
        double step;
        double startX, startY, endX, endY;
    } const cases[] = {
        {1.2, 3, 3, 3, 3},
        {1.2, 0, 0, 0, 0},
        {1.2, -3, -3, -3, -3},
        {6.0 / 7.0, 2.3, -1.1, 0.4, 5},
        {0.5, -0.7, 0, 7, 1.3},
        {2.0, -20, 0, -20, 0},
        {1.2, 1.2 * 2.5 + 4e-5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.startX << " " << c.startY << " " << c.endX << " "
                                        << c.endY);
        operation->setStrategy(CrosswiseXY);
        operation->setToolpathStepsizeDistance(c.step, c.step, 1);
        operation->setBorders(3, c.startX, c.startY, c.endX, c.endY);
        int ax = 0, ay = 0, ox = 0, oy = 0, ix = 0, iy = 0;
        operation->getAreaGridSize(ax, ay);
        operation->getOperationGridSize(ox, oy);
        operation->getGridCentreIndex(ix, iy);
        EXPECT_GE(ax, 0);
        EXPECT_LE(ix + ax, ox + (ax == 0 ? 1 : 0));
        EXPECT_LE(iy + ay, oy + (ay == 0 ? 1 : 0));
        if (ax < 1 || ay < 1)
            continue;
        Box3D box;
        operation->getMachiningBox(box, false, false, false);
        EXPECT_NEAR(box.minX, rowX(ix), 1e-9);
        EXPECT_NEAR(box.maxX, rowX(ix + ax - 1), 1e-9);
        EXPECT_NEAR(box.minY, columnY(iy), 1e-9);
        EXPECT_NEAR(box.maxY, columnY(iy + ay - 1), 1e-9);
        // the alignment shifts measure how far the outer nodes lie beyond the border ends (a
        // border within 1e-4 of whole cells counts as whole for the cell counts)
        operation->updateBorderAlignment();
        const double dY = operation->gridDistanceY();
        EXPECT_NEAR(std::remainder(box.minX - (0 - c.startX - operation->borderShift(0)), operation->gridDistanceX()),
                    0.0, 1e-4);
        EXPECT_NEAR(std::remainder(box.minY - (0 - c.startY - operation->borderShift(1)), dY), 0.0, 1e-4);
        EXPECT_NEAR(box.maxX, 30 + c.endX - operation->borderShift(2), 0.01);
        EXPECT_NEAR(box.maxY, 18 + c.endY - operation->borderShift(3), 0.01);
        // the outer nodes lie where the borders end or less than a cell beyond
        const double d = operation->gridDistanceX();
        EXPECT_LE(box.minX, 0 - c.startX + 1e-4);
        EXPECT_GT(box.minX, 0 - c.startX - d);
        EXPECT_GE(box.maxX, 30 + c.endX - 1e-4);
        EXPECT_LT(box.maxX, 30 + c.endX + d);
    }
}

TEST_F(OperationGridTest, EdgeModesAndShifts)
{
    useSquareCells();
    // borders of 3 on a 30 x 18 area with cells of 1.2: every outer node on a border end
    operation->updateBorderAlignment();
    EXPECT_FALSE(operation->borderShiftsNeeded());
    for (int edge = 0; edge < 4; ++edge) {
        EXPECT_EQ(operation->borderShift(edge), 0.0);
        // the block is the data's box and the border covers the cutter
        EXPECT_EQ(operation->borderEdgeMode(edge), 2);
    }
    // a start border of exactly minus half a cell cuts inward
    operation->setBorders(3, -0.6, 0.5, 0.5, 0.5);
    operation->updateBorderAlignment();
    EXPECT_EQ(operation->borderEdgeMode(0), 0);
    EXPECT_EQ(operation->borderEdgeMode(1), 1);
    EXPECT_NEAR(operation->borderShift(0), 0.0, 1e-12);
    EXPECT_NEAR(operation->borderShift(1), 0.1, 1e-9); // 0.5 + 0.6 = 1.1: the node lies 0.1 beyond
    EXPECT_TRUE(operation->borderShiftsNeeded());
    operation->setStrategy(WaterlineTopDown);
    operation->updateBorderAlignment();
    for (int edge = 0; edge < 4; ++edge)
        EXPECT_EQ(operation->borderEdgeMode(edge), 2);
}

TEST_F(OperationGridTest, RotatedGridRowsHoldTheCellsInsideTheArea)
{
    useSquareCells();
    operation->setSquareStrategyParallelAngle(30);
    ASSERT_TRUE(operation->isParallelAngleUsed());
    operation->updateParallelAngleTransforms();
    Point3D p(1, 0, 0);
    p.transform(operation->plusParallelAngle());
    EXPECT_NEAR(p.y, 0.5, 1e-12);
    operation->updateRotatedGridEdges();
    int rows = 0, columns = 0;
    operation->getOperationGridSize(rows, columns);
    InterZGrid& inter = *operation->interZGrid();
    ASSERT_EQ(inter.firstColumnPerRow().size(), rows);
    ASSERT_EQ(inter.firstRowPerColumn().size(), columns);
    double x0 = 0, y0 = 0;
    operation->getGridOrigin(x0, y0, false);
    const double d = operation->gridDistanceX();
    int inside = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            Point3D q(i * d - x0, j * d - y0, 0);
            q.transform(operation->plusParallelAngle());
            // every cell over the area grown by the borders lies within its row's and column's range
            if (q.x < -3 || q.x > 33 || q.y < -3 || q.y > 21)
                continue;
            ++inside;
            EXPECT_GE(j, inter.firstColumnPerRow().get(i));
            EXPECT_LE(j, inter.lastColumnPerRow().get(i));
            EXPECT_GE(i, inter.firstRowPerColumn().get(j));
            EXPECT_LE(i, inter.lastRowPerColumn().get(j));
        }
    EXPECT_GT(inside, 30 * 18 / 2);
}

TEST_F(OperationGridTest, BorderMethods)
{
    useSquareCells();
    struct Case {
        const char* name;
        int method;
        double expected;
    } const cases[] = {
        {"none", 0, 0.0},
        {"extra for the cutter", 1, 3.0},
        {"the cutter stays within the area", 2, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        operation->setBorderMethod(c.method);
        double sx = 0, sy = 0, ex = 0, ey = 0;
        operation->getBorders(sx, sy, ex, ey);
        EXPECT_DOUBLE_EQ(sx, c.expected);
        EXPECT_DOUBLE_EQ(sy, c.expected);
        EXPECT_DOUBLE_EQ(ex, c.expected);
        EXPECT_DOUBLE_EQ(ey, c.expected);
    }
    // custom values are kept; a later skin leaves them alone
    operation->setBorders(3, 1, 2, 3, 4);
    operation->setRoughingSkin(0.5);
    int method = -1;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    operation->getBorderValues(method, sx, sy, ex, ey);
    EXPECT_EQ(method, 3);
    EXPECT_DOUBLE_EQ(ey, 4.0);
    // the default borders grow with the skin and, at a parallel angle, by cos + sin plus a cell
    operation->setBorderMethod(1);
    operation->getBorders(sx, sy, ex, ey);
    EXPECT_DOUBLE_EQ(sx, 3.5);
    operation->setRoughingSkin(0.0);
    operation->setSquareStrategyParallelAngle(30);
    ASSERT_TRUE(operation->isParallelAngleUsed());
    const double a = 30.0 * DEG_TO_RAD;
    const double d = operation->gridDistanceX();
    operation->getBorders(sx, sy, ex, ey);
    EXPECT_NEAR(sx, 3.0 * (std::cos(a) + std::sin(a)) + std::cos(a) * d, kExactLengthTol);
    bool x = false, y = false;
    operation->bordersEqualDefault(x, y);
    EXPECT_TRUE(x && y);
}

// A hot wire spans the block across its path: it takes no border across it, and its cutter
// grid is one cell wide that way. (A hot wire never keeps a Y strategy: it is stored as X.)
TEST_F(OperationGridTest, HotWireTakesNoBorderAcrossItsPath)
{
    Cutter wire(SpecialCutterKind::HotWire);
    operation->setCutter(&wire, false);
    operation->setStrategy(ParallelY);
    EXPECT_EQ(operation->storedStrategy(), ParallelX);
    ASSERT_TRUE(operation->isSpecialParallelX());
    operation->setBorderMethod(1);
    double sx = 0, sy = 1, ex = 0, ey = 1;
    operation->getBorders(sx, sy, ex, ey);
    EXPECT_EQ(sy, 0.0);
    EXPECT_EQ(ey, 0.0);
    int nx = 0, ny = 0;
    operation->getCutterGridSize(nx, ny);
    EXPECT_EQ(ny, 1);
    EXPECT_DOUBLE_EQ(operation->cutterDiameterY(false), 1.01 * 18.0);
    EXPECT_EQ(operation->clearanceDiameter(false), 0.0);
    operation->setCutter(drivers.ball, false);
}

TEST_F(OperationGridTest, RotaryYBordersAreHalfTheCutterWhateverTheValues)
{
    enableRotationAxis();
    part->setUseRotationAxis(true, false);
    ASSERT_TRUE(operation->usesRotationAxis());
    useSquareCells();
    for (const double border : {0.0, 3.0, -2.0, 11.0}) {
        SCOPED_TRACE(border);
        operation->setBorders(3, 3, border, 3, border);
        int cx = 0, cy = 0, sx = 0, sy = 0, ex = 0, ey = 0, ix = 0, iy = 0;
        operation->getCutterGridSize(cx, cy);
        operation->getBorderCellCounts(sx, sy, ex, ey);
        EXPECT_EQ(sy, -(cy / 2));
        EXPECT_EQ(ey, -(cy / 2));
        operation->getGridCentreIndex(ix, iy);
        EXPECT_EQ(iy, cy / 2);
        double x0 = 0, y0 = 0;
        operation->getGridOrigin(x0, y0, false);
        EXPECT_NEAR(y0, operation->gridDistanceY() * (cy / 2), kExactLengthTol);
        Box3D box;
        operation->getMachiningBox(box, false, false, false);
        EXPECT_EQ(box.minY, 0.0);
        EXPECT_EQ(box.maxY, 0.0);
    }
}

TEST_F(OperationGridTest, ZLevels)
{
    // the block and the area reach from -10 to 0; the ball 6 has a ball height of 3
    EXPECT_DOUBLE_EQ(operation->lowestToolZ(true), -13.0);
    EXPECT_DOUBLE_EQ(operation->lowestMachiningZ(), -13.0);
    operation->setRoughingSkin(0.4);
    EXPECT_DOUBLE_EQ(operation->floorHeight(), -12.6);
    EXPECT_DOUBLE_EQ(operation->lowestToolZWithSkin(true), -12.6);
    operation->setRoughingSkin(0.0);
    // a custom ambient level below the tool stands for the material-free level around it
    part->setAmbientLevel(2, -20.0);
    EXPECT_DOUBLE_EQ(operation->lowestToolZ(true), -20.0);
    EXPECT_DOUBLE_EQ(operation->lowestToolZ(false), -13.0);
    part->setAmbientLevel(1, 0.0);
    EXPECT_DOUBLE_EQ(operation->lowestMachiningZ(), 0.0);
    part->setAmbientLevel(0, 0.0);
    EXPECT_GE(operation->freeMovementZ(), 0.0 + operation->tiltedFreeMovementHeight());
    EXPECT_DOUBLE_EQ(operation->machiningDepth(), 10.0 + 3.0);

    operation->fillColumnZArrays(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(operation->columnLowestZ(i), -13.0);
}

class InverseMillingTest : public test::PlacementTest {};

TEST_F(InverseMillingTest, MirrorsTheAreaLevels)
{
    // block 0 .. 20, area 5 .. 12: machined from the other side the area runs from 8 to 15
    addBoxGeometry(Box3D::fromValues(0, 0, 0, 30, 18, 20));
    Operation* operation = part->addGeometryOperation(drivers.ball);
    OperationArea area = operation->area();
    area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(0, 0, 5, 30, 18, 12), 0, 0, 0, 360);
    operation->setArea(area);
    part->geometrySettings().setInverseMilling(true);
    ASSERT_TRUE(operation->isInverseMilling());
    EXPECT_DOUBLE_EQ(operation->effectiveAreaTop(), 15.0);
    EXPECT_DOUBLE_EQ(operation->effectiveAreaBottom(), 8.0);
    EXPECT_FALSE(operation->isAreaBottomAtBlockBottom());
    part->geometrySettings().setInverseMilling(false);
    EXPECT_DOUBLE_EQ(operation->effectiveAreaTop(), 12.0);
}

TEST_F(OperationGridTest, RotaryWrapAround)
{
    using toolpath::TCMovementBaseData;
    enableRotationAxis();
    drivers.machine->setRotationAxisExceeds360(true, false);
    part->setUseRotationAxis(true, false);
    operation->setStrategy(ParallelY);
    operation->setOperationDirection(CuttingDirection::Climb);
    operation->storeHelixDirection();
    ASSERT_EQ(operation->storedHelixDirection(), 1);

    TCMovementBaseData wrapped(1, -5e-7, 2), plain(1, -5e-7, 2), previous(1, 360 + 5e-7, 2);
    wrapped.setWrapAround();
    EXPECT_EQ(operation->wrapAngle(wrapped, previous, 360), 360.0);
    EXPECT_EQ(operation->wrapAngle(plain, previous, 360), 0.0);
    const TCMovementBaseData back(1, 359.0, 2);
    EXPECT_EQ(operation->wrapAngle(wrapped, back, 360), 0.0);

    EXPECT_TRUE(operation->isContinuousRotation());
    EXPECT_EQ(operation->missingRowsToFullTurn(), 0);
    OperationArea area = operation->area();
    area.setMaxA(359.999);
    operation->setArea(area);
    EXPECT_FALSE(operation->isContinuousRotation());

    struct Case {
        int rows, row, column, half, missing, expected;
    } const cases[] = {
        {10, 4, 3, 2, 0, 5}, {10, 9, 4, 2, 0, 1}, {10, 9, 4, 2, 3, -2}, {10, 0, 0, 2, 0, 8}, {10, 0, 0, 2, 3, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Operation::wrapRowIndex(c.rows, c.row, c.column, c.half, c.missing), c.expected);
}

TEST_F(OperationGridTest, UsesProjectionAndMemoryEstimate)
{
    EXPECT_TRUE(operation->usesProjection());
    useSquareCells();
    int nx = 0, ny = 0;
    operation->getOperationGridSize(nx, ny);
    const std::uint64_t grid = 8ULL * std::uint64_t(nx) * std::uint64_t(ny);
    // the grid and what its fill keeps of the part's facets
    EXPECT_GT(operation->triangleFillMemory(), 0u);
    EXPECT_EQ(operation->additionalMemoryNeeded(true), grid + operation->triangleFillMemory());
    EXPECT_GE(operation->additionalMemoryNeeded(false), 2 * grid);
}

TEST_F(OperationGridTest, CutterGridIsPreparedWithTheOperationsCounts)
{
    useSquareCells();
    ASSERT_EQ(operation->prepareCutterGrid(), 0);
    int nx = 0, ny = 0;
    operation->getCutterGridSize(nx, ny);
    EXPECT_EQ(operation->cutterZGrid()->getNumRows(), nx);
    EXPECT_EQ(operation->cutterZGrid()->getNumColumns(), ny);
}

// The room the cutter grid needs beside the geometry is half the cutter's clearance width on
// that axis: the skin widens it on both axes, a hot wire running along X spans the block in Y.
TEST_F(OperationGridTest, GridMarginIsHalfTheCutterWidthOnEachAxis)
{
    Cutter wire(SpecialCutterKind::HotWire);
    struct Case {
        const char* name;
        Cutter* cutter;
        double skin;
        double expectedX;
        double expectedY;
    };
    const double wireFlute = wire.getFluteDiameter();
    const Case cases[] = {
        {"ball 6 without skin", drivers.ball, 0.0, 3.0, 3.0},
        {"ball 6 with a skin of 0.5", drivers.ball, 0.5, 3.5, 3.5},
        {"flat 3 with a skin of 1.25", drivers.flat, 1.25, 2.75, 2.75},
        // along X the wire is its own thickness; across it spans 1.01 x the block's 18 in Y
        {"hot wire along X", &wire, 0.0, wireFlute / 2.0, 1.01 * 18.0 / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        operation->setCutter(c.cutter, false);
        operation->setStrategy(ParallelX);
        operation->setRoughingSkin(c.skin);
        ASSERT_NEAR(operation->totalSkin(), c.skin, kExactLengthTol);
        EXPECT_NEAR(operation->gridMargin(true), c.expectedX, kExactLengthTol);
        EXPECT_NEAR(operation->gridMargin(false), c.expectedY, kExactLengthTol);
    }
    operation->setCutter(drivers.ball, false);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

TEST_F(OperationGridTest, AreaEditsKeepToTheirMethods)
{
    // the script's freeform input changes nothing while the area is not freeform
    const OperationArea before = operation->area();
    operation->clearChanges();
    operation->setUnmodified();
    operation->setFreeformAreaPolygon("END", false);
    EXPECT_TRUE(operation->area() == before);
    EXPECT_FALSE(operation->isModified());

    // a custom round-strategy centre moves with the part; the area of the block does not
    operation->setStrategy(CircularOutsideIn);
    operation->setRoundStrategyCentre(2, 5.0, 6.0);
    Matrix4x4 shift;
    shift.setTranslation(10.0, -2.0, 0.0);
    operation->transformArea(shift, nullptr);
    EXPECT_DOUBLE_EQ(operation->roundStrategyCentreX(), 15.0);
    EXPECT_DOUBLE_EQ(operation->roundStrategyCentreY(), 4.0);
    EXPECT_TRUE(operation->area() == before);

    Box3D plain, unrolled;
    operation->getPlainBox(plain);
    EXPECT_DOUBLE_EQ(plain.sizeX(), 30.0);
    operation->getUnrolledBox(unrolled, true);
    EXPECT_DOUBLE_EQ(unrolled.minY, 0.0);
    EXPECT_NEAR(unrolled.maxY, operation->area().angleSpan() / 360.0 * 2.0 * PI * operation->area().topZ(), 1e-9);
}

} // namespace
} // namespace kelvora
