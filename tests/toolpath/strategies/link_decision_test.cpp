// Whether the tool stays low between two chain ends, and at which heights; the link routine
// between chains; the chain order of a layer when chains go away.

#include "stub_grid_strategy.h"

#include "toolpath/strategies/tc_tour.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace kelvora::toolpath {
namespace {

using test::StubGridStrategy;

// A strategy initialised for linking, with one layer at z 0.5 holding two one-movement chains.
struct LinkFixture {
    LinkFixture(bool alwaysStayLow, bool neverStayLow)
    {
        s.pipeline.cutterMaxDiameter = 6.0;
        s.pipeline.freeMovementHeight = 2.0;
        s.pipeline.alwaysStayLow = alwaysStayLow;
        s.pipeline.neverStayLow = neverStayLow;
        s.initCalculation(s.readSettings());
        s.prepareDistances();
        layer = s.createLayer();
        s.append(layer);
        layer->setLevels(0.5, 5.0, true, 0);
        a = new TCChain(&s);
        b = new TCChain(&s);
        layer->append(a);
        layer->append(b);
    }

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
        double height; // both heights when low
    };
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
        LinkFixture f(c.alwaysStayLow, c.neverStayLow);
        const bool low = f.decide(5, c.aColumn, c.aZ, 5, c.bColumn, 1.0);
        EXPECT_EQ(low, c.low);
        if (low && c.low) {
            EXPECT_DOUBLE_EQ(f.h1, c.height);
            EXPECT_DOUBLE_EQ(f.h2, std::max(c.height, c.aColumn + 1 == c.bColumn ? 1.0 : c.height));
        }
    }
}

TEST(LinkChains, SamePointDropsTheEndAndRefusalRetracts)
{
    LinkFixture f(false, false);
    f.a->appendMovement(TCMovement(5, 4, 5, 4, 1.0));
    f.a->appendMovement(TCMovement(5, 5, 5, 5, 1.0));
    f.b->appendMovement(TCMovement(5, 5, 5, 5, 1.0));
    f.s.linkChainsInLayer(*f.a, *f.b);
    EXPECT_EQ(f.a->childCount(), 1);
    EXPECT_EQ(f.b->childCount(), 1);

    // same point, other height: nothing changes
    f.b->firstMovement()->setZ(3.0);
    f.s.linkChainsInLayer(*f.a, *f.b);
    EXPECT_EQ(f.a->childCount(), 1);

    f.b->clear();
    f.b->appendMovement(TCMovement(5, 19, 5, 19, 1.0));
    f.s.linkChainsInLayer(*f.a, *f.b);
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
    unset.setExtraValue(true, 9);
    chain.appendMovement(TCMovement(0, 0, 1, 1, 1));
    chain.appendMovement(unset);
    chain.appendMovement(TCMovement(0, 1, 2, 2, 2));
    chain.appendMovement(TCMovement(0, 1, 2, 2, 2));
    chain.appendMovement(unset);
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
    TCChain::movementAt(it)->setFeedFactor(0.5);
    chain.removeRedundantPoints(nullptr, nullptr);
    std::vector<double> xs;
    for (auto* m : chain.children())
        xs.push_back(static_cast<TCMovement*>(m)->x());
    EXPECT_EQ(xs, (std::vector<double>{0, 2, 3, 4}));
}

TEST(TCTour, TouchingChainsJoinWithoutDoublingTheSharedPoints)
{
    StubGridStrategy s;
    TCTour tour(&s);
    for (int k = 0; k < 3; ++k) {
        auto* chain = new TCChain(&s);
        chain->appendMovement(TCMovement(0, k, k, 0, 0));
        chain->appendMovement(TCMovement(0, k + 1, k + 1, 0, 0));
        tour.append(chain);
    }
    EXPECT_TRUE(tour.joinTouchingChains());
    ASSERT_EQ(tour.childCount(), 1);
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
    EXPECT_EQ(layer->leafCount(), 3);

    // a tour pass deletes a chain the order still lists
    tour->eraseAt(tour->find(chains[1]));
    std::vector<TCChain*> seen;
    for (TCChain* c = layer->firstChain(); c; c = layer->nextChain())
        seen.push_back(c);
    EXPECT_EQ(seen, (std::vector<TCChain*>{chains[2], chains[0]}));
    EXPECT_EQ(layer->leafCount(), 2);

    // clearing or cancelling leaves no entry behind (AddressSanitizer watches this)
    s.clear();
    EXPECT_EQ(s.childCount(), 0);
}

} // namespace
} // namespace kelvora::toolpath
