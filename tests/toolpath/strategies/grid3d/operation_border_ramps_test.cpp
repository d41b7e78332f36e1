// The outermost nodes of a square grid lie a fraction of a cell beyond the area's edges. Through
// an operation's calculation the cuts reach the edges themselves, at the height the tool needs
// there: on a plane rising along X a flat end mill's tip height is the plane's height one tool
// radius further on, so the heights at the edges are known exactly.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "rotary_checks.h"
#include "toolpath_checks.h"

#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "grid/tilt_transform.h"
#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kSlope = 0.5;    // mm rise per mm along X
constexpr double kPlaneAt0 = 2.0; // the plane's height at x = 0
constexpr double kRampToolRadius = 3.0;
constexpr double kRampTol = 1e-6;

// The plane z = 2 + 0.5 x far beyond the area in X and Y.
std::vector<Facet> risingPlane()
{
    auto at = [](double x, double y) { return Point3D(x, y, kPlaneAt0 + kSlope * x); };
    return {Facet::fromVertices(at(-20, -20), at(50, -20), at(50, 40)),
            Facet::fromVertices(at(-20, -20), at(50, 40), at(-20, 40))};
}

// The plane z = 2 + 0.5 y, far beyond the area in X and Y.
std::vector<Facet> planeRisingAlongY()
{
    auto at = [](double x, double y) { return Point3D(x, y, kPlaneAt0 + kSlope * y); };
    return {Facet::fromVertices(at(-40, -20), at(70, -20), at(70, 40)),
            Facet::fromVertices(at(-40, -20), at(70, 40), at(-40, 40))};
}

// A flat end mill over the plane rests on it at its rim on the rising side.
double tipHeight(double x)
{
    return kPlaneAt0 + kSlope * (x + kRampToolRadius);
}

// The operation machines the area box with the given border all round.
int calculateOverArea(test::MeshOperation& run, const Box3D& areaBox, double border)
{
    OperationArea area = run.op->area();
    area.setCustom(OperationArea::CustomRectangular, areaBox, 0, 0, 0, 360);
    run.op->setArea(area);
    run.op->setBorders(3, border, border, border, border);
    test::FakeProgress progress;
    return run.op->calculate(&progress, false);
}

class OperationBorderRampsTest : public ::testing::Test {
protected:
    OperationBorderRampsTest() { test::installStrategies(); }
    ~OperationBorderRampsTest() override { test::removeStrategies(); }
};

TEST_F(OperationBorderRampsTest, CutsReachTheAreaEdgesAtTheToolHeightThere)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        int direction;
        double stepsize, distance;
    } const cases[] = {
        {"parallel X", ParallelX, 0, 0.25, 1.0},
        {"parallel Y", ParallelY, 2, 0.3, 0.8},
        {"crosswise", CrosswiseXY, 0, 0.25, 1.0},
        {"block", BlockOutsideIn, 0, 0.25, 1.0},
        {"offset outside in", OffsetOutsideIn, 0, 0.25, 1.0},
        {"offset inside out", OffsetInsideOut, 1, 0.3, 0.8},
    };
    // The area, and the borders that move its edges (none, outward and inward).
    const Box3D areaBox = Box3D::fromValues(0.0, 0.0, -10.0, 30.0, 20.0, 30.0);
    for (const Case& c : cases)
        for (const double border : {0.0, 1.1, -0.7}) {
            SCOPED_TRACE(testing::Message() << c.name << ", border " << border);
            test::MeshOperation run(risingPlane(), c.strategy, c.direction, 0.0, Cutter(CutterType::Flat, 6.0));
            ASSERT_NE(run.op, nullptr);
            run.op->setToolpathStepsizeDistance(c.stepsize, c.distance, 1);
            OperationArea area = run.op->area();
            area.setCustom(OperationArea::CustomRectangular, areaBox, 0, 0, 0, 360);
            run.op->setArea(area);
            run.op->setBorders(3, border, border, border, border);
            const double minX = areaBox.minX - border, maxX = areaBox.maxX + border;
            const double minY = areaBox.minY - border, maxY = areaBox.maxY + border;
            run.op->updateBorderAlignment();
            ASSERT_TRUE(run.op->borderShiftsNeeded()) << "the nodes must miss the edges for this test";

            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9;
            int gouges = 0, outside = 0;
            double lowestAtStartX = 1e9;
            for (const auto& m : run.op->toolpathRoot()->movements().movements()) {
                if (m.isRapid() || m.isNonCutting())
                    continue;
                lowX = std::min(lowX, m.x());
                highX = std::max(highX, m.x());
                lowY = std::min(lowY, m.y());
                highY = std::max(highY, m.y());
                if (m.x() < minX - kRampTol || m.x() > maxX + kRampTol || m.y() < minY - kRampTol
                    || m.y() > maxY + kRampTol)
                    ++outside;
                if (m.z() < tipHeight(m.x()) - kRampTol)
                    ++gouges;
                if (std::fabs(m.x() - minX) < kRampTol)
                    lowestAtStartX = std::min(lowestAtStartX, m.z());
            }
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(gouges, 0);
            EXPECT_NEAR(lowX, minX, kRampTol);
            EXPECT_NEAR(highX, maxX, kRampTol);
            EXPECT_NEAR(lowY, minY, kRampTol);
            EXPECT_NEAR(highY, maxY, kRampTol);
            // at the start edge the plane rises inward: the tip comes down onto it exactly there
            // (and steps up to the next node's height before it moves on)
            EXPECT_NEAR(lowestAtStartX, tipHeight(minX), kRampTol);
        }
}

// A turned grid's lines start and end a fraction of a cell beyond the area. Where a line meets
// the area's edge it crosses, its outermost node moves along it onto the edge: the lines of
// parallel X at 30 degrees cross the X edges, those of parallel Y the Y edges; at 60 degrees the
// other way round. Along the other two edges the lines' ends keep inside, as before. Block and
// crosswise run both ways: their cuts reach all four edges.
TEST_F(OperationBorderRampsTest, TurnedGridLinesReachTheEdgesTheyCross)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        double angle;
        bool reachesXEdges; // else the Y edges
        double stepsize, distance;
        bool reachesBoth = false; // the X and the Y edges
    } const cases[] = {
        // cells longer one way than the other: several nodes of a line can lie beyond an edge
        {"parallel X at 30", ParallelX, 30.0, true, 0.25, 1.0},
        {"parallel Y at 30", ParallelY, 30.0, false, 0.25, 1.0},
        {"parallel X at 60", ParallelX, 60.0, false, 0.25, 1.0},
        {"parallel Y at 60", ParallelY, 60.0, true, 0.25, 1.0},
        {"parallel X at 30, square cells", ParallelX, 30.0, true, 0.5, 0.5},
        {"parallel Y at 60, square cells", ParallelY, 60.0, true, 0.5, 0.5},
        {"block at 30", BlockOutsideIn, 30.0, true, 0.25, 1.0, true},
        {"block inside out at 60, square cells", BlockInsideOut, 60.0, true, 0.5, 0.5, true},
        {"crosswise at 30", CrosswiseXY, 30.0, true, 0.25, 1.0, true},
    };
    const Box3D areaBox = Box3D::fromValues(0.0, 0.0, -10.0, 30.0, 20.0, 30.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MeshOperation run(risingPlane(), c.strategy, 0, c.angle, Cutter(CutterType::Flat, 6.0));
        ASSERT_NE(run.op, nullptr);
        ASSERT_TRUE(run.op->isParallelAngleUsed());
        run.op->setToolpathStepsizeDistance(c.stepsize, c.distance, 1);
        ASSERT_EQ(calculateOverArea(run, areaBox, 0.0), TypeRoot::kDone);
        double low = 1e9, high = -1e9, lowY = 1e9, highY = -1e9;
        int gouges = 0, outside = 0;
        double lowestAtStartX = 1e9;
        for (const auto& m : run.op->toolpathRoot()->movements().movements()) {
            if (m.isRapid() || m.isNonCutting())
                continue;
            const double along = c.reachesXEdges ? m.x() : m.y();
            low = std::min(low, along);
            high = std::max(high, along);
            lowY = std::min(lowY, m.y());
            highY = std::max(highY, m.y());
            if (m.x() < areaBox.minX - kRampTol || m.x() > areaBox.maxX + kRampTol || m.y() < areaBox.minY - kRampTol
                || m.y() > areaBox.maxY + kRampTol)
                ++outside;
            if (m.z() < tipHeight(m.x()) - kRampTol)
                ++gouges;
            if (std::fabs(m.x() - areaBox.minX) < kRampTol)
                lowestAtStartX = std::min(lowestAtStartX, m.z());
        }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(gouges, 0);
        EXPECT_NEAR(low, c.reachesXEdges ? areaBox.minX : areaBox.minY, kRampTol);
        EXPECT_NEAR(high, c.reachesXEdges ? areaBox.maxX : areaBox.maxY, kRampTol);
        if (c.reachesBoth) {
            EXPECT_NEAR(lowY, areaBox.minY, kRampTol);
            EXPECT_NEAR(highY, areaBox.maxY, kRampTol);
        }
        // The plane rises inward from the start X edge: a line that ends there comes down to the
        // tool's height at the edge, as closely as the turned cells sample the cutter (within a
        // cell's diagonal).
        if (c.reachesXEdges) {
            const double diagonal = std::hypot(run.op->gridDistanceX(), run.op->gridDistanceY());
            EXPECT_GE(lowestAtStartX, tipHeight(areaBox.minX) - kRampTol);
            EXPECT_LE(lowestAtStartX, tipHeight(areaBox.minX + diagonal));
        }
    }
}

// The rays of the radial strategies start at the centre and end at the ring at or beyond where
// they leave the area, or beyond the largest distance from the centre to the area's sides when
// that comes first: that ring's node moves back along the ray onto the edge.
TEST_F(OperationBorderRampsTest, RadialRaysEndOnTheAreaEdges)
{
    const Box3D areaBox = Box3D::fromValues(0.0, 0.0, -10.0, 30.0, 20.0, 30.0);
    for (const StrategyType strategy : {RadialClockwise, RadialCounterClockwise}) {
        SCOPED_TRACE(int(strategy));
        test::MeshOperation run(risingPlane(), strategy, 0, 0.0, Cutter(CutterType::Flat, 6.0));
        ASSERT_NE(run.op, nullptr);
        ASSERT_EQ(calculateOverArea(run, areaBox, 0.0), TypeRoot::kDone);
        const double cx = run.op->roundStrategyCentreX(), cy = run.op->roundStrategyCentreY();
        const double reach = std::max({areaBox.maxX - cx, cx - areaBox.minX, areaBox.maxY - cy, cy - areaBox.minY});
        // where the ray in direction (c, s) leaves the area, or the reach
        auto rayEnd = [&](double c, double s) {
            double t = reach;
            if (c > 1e-12)
                t = std::min(t, (areaBox.maxX - cx) / c);
            if (c < -1e-12)
                t = std::min(t, (areaBox.minX - cx) / c);
            if (s > 1e-12)
                t = std::min(t, (areaBox.maxY - cy) / s);
            if (s < -1e-12)
                t = std::min(t, (areaBox.minY - cy) / s);
            return t;
        };
        std::map<long long, double> beyond; // per ray direction: its farthest cut less its end
        int gouges = 0;
        for (const auto& m : run.op->toolpathRoot()->movements().movements()) {
            if (m.isRapid() || m.isNonCutting())
                continue;
            if (m.z() < tipHeight(m.x()) - kRampTol)
                ++gouges;
            const double r = std::hypot(m.x() - cx, m.y() - cy);
            if (r < 1.0)
                continue;
            const double c = (m.x() - cx) / r, s = (m.y() - cy) / r;
            const long long ray = std::llround(std::atan2(s, c) * 1e4);
            auto [it, fresh] = beyond.emplace(ray, r - rayEnd(c, s));
            if (!fresh)
                it->second = std::max(it->second, r - rayEnd(c, s));
        }
        EXPECT_EQ(gouges, 0);
        ASSERT_GT(beyond.size(), 20u);
        // No ray passes its end; the pattern ends some a ring early, the others end on it.
        std::size_t onEdge = 0;
        for (const auto& [ray, by] : beyond) {
            EXPECT_LE(by, 1e-6) << "ray at " << double(ray) / 1e4 << " rad";
            onEdge += std::fabs(by) <= 1e-6;
        }
        EXPECT_GE(2 * onEdge, beyond.size());
    }
}

// On a rotary part the rows' outermost nodes lie a fraction of a cell beyond the area's X
// sides, as on a flat part (its columns are the angles of the turn, and have no sides): they
// move onto the sides, raised for the tool there. On the shaft (data/sweep/shaft.scad: radius 7,
// a collar of radius 9 from X 14 to 22, a flat from X 24) the sides lie between nodes, one on
// the collar beside its shoulder; the cuts reach both sides and stay above the exact drop-cutter
// turned with the axis.
TEST_F(OperationBorderRampsTest, RotaryRowsReachTheAreaXSides)
{
    const StrategyType strategies[] = {ParallelX, ParallelY, BlockOutsideIn, CrosswiseXY};
    const std::pair<double, double> sides[] = {{3.3, 31.9}, {15.1, 30.7}, {0.0, 36.0}};
    for (const StrategyType strategy : strategies)
        for (const auto& [minX, maxX] : sides) {
            SCOPED_TRACE(testing::Message() << "strategy " << int(strategy) << ", X " << minX << " to " << maxX);
            test::RotaryRun run(test::MeshFixture::dataFacets("toolpath/strategies/data/sweep/shaft.stl"), strategy, 0);
            ASSERT_NE(run.op, nullptr);
            OperationArea area = run.op->area();
            area.setXRange(minX, maxX);
            run.op->setArea(area);
            run.op->setBorders(3, 0.0, 0.0, 0.0, 0.0);
            test::FakeProgress progress;
            ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
            ASSERT_TRUE(run.op->borderShift(0) != 0.0 && run.op->borderShift(2) != 0.0)
                << "the nodes must miss the X sides for this test";
            double low = 1e9, high = -1e9;
            for (const auto& m : run.moves())
                if (!m.isRapid() && !m.isNonCutting()) {
                    low = std::min(low, m.x());
                    high = std::max(high, m.x());
                }
            EXPECT_NEAR(low, minX, kRampTol);
            EXPECT_NEAR(high, maxX, kRampTol);
            test::OracleCutter exact = test::OracleCutter::fromCutter(run.cutter);
            exact.radius -= 1e-6; // a side that only touches a vertical wall does not cut it
            const test::RotaryGouges r = test::checkRotaryGouges(run.moves(), run.placedMesh(), exact);
            // the cuts; the links between the rows are the sweep's
            EXPECT_LE(r.worstAtEnds, kGougeTol);
            EXPECT_LE(r.worstBetween, kGougeTol);
        }
}

// A tilted tool leans about Y: the grid lies in the tool's frame, where the area's Y edges keep
// their place. The rows' outermost nodes lie half a cell beyond them and move across onto them,
// raised for the tool there: on a plane rising along Y the cuts reach both Y edges and never pass
// below the exact drop-cutter's height of the plane turned into the tool's frame.
TEST_F(OperationBorderRampsTest, TiltedRowsReachTheYEdgesAboveThePart)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        int direction;
    } const cases[] = {
        {"parallel X", ParallelX, 0},
        {"parallel Y", ParallelY, 2},
        {"block", BlockOutsideIn, 0},
    };
    const Box3D areaBox = Box3D::fromValues(0.0, 0.0, -10.0, 30.0, 20.0, 30.0);
    constexpr double kTilt = 30.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cutter tool(CutterType::Flat, 6.0);
        test::MeshOperation run(planeRisingAlongY(), c.strategy, c.direction, 0.0, tool);
        ASSERT_NE(run.op, nullptr);
        run.machine.set5thAxis(true, false, 0.0);
        run.part->setUseTiltOption(true);
        run.op->setAxisTiltAngle(kTilt);
        ASSERT_TRUE(run.op->isTiltAngleActive());
        ASSERT_EQ(calculateOverArea(run, areaBox, 0.0), TypeRoot::kDone);
        ASSERT_TRUE(run.op->borderShift(1) != 0.0 && run.op->borderShift(3) != 0.0)
            << "the nodes must miss the Y edges for this test";

        std::vector<Facet> turned = run.placedMesh();
        for (Facet& f : turned)
            run.op->tiltTransform().rotateFacet(f);
        const test::OracleCutter exact = test::OracleCutter::fromCutter(tool);
        double lowY = 1e9, highY = -1e9, deepest = 0.0;
        int outside = 0;
        for (const auto& m : run.op->toolpathRoot()->movements().movements()) {
            if (m.isRapid() || m.isNonCutting())
                continue;
            lowY = std::min(lowY, m.y());
            highY = std::max(highY, m.y());
            if (m.y() < areaBox.minY - kRampTol || m.y() > areaBox.maxY + kRampTol)
                ++outside;
            const double tip = test::dropCutter(exact, m.x(), m.y(), turned);
            deepest = std::max(deepest, tip - m.z());
        }
        EXPECT_EQ(outside, 0);
        EXPECT_NEAR(lowY, areaBox.minY, kRampTol);
        EXPECT_NEAR(highY, areaBox.maxY, kRampTol);
        EXPECT_LE(deepest, kRampTol);
    }
}

} // namespace
} // namespace kelvora::toolpath
