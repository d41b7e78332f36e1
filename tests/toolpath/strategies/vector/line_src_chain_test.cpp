// Line-source chains and the transfer into patterns: tabs lift a closed profile on both sides
// of its start, a tab centre on a movement marks it instead of inserting one, dog-bones go out
// and back at listed corners, and a curve crossing the seam of a wrapping rotary part is cut.

#include "toolpath/strategies/vector/curve_transfer.h"
#include "toolpath/strategies/vector/tc_line_src.h"
#include "toolpath/strategies/vector/type_polyline.h"

#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvora::toolpath {
namespace {

// A closed 20 x 20 square at z, starting at (0, 0); the last movement repeats the first.
TCChainLineSrc* squareChain(TypePolyline& strategy, double z)
{
    auto* chain = new TCChainLineSrc(&strategy);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}, {0.0, 0.0}})
        chain->appendMovement(TCMovement::atPosition(x, y, z, 0));
    chain->updateBounds();
    return chain;
}

std::vector<TCMovement*> movementsOf(const TCChain& chain)
{
    std::vector<TCMovement*> out;
    chain.collectMovements(out);
    return out;
}

TEST(LineSrcChain, TabAcrossTheStartOfAClosedChainLiftsBothSides)
{
    TypePolyline strategy;
    std::unique_ptr<TCChainLineSrc> chain(squareChain(strategy, -5));
    // centre 1 after the start, width 6: lifted from x = -2 (that is y = 2 on the last side) to x = 4
    chain->applyTabs({TabRecord{{1.0, 0.0}}}, {0, 0}, 6.0, -2.0, 1.0, false);
    bool liftedBeforeStart = false;
    bool liftedAfterStart = false;
    for (const TCMovement* m : movementsOf(*chain)) {
        if (m->z() == -2.0 && m->x() == 0.0 && m->y() > 0.0 && m->y() < 20.0)
            liftedBeforeStart = true;
        if (m->z() == -2.0 && m->y() == 0.0 && m->x() > 1.0)
            liftedAfterStart = true;
        EXPECT_EQ(m->tag(), 0);
    }
    EXPECT_TRUE(liftedBeforeStart);
    EXPECT_TRUE(liftedAfterStart);
    // the path comes down again at the tab's ends
    int down = 0;
    for (const TCMovement* m : movementsOf(*chain))
        if (m->z() == -5.0 && m->hasCalcFlags(CalcTabMark))
            ++down;
    EXPECT_EQ(down, 2);
    chain->removeAll();
}

TEST(LineSrcChain, TabCentreOnAMovementInsertsNoCentrePoint)
{
    TypePolyline strategy;
    std::unique_ptr<TCChainLineSrc> chain(squareChain(strategy, -5));
    chain->applyTabs({TabRecord{{20.0, 10.0}}}, {0, 0}, 4.0, -2.0, 1.0, false);
    // the centre lies on the side (20, 0)-(20, 20): inserted and removed again; the path goes
    // up and down twice (top and bottom of each tab end)
    int atCentre = 0;
    for (const TCMovement* m : movementsOf(*chain))
        if (std::fabs(m->x() - 20) < 1e-9 && std::fabs(m->y() - 10) < 1e-9)
            ++atCentre;
    EXPECT_EQ(atCentre, 0);
    // a path above the tab top is left alone
    std::unique_ptr<TCChainLineSrc> high(squareChain(strategy, 0));
    high->applyTabs({TabRecord{{20.0, 10.0}}}, {0, 0}, 4.0, -2.0, 1.0, false);
    EXPECT_EQ(high->children().size(), 5u);
    chain->removeAll();
    high->removeAll();
}

TEST(LineSrcChain, DogBoneGoesOutAndBackAtTheCorner)
{
    TypePolyline strategy;
    std::unique_ptr<TCChainLineSrc> chain(squareChain(strategy, -5));
    chain->applyDogBones({DogBoneRecord{{120.0, 120.0}, {0.9, 0.9}}}, {100, 100});
    const auto m = movementsOf(*chain);
    ASSERT_EQ(m.size(), 7u);
    EXPECT_EQ(m[2]->x(), 20.0);
    EXPECT_NEAR(m[3]->x(), 20.9, 1e-12);
    EXPECT_NEAR(m[3]->y(), 20.9, 1e-12);
    EXPECT_EQ(m[4]->x(), 20.0);
    EXPECT_TRUE(m[3]->hasCalcFlags(CalcDogBone));
    chain->removeAll();
}

TEST(CurveTransferTest, SeamCrossingsCutTheLine)
{
    TransferSettings s;
    s.rotary = true;
    s.wraps = true;
    s.degreesPerUnit = 1.0;
    CurveTransfer transfer(s);
    struct Case {
        double fromY, toY;
        int lines;
    };
    // a curve ending exactly on the seam leaves no line of its one seam point
    for (const Case& c : {Case{350, 370, 2}, Case{300, 840, 3}, Case{10, 50, 1}, Case{-20, 0, 1}}) {
        SCOPED_TRACE(c.toY);
        ToolpathStrategyPattern pattern;
        ToolpathStrategyPatternTour& tour = pattern.addTour(0);
        Polyline curve;
        curve.addPoint(0, c.fromY, -1);
        curve.addPoint(10, c.toY, -1);
        transfer.transferCurve(tour, curve, kLineProfiling, false, 0);
        ASSERT_EQ(int(tour.lines().size()), c.lines);
        for (const auto& line : tour.lines()) {
            EXPECT_GE(line.size(), 2u);
            for (const auto& p : line) {
                EXPECT_GE(p.position.y, 0.0);
                EXPECT_LE(p.position.y, 360.0);
            }
        }
        if (c.lines == 2) {
            // the two pieces meet at 360 and 0 with the same x
            const auto& first = tour.lines().front();
            const auto& second = tour.lines().back();
            EXPECT_DOUBLE_EQ(first.back().position.y, 360.0);
            EXPECT_DOUBLE_EQ(second.front().position.y, 0.0);
            EXPECT_DOUBLE_EQ(first.back().position.x, second.front().position.x);
        }
    }
}

} // namespace
} // namespace kelvora::toolpath
