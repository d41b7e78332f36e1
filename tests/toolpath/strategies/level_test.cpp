// Contour levels: level counts, the waterline ring loop, contour heights and orientation,
// islands, and the enclosure order of Contour levels.

#include "toolpath/strategies/grid/level.h"

#include "stub_grid_strategy.h"

#include "toolpath/strategies/grid/grid_kernel.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/grid/grid_tour.h"

#include "grid/bit_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kelvora::toolpath {
namespace {

TEST(ContourLevelCount, BandOverStep)
{
    struct Case {
        double band;
        double step;
        bool contour;
        int count;
    } cases[] = {{3.0, 1.0, false, 3},  {3.005, 1.0, false, 3}, {2.995, 1.0, false, 3}, {3.2, 1.0, false, 4},
                 {0.5, 0.25, false, 2}, {3.0, 1.0, true, 1},    {3.0, 0.0, false, 1},   {3.0, -1.0, false, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(contourLevelCount(c.band, c.step, c.contour), c.count) << c.band << " / " << c.step;
}

// Nine 20 x 20 masks; the level mask holds a 12 x 12 block.
struct Masks {
    Masks()
    {
        for (BitBooleanArray2D* m : {&model, &area, &level, &previous, &saved, &work, &second})
            m->resize(20, 20, false);
        for (int r = 4; r < 16; ++r)
            level.setBitRange(r, 4, 12);
        masks = {nullptr, &model, &model, &area, &level, &previous, &saved, &work, &second};
    }
    BitBooleanArray2D model, area, level, previous, saved, work, second;
    LevelMasks masks;
};

struct LevelFixture {
    explicit LevelFixture(bool waterline = true)
    {
        strategy.initCalculation(strategy.readSettings());
        context.isWaterline = waterline;
        context.grid = &strategy.grid;
        context.referenceZWithSkin = 100.0;
        kernel.makeCircle(1, false, 0);
        context.regionKernel = &kernel;
    }
    std::unique_ptr<TCLevel> make(int kind, double z = 0.0)
    {
        auto level = std::make_unique<TCLevel>(&strategy, context);
        level->setLevel(z, z + 1.0, z - 1.0, kind);
        return level;
    }
    test::StubGridStrategy strategy;
    LevelContext context;
    GridKernel kernel;
    CalcProgressor progress;
};

TEST(TCLevel, WaterlineRingLoopPeelsTheRegion)
{
    struct Case {
        int diameter; // the region kernel's: 2N - 1 for a path step of N cells
        int rings;
    } cases[] = {{1, 6}, {3, 3}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diameter);
        LevelFixture f;
        f.kernel.makeCircle(c.diameter, false, 0);
        Masks m;
        auto level = f.make(TCLevel::Fill);
        EXPECT_EQ(level->build(f.progress, m.masks), 0);
        EXPECT_EQ(level->ringPasses(), c.rings);
        EXPECT_EQ(level->childCount(), c.rings);
        // the second ring of a fill level cuts at full engagement
        EXPECT_TRUE(static_cast<TCTourGridSrc*>(*std::next(level->begin()))->hasFullEngagementMark());
        EXPECT_FALSE(m.work.any());
    }
}

// A kernel that clears nothing left the ring loop tracing the same ring for ever; the loop
// now stops at its limit.
TEST(TCLevel, RingLoopStopsWhenTheKernelClearsNothing)
{
    LevelFixture f;
    f.context.regionKernel = nullptr;
    Masks m;
    auto level = f.make(TCLevel::Fill);
    EXPECT_EQ(level->build(f.progress, m.masks), 0);
    EXPECT_EQ(level->ringPasses(), TCLevel::ringPassLimit(20, 20));
}

TEST(TCLevel, EmptyMaskMakesNoTour)
{
    LevelFixture f;
    Masks m;
    m.level.clearAll();
    EXPECT_EQ(f.make(TCLevel::Fill)->build(f.progress, m.masks), 3);
    EXPECT_EQ(f.make(TCLevel::Plain)->build(f.progress, m.masks), 3);
}

TEST(TCLevel, HeightsAndOrientationOfContourChains)
{
    // Contour: never below the level, also where the model stands higher.
    LevelFixture contour(false);
    Masks m;
    m.model.copyFrom(m.level);
    for (int r = 4; r < 16; ++r)
        for (int c = 4; c < 16; ++c)
            contour.strategy.grid.set(r, c, c < 10 ? 2.0 : 0.5);
    auto level = contour.make(TCLevel::Plain, 1.0);
    ASSERT_EQ(level->build(contour.progress, m.masks), 0);
    bool higher = false;
    for (TCChain* chain = static_cast<TCChain*>(level->firstBottom()); chain;
         chain = static_cast<TCChain*>(level->nextBottom())) {
        for (data::TreeComponent* node : chain->children()) {
            EXPECT_GE(static_cast<TCMovement*>(node)->z(), 1.0);
            higher = higher || static_cast<TCMovement*>(node)->z() > 1.5;
        }
    }
    EXPECT_TRUE(higher);

    // Conventional keeps the contourer's orientation; any other direction reverses it.
    auto cells = [](bool conventional) {
        LevelFixture f(false);
        f.context.conventional = conventional;
        Masks masks;
        masks.model.copyFrom(masks.level);
        auto l = f.make(TCLevel::Plain);
        l->build(f.progress, masks.masks);
        auto* chain = static_cast<TCChain*>(static_cast<TCTourGridSrc*>(l->firstChild())->firstChild());
        std::vector<TCMovement*> ms;
        chain->collectMovements(ms);
        std::vector<std::pair<int, int>> out;
        for (const TCMovement* mv : ms)
            out.push_back({mv->gridRow(), mv->gridColumn()});
        return out;
    };
    const auto forward = cells(true);
    auto backward = cells(false);
    ASSERT_GT(forward.size(), 2u);
    EXPECT_NE(forward, backward);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward);
}

TEST(TCLevel, IslandsOfReferenceLevelsAndRefusedIslands)
{
    LevelFixture f;
    Masks m;
    auto reference = f.make(TCLevel::Reference);
    EXPECT_FALSE(reference->buildIslands(nullptr));

    auto level = f.make(TCLevel::Plain);
    ASSERT_EQ(level->build(f.progress, m.masks), 0);
    for (data::TreeComponent* t : level->children())
        for (data::TreeComponent* c : static_cast<TCTourGridSrc*>(t)->children())
            level->levelChains().append(c);
    const int chains = level->levelChains().childCount();
    ASSERT_GT(chains, 0);
    EXPECT_TRUE(level->buildIslands(nullptr));
    EXPECT_EQ(level->islands().childCount(), 1);

    // The layer's tree has one island far away and nothing at depth 1: the level's island is
    // refused (and freed), and its chains, finding no island, come back instead of being lost.
    TCIsland layerTree(1);
    auto far = std::make_unique<TCIsland>(1);
    far->setBox({30, 30, 40, 40});
    ASSERT_TRUE(layerTree.insertNested(std::move(far), 0));
    int depth = 1;
    std::vector<TCChain*> unassigned;
    level->nestIslands(layerTree, depth, unassigned);
    EXPECT_EQ(depth, 2);
    EXPECT_EQ(int(unassigned.size()), chains);
    EXPECT_EQ(layerTree.childCount(), 1);
    EXPECT_EQ(layerTree.chainCountDeep(), 0);
    EXPECT_EQ(level->levelChains().childCount(), 0);
}

// A frame three cells wide around a hole with a block inside: the Contour level orders its
// contours from the innermost out, one per tour, and keeps every chain.
TEST(TCLevel, ContourOrderByEnclosure)
{
    LevelFixture f(false);
    Masks m;
    m.model.clearAll();
    for (int r = 1; r < 19; ++r)
        m.model.setBitRange(r, 1, 18);
    for (int r = 4; r < 16; ++r)
        m.model.clearRange(r, 4, 12);
    for (int r = 8; r < 12; ++r)
        m.model.setBitRange(r, 8, 4);
    auto level = f.make(TCLevel::Plain);
    ASSERT_EQ(level->build(f.progress, m.masks), 0);
    ASSERT_EQ(level->childCount(), 1);
    ASSERT_EQ(static_cast<TCTourGridSrc*>(level->firstChild())->childCount(), 3);
    level->orderContours();
    ASSERT_EQ(level->childCount(), 3);
    std::vector<int> spans;
    for (data::TreeComponent* t : level->children()) {
        auto* tour = static_cast<TCTourGridSrc*>(t);
        ASSERT_EQ(tour->childCount(), 1);
        std::vector<TCMovement*> ms;
        static_cast<TCChain*>(tour->firstChild())->collectMovements(ms);
        int lo = 99;
        int hi = -1;
        for (const TCMovement* mv : ms) {
            lo = std::min(lo, mv->gridRow());
            hi = std::max(hi, mv->gridRow());
        }
        spans.push_back(hi - lo);
    }
    EXPECT_LT(spans[0], spans[1]);
    EXPECT_LT(spans[1], spans[2]);
}

} // namespace
} // namespace kelvora::toolpath
