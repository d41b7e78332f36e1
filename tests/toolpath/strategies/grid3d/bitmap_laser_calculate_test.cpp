// A laser bitmap operation through its calculation with the real strategies: the stretches the
// laser trimming leaves out reach the strategy, so a long unpowered gap is crossed by no cutting
// (laser-on) movement, while the powered stretches on both sides are burnt.

#include "model/operation/bitmap_operation.h"

#include "model/stripes_laser_fixture.h"
#include "model/part/bitmap_settings.h"
#include "model/operation/operation_area.h"
#include "model/calc/operation_calc_state.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvora::test {
namespace {

using toolpath::TCMovementBaseData;

// Every cutting (laser-on) movement of the calculated toolpath, with the movement before it.
template <typename Visit>
void forEachCut(BitmapOperation& op, Visit visit)
{
    const auto& moves = op.toolpathRoot()->movements().movements();
    ASSERT_GT(moves.size(), 2u);
    for (std::size_t k = 1; k < moves.size(); ++k)
        if (!moves[k].isNonCutting())
            visit(moves[k - 1], moves[k]);
}

class BitmapLaserCalculateTest : public ::testing::Test {
protected:
    BitmapLaserCalculateTest() { test::installStrategies(); }
    ~BitmapLaserCalculateTest() override { test::removeStrategies(); }
};

TEST_F(BitmapLaserCalculateTest, TrimmedGapIsCrossedByNoCuttingMovement)
{
    for (const StrategyType strategy : {ParallelX, ParallelY, CrosswiseXY, RadialClockwise}) {
        SCOPED_TRACE(int(strategy));
        StripesLaser fixture(strategy);
        BitmapOperation& op = *fixture.op;
        ASSERT_TRUE(op.needsLaserTrim());
        ASSERT_NE(op.toolpathRoot(), nullptr);

        FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), 0);
        int leftCuts = 0, rightCuts = 0;
        forEachCut(op, [&](const TCMovementBaseData& from, const TCMovementBaseData& to) {
            const double lo = std::min(from.x(), to.x()), hi = std::max(from.x(), to.x());
            // Nothing burns, or passes switched off, inside the skipped middle of the gap; the
            // overscan before a stripe is run in with the laser on its way.
            EXPECT_FALSE(hi > kGapStart + kOverscan + 0.5 && lo < kGapEnd - kOverscan - 0.5)
                << "cut from " << from.x() << " to " << to.x();
            leftCuts += lo < kGapStart ? 1 : 0;
            rightCuts += hi > kGapEnd ? 1 : 0;
        });
        EXPECT_GT(leftCuts, 0);
        EXPECT_GT(rightCuts, 0);
    }
}

// Each burn carries the power of the cells it runs over: full over black, none over white (the
// run into a stripe through the overscan burns nothing until it gets there). A move burns at
// the power it carries all the way from its start to its end, so it is judged at every point
// along it that lies more than a cell from the picture's edges; the half cell at its start is
// the previous move's.
TEST_F(BitmapLaserCalculateTest, BurnsCarryThePowerOfTheirCells)
{
    for (const StrategyType strategy : {ParallelX, ParallelY, CrosswiseXY, CircularOutsideIn, RadialClockwise}) {
        SCOPED_TRACE(int(strategy));
        StripesLaser fixture(strategy, strategy == CircularOutsideIn ? 30.0 : 2.0);
        BitmapOperation& op = *fixture.op;
        FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), 0);
        // A cell stands for the picture up to half a node spacing around it; a point more than a
        // spacing from every edge lies in a cell of one colour.
        // A ring's cells are up to a toolpath step long.
        const double cell = strategy == CircularOutsideIn ? 0.5 : op.calculationState().frame.dX;
        const double margin = cell + 1e-6;
        auto clear = [&](double x, double y) {
            for (const double e : {0.0, kGapStart, kGapEnd, 30.0})
                if (std::abs(x - e) < margin)
                    return false;
            return y > margin && y < fixture.height - margin;
        };
        int full = 0, wrong = 0;
        forEachCut(op, [&](const TCMovementBaseData& from, const TCMovementBaseData& to) {
            const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
            if (length < 1e-9)
                return;
            const int pieces = std::max(1, int(std::ceil(length / (cell / 4))));
            for (int k = 1; k <= pieces; ++k) {
                const double t = double(k) / pieces;
                if (t * length < cell / 2)
                    continue;
                const double x = from.x() + t * (to.x() - from.x()), y = from.y() + t * (to.y() - from.y());
                if (!clear(x, y))
                    continue;
                const int expected = fixture.black(x, y) ? 255 : 0;
                full += expected ? 1 : 0;
                if (to.fractionByte() != expected) {
                    if (wrong++ < 3)
                        ADD_FAILURE() << "burn from " << from.x() << "," << from.y() << " to " << to.x() << ","
                                      << to.y() << " carries " << int(to.fractionByte()) << " over " << x << "," << y;
                    return;
                }
            }
        });
        EXPECT_GT(full, 3);
        EXPECT_EQ(wrong, 0);
    }
}

// The burnt stretches of every line: the laser-on moves along it with a power, joined where
// they meet. Lines run along X (or Y when alongY), keyed by their other coordinate in µm.
std::map<long, std::vector<std::pair<double, double>>> burntStretches(BitmapOperation& op, bool alongY)
{
    std::map<long, std::vector<std::pair<double, double>>> lines;
    forEachCut(op, [&](const TCMovementBaseData& from, const TCMovementBaseData& to) {
        const double a0 = alongY ? from.y() : from.x(), a1 = alongY ? to.y() : to.x();
        const double c0 = alongY ? from.x() : from.y(), c1 = alongY ? to.x() : to.y();
        if (to.fractionByte() == 0 || std::abs(a1 - a0) < 1e-9)
            return;
        EXPECT_NEAR(c0, c1, 1e-9) << "a burn runs along its line";
        lines[std::lround(c1 * 1000)].emplace_back(std::min(a0, a1), std::max(a0, a1));
    });
    for (auto& [key, list] : lines) {
        std::sort(list.begin(), list.end());
        std::vector<std::pair<double, double>> joined;
        for (const auto& s : list)
            if (!joined.empty() && s.first <= joined.back().second + 1e-9)
                joined.back().second = std::max(joined.back().second, s.second);
            else
                joined.push_back(s);
        list = joined;
    }
    return lines;
}

// A laser burns from one movement to the next at the next one's power, and a move over several
// cells carries one power over all of them. Whatever the step along the lines (one cell, three,
// five: the stripes' edges then fall between two steps; with or without a run-in before the
// stripes), the burnt stretches must be the picture's black pixels exactly: 10 of 60 pixels at each end of 30 mm, so 0
// to 5 and 25 to 30 mm along X, and the picture's whole 2 mm height along Y over the stripes.
TEST_F(BitmapLaserCalculateTest, BurnsCoverTheBlackPixelsEdgeToEdgeWhateverTheStep)
{
    const double pixel = 30.0 / 60;
    const std::vector<std::pair<double, double>> stripes = {{0.0, 10 * pixel}, {50 * pixel, 60 * pixel}};
    struct Case {
        StrategyType strategy;
        double step;
        double overscan;
    };
    for (const Case c :
         {Case{ParallelX, 0.1, kOverscan}, Case{ParallelX, 0.3, kOverscan}, Case{ParallelX, 0.5, kOverscan},
          Case{ParallelX, 0.5, 0.0}, Case{ParallelY, 0.1, kOverscan}, Case{ParallelY, 0.5, kOverscan}}) {
        SCOPED_TRACE(testing::Message() << "strategy " << int(c.strategy) << ", step " << c.step << ", overscan "
                                        << c.overscan);
        StripesLaser fixture(c.strategy);
        BitmapOperation& op = *fixture.op;
        op.setToolpathStepsizeDistance(c.step, 0.5);
        op.setLaserOverscan(c.overscan);
        FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), 0);
        const double cell = op.calculationState().frame.dX;
        ASSERT_NEAR(cell, 0.1, 1e-9) << "the cases step over 1, 3 and 5 cells";
        const bool alongY = c.strategy == ParallelY;
        const auto lines = burntStretches(op, alongY);
        ASSERT_GT(lines.size(), 10u);
        for (const auto& [key, list] : lines) {
            const double across = double(key) / 1000;
            SCOPED_TRACE(across);
            if (!alongY) {
                ASSERT_EQ(list.size(), 2u);
                for (std::size_t k = 0; k < 2; ++k) {
                    EXPECT_NEAR(list[k].first, stripes[k].first, 1e-6);
                    EXPECT_NEAR(list[k].second, stripes[k].second, 1e-6);
                }
                continue;
            }
            // Lines along Y over a stripe burn the picture's height; a line on a stripe's edge
            // may burn or not.
            const bool clear = (across > cell && across < stripes[0].second - cell)
                               || (across > stripes[1].first + cell && across < 30.0 - cell);
            if (!clear)
                continue;
            ASSERT_EQ(list.size(), 1u);
            EXPECT_NEAR(list[0].first, 0.0, 1e-6);
            EXPECT_NEAR(list[0].second, 2.0, 1e-6);
        }
    }
}

// White lies 2 mm below black: the laser follows the relief where it burns, but where it is off
// (over white, running into and out of a stripe) it stays at the height of the burns around it
// instead of dropping into the white.
TEST_F(BitmapLaserCalculateTest, UnpoweredStretchesKeepTheHeightOfTheBurnsAroundThem)
{
    for (const double step : {0.1, 0.5}) {
        SCOPED_TRACE(step);
        StripesLaser fixture(ParallelX);
        BitmapSettings& settings = fixture.part->bitmapSettings();
        settings.setZDepths(-2.0, 0.0);
        fixture.part->updateBoundings(true);
        BitmapOperation& op = *fixture.op;
        op.setToolpathStepsizeDistance(step, 0.5);
        ASSERT_TRUE(op.usesRealDepths());
        FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), 0);
        const double blackZ = fixture.part->materialBlock().topZ();
        int off = 0, burns = 0;
        forEachCut(op, [&](const TCMovementBaseData& from, const TCMovementBaseData& to) {
            if (to.y() < 0.25 || to.y() > 1.75)
                return;
            if (to.fractionByte() != 0) {
                ++burns;
                EXPECT_NEAR(to.z(), blackZ, 1e-6) << "burn to " << to.x() << "," << to.y();
                return;
            }
            ++off;
            EXPECT_GE(to.z(), blackZ - 1e-6) << "off from " << from.x() << " to " << to.x() << "," << to.y();
        });
        EXPECT_GT(burns, 3);
        EXPECT_GT(off, 3);
    }
}

// A laser over a grey ramp (ImageMagick's gradient: 300 pixels from black on the left to white
// on the right, pixel i of grey 255 i / 299) stretched over 3 x 3 mm, on the offset strategy
// within a pentagon, whose traces run slanted between the grid's nodes: each burn carries the
// power the picture asks for in the middle of the last grid cell it crosses (half a grid line
// back from its end), full over black and none over white, not the power of the nearest node
// (up to half a node's worth of the ramp away, 4 of 255 here).
TEST_F(BitmapLaserCalculateTest, SlantedBurnsTakeThePowerOfThePictureWhereTheyEnd)
{
    BitmapProject fixture("ramp_300x1.png");
    BitmapSettings& settings = fixture.part->bitmapSettings();
    settings.setSizeMethod(BitmapSettings::SizeCustom);
    settings.setSizeCustom(3.0, 3.0, false);
    settings.setZDepths(0.0, 0.0);
    fixture.part->updateBoundings(true);
    BitmapOperation* op = fixture.part->addBitmapOperation(&fixture.laser);
    ASSERT_NE(op, nullptr);
    op->setStrategy(OffsetOutsideIn);
    op->setLaserPowers(0, 100);
    op->setLaserOverscan(0.0);
    op->setToolpathStepsizeDistance(0.5, 0.5);
    // A hexagon over the picture, cut off at its corners: its offsets run slanted there.
    {
        OperationArea area = op->area();
        Polyline outline;
        for (const auto& [x, y] : {std::pair{0.0, 1.5}, {0.8, 0.0}, {2.2, 0.0}, {3.0, 1.5}, {2.2, 3.0}, {0.8, 3.0}})
            outline.addPoint(x, y, 0.0);
        outline.setClosed(true);
        ASSERT_TRUE(area.addPolygon(outline, true));
        area.setMethod(OperationArea::Freeform, nullptr);
        op->setArea(area);
    }
    FakeProgress progress;
    ASSERT_EQ(op->calculate(&progress, false), 0);
    const double pixel = 3.0 / 300;
    // The ramp's grey between the pixels' centres, where each pixel holds its own value.
    auto expectedPower = [pixel](double x) {
        const double grey = std::clamp(255.0 * (x / pixel - 0.5) / 299.0, 0.0, 255.0);
        return 255.0 - grey;
    };
    const auto& moves = op->toolpathRoot()->movements().movements();
    int judged = 0, offNode = 0, wrong = 0;
    const double cell = op->calculationState().frame.dX;
    for (std::size_t k = 1; k < moves.size(); ++k) {
        const TCMovementBaseData& m = moves[k];
        const TCMovementBaseData& from = moves[k - 1];
        const double lines = std::max(std::abs(m.x() - from.x()), std::abs(m.y() - from.y())) / cell;
        if (m.isNonCutting() || lines < 1e-6)
            continue;
        // A burn that turns a corner at its start begins where the burn before it ended, half a
        // cell on along that one's way: burns that turn by more than 10 degrees are not judged.
        if (k < 2)
            continue;
        const TCMovementBaseData& before = moves[k - 2];
        const double turn = std::abs(std::remainder(std::atan2(m.y() - from.y(), m.x() - from.x())
                                                        - std::atan2(from.y() - before.y(), from.x() - before.x()),
                                                    2 * std::numbers::pi));
        if (turn > 10.0 * std::numbers::pi / 180.0)
            continue;
        // Half a grid line back from the burn's end.
        const double x = m.x() - (m.x() - from.x()) * 0.5 / lines;
        const double y = m.y() - (m.y() - from.y()) * 0.5 / lines;
        // Away from the picture's edges, where the ramp holds.
        if (x < cell || x > 3.0 - cell || y < cell || y > 3.0 - cell)
            continue;
        ++judged;
        const double nodeOffset = std::remainder(x - op->laserCellPosition(0, 0).x, cell);
        offNode += std::abs(nodeOffset) > cell / 4 ? 1 : 0;
        // A pixel's worth of the ramp and the rounding of a grey and of a power byte.
        if (std::abs(m.fractionByte() - expectedPower(x)) > 255.0 / 299.0 + 1.0 && wrong++ < 3)
            ADD_FAILURE() << "burn to " << m.x() << "," << m.y() << " carries " << int(m.fractionByte())
                          << ", the picture asks for " << expectedPower(x) << " at " << x << "," << y;
    }
    EXPECT_GT(judged, 20);
    // Some burns end between the nodes, where the nearest node's power is up to half a node's
    // worth of the ramp (about 4 of 255) off.
    EXPECT_GT(offNode, 4);
    EXPECT_EQ(wrong, 0) << "of " << judged;
}

TEST_F(BitmapLaserCalculateTest, CircularRingsBurnOnlyWithinTheOverscanOfTheStripes)
{
    // The stripes stretched to 30 x 30 mm about the circular strategy's centre: rings within
    // 10 mm of it lie in the gap and are skipped whole, wider rings cross both stripes and leave
    // the long arcs between them out.
    StripesLaser fixture(CircularOutsideIn, 30.0);
    BitmapOperation& op = *fixture.op;
    FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, false), 0);
    // A ring's cells are up to a toolpath step long; a cut may start that far beyond the overscan.
    const double reach = kOverscan + 0.5 + 1e-6;
    int leftCuts = 0, rightCuts = 0;
    forEachCut(op, [&](const TCMovementBaseData& from, const TCMovementBaseData& to) {
        const double mx = (from.x() + to.x()) / 2, my = (from.y() + to.y()) / 2;
        EXPECT_LE(fixture.distanceToBlack(mx, my), reach)
            << "cut from " << from.x() << "," << from.y() << " to " << to.x() << "," << to.y();
        leftCuts += mx < kGapStart ? 1 : 0;
        rightCuts += mx > kGapEnd ? 1 : 0;
    });
    EXPECT_GT(leftCuts, 10);
    EXPECT_GT(rightCuts, 10);

    // Rings without power record twice the overscan at both ends; every other ring at most the
    // overscan and a cell.
    const CompactFractionGrid& power = op.laserPowerGrid();
    ASSERT_EQ(op.ringOverscan().size(), std::size_t(power.getNumRows()));
    int unpowered = 0;
    for (int i = 0; i < power.getNumRows(); ++i) {
        bool any = false;
        for (int j = 0; j < power.getNumColumns(); ++j)
            any = any || !power.isZero(i, j);
        const RingOverscan& o = op.ringOverscan()[std::size_t(i)];
        if (!any) {
            EXPECT_EQ(o.start, 2 * kOverscan);
            EXPECT_EQ(o.end, 2 * kOverscan);
            ++unpowered;
        } else {
            EXPECT_LE(o.start, reach);
            EXPECT_LE(o.end, reach);
        }
    }
    EXPECT_GT(unpowered, 5);
}

} // namespace
} // namespace kelvora::test
