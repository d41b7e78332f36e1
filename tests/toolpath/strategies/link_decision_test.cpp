// Whether the tool stays low between two chain ends, and at which heights; the link routine
// between chains; the chain order of a layer when chains go away.

#include "stub_grid_strategy.h"

#include "toolpath/strategies/tc_tour.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

namespace kelvora::toolpath {
namespace {

using test::StubGridStrategy;

// A strategy initialised for linking, with one layer at z 0.5 holding two one-movement chains.
struct LinkFixture {
    // Leaves the stub's own toolpathDistance in place unless a positive one is given. The settings
    // are written before initCalculation, which works from what readSettings returns, so a test
    // that needs other values builds a new fixture.
    LinkFixture(bool alwaysStayLow, bool neverStayLow, double toolpathDistance = -1.0)
    {
        if (toolpathDistance > 0.0)
            s.gridValues.toolpathDistance = toolpathDistance;
        s.pipeline.cutterMaxDiameter = 6.0;
        s.pipeline.freeMovementHeight = 2.0;
        s.pipeline.alwaysStayLow = alwaysStayLow;
        s.pipeline.neverStayLow = neverStayLow;
        s.initCalculation(s.readSettings());
        s.prepareDistances();
        layer = s.createLayer();
        // Once appended, the layer belongs to the strategy, as the chains below belong to the
        // layer, so the fixture keeps plain pointers and deletes nothing. A layer that is not
        // appended stays with its creator; MachinedCellRecord holds one in a unique_ptr for that
        // reason.
        s.append(layer);
        layer->setLevels(0.5, 5.0, true, 0);
        a = new TCChain(&s);
        b = new TCChain(&s);
        layer->append(a);
        layer->append(b);
    }

    // Puts one movement in each chain and asks for the link from a's end to b's start. Row and
    // column also serve as x and y, so columns 5 and 8 on one row lie 3 mm apart. Clearing first
    // lets a test call this repeatedly on one fixture; the heights land in h1 and h2, which are
    // not reset between calls.
    bool decide(int aRow, int aColumn, double aZ, int bRow, int bColumn, double bZ)
    {
        a->clear();
        b->clear();
        a->appendMovement(TCMovement(aRow, aColumn, aRow, aColumn, aZ));
        b->appendMovement(TCMovement(bRow, bColumn, bRow, bColumn, bZ));
        return s.decideLink(*a->lastMovement(), *b->firstMovement(), h1, h2, false, true, false, nullptr);
    }

    StubGridStrategy s;
    TCLayer* layer = nullptr;
    TCChain* a = nullptr;
    TCChain* b = nullptr;
    double h1 = 0.0;
    double h2 = 0.0;
};

TEST(DecideLink, Table)
{
    struct Case {
        const char* name;
        bool alwaysStayLow;
        bool neverStayLow;
        int aColumn;
        double aZ;
        int bColumn;
        bool low;
        // Rows that retract carry 0.0 here as a filler; it is not compared.
        double height; // both heights when low
    };
    // The hops are 1, 3 or 10 mm long. In the row that starts at 8.0 the cells are neighbours, so
    // the height alone forces the retract; 8.0 is also the height the retract in the LinkChains
    // test ends at.
    const Case cases[] = {
        {"neighbour cells stay at the path height", false, false, 5, 1.0, 6, true, 1.0},
        {"neighbour below the layer floor rides on the floor", false, false, 5, 0.2, 6, true, 0.5},
        {"near enough lifts by the link clearance", false, false, 5, 1.0, 8, true, 2.0},
        {"beyond the long-link limit retracts", false, false, 5, 1.0, 15, false, 0.0},
        {"already at the retract height retracts", false, false, 5, 8.0, 6, false, 0.0},
        {"never stay low retracts between neighbours", false, true, 5, 1.0, 6, false, 0.0},
        {"always stay low keeps far links low", true, false, 5, 1.0, 15, true, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because the two stay-low flags enter the strategy through
        // the constructor.
        LinkFixture f(c.alwaysStayLow, c.neverStayLow);
        // The second chain starts at z 1.0 in every case, which the expected h2 below relies on.
        const bool low = f.decide(5, c.aColumn, c.aZ, 5, c.bColumn, 1.0);
        EXPECT_EQ(low, c.low);
        if (low && c.low) {
            EXPECT_DOUBLE_EQ(f.h1, c.height);
            // Between neighbouring columns each end keeps its own height: starting at 0.2, h1 is
            // raised to the floor at 0.5 while h2 stays at the second chain's 1.0. On longer hops
            // both ends share one height, such as 2.0 for columns 5 to 8.
            EXPECT_DOUBLE_EQ(f.h2, std::max(c.height, c.aColumn + 1 == c.bColumn ? 1.0 : c.height));
        }
    }
}

// Two chain ends a short hop apart with a ridge between them: a straight link at their height
// would cut through it, so the link rises over the ridge or retracts.
TEST(DecideLink, NoDirectLinkThroughARidge)
{
    // The ridge stands in column 6, so hops of 2 and 3 mm from column 5 both pass over it, and
    // neither ends on it.
    for (int bColumn : {7, 8}) {
        SCOPED_TRACE(bColumn);
        LinkFixture f(false, false, 4.0); // hops up to 4 mm may link directly
        // Asked first on the untouched grid, to show that this hop does go directly. Without that,
        // a link that rises or retracts for some other reason would pass the ridge check too.
        const bool flatLow = f.decide(5, 5, 1.0, 5, bColumn, 1.0);
        EXPECT_DOUBLE_EQ(f.h1, 1.0) << "a direct hop at the chain height";
        // Rewrites row 5 of the same strategy's grid, 4.0 in column 6 and 0.0 elsewhere, so the
        // second decision has to come from the grid as it is now.
        for (int column = 0; column < 20; ++column)
            f.s.grid.set(5, column, column == 6 ? 4.0 : 0.0);
        const bool low = f.decide(5, 5, 1.0, 5, bColumn, 1.0);
        // Either answer is accepted. After a retract the heights may be left over from the flat
        // call, so they are compared just for a low link.
        if (low) {
            EXPECT_GE(f.h1, 4.0);
            EXPECT_GE(f.h2, 4.0);
        }
        EXPECT_TRUE(flatLow) << "without the ridge the hop stays low";
    }
}

TEST(LinkChains, SamePointDropsTheEndAndRefusalRetracts)
{
    LinkFixture f(false, false);
    f.a->appendMovement(TCMovement(5, 4, 5, 4, 1.0));
    f.a->appendMovement(TCMovement(5, 5, 5, 5, 1.0));
    f.b->appendMovement(TCMovement(5, 5, 5, 5, 1.0));
    // The first chain ends where the second starts, at (5, 5) and z 1.0. The shared point is taken
    // from the first chain, which goes from two movements to one, and the second keeps its start.
    f.s.linkChainsInLayer(*f.a, *f.b);
    EXPECT_EQ(f.a->childCount(), 1);
    EXPECT_EQ(f.b->childCount(), 1);

    // same point, other height: nothing changes
    f.b->firstMovement()->setZ(3.0);
    f.s.linkChainsInLayer(*f.a, *f.b);
    EXPECT_EQ(f.a->childCount(), 1);

    // The first chain now ends in column 4, so a start in column 19 makes a hop of 15 mm, too long
    // to stay low with these settings.
    f.b->clear();
    f.b->appendMovement(TCMovement(5, 19, 5, 19, 1.0));
    f.s.linkChainsInLayer(*f.a, *f.b);
    // The retract adds one movement to the first chain, a rapid up to 8.0, and the second chain
    // then begins at that same height. The assertion stops the test before the added movement is
    // read if it is not there.
    ASSERT_EQ(f.a->childCount(), 2);
    EXPECT_TRUE(f.a->lastMovement()->isRapid());
    EXPECT_DOUBLE_EQ(f.a->lastMovement()->z(), 8.0);
    EXPECT_DOUBLE_EQ(f.b->firstMovement()->z(), 8.0);
}

TEST(LinkChains, LowLinkAtTheStartHeightMarksTheOwnLinkPoint)
{
    LinkFixture f(false, false);
    f.a->appendMovement(TCMovement(5, 5, 5, 5, 1.0));
    f.b->appendMovement(TCMovement(5, 6, 5, 6, 1.0));
    // Both ends are at 1.0 and the cells are neighbours, so the link runs at the height where the
    // second chain starts. No movement is inserted: the chain's own first movement takes the link
    // flags, and both counts stay at one.
    f.s.linkChainsInLayer(*f.a, *f.b);
    EXPECT_EQ(f.a->childCount(), 1);
    ASSERT_EQ(f.b->childCount(), 1);
    EXPECT_TRUE(f.b->firstMovement()->hasCalcFlags(CalcLinkPoint | CalcOwnLinkPoint));
}

TEST(TCChain, UnsetMovementIsDroppedWithoutPassingItsData)
{
    StubGridStrategy s;
    TCChain chain(&s);
    TCMovement unset(0, 0, DBL_MAX, 0, 0);
    // The extra value is a marker. If dropping the movement copied its data to a neighbour, the
    // last check on extra values would find it there.
    unset.setExtraValue(true, 9);
    chain.appendMovement(TCMovement(0, 0, 1, 1, 1));
    chain.appendMovement(unset);
    chain.appendMovement(TCMovement(0, 1, 2, 2, 2));
    chain.appendMovement(TCMovement(0, 1, 2, 2, 2));
    chain.appendMovement(unset);
    // Of five movements two remain: both unset ones go, one between real points and one at the
    // end, and the repeated point at x 2 is kept once.
    chain.removeDuplicates();
    ASSERT_EQ(chain.childCount(), 2);
    EXPECT_EQ(chain.lastMovement()->x(), 2.0);
    EXPECT_FALSE(chain.lastMovement()->isUndefined());
    EXPECT_FALSE(chain.lastMovement()->base().hasExtraValue());
    EXPECT_GE(s.pool().count(), 1);
}

TEST(TCChain, RedundantPointsKeepFeedChanges)
{
    StubGridStrategy s;
    TCChain chain(&s);
    for (int i = 0; i < 5; ++i)
        chain.appendMovement(TCMovement(i, 0, i, 0, 0));
    auto it = std::next(chain.begin(), 3);
    // Changes the feed at x 3 alone; the five points are otherwise on one straight line, where the
    // inner ones could all go.
    TCChain::movementAt(it)->setFeedFactor(0.5);
    chain.removeRedundantPoints(nullptr, nullptr);
    std::vector<double> xs;
    for (auto* m : chain.children())
        xs.push_back(static_cast<TCMovement*>(m)->x());
    // x 1 goes. x 2 stays because it is the last point before the feed changes, x 3 because it
    // carries the new feed, and x 4 because it ends the chain.
    EXPECT_EQ(xs, (std::vector<double>{0, 2, 3, 4}));
}

TEST(TCChain, RedundantPointsGoOnlyWhereTheMoveStaysOverEveryPointLeftOut)
{
    // Heights (mm) of movements 0.1 mm apart along X, as printed: each point left out lies
    // within 0.001 mm of the line between the neighbours it had when it went, but a run of them
    // going one after another let the straight move sink under the earlier ones.
    struct Case {
        const char* name;
        std::vector<double> z;
        int mostKept; // a straight stretch still loses its inner points
    };
    std::vector<double> ledge(16, 0.0);
    // Point 15 lies 0.001 off the line from point 14 to this one. Measured against a line from
    // point 0 it is 15/16 of 0.002, or 0.001875, too high, so judging each point by its current
    // neighbours is not enough.
    ledge.push_back(-0.002);
    ledge.push_back(-0.052);
    const Case cases[] = {
        {"a flat top before a wall's edge", ledge, 6},
        {"a rising ramp with steps of a printed digit",
         {0.0, 0.001, 0.0, 0.001, 0.003, 0.006, 0.008, 0.011, 0.012, 0.013, 0.014, 0.015, 0.014, 0.013, 0.014, 0.017,
          0.02, 0.023, 0.024},
         14},
        {"a straight slope", {0.0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubGridStrategy s;
        TCChain chain(&s);
        for (std::size_t i = 0; i < c.z.size(); ++i)
            chain.appendMovement(TCMovement(int(i), 0, 0.1 * double(i), 0, c.z[i]));
        chain.removeRedundantPoints(nullptr, nullptr);
        // Turns each kept x back into its index in z. Rounding is needed because 0.1 * i divided
        // by 0.1 need not give a whole number exactly.
        std::vector<std::size_t> kept;
        for (auto* m : chain.children())
            kept.push_back(std::size_t(std::lround(static_cast<TCMovement*>(m)->x() / 0.1)));
        // Guards front() and back() below against an empty list.
        ASSERT_GE(kept.size(), 2u);
        EXPECT_EQ(kept.front(), 0u);
        EXPECT_EQ(kept.back(), c.z.size() - 1);
        EXPECT_LE(int(kept.size()), c.mostKept);
        for (std::size_t k = 0; k + 1 < kept.size(); ++k)
            for (std::size_t i = kept[k] + 1; i < kept[k + 1]; ++i) {
                // The points are evenly spaced in x, so the share of the index distance is also
                // the share of the way along the straight move.
                const double t = double(i - kept[k]) / double(kept[k + 1] - kept[k]);
                const double chord = c.z[kept[k]] + t * (c.z[kept[k + 1]] - c.z[kept[k]]);
                // One-sided: a point may lie any distance under the straight move, but no more
                // than 0.001 above it. The 1e-9 absorbs floating-point rounding.
                EXPECT_LE(c.z[i], chord + 0.001 + 1e-9)
                    << "point " << i << " between " << kept[k] << " and " << kept[k + 1];
            }
    }
}

TEST(TCTour, TouchingChainsJoinWithoutDoublingTheSharedPoints)
{
    StubGridStrategy s;
    TCTour tour(&s);
    // The chains run from x 0 to 1, 1 to 2 and 2 to 3, so each starts exactly where the one before
    // it ends.
    for (int k = 0; k < 3; ++k) {
        auto* chain = new TCChain(&s);
        chain->appendMovement(TCMovement(0, k, k, 0, 0));
        chain->appendMovement(TCMovement(0, k + 1, k + 1, 0, 0));
        tour.append(chain);
    }
    EXPECT_TRUE(tour.joinTouchingChains());
    ASSERT_EQ(tour.childCount(), 1);
    // Six movements less the two shared points, at x 1 and x 2.
    EXPECT_EQ(static_cast<TCChain*>(tour.firstChild())->childCount(), 4);
}

TEST(TCTour, ClipBelowALevelSplitsAtTheDip)
{
    StubGridStrategy s;
    TCTour tour(&s);
    auto* chain = new TCChain(&s);
    const double zs[] = {2, 2, 0, 0, 2, 2};
    for (int i = 0; i < 6; ++i)
        chain->appendMovement(TCMovement(i, 0, i, 0, zs[i]));
    tour.append(chain);
    // The path crosses z 1.0 between points 1 and 2 and again between points 3 and 4. The part
    // below is cut out, and each remaining chain gets an end at the level itself instead of
    // stopping at its last point on z 2.
    tour.clipAtLevel(1.0, false);
    ASSERT_EQ(tour.childCount(), 2);
    EXPECT_DOUBLE_EQ(static_cast<TCChain*>(tour.firstChild())->lastMovement()->z(), 1.0);
    EXPECT_DOUBLE_EQ(static_cast<TCChain*>(tour.lastChild())->firstMovement()->z(), 1.0);
}

TEST(TCLayer, ChainOrderForgetsChainsThatGo)
{
    StubGridStrategy s;
    s.initCalculation(s.readSettings());
    TCLayer* layer = s.createLayer();
    s.append(layer);
    auto* tour = new TCTour(&s);
    layer->append(tour);
    std::vector<TCChain*> chains;
    for (int k = 0; k < 3; ++k) {
        auto* chain = new TCChain(&s);
        chain->appendMovement(TCMovement(0, k, k, 0, 0));
        tour->append(chain);
        chains.push_back(chain);
    }
    // the order lists the chains the other way round
    for (auto it = chains.rbegin(); it != chains.rend(); ++it)
        layer->appendToSequence(*it);
    layer->orderChains();
    EXPECT_EQ(layer->firstChain(), chains[2]);
    // Counts the three chains inside the tour, not the tour itself.
    EXPECT_EQ(layer->leafCount(), 3);

    // a tour pass deletes a chain the order still lists
    tour->eraseAt(tour->find(chains[1]));
    std::vector<TCChain*> seen;
    // nextChain takes no argument: the layer keeps the position of the walk, so firstChain has to
    // be called to start it again.
    for (TCChain* c = layer->firstChain(); c; c = layer->nextChain())
        seen.push_back(c);
    // The deleted chain is skipped and the others keep their reversed order. chains[1] dangles
    // from here on and must not be used.
    EXPECT_EQ(seen, (std::vector<TCChain*>{chains[2], chains[0]}));
    EXPECT_EQ(layer->leafCount(), 2);

    // clearing or cancelling leaves no entry behind (AddressSanitizer watches this)
    s.clear();
    EXPECT_EQ(s.childCount(), 0);
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// Neither limit is simply proportional to the step: a step ten times as large gives five times the
// tolerance. The extended stay-low distance stays at 10.0, equal to the flat width, for both
// steps.
TEST(PrepareDistances, ToleranceAndLimitsFollowTheStep)
{
    struct Case {
        double step;
        double tolerance;
        double longLink;
    };
    for (const Case& c : {Case{0.5, 0.01, 6.0}, Case{5.0, 0.05, 50.0}}) {
        SCOPED_TRACE(c.step);
        test::StubGridStrategy s;
        s.gridValues.toolpathDistance = c.step;
        s.pipeline.cutterFlatWidth = 10.0;
        s.pipeline.cutterMaxDiameter = 6.0;
        s.initCalculation(s.readSettings());
        s.prepareDistances();
        EXPECT_DOUBLE_EQ(s.positionTolerance(), c.tolerance);
        EXPECT_DOUBLE_EQ(s.longLinkLimit(), c.longLink);
        EXPECT_DOUBLE_EQ(s.extendedStayLowDistance(), 10.0);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// Steps under 180 degrees are left alone, those from 180 to 270 get one point in between, and
// larger ones two. So 270 becomes two steps of 135, while 270.1 already needs three.
TEST(TCChain, LargeRotaryStepsAreSplit)
{
    struct Case {
        double fromY, toY;
        bool wrapFlag; // the second movement goes on from the seam
        bool fullRotation;
        int inserted;
    };
    // 360 to 0 flagged as a wrap on a full turn is one position, not a turn back
    const Case cases[] = {{0.0, 179.9, false, false, 0}, {0.0, 180.0, false, false, 1}, {0.0, 270.0, false, false, 1},
                          {0.0, 270.1, false, false, 2}, {360.0, 0.0, true, true, 0},   {360.0, 0.0, false, true, 2},
                          {360.0, 0.0, true, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromY << " -> " << c.toY << (c.wrapFlag ? " wrap" : "")
                                        << (c.fullRotation ? " full" : ""));
        test::StubGridStrategy s;
        s.pipeline.root.rotary = true;
        // The angle range is 360 in every case, so it is this setting that decides whether a
        // flagged 360 to 0 is one position. With it off, the flagged case is split in two places
        // like the unflagged one.
        s.pipeline.root.rotaryMachining = c.fullRotation;
        s.pipeline.root.areaAngleRangeDeg = 360.0;
        s.initCalculation(s.readSettings());
        TCChain chain(&s);
        chain.appendMovement(TCMovement(0, 0, 0.0, c.fromY, 10.0));
        // A seam case returns to the same x and z, so the angle is all that differs between its
        // two movements.
        const bool seam = c.fromY == 360.0; // back at the first movement's x and z
        TCMovement next(6, 6, seam ? 0.0 : 6.0, c.toY, seam ? 10.0 : 4.0);
        if (c.wrapFlag)
            next.setWrapAround();
        chain.appendMovement(next);
        chain.splitLargeRotarySteps();
        ASSERT_EQ(chain.childCount(), 2 + c.inserted);
        // A single inserted point lies halfway in every value: z between 10 and 4 is 7, the row
        // between 0 and 6 is 3, and the angle for 0 to 270 is 135.
        if (c.inserted == 1) {
            const TCMovement* mid = TCChain::movementAt(std::next(chain.begin()));
            EXPECT_DOUBLE_EQ(mid->z(), 7.0);
            EXPECT_EQ(mid->gridRow(), 3);
            EXPECT_DOUBLE_EQ(mid->y(), (c.fromY + c.toY) / 2);
        }
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

TEST(TCLayer, MachinedCellRecord)
{
    test::StubGridStrategy s;
    s.initCalculation(s.readSettings());
    std::unique_ptr<TCLayer> layer(s.createLayer());
    layer->sizeMachinedCells(10, 10);
    // The corners may run backwards, here from row 5 to row 3. With true as the last argument the
    // starting cell (5, 5) is left out, while the rest of the block is marked.
    layer->markCells(5, 5, 3, 7, true);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool expected = (r == 3 || r == 4) ? (c >= 5 && c <= 7) : r == 5 ? (c == 6 || c == 7) : false;
            EXPECT_EQ(layer->isCellMarked(r, c), expected) << r << "," << c;
        }

    layer->sizeMachinedCells(10, 10);
    layer->setMargins(1, 2);
    layer->markCell(4, 2);
    // The mark is in column 2 of this row, so the answer changes between two cells away and one
    // cell away.
    EXPECT_FALSE(layer->isColumnSideOpen(4, 0));
    EXPECT_TRUE(layer->isColumnSideOpen(4, 1));
    // The end cell of the line is marked as well.
    layer->markLine(0, 0, 0, 9);
    EXPECT_TRUE(layer->isCellMarked(0, 9));
    // marks outside the record are ignored
    layer->markCells(-3, -3, 12, 12, false);
    // The part of the range that falls inside the record is still marked, up to its last cell.
    EXPECT_TRUE(layer->isCellMarked(9, 9));
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// A tour of chains each from (row, a) to (row, b) on row `row`.
std::vector<TCChain*> fillTour(TCTour& tour, test::StubGridStrategy& s, const std::vector<std::array<int, 3>>& spans)
{
    // The tour owns the chains. The returned list keeps the order of creation, so a test can tell
    // by pointer which chain went where after a sort.
    std::vector<TCChain*> chains;
    for (const auto& [row, a, b] : spans) {
        auto* chain = new TCChain(&s);
        // Row and column double as x and y, so distances between chains can be read off the spans.
        // The direction counts too: {9, 5, 0} starts at column 5.
        chain->appendMovement(TCMovement(row, a, row, a, 0));
        chain->appendMovement(TCMovement(row, b, row, b, 0));
        tour.append(chain);
        chains.push_back(chain);
    }
    return chains;
}

std::vector<TCChain*> order(const TCTour& tour)
{
    std::vector<TCChain*> out;
    for (auto* c : tour.children())
        out.push_back(static_cast<TCChain*>(c));
    return out;
}

TEST(TCTour, GreedyOrder)
{
    test::StubGridStrategy s;
    s.initCalculation(s.readSettings());
    {
        TCTour tour(&s);
        const auto c = fillTour(tour, s, {{0, 0, 5}, {9, 0, 5}});
        tour.sortChains(true, true);
        EXPECT_EQ(order(tour), c); // two chains are never reordered or turned
        // From the first chain's end at (0, 5), the second is nearer at its own end (9, 5) than at
        // its start (9, 0), so turning it would have paid off.
        EXPECT_EQ(c[1]->firstMovement()->gridColumn(), 0);
    }
    {
        TCTour tour(&s);
        // from the end of the first, the third (distance 1) is nearer than the second (9);
        // the fourth ties with the third and comes later in the tour
        const auto c = fillTour(tour, s, {{0, 0, 5}, {9, 5, 0}, {1, 5, 0}, {0, 6, 9}});
        tour.sortChains(false);
        EXPECT_EQ(order(tour).front(), c[0]);
        EXPECT_EQ(order(tour)[1], c[2]);
    }
    {
        TCTour tour(&s);
        const auto c = fillTour(tour, s, {{6, 6, 9}, {0, 1, 3}, {2, 2, 3}});
        tour.moveNearestToOriginFirst();
        // This chain starts at (0, 1), 1 from the origin; the others start at (2, 2) and (6, 6).
        EXPECT_EQ(order(tour).front(), c[1]);
        // The chains are 3, 2 and 1 long, and one of them goes at a limit of 1.
        tour.removeDuplicatesAndShortChains(1);
        EXPECT_EQ(tour.childCount(), 2);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// Records the calls linkChain makes instead of setting any feed, so a test sees which movements
// are visited and with which neighbour.
class RecordingLayer : public test::StubLayer {
public:
    using StubLayer::StubLayer;
    void applyFeedFactor(TCMovement& m, const TCMovement* previous, const TCMovement*, bool, bool, bool fromLayerTop,
                         bool) override
    {
        // -1.0 stands for no previous movement; it cannot be mistaken for a real one because the
        // test uses x from 0 up.
        seen.push_back({m.x(), previous ? previous->x() : -1.0, fromLayerTop});
    }
    struct Call {
        double x;
        double previousX;
        bool fromLayerTop;
    };
    std::vector<Call> seen;
};

TEST(TCChain, LayerWalkSkipsFreeMovesAndStopsAfterTheFirstCopy)
{
    test::StubGridStrategy s;
    s.initCalculation(s.readSettings());
    auto* layer = new RecordingLayer(&s, {});
    s.append(layer);
    auto* chain = new TCChain(&s);
    layer->append(chain);
    chain->appendMovement(TCMovement::atPosition(1, 0, 0, CalcFullFeed));
    chain->appendMovement(TCMovement::atPosition(2, 0, 0, CalcLinkPoint));
    chain->appendMovement(TCMovement::atPosition(3, 0, 0, CalcCopy));
    chain->appendMovement(TCMovement::atPosition(4, 0, 0, 0));
    const TCMovement previous = TCMovement::atPosition(0, 0, 0, 0);

    layer->linkChain(*chain, &previous, nullptr, false);
    // The free move at x 1 gets no call, which leaves x 2, 3 and 4.
    ASSERT_EQ(layer->seen.size(), 3u);
    EXPECT_EQ(layer->seen[0].x, 2.0);
    EXPECT_EQ(layer->seen[0].previousX, 1.0); // the free move is passed over but stays a neighbour
    // an inserted link point first in the chain is its entry, measured from the layer top
    EXPECT_TRUE(layer->seen[0].fromLayerTop);
    EXPECT_FALSE(layer->seen[1].fromLayerTop);

    layer->seen.clear();
    // With the last argument true the walk ends after the copy at x 3, so x 4 is not visited. The
    // copy now counts as measured from the layer top, which it did not in the full walk.
    layer->linkChain(*chain, &previous, nullptr, true);
    ASSERT_EQ(layer->seen.size(), 2u);
    EXPECT_EQ(layer->seen.back().x, 3.0);
    EXPECT_TRUE(layer->seen.back().fromLayerTop);
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

TEST(DecideLink, RotaryAcrossTheSeamStaysLow)
{
    test::StubGridStrategy s;
    s.pipeline.root.rotary = true;
    s.pipeline.root.rotaryMachining = true;
    s.pipeline.root.areaAngleRangeDeg = 360.0;
    s.pipeline.cutterMaxDiameter = 6.0;
    s.initCalculation(s.readSettings());
    s.prepareDistances();
    TCLayer* layer = s.createLayer();
    s.append(layer);
    layer->setLevels(0.5, 5.0, true, 0);
    auto* a = new TCChain(&s);
    auto* b = new TCChain(&s);
    layer->append(a);
    layer->append(b);
    a->appendMovement(TCMovement(4, 0, 4.0, 0.0, 2.0));
    // 0 and 360 degrees are the same place on the part at the same x, although the grid columns
    // are 19 apart.
    b->appendMovement(TCMovement(4, 19, 4.0, 360.0, 3.0));
    double h1 = 0.0;
    double h2 = 0.0;
    EXPECT_TRUE(s.decideLink(*a->lastMovement(), *b->firstMovement(), h1, h2, false, true, true, nullptr));
    // kept at one level: the higher of the two
    EXPECT_DOUBLE_EQ(h1, 3.0);
    EXPECT_DOUBLE_EQ(h2, 3.0);

    b->clear();
    b->appendMovement(TCMovement(15, 10, 15.0, 180.0, 3.0));
    // Half a turn away and 11 mm further along x, the start is no longer a neighbour across the
    // seam, and the link retracts.
    EXPECT_FALSE(s.decideLink(*a->lastMovement(), *b->firstMovement(), h1, h2, false, true, false, nullptr));
}

} // namespace
} // namespace kelvora::toolpath
