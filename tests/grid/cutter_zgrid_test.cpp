#include "grid/cutter_zgrid.h"

#include "drivers/cutter.h"
#include "grid/tilt_transform.h"
#include "support/drop_cutter_oracle.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

// Distance from the axis to the nearest point of cell (r, c).
double nearestAt(const CutterZGrid& g, int r, int c, double step)
{
    auto inner = [](int k) { return k == 0 ? 0.0 : std::abs(k) - 0.5; };
    return std::hypot(inner(r - g.getNumRows() / 2) * step, inner(c - g.getNumColumns() / 2) * step);
}

TEST(CutterZGrid, ProfilesByShape)
{
    // Every cell the flat end mill reaches into holds 0, also where its centre lies outside.
    Cutter flat(CutterType::Flat, 6.0);
    CutterZGrid g;
    ASSERT_EQ(g.calculate(flat, 15, 15, 0.5, 0.5, false), GridResult::Done);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            if (nearestAt(g, r, c, 0.5) <= 3.0 + 1e-4)
                EXPECT_EQ(g.get(r, c), 0.0) << r << "," << c;
            else
                EXPECT_EQ(g.get(r, c), NO_VALUE) << r << "," << c;
        }
    EXPECT_EQ(g.get(7, 13), 0.0); // centre at R = 3.0
    EXPECT_EQ(g.get(6, 13), 0.0); // centre at R = 3.04, nearest point at 2.79
    EXPECT_TRUE(g.isFlatAtCentre());

    // The 45 degree cone falls 0.5 across a cell: each cell holds its nearest point.
    Cutter vbit(CutterType::Flat, 6.0);
    vbit.setTypeAndDimensions(CutterType::ConicalVBit, 6.0, 0.0, 45.0);
    ASSERT_EQ(g.calculate(vbit, 15, 15, 0.5, 0.5, false), GridResult::Done);
    EXPECT_EQ(g.get(7, 7), 0.0);
    EXPECT_NEAR(g.get(7, 9), -0.75, kExactLengthTol);
    EXPECT_NEAR(g.get(5, 9), -0.75 * std::sqrt(2.0), kExactLengthTol);
    EXPECT_FALSE(g.isFlatAtCentre());

    // A positive skin rounds the flat end mill's edge: skin at the centre, 0 at R = L + skin.
    CutterGridOptions skin;
    skin.skin = 0.5;
    ASSERT_EQ(g.calculate(flat, 15, 15, 0.5, 0.5, skin), GridResult::Done);
    EXPECT_NEAR(g.get(7, 7), 0.5, kExactLengthTol);
    EXPECT_NEAR(g.get(7, 14), 0.5 - (0.5 - std::sqrt(0.25 - 0.0625)), kExactLengthTol); // nearest point at R = 3.25
}

// A ball's cells keep their centre sample where the profile changes little across the cell,
// and take the cell's lowest point near the rim, where a wall edge 2.96 mm from the axis
// would otherwise count as 3.0 mm away; no cell stands more than 0.005 above the profile's
// lowest point over it.
TEST(CutterZGrid, CellsNeverStandAboveTheProfileOverThem)
{
    const double L = 3.0, step = 0.1;
    auto ball = [&](double r) { return -(L - std::sqrt(L * L - r * r)); };
    Cutter cutter(CutterType::BallNose, 2 * L);
    CutterZGrid g;
    ASSERT_EQ(g.calculate(cutter, 61, 61, step, step, false), GridResult::Done);
    EXPECT_EQ(g.get(30, 31), ball(0.1));  // varies 0.0013 across the cell: centre kept
    EXPECT_EQ(g.get(30, 60), ball(2.95)); // the rim cell: lowest point
    EXPECT_EQ(g.get(29, 60), ball(std::hypot(0.05, 2.95)));
    EXPECT_NE(g.get(25, 60), NO_VALUE); // centre outside the ball, corner inside
    for (int r = 0; r < 61; ++r)
        for (int c = 0; c < 61; ++c) {
            const double near = nearestAt(g, r, c, step);
            if (near > L) {
                EXPECT_EQ(g.get(r, c), NO_VALUE);
                continue;
            }
            EXPECT_GE(g.get(r, c), ball(near) - 0.005 - 1e-12) << r << "," << c;
            EXPECT_LE(g.get(r, c), ball(near) + 1e-12) << r << "," << c;
        }
}

// Each quarter of each cell holds the highest point of the exact profile (the tests' oracle)
// over the closed quarter, unless the cell stands lower; quarters the cutter does not reach
// hold -infinity. The profile falls away from the axis, so its highest point over a quarter
// lies at one of the quarter's corners or where the quarter meets an axis: the 5 x 5 samples
// per quarter include those points. Steps differ along X and Y so that a swap shows.
TEST(CutterZGrid, QuarterCellsHoldTheProfileOverEachQuarter)
{
    struct Shape {
        const char* name;
        CutterType type;
        double tip, angle;
    };
    const Shape shapes[] = {{"ball", CutterType::BallNose, 0, 0},
                            {"flat", CutterType::Flat, 0, 0},
                            {"bull-nose", CutterType::BallNoseFlatTip, 4, 0},
                            {"V-bit", CutterType::ConicalVBit, 0, 45},
                            {"conical ball tip", CutterType::ConicalBallTip, 1.5, 20}};
    const double sx = 0.25, sy = 0.15;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Cutter cutter;
        cutter.setTypeAndDimensions(shape.type, 6.0, shape.tip, shape.angle);
        const test::OracleCutter exact = test::OracleCutter::fromCutter(cutter);
        const int hr = int(std::ceil(3.0 / sx + 0.5)) - 1, hc = int(std::ceil(3.0 / sy + 0.5)) - 1;
        CutterZGrid g;
        ASSERT_EQ(g.calculate(cutter, 2 * hr + 1, 2 * hc + 1, sx, sy, false), GridResult::Done);
        for (int r = 0; r < g.getNumRows(); ++r)
            for (int c = 0; c < g.getNumColumns(); ++c) {
                const float* q = g.quarterCells(r, c);
                ASSERT_NE(q, nullptr);
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b) {
                        const double x0 = (r - hr - 0.5 + 0.5 * a) * sx, y0 = (c - hc - 0.5 + 0.5 * b) * sy;
                        double highest = NO_VALUE;
                        for (int u = 0; u <= 4; ++u)
                            for (int v = 0; v <= 4; ++v) {
                                const double R = std::hypot(x0 + u * sx / 8, y0 + v * sy / 8);
                                if (R <= exact.radius)
                                    highest = std::max(highest, -exact.height(R));
                            }
                        const double got = q[2 * a + b];
                        if (highest == NO_VALUE) {
                            EXPECT_EQ(got, -HUGE_VAL) << r << "," << c << " quarter " << a << b;
                            continue;
                        }
                        ASSERT_NE(g.get(r, c), NO_VALUE) << r << "," << c;
                        // floats: about seven digits
                        EXPECT_NEAR(got, std::min(highest, g.get(r, c)), 1e-6)
                            << r << "," << c << " quarter " << a << b;
                    }
            }
    }
}

// The cone of a conical cutter with a ball tip continues the ball where they touch, with skin
// too: no step between the last ball cell and the first cone cell.
TEST(CutterZGrid, BallTipConeIsContinuousWithSkin)
{
    Cutter c(CutterType::Flat, 6.0);
    c.setTypeAndDimensions(CutterType::ConicalBallTip, 6.0, 2.0, 30.0);
    for (double skin : {0.0, 0.3}) {
        SCOPED_TRACE(skin);
        CutterGridOptions o;
        o.skin = skin;
        CutterZGrid g;
        const double step = 0.001;
        // One row through the centre, fine enough to see a step at the junction.
        ASSERT_EQ(g.calculate(c, 1, 6001, step, step, o), GridResult::Done);
        double worst = 0.0;
        for (int k = 3000; k < 6000; ++k)
            if (g.get(0, k + 1) != NO_VALUE)
                worst = std::max(worst, std::abs(g.get(0, k + 1) - g.get(0, k)));
        // Slope below 2 per unit: neighbours at 0.001 differ by less than 0.002.
        EXPECT_LT(worst, 0.002);
    }
}

TEST(CutterZGrid, LaserAndHalfCellInward)
{
    Cutter laser;
    laser.setLaser(0.4, 10.0, 16.0, 6.0, 4.0);
    HolderDimensions machine{12.0, 20.0, 30.0};
    CutterGridOptions o;
    o.laserAsFlat = false;
    o.includeCollet = true;
    o.machine = &machine;
    CutterZGrid g;
    ASSERT_EQ(g.calculate(laser, 21, 21, 0.5, 0.5, o), GridResult::Done);
    EXPECT_EQ(g.get(10, 10), 0.0);
    EXPECT_FALSE(g.isHolderCell(10, 10));
    EXPECT_TRUE(g.isHolderCell(10, 11));
    EXPECT_NEAR(g.get(10, 11), -laser.getFreeLength(), kExactLengthTol); // within the nozzle tip
    EXPECT_LT(g.get(10, 18), -laser.getFreeLength());                    // along the nozzle slope

    // Sampled at the inner edge, the ball cell next to the centre drops to the profile there;
    // the plain grid keeps the centre sample, which lies within the allowance.
    Cutter ball(CutterType::BallNose, 6.0);
    CutterZGrid plain, inward;
    CutterGridOptions in;
    in.halfCellInward = true;
    ASSERT_EQ(plain.calculate(ball, 61, 61, 0.1, 0.1, false), GridResult::Done);
    ASSERT_EQ(inward.calculate(ball, 61, 61, 0.1, 0.1, in), GridResult::Done);
    EXPECT_EQ(plain.get(30, 31), -(3.0 - std::sqrt(9.0 - 0.01)));
    EXPECT_EQ(inward.get(30, 31), -(3.0 - std::sqrt(9.0 - 0.0025)));
}

// The nozzle is never narrower than the beam: its outer diameter is the larger of the nozzle's
// and the beam's (shaft) diameter, its tip diameter the larger of the tip's and the beam's (at
// most the outer one), and its slope runs between the two.
TEST(CutterZGrid, LaserNozzleIsAtLeastAsWideAsTheBeam)
{
    HolderDimensions machine{12.0, 20.0, 30.0};
    CutterGridOptions o;
    o.laserAsFlat = false;
    o.includeCollet = true;
    o.machine = &machine;
    const double step = 0.5;

    // Beam 6 wider than the tip 4: the nozzle bottom reaches to 3, then rises by 6 over 8 - 3.
    Cutter wideBeam;
    wideBeam.setLaser(6.0, 10.0, 16.0, 6.0, 4.0);
    CutterZGrid g;
    ASSERT_EQ(g.calculate(wideBeam, 41, 41, step, step, o), GridResult::Done);
    EXPECT_EQ(g.get(20, 20), 0.0);
    EXPECT_EQ(g.get(20, 26), -10.0);                                 // R = 3: still the nozzle's bottom
    EXPECT_NEAR(g.get(20, 28), -10.0 - 0.75 * 1.2, kExactLengthTol); // lowest point of the cell at 3.75

    // Beam 20 wider than the whole nozzle: a cylinder of radius 10 without slope.
    Cutter wider;
    wider.setLaser(20.0, 10.0, 16.0, 6.0, 4.0);
    ASSERT_EQ(g.calculate(wider, 45, 45, step, step, o), GridResult::Done);
    EXPECT_EQ(g.get(22, 42), -10.0);    // R = 10
    EXPECT_EQ(g.get(22, 43), NO_VALUE); // the cell from 10.25 outward
    EXPECT_EQ(g.get(42, 25), -10.0);    // R = 10.1: the cylinder's wall in the cell, not below it
    for (int r = 0; r < 45; ++r)
        for (int c = 0; c < 45; ++c)
            EXPECT_TRUE(g.get(r, c) == NO_VALUE || std::isfinite(g.get(r, c))) << r << "," << c;
}

TEST(CutterRowRangeTree, LeavesAndBounds)
{
    Cutter ball(CutterType::BallNose, 6.0);
    CutterZGrid small, large;
    ASSERT_EQ(small.calculate(ball, 21, 21, 0.5, 0.5, false), GridResult::Done); // 11 half rows
    EXPECT_FALSE(small.spanTables().root().hasChildren());
    ASSERT_EQ(large.calculate(ball, 61, 61, 0.1, 0.1, false), GridResult::Done);
    const CutterRowRangeNode& root = large.spanTables().root();
    ASSERT_TRUE(root.hasChildren());
    // Cells without value never enter a bound: column 0 holds a value in no upper row but the
    // centre row, so its bounds come from that row alone.
    const double centreRow = large.get(30, 30) - large.get(30, 0);
    EXPECT_EQ(root.right()->minFromCentre(0), centreRow);
    EXPECT_EQ(root.left()->minFromCentre(0), DBL_MAX);
    EXPECT_EQ(root.minFromCentre(30), 0.0);
}

TEST(ToolTiltTransform, AngleAndUntiltedStart)
{
    ToolTiltSettings settings;
    settings.blockMinX = 5.0;
    settings.translationDist2Part = 1.0;
    ToolTiltTransform t(&settings);
    // Before any setAngle the frame is the untilted one: Z values map to themselves.
    EXPECT_EQ(t.tanAngle(), 0.0);
    EXPECT_EQ(t.secAngle(), 1.0);
    EXPECT_EQ(t.tiltedZ(7.0, 3.0), 3.0);

    EXPECT_TRUE(t.setAngle(12.344));
    EXPECT_EQ(t.angle(), 12.34);
    EXPECT_FALSE(t.setAngle(12.341));
    EXPECT_NEAR(t.tanAngle(), std::tan(12.34 * PI / 180), 1e-15);

    t.setAngle(0.0);
    EXPECT_TRUE(t.toTilted().isIdentity());
    EXPECT_TRUE(t.fromTilted().isIdentity());
    double a, xr, zr;
    t.parameters(a, xr, zr);
    EXPECT_EQ(xr, 0.0);
    EXPECT_EQ(zr, 0.0);
    EXPECT_EQ(t.tiltedZ(7.0, 3.0), 3.0);
    EXPECT_EQ(t.cutterRise(false), 0.0);

    // A point turned forward and back returns.
    t.setAngle(30.0);
    Point3D p(9.0, 2.0, 4.0);
    t.rotatePoint(p, 0.5, 0.0);
    t.rotatePointBack(p, 0.5, 0.0);
    EXPECT_NEAR(p.x, 9.0, 1e-12);
    EXPECT_NEAR(p.z, 4.0, 1e-12);
}

} // namespace
} // namespace kelvora
