#include "drawing/grid/drawing_zgrid.h"
#include "drawing/grid/zgrid_picture.h"
#include "drawing/grid/zgrid_polar.h"
#include "drawing/toolpath/toolpath_lines.h"
#include "grid/bit_array.h"
#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace kelvora {
namespace {

DoubleArray2D gridOf(int rows, int columns, const std::vector<double>& rowMajor)
{
    DoubleArray2D g;
    g.resize(rows, columns);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            g.set(i, j, rowMajor[std::size_t(i * columns + j)]);
    return g;
}

std::vector<float> stripVertices(const ZGridLines& lines, std::size_t k)
{
    return {lines.vertices.begin() + lines.starts[k] * 3, lines.vertices.begin() + lines.starts[k + 1] * 3};
}

const DrawWindow kAll{1000000, 1000000};

TEST(ZGridLines, FlatGridNodesSitOnTheSpacingAndStraightLinesKeepTheirEnds)
{
    // 3 rows (X) x 4 columns (Y), dx 2, dy 0.5, origin (10, 20, 5); row 1 has a peak at column 2.
    const DoubleArray2D grid = gridOf(3, 4, {7, 7, 7, 7, 7, 7, 9, 7, 7, 7, 7, 7});
    ZGridFrame frame;
    frame.dx = 2.0;
    frame.dy = 0.5;
    frame.origin[0] = 10;
    frame.origin[1] = 20;
    frame.origin[2] = 5;
    ZGridLines lines;
    buildZGridLines(grid, frame, kAll, nullptr, lines);
    ASSERT_EQ(lines.stripCount(), 3u + 4u) << "one strip per row, then one per column";
    // Row 0 is flat: its two ends, (0 - 10, 0 - 20, 7 - 5) and (-10, 3 * 0.5 - 20, 2).
    EXPECT_EQ(stripVertices(lines, 0), (std::vector<float>{-10, -20, 2, -10, -18.5f, 2}));
    // Row 1 climbs to the peak and back: every node stays.
    EXPECT_EQ(lines.starts[2] - lines.starts[1], 4u);
    // Column 2 runs over the peak in row 1: three nodes; column 0 is flat: two.
    EXPECT_EQ(lines.starts[3 + 2 + 1] - lines.starts[3 + 2], 3u);
    EXPECT_EQ(stripVertices(lines, 3), (std::vector<float>{-10, -20, 2, -6, -20, 2}));
}

TEST(ZGridLines, NodesWithoutValueBreakTheLineAndTheWindowCutsIt)
{
    const DoubleArray2D grid = gridOf(1, 5, {1, 1, NO_VALUE, 1, 1});
    ZGridLines lines;
    buildZGridLines(grid, ZGridFrame{}, kAll, nullptr, lines);
    // The row splits in two runs of two; the columns have one node each and draw nothing, and
    // the gap gives no strip.
    ASSERT_EQ(lines.stripCount(), 2u);
    EXPECT_EQ(stripVertices(lines, 1), (std::vector<float>{0, 3, 1, 0, 4, 1}));

    buildZGridLines(grid, ZGridFrame{}, DrawWindow{0, 1}, nullptr, lines);
    ASSERT_EQ(lines.stripCount(), 1u) << "only columns 0 and 1 are in the window";
    EXPECT_EQ(stripVertices(lines, 0), (std::vector<float>{0, 0, 1, 0, 1, 1}));
}

TEST(ZGridLines, AVertexBudgetEndsTheLinesAfterTheStripThatSpendsIt)
{
    // 4 x 4 nodes going up and down in both directions: every strip keeps its 4 nodes; the
    // rows come first, then the columns.
    const DoubleArray2D grid = gridOf(4, 4, {0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0});
    struct Case {
        std::uint32_t budget;
        std::size_t strips;
    };
    for (const Case& c : {Case{0, 8}, Case{1, 1}, Case{6, 2}, Case{8, 2}, Case{9, 3}, Case{17, 5}, Case{32, 8}}) {
        SCOPED_TRACE(c.budget);
        ZGridFrame frame;
        frame.vertexBudget = c.budget;
        ZGridLines lines;
        buildZGridLines(grid, frame, kAll, nullptr, lines);
        EXPECT_EQ(lines.stripCount(), c.strips);
        EXPECT_EQ(lines.vertexCount(), 4 * c.strips);
    }
}

TEST(ZGridLines, RotaryGridRollsEachAngleColumnAboutTheAxis)
{
    // Radius 10 everywhere; columns every 90 degrees starting at 30 degrees.
    const DoubleArray2D grid = gridOf(2, 4, {10, 10, 10, 10, 10, 10, 10, 10});
    ZGridFrame frame;
    frame.rotary = true;
    frame.dx = 1.0;
    frame.angleStartDeg = 30.0;
    frame.angleStepDeg = 90.0;
    ZGridLines lines;
    buildZGridLines(grid, frame, kAll, nullptr, lines);
    ASSERT_EQ(lines.stripCount(), 2u + 4u);
    ASSERT_EQ(lines.starts[1], 4u) << "a line round the axis keeps every node even at one radius";
    for (int j = 0; j < 4; ++j) {
        const double a = (30.0 + 90.0 * j) * std::numbers::pi / 180.0;
        SCOPED_TRACE(j);
        EXPECT_NEAR(lines.vertices[std::size_t(j) * 3 + 1], 10 * std::sin(a), 1e-5);
        EXPECT_NEAR(lines.vertices[std::size_t(j) * 3 + 2], 10 * std::cos(a), 1e-5);
    }
    EXPECT_EQ(lines.starts[3] - lines.starts[2], 2u) << "along the axis a constant radius collapses";
}

TEST(ZGridLines, TiltedRotaryGridTurnsAboutTheTiltedAxisUnderItsToolpath)
{
    // One row at x 4 (dx 2, row 2 of a grid whose origin is 0), height 10 in the tool's frame,
    // every 45 degrees, shown round a scene centre (1, 2, 3). The nodes lie on a circle round the
    // leaning rotation axis, and where a rotary toolpath at the same x, angle and height is drawn.
    ToolTiltSettings settings;
    settings.blockMinX = 2.0;       // the pivot's X
    settings.fifthToFourthAxis = 3; // the pivot's Z is -3
    const double centre[3] = {1.0, 2.0, 3.0};
    for (const double tiltDeg : {0.0, 20.0, -35.0}) {
        SCOPED_TRACE(tiltDeg);
        ToolTiltTransform tilt(&settings);
        tilt.setAngle(tiltDeg);
        const DoubleArray2D grid = gridOf(3, 8, std::vector<double>(24, 10.0));
        ZGridFrame frame;
        frame.rotary = true;
        frame.dx = 2.0;
        frame.angleStepDeg = 45.0;
        frame.tilt = &tilt;
        for (int k = 0; k < 3; ++k)
            frame.origin[k] = frame.partShift[k] = centre[k];
        ZGridLines lines;
        buildZGridLines(grid, frame, kAll, nullptr, lines);
        ASSERT_GE(lines.stripCount(), 3u);
        const std::vector<float> row = stripVertices(lines, 2);
        ASSERT_EQ(row.size(), 8u * 3u) << "a line round the axis keeps every node";

        ToolpathLineSettings toolpath;
        toolpath.rotary = ToolpathRotary::ByIndex;
        toolpath.angleStepDeg = 45.0;
        toolpath.stepsPerRev = 8;
        toolpath.tilt = &tilt;
        std::copy(centre, centre + 3, toolpath.offset);
        std::array<double, 3> mean{0, 0, 0};
        for (int j = 0; j < 8; ++j) {
            SCOPED_TRACE(j);
            // The toolpath is drawn a thousandth above the radius it was calculated at.
            toolpath::TCMovementBaseData m(4.0, 45.0 * j, 10.0 - 0.001);
            m.setGridColumn(j);
            double p[3];
            movementToDisplay(m, toolpath, p);
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(row[std::size_t(j * 3 + a)], p[a], 1e-4);
                mean[std::size_t(a)] += row[std::size_t(j * 3 + a)] / 8.0;
            }
        }
        // The rotation axis in the tool's frame, where the grid lies: the part's X axis carried by
        // the tilt about its pivot. The circle stands square to it, as far from it as the node.
        Point3D a0(0.0, 0.0, 0.0), a1(1.0, 0.0, 0.0);
        tilt.rotatePoint(a0);
        tilt.rotatePoint(a1);
        const Point3D axis = a1 - a0;
        ASSERT_NEAR(std::abs(axis.z), std::abs(std::sin(tiltDeg * std::numbers::pi / 180.0)), 1e-9);
        const double rho = std::abs((4.0 - a0.x) * axis.z - (10.0 - a0.z) * axis.x);
        double worst = 0.0;
        for (int j = 0; j < 8; ++j) {
            const double d[3] = {row[std::size_t(j * 3)] - mean[0], row[std::size_t(j * 3 + 1)] - mean[1],
                                 row[std::size_t(j * 3 + 2)] - mean[2]};
            worst = std::max(worst, std::abs(d[0] * axis.x + d[2] * axis.z));
            EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), rho, 1e-4) << "node " << j;
        }
        EXPECT_LT(worst, 1e-4) << "the circle stands square to the leaning axis";
        // Angle 0 is where the tilt goes and comes back: the node as it lies, less the centre.
        EXPECT_NEAR(row[0], 4.0 - centre[0], 1e-5);
        EXPECT_NEAR(row[2], 10.0 - centre[2], 1e-5);
    }
}

TEST(ZGridLines, PointModeGivesOnlyTheMarkedNodes)
{
    const DoubleArray2D grid = gridOf(2, 3, {1, 2, 3, 4, 5, 6});
    BitBooleanArray2D marks;
    marks.resize(2, 3, false);
    marks.set(0, 1, true);
    marks.set(1, 0, true);
    marks.set(1, 2, true);
    ZGridLines points;
    buildZGridLines(grid, ZGridFrame{}, kAll, &marks, points);
    EXPECT_EQ(points.vertices, (std::vector<float>{0, 1, 2, 1, 0, 4, 1, 2, 6}));
}

TEST(ZGridLines, TurnedAndTiltedGridsPlaceEveryNodeAndDropRefusedOnes)
{
    // 2 rows x 4 columns at height 3, dx 2, dy 1, grid origin (1, 0, 1), then less (10, 20):
    // node (i, j) is at (2i - 1, j) before the turn.
    const DoubleArray2D grid = gridOf(2, 4, {3, 3, 3, 3, 3, 3, 3, 3});
    struct Case {
        const char* name;
        double turnDeg;
        bool collapse;
        bool refuseNode01;
        std::size_t strips;
        std::vector<float> row0;
    };
    const Case cases[] = {
        {"unturned", 0.0, true, false, 6, {-11, -20, 2, -11, -17, 2}},
        // A quarter turn: (u, v) -> (-v, u).
        {"quarter turn", 90.0, true, false, 6, {-10, -21, 2, -13, -21, 2}},
        {"tilted keeps every node", 0.0, false, false, 6, {-11, -20, 2, -11, -19, 2, -11, -18, 2, -11, -17, 2}},
        // Without node (0, 1) row 0 keeps columns 2 and 3, and column 1 has one node left.
        {"beyond the area", 90.0, true, true, 5, {-12, -21, 2, -13, -21, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZGridFrame frame;
        frame.layout = ZGridFrame::Layout::Turned;
        frame.dx = 2.0;
        frame.dy = 1.0;
        frame.origin[0] = 1.0;
        frame.origin[2] = 1.0;
        frame.after[0] = 10.0;
        frame.after[1] = 20.0;
        frame.turnCos = std::cos(c.turnDeg * std::numbers::pi / 180.0);
        frame.turnSin = std::sin(c.turnDeg * std::numbers::pi / 180.0);
        frame.collapseStraightRuns = c.collapse;
        if (c.refuseNode01)
            frame.drawn = [](int i, int j) { return !(i == 0 && j == 1); };
        ZGridLines lines;
        buildZGridLines(grid, frame, kAll, nullptr, lines);
        ASSERT_EQ(lines.stripCount(), c.strips);
        const std::vector<float> row0 = stripVertices(lines, 0);
        ASSERT_EQ(row0.size(), c.row0.size());
        for (std::size_t k = 0; k < row0.size(); ++k)
            EXPECT_NEAR(row0[k], c.row0[k], 1e-5) << k;
    }
}

TEST(ZGridPolar, NodesAreTheTwistersCellsAndCornersLieBetweenRingsAndRays)
{
    TwisterSetup s;
    s.radialStep = 0.5;
    s.tangentialStep = 0.5;
    s.areaBox = Box3D::fromValues(0, 0, 0, 20, 12, 2);
    s.box = s.areaBox;
    s.centre = Point2D(8, 5);
    Twister t;
    ASSERT_TRUE(t.setup(s));
    ASSERT_GT(t.count(), 4);
    auto distance = [&](double x, double y) { return std::hypot(x - s.centre.x, y - s.centre.y); };
    for (int a = 0; a < t.count(); ++a)
        for (int r = t.firstRingOf(a); r <= t.lastRingOf(a); ++r) {
            double x = 0, y = 0;
            polarNodePosition(t, r, a, x, y);
            const Point2D p = t.cellPosition(r, a);
            ASSERT_NEAR(x, p.x, 1e-9) << r << " " << a;
            ASSERT_NEAR(y, p.y, 1e-9) << r << " " << a;
        }
    // Half a ring out lies on the ray half a step further; half a ray on lies on the ring, at
    // the middle direction; before the first ray the turn carries on.
    const int a = 1, r = t.firstRingOf(a) + 1;
    double x = 0, y = 0;
    polarNodePosition(t, r + 0.5, a, x, y);
    EXPECT_NEAR(distance(x, y), t.cellRadius(r, a) + 0.25, 1e-9);
    polarNodePosition(t, r, a + 0.5, x, y);
    EXPECT_NEAR(distance(x, y), t.cellRadius(r, a), 1e-9);
    // Directions compared round the circle.
    auto turnFrom = [&](double px, double py, double direction) {
        return std::remainder(std::atan2(py - s.centre.y, px - s.centre.x) - direction, 2 * std::numbers::pi);
    };
    EXPECT_NEAR(turnFrom(x, y, (t.direction(a) + t.direction(a + 1)) / 2), 0.0, 1e-9);
    polarNodePosition(t, r, -0.5, x, y);
    EXPECT_NEAR(turnFrom(x, y, t.direction(0) - (t.direction(1) - t.direction(0)) / 2), 0.0, 1e-9);

    struct Drawn {
        int ring, angle, widen;
        bool drawn;
    };
    const int first = t.firstRingOf(2), last = t.lastRingOf(2);
    const Drawn table[] = {
        {first, 2, 0, true},    {first - 1, 2, 0, false}, {first - 3, 2, 3, true}, {first - 4, 2, 3, false},
        {last + 3, 2, 3, true}, {last + 4, 2, 3, false},  {first, -1, 3, false},   {first, t.count(), 3, false},
    };
    for (const Drawn& d : table)
        EXPECT_EQ(polarNodeDrawn(t, d.ring, d.angle, d.widen), d.drawn) << d.ring << " " << d.angle << " " << d.widen;

    // Lines round the centre keep every node; lines along a ray at one height keep their ends.
    const int rings = 3, angles = 4;
    DoubleArray2D grid;
    grid.resizeAndFill(rings, angles, 1.0);
    ZGridFrame frame;
    frame.layout = ZGridFrame::Layout::Polar;
    frame.polar = [&t, first](double u, double v, double& px, double& py) {
        polarNodePosition(t, u + first, v, px, py);
    };
    ZGridLines lines;
    buildZGridLines(grid, frame, kAll, nullptr, lines);
    ASSERT_EQ(lines.stripCount(), std::size_t(rings + angles));
    EXPECT_EQ(lines.starts[1], std::uint32_t(angles));
    EXPECT_EQ(lines.starts[rings + 1] - lines.starts[rings], 2u);
}

TEST(ZGridCells, EachNodeIsACellAndHigherNeighboursRaiseWalls)
{
    // 2 x 2: cell (0, 0) at 3, the others at 1. Cells are centred on their nodes (dx = dy = 2).
    const DoubleArray2D grid = gridOf(2, 2, {3, 1, 1, 1});
    ZGridFrame frame;
    frame.dx = 2.0;
    frame.dy = 2.0;
    ZGridQuads quads;
    buildZGridCells(grid, frame, kAll, false, quads);
    // Four tops; cells (1, 0) and (0, 1) each get a wall towards (0, 0); (1, 1) touches it only
    // at a corner.
    ASSERT_EQ(quads.quadCount(), 6u);
    // The first top: cell (0, 0) over [-1, 1] x [-1, 1] at 3, facing up.
    std::vector<float> firstTop(quads.vertices.begin(), quads.vertices.begin() + 12);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(std::abs(firstTop[k * 3]), 1.0f);
        EXPECT_EQ(std::abs(firstTop[k * 3 + 1]), 1.0f);
        EXPECT_EQ(firstTop[k * 3 + 2], 3.0f);
    }
    EXPECT_EQ(quads.normals[2], 1.0f);

    int walls = 0;
    for (std::size_t q = 0; q < quads.quadCount(); ++q) {
        const float* n = &quads.normals[q * 3];
        if (n[2] != 0.0f)
            continue;
        ++walls;
        // A wall stands on the line x = 1 or y = 1 between heights 1 and 3, facing away from
        // the high cell.
        float lo = 1e9f, hi = -1e9f;
        for (int k = 0; k < 4; ++k) {
            const float* v = &quads.vertices[q * 12 + std::size_t(k) * 3];
            EXPECT_TRUE(v[0] == 1.0f || v[1] == 1.0f);
            lo = std::min(lo, v[2]);
            hi = std::max(hi, v[2]);
        }
        EXPECT_EQ(lo, 1.0f);
        EXPECT_EQ(hi, 3.0f);
        EXPECT_EQ(n[0] + n[1], 1.0f);
    }
    EXPECT_EQ(walls, 2);
}

TEST(ZGridCells, FullTurnClosesTheSeamBetweenTheFirstAndLastAngles)
{
    // One row round the axis in four columns, the last repeating the first angle: a higher
    // column 2 walls column 3's far side only when the turn is full.
    const DoubleArray2D grid = gridOf(1, 4, {5, 5, 6, 4});
    ZGridFrame frame;
    frame.rotary = true;
    frame.angleStepDeg = 120.0;
    ZGridQuads open, closed;
    buildZGridCells(grid, frame, kAll, false, open);
    buildZGridCells(grid, frame, kAll, true, closed);
    // Open: walls at 0->? none higher before 0; 1 -> 2 (6); 3 -> 2 (6). Full: 0 -> column 2
    // before it (6) and 3 -> column 0 after it (5) as well.
    EXPECT_EQ(open.quadCount(), 4u + 2u);
    EXPECT_EQ(closed.quadCount(), 4u + 4u);
}

TEST(InterGridPoints, SizeFollowsTheToolpathDistanceWithinFiveToAHundredPixels)
{
    struct Case {
        double distancePx;
        double size;
    };
    for (const Case& c : {Case{0.0, 5.0}, Case{4.0, 5.0}, Case{10.0, 11.0}, Case{90.0, 99.0}, Case{500.0, 100.0}})
        EXPECT_DOUBLE_EQ(interGridPointSize(c.distancePx), c.size) << c.distancePx;
}

} // namespace
} // namespace kelvora
