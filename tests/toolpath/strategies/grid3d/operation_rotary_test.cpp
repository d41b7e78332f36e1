// The contour strategy and the helix of a continuous rotation on a rotary part, calculated end
// to end through the operation and checked against the exact drop-cutter on the part turned to
// each movement's angle.

#include "operation_fixture.h"
#include "rotary_checks.h"
#include "toolpath_checks.h"

#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/calc/operation_calc_state.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvora::toolpath {
namespace {

using Moves = std::vector<TCMovementBaseData>;

// Runs of cutting movements that follow each other without a lift.
std::vector<Moves> cuttingRuns(const Moves& moves)
{
    std::vector<Moves> runs;
    bool open = false;
    for (const auto& m : moves) {
        if (!isCut(m)) {
            open = false;
            continue;
        }
        if (!open)
            runs.emplace_back();
        runs.back().push_back(m);
        open = true;
    }
    return runs;
}

using test::RotaryRun;

class RotaryContourHelixTest : public ::testing::Test {
protected:
    RotaryContourHelixTest() { test::installStrategies(); }
    ~RotaryContourHelixTest() override { test::removeStrategies(); }
};

// Beside the ends of a bar in a longer block the tool reaches down to the axis: the contour
// runs one full turn round each end, at the axis height, just clear of the end face, and climb
// and conventional milling turn each ring the other way.
TEST_F(RotaryContourHelixTest, ContourRingsEachEndOfTheBarWhereTheToolReachesTheAxis)
{
    for (const int direction : {2, 1}) {
        SCOPED_TRACE(direction);
        RotaryRun run(test::collaredBar(), ContourOnly, direction);
        MaterialBlock block = run.part->materialBlock();
        Box3D box = block.box();
        box.minX = -10.0;
        box.maxX = 50.0;
        block.setCustom(true, box, block.minR(), block.maxR());
        run.part->setMaterialBlock(block, true);

        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const std::vector<Moves> rings = cuttingRuns(run.moves());
        ASSERT_EQ(rings.size(), 2u);
        const double radius = run.cutter.getBallRadius();
        int senseBefore = 0, senseAfter = 0; // the rings before and after the bar
        for (const Moves& ring : rings) {
            double minA = 1e9, maxA = -1e9;
            for (const auto& m : ring) {
                EXPECT_NEAR(m.x(), ring.front().x(), 1e-6) << "a ring keeps its X";
                EXPECT_NEAR(m.z(), 0.0, 1e-6) << "at the axis";
                minA = std::min(minA, m.y());
                maxA = std::max(maxA, m.y());
            }
            EXPECT_NEAR(minA, 0.0, 1e-6);
            EXPECT_NEAR(maxA, 360.0, 1e-6);
            // just beside an end face: no more than one grid cell off the ball's reach
            const double x = ring.front().x();
            const double gap = x < 20.0 ? -radius - x : x - (40.0 + radius);
            EXPECT_GE(gap, 0.0);
            EXPECT_LE(gap, 0.25 + 1e-6);
            (x < 20.0 ? senseBefore : senseAfter) = ring.back().y() > ring.front().y() ? 1 : -1;
        }
        EXPECT_EQ(senseBefore, direction == 2 ? 1 : -1);
        EXPECT_EQ(senseAfter, -senseBefore) << "the two ends are mirror images";

        const test::RotaryGouges r =
            test::checkRotaryGouges(run.moves(), run.placedMesh(), test::OracleCutter::fromCutter(run.cutter));
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstBetween, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// The helix as one run of cuts: its X and its A counted on across the seam (a wrap-around adds
// a full turn) both move one way only, and X advances by the toolpath distance per turn.
struct HelixShape {
    double firstX = 0.0;
    double lastX = 0.0;
    double turns = 0.0;        // the A travelled, in full turns
    double worstAdvance = 0.0; // largest |X step - A step / 360 x distance|
    int wraps = 0;
    bool oneWayX = true;
    bool oneWayA = true;
};

HelixShape helixShape(const Moves& run, double distance)
{
    HelixShape h;
    h.firstX = run.front().x();
    h.lastX = run.back().x();
    int signX = 0, signA = 0;
    double travelled = 0.0;
    auto sameSign = [](int& sign, double step) {
        if (std::fabs(step) <= 1e-9)
            return true;
        const int s = step > 0.0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        return sign == s;
    };
    for (std::size_t k = 1; k < run.size(); ++k) {
        const auto& a = run[k - 1];
        const auto& b = run[k];
        double stepA = b.y() - a.y();
        if (b.isWrapAround() && std::fabs(std::fabs(stepA) - 360.0) <= 1e-6) {
            ++h.wraps;
            stepA = 0.0;
        }
        const double stepX = b.x() - a.x();
        h.oneWayX = sameSign(signX, stepX) && h.oneWayX;
        h.oneWayA = sameSign(signA, stepA) && h.oneWayA;
        travelled += std::fabs(stepA);
        h.worstAdvance = std::max(h.worstAdvance, std::fabs(std::fabs(stepX) - std::fabs(stepA) / 360.0 * distance));
    }
    h.turns = travelled / 360.0;
    return h;
}

// A full turn at one X.
bool isRing(const Moves& run)
{
    double minA = 1e9, maxA = -1e9;
    for (const auto& m : run) {
        if (std::fabs(m.x() - run.front().x()) > 1e-6)
            return false;
        minA = std::min(minA, m.y());
        maxA = std::max(maxA, m.y());
    }
    return minA <= 1e-6 && maxA >= 360.0 - 1e-6;
}

// Parallel along A, in either line order and either sense, as a helix: a ring at the start,
// one continuous helix that turns on past 360 degrees, and a ring at the end; nothing cuts
// into the part.
TEST_F(RotaryContourHelixTest, HelixRunsAsOneContinuousTurnBetweenItsRings)
{
    struct Case {
        StrategyType strategy;
        int direction;
    };
    const Case cases[] = {{ParallelY, 2}, {ParallelY, 1}, {ParallelYReversed, 2}, {ParallelYReversed, 1}};
    constexpr double kDistance = 2.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strategy " << int(c.strategy) << " direction " << c.direction);
        RotaryRun run(test::collaredBar(), c.strategy, c.direction);
        Operation& op = *run.op;
        op.setUseHelixRotation(true);
        op.setToolpathStepsizeDistance(0.25, kDistance, 1);
        ASSERT_TRUE(op.useHelixRotation());

        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const Moves& moves = run.moves();
        std::vector<std::size_t> cuts;
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (isCut(moves[k]))
                cuts.push_back(k);
        ASSERT_GT(cuts.size(), 100u);
        // The rings: the cuts at the first and at the last X.
        const double ringX[2] = {moves[cuts.front()].x(), moves[cuts.back()].x()};
        std::size_t first = 0, last = cuts.size() - 1;
        while (first + 1 < cuts.size() && std::fabs(moves[cuts[first + 1]].x() - ringX[0]) <= 1e-6)
            ++first;
        while (last > 0 && std::fabs(moves[cuts[last - 1]].x() - ringX[1]) <= 1e-6)
            --last;
        ASSERT_LT(first, last);
        const Moves startRing(moves.begin() + std::ptrdiff_t(cuts.front()),
                              moves.begin() + std::ptrdiff_t(cuts[first]) + 1);
        const Moves endRing(moves.begin() + std::ptrdiff_t(cuts[last]),
                            moves.begin() + std::ptrdiff_t(cuts.back()) + 1);
        for (const Moves* ring : {&startRing, &endRing}) {
            Moves cutsOnly;
            std::copy_if(ring->begin(), ring->end(), std::back_inserter(cutsOnly), isCut);
            EXPECT_TRUE(isRing(cutsOnly)) << "a full turn at the ring's X";
        }
        // Between them one helix without a lift, from one ring's X to the other's.
        const Moves between(moves.begin() + std::ptrdiff_t(cuts[first]) + (isCut(moves[cuts[first] + 1]) ? 0 : 1),
                            moves.begin() + std::ptrdiff_t(cuts[last]) + 1);
        Moves helix;
        for (std::size_t k = 0; k < between.size(); ++k)
            if (isCut(between[k]) || k == 0)
                helix.push_back(between[k]);
        const auto lifts = std::count_if(between.begin() + 1, between.end() - 1,
                                         [](const TCMovementBaseData& m) { return !isCut(m); });
        EXPECT_EQ(lifts, 0) << "the helix runs on across the seam";
        const HelixShape h = helixShape(helix, kDistance);
        EXPECT_TRUE(h.oneWayX);
        EXPECT_TRUE(h.oneWayA);
        EXPECT_LE(h.worstAdvance, 1e-6) << "X advances by the distance per turn";
        EXPECT_NEAR(std::fabs(h.lastX - h.firstX), h.turns * kDistance, 1e-6);
        EXPECT_GE(h.turns, (40.0 - 4.0 * kDistance) / kDistance);
        EXPECT_GE(h.wraps, int(h.turns) - 1);
        EXPECT_NEAR(h.firstX, ringX[0], 1e-6);
        EXPECT_NEAR(h.lastX, ringX[1], 1e-6);
        const bool alongX = c.strategy == ParallelY;
        EXPECT_EQ(h.lastX > h.firstX, alongX) << "the reversed lines run from the end";
        const double stepA = helix[1].y() - helix[0].y();
        EXPECT_EQ(stepA > 0.0 ? 1 : -1, op.helixDirection());

        const test::RotaryGouges r =
            test::checkRotaryGouges(moves, run.placedMesh(), test::OracleCutter::fromCutter(run.cutter));
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstBetween, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
        std::printf("helix %d/%d: %zu movements, %.2f turns, deepest dip at ends %.4f, between %.4f, links %.4f\n",
                    int(c.strategy), c.direction, moves.size(), h.turns, r.worstAtEnds, r.worstBetween, r.worstLinks);
    }
}

// A cancel anywhere in a helix's calculation (its ring passes, its main rows, the strategy)
// leaves the operation as it was before: no toolpath, its own grids, area and borders, no pass
// running. The next calculation makes the same helix, and one more changes nothing.
TEST_F(RotaryContourHelixTest, HelixCancelledAnywhereLeavesTheOperationAsItWas)
{
    RotaryRun run(test::collaredBar(), ParallelY, 2);
    Operation& op = *run.op;
    op.setUseHelixRotation(true);
    op.setToolpathStepsizeDistance(0.25, 2.0, 1);
    op.setBorders(3, 1.0, 0.0, -1.0, 0.0);
    ASSERT_TRUE(op.useHelixRotation());
    test::FakeProgress full;
    ASSERT_EQ(op.calculate(&full, false), TypeRoot::kDone);
    const Moves reference = run.moves();
    const int reports = int(full.percents.size());
    ASSERT_GT(reports, 20);

    const OperationArea area = op.area();
    const OperationZGrid* grid = op.operationZGrid();
    const InterZGrid* inter = op.interZGrid();
    for (const double when : {0.02, 0.3, 0.9}) {
        SCOPED_TRACE(when);
        op.invalidateGrids(false);
        test::FakeProgress cancelled;
        cancelled.acceptedReports = int(reports * when);
        EXPECT_EQ(op.calculate(&cancelled, false), TypeRoot::kCancelled);
        EXPECT_EQ(op.toolpathMovementCount(), 0) << "no partial toolpath";
        EXPECT_FALSE(op.isToolpathCalculated());
        EXPECT_EQ(op.operationZGrid(), grid);
        EXPECT_EQ(op.interZGrid(), inter);
        EXPECT_TRUE(op.area() == area);
        EXPECT_EQ(op.borderMethod(), 3);
        EXPECT_DOUBLE_EQ(op.borderStartX(), 1.0);
        EXPECT_DOUBLE_EQ(op.borderEndX(), -1.0);
        const OperationCalcState& st = op.calculationState();
        EXPECT_FALSE(st.helixStartPass);
        EXPECT_FALSE(st.helixLaterPass);
        EXPECT_FALSE(st.helixPassesRunning);
        EXPECT_TRUE(op.isHelixMainPass());
    }

    test::FakeProgress again;
    ASSERT_EQ(op.calculate(&again, false), TypeRoot::kDone);
    const auto sameMoves = [&](const Moves& moves) {
        if (moves.size() != reference.size())
            return false;
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (!moves[k].samePosition(reference[k], false, false, 360.0) || moves[k].flags() != reference[k].flags())
                return false;
        return true;
    };
    EXPECT_TRUE(sameMoves(run.moves())) << "the same helix as without the cancels";
    test::FakeProgress idle;
    EXPECT_EQ(op.calculate(&idle, false), TypeRoot::kDone);
    EXPECT_TRUE(idle.percents.empty()) << "nothing recalculated";
    EXPECT_TRUE(sameMoves(run.moves()));
}

// Parallel along A over a full turn of area: the operation's strategy knows it machines the
// whole turn, so a line that ends at 360 degrees ends where the next one starts (at 0) and the
// tool steps over to it without a lift, in either sense; the lines never cut into the part.
TEST_F(RotaryContourHelixTest, LinesAlongAFullTurnStepOverAtTheSeamWithoutALift)
{
    for (const int direction : {1, 2}) {
        SCOPED_TRACE(direction == 1 ? "conventional" : "climb");
        // the steps at the seam climb onto the collar and fall off it and off the bar's ends
        RotaryRun run(test::collaredBar(), ParallelY, direction);
        double minA = 0.0, maxA = 0.0;
        run.op->getAreaAngleRange(minA, maxA);
        ASSERT_NEAR(maxA - minA, 360.0, 1e-9);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        EXPECT_TRUE(run.op->toolpathRoot()->isFullRotation());
        const Moves& moves = run.moves();
        std::vector<std::size_t> cuts;
        for (std::size_t k = 0; k < moves.size(); ++k)
            if (isCut(moves[k]))
                cuts.push_back(k);
        ASSERT_GT(cuts.size(), 100u);
        int lines = 1;
        for (std::size_t k = 1; k < cuts.size(); ++k)
            lines += std::fabs(moves[cuts[k]].x() - moves[cuts[k - 1]].x()) > 1e-6 ? 1 : 0;
        EXPECT_GT(lines, 30);
        const auto rapids =
            std::count_if(moves.begin() + std::ptrdiff_t(cuts.front()), moves.begin() + std::ptrdiff_t(cuts.back()),
                          [](const TCMovementBaseData& m) { return m.isRapid(); });
        EXPECT_EQ(rapids, 0);
        const test::RotaryGouges r =
            test::checkRotaryGouges(moves, run.placedMesh(), test::OracleCutter::fromCutter(run.cutter));
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstBetween, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
    }
}

// A square bar 20 mm across in a box block of -4..8 in Y and -5..6 in Z turned about the axis:
// beyond the block there is nothing to cut. At every angle the cuts stay within the block's
// outline as that angle shows it, and where a face lies square on top they run on that face;
// the strategies read the face's distance from the axis as the material top of each angle.
TEST_F(RotaryContourHelixTest, BlockSmallerThanTheModelBoundsEveryAngle)
{
    constexpr double kMinY = -4.0, kMaxY = 8.0, kMinZ = -5.0, kMaxZ = 6.0;
    // the highest corner of the section with the part turned by a about X
    auto blockTop = [&](double a) {
        const double r = a * M_PI / 180.0;
        double top = -1e9;
        for (double y : {kMinY, kMaxY})
            for (double z : {kMinZ, kMaxZ})
                top = std::max(top, y * std::sin(r) + z * std::cos(r));
        return top;
    };
    for (const StrategyType strategy : {ParallelX, ParallelY}) {
        SCOPED_TRACE(int(strategy));
        RotaryRun run(test::boxFacets(Box3D::fromValues(0, -10, -10, 40, 10, 10)), strategy, 0);
        MaterialBlock block = run.part->materialBlock();
        block.setCylinderKind(0, false);
        block.setCustom(true, Box3D::fromValues(0, kMinY, kMinZ, 40, kMaxY, kMaxZ), block.minR(), block.maxR());
        run.part->setMaterialBlock(block, true);
        ASSERT_TRUE(run.part->materialBlock().isBoxCylinder());
        ASSERT_DOUBLE_EQ(run.part->materialBlock().box().minY, kMinY);

        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        int cuts = 0, aboveBlock = 0;
        double onTopFace = -1e9; // the highest cut at the angles that show the top face
        for (const auto& m : run.moves()) {
            if (!isCut(m))
                continue;
            ++cuts;
            if (m.z() > blockTop(m.y()) + 1e-6) {
                if (++aboveBlock <= 3)
                    ADD_FAILURE() << "cut at " << m.y() << " degrees, radius " << m.z() << ", the block reaches "
                                  << blockTop(m.y());
            }
            if (std::fabs(std::remainder(m.y(), 360.0)) < 1e-6)
                onTopFace = std::max(onTopFace, m.z());
        }
        EXPECT_GT(cuts, 0);
        EXPECT_EQ(aboveBlock, 0);
        EXPECT_NEAR(onTopFace, kMaxZ, 1e-6);

        const auto* square = dynamic_cast<const TypeBaseSquareGrid*>(run.op->toolpathRoot());
        ASSERT_NE(square, nullptr);
        const GridStrategyInputs* in = square->inputs();
        ASSERT_NE(in, nullptr);
        const std::vector<double>& tops = in->grid.materialTopByColumn;
        ASSERT_NE(in->pipeline.grid, nullptr);
        ASSERT_EQ(int(tops.size()), in->pipeline.grid->getNumColumns());
        // the face square on top at 0, 90, 180 and 270 degrees
        const double faces[4] = {kMaxZ, kMaxY, -kMinZ, -kMinY};
        int seen = 0;
        for (std::size_t k = 0; k < tops.size(); ++k) {
            const double a = in->square.rotaryMinA + double(k) * in->square.rotaryAngleStep;
            const double quarter = a / 90.0;
            if (std::fabs(quarter - std::round(quarter)) > 1e-9)
                continue;
            ++seen;
            EXPECT_NEAR(tops[k], faces[int(std::round(quarter)) % 4], 1e-9) << a << " degrees";
        }
        EXPECT_GE(seen, 2);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

class RotaryAirRunTest : public ::testing::Test {
protected:
    RotaryAirRunTest() { test::installStrategies(); }
    ~RotaryAirRunTest() override { test::removeStrategies(); }
};

// The collared bar turned whole in a round stock of radius 16 that its corners reach beyond
// (bar 15.6, collar 17.0), with 2 mm of skin: past the corners the tool rides above the stock.
// Those stretches in the air are left out: no cut runs on there for more than three movements,
// and none reaches a cut's end (its plunge and lift aside) for more than its last movement
// (where the path leaves or re-enters the stock). Inside the stock the cuts stay.
TEST_F(RotaryAirRunTest, RunsAboveTheStockOfAFullTurnAreLeftOut)
{
    constexpr double kStockRadius = 16.0;
    for (const StrategyType strategy : {ParallelX, ParallelY}) {
        SCOPED_TRACE(int(strategy));
        RotaryRun run(test::collaredBar(), strategy, 2);
        MaterialBlock block(true, 1, true);
        block.setCustom(true, Box3D::fromValues(-10.0, -kStockRadius, -kStockRadius, 50.0, kStockRadius, kStockRadius),
                        0.0, kStockRadius);
        run.part->setMaterialBlock(block, true);
        ASSERT_TRUE(run.part->materialBlock().isRadiusCylinder());
        ASSERT_DOUBLE_EQ(run.part->materialBlock().topZ(), kStockRadius);
        run.op->setRoughingSkin(2.0);
        run.op->setToolpathStepsizeDistance(0.25, 2.0, 1);

        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        ASSERT_TRUE(run.op->toolpathRoot()->isFullRotation());
        auto inAir = [&](const TCMovementBaseData& m) { return m.z() > kStockRadius + 1e-4; };
        int inStock = 0, longRuns = 0, endRuns = 0;
        for (Moves cuts : cuttingRuns(run.moves())) {
            // The plunge onto a cut's start and the lift off its end run straight down and up.
            auto sameXY = [](const TCMovementBaseData& a, const TCMovementBaseData& b) {
                return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
            };
            while (cuts.size() >= 2 && sameXY(cuts[0], cuts[1]))
                cuts.erase(cuts.begin());
            while (cuts.size() >= 2 && sameXY(cuts[cuts.size() - 1], cuts[cuts.size() - 2]))
                cuts.pop_back();
            std::size_t length = 0, longest = 0;
            for (const auto& m : cuts) {
                length = inAir(m) ? length + 1 : 0;
                longest = std::max(longest, length);
                inStock += inAir(m) ? 0 : 1;
            }
            if (longest > 3 && longRuns++ < 3)
                ADD_FAILURE() << longest << " cuts in the air from X " << cuts.front().x() << " A " << cuts.front().y();
            const std::size_t n = cuts.size();
            const bool airAtStart = n >= 2 && inAir(cuts[0]) && inAir(cuts[1]);
            const bool airAtEnd = n >= 2 && inAir(cuts[n - 1]) && inAir(cuts[n - 2]);
            if ((airAtStart || airAtEnd) && endRuns++ < 3)
                ADD_FAILURE() << "a cut from X " << cuts.front().x() << " A " << cuts.front().y()
                              << " starts or ends in the air";
        }
        EXPECT_GT(inStock, 500);
        EXPECT_EQ(longRuns, 0);
        EXPECT_EQ(endRuns, 0);
    }
}

} // namespace
} // namespace kelvora::toolpath
