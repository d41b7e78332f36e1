/*
 * Checks the grids that turn a model into tool heights: facets or a bitmap are rasterised into a
 * height grid, a cutter grid is dropped over it, and skip masks and a lowest level are derived
 * from the result. Expected values come from a brute-force loop, a one-thread run, an analytic
 * sphere or small hand-set grids. The drop-cutter tests share one order of calls: calculate the
 * cutter grid, construct the grid on the address of its settings, initialise it with the cutter,
 * optionally widen the column window, then compute. Random inputs come from fixed seeds, so a
 * failing cell can be reproduced, and SCOPED_TRACE or the streamed text names the case.
 */
#include "grid/operation_zgrid.h"

#include "drivers/cutter.h"
#include "foundation/core/progress.h"
#include "grid/cutter_zgrid.h"
#include "grid_oracles.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <random>

namespace kelvora {
namespace {

// One cutter shape to test. make configures a default-constructed Cutter, and size is used for
// both the rows and the columns of its grid. holderParts makes the tests include the shaft and
// collet in that grid and track holder contacts.
struct ZGridCutterCase {
    const char* name;
    std::function<void(Cutter&)> make;
    // 13 cells are 12 steps of 0.5 and so span 6, the diameter of the first six shapes; an odd
    // count leaves a cell on the cutter axis.
    int size; // odd cutter grid size at step 0.5
    bool holderParts;
};

std::vector<ZGridCutterCase> cutterCases()
{
    // The inner lambdas capture by value because they are stored in the returned vector and called
    // after this function has ended; references to these parameters would dangle.
    auto shaped = [](CutterType t, double d, double tip, double angle) {
        return [=](Cutter& c) { c.setTypeAndDimensions(t, d, tip, angle); };
    };
    auto special = [](SpecialCutterKind k) { return [=](Cutter& c) { c.setSpecial(k, 5.0, 2.0, 10.0, false); }; };
    return {
        {"flat", shaped(CutterType::Flat, 6, 0, 0), 13, false},
        {"v-bit", shaped(CutterType::ConicalVBit, 6, 0, 30), 13, false},
        {"conical flat tip", shaped(CutterType::ConicalFlatTip, 6, 1, 30), 13, false},
        {"ball", shaped(CutterType::BallNose, 6, 0, 0), 13, false},
        {"bull-nose", shaped(CutterType::BallNoseFlatTip, 6, 2, 0), 13, false},
        {"conical ball tip", shaped(CutterType::ConicalBallTip, 6, 1.5, 20), 13, false},
        {"laser", [](Cutter& c) { c.setLaser(0.4, 10, 16, 6, 4); }, 9, false},
        {"chainsaw", special(SpecialCutterKind::Chainsaw), 11, false},
        {"disc", special(SpecialCutterKind::Disc), 11, false},
        {"rounded disc", special(SpecialCutterKind::RoundedDisc), 11, false},
        {"hot wire", special(SpecialCutterKind::HotWire), 11, false},
        {"shaft wider than flute",
         [](Cutter& c) {
             // The shaft of 8 overhangs the cutter of 4 above the flutes, so non-cutting parts can
             // touch the model first. The 21 cells span 10, enough to hold the whole shaft.
             c.setMultipleDiameter(true);
             c.setTypeAndDimensions(CutterType::BallNose, 4, 0, 0);
             c.setShaftDiameter(8);
             c.setFluteLength(3);
             c.setCuttingLength(6);
         },
         21, true},
    };
}

// Smooth hills with plateaus (ties), steps and holes without value.
DoubleArray2D randomCad(std::mt19937& rng, int rows, int columns)
{
    // The generator is taken by reference and advances, so successive calls give different models
    // while the sequence stays fixed by the caller's seed.
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double a = u(rng) * 3, b = u(rng) * 3, p = u(rng) * 6;
    DoubleArray2D cad;
    cad.resize(rows, columns);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            // The waves stay within -2 and 2 and the noise adds up to 0.3. After the cap at 1.2,
            // the step of 1.0 and the rounding, the highest possible cell is 2.25: 2.2 * 8 = 17.6
            // rounds to 18, and 18 / 8 = 2.25.
            double z = 2.0 * std::sin(0.3 * a * i + p) * std::cos(0.25 * b * j) + 0.3 * u(rng);
            if (z > 1.2)
                z = 1.2; // plateau
            // Integer division groups the cells into patches of 5 by 7, and patches whose indices
            // sum to a multiple of 5 are raised: (0, 0), then (0, 5), (1, 4) and so on. This comes
            // after the cap, so plateaus also occur on raised patches.
            if ((i / 5 + j / 7) % 5 == 0)
                z += 1.0;                  // step
            z = std::round(z * 8.0) / 8.0; // coarse values give many exact ties
            // About 2 % of the cells become holes. This has to follow the rounding: NO_VALUE is
            // -DBL_MAX, and multiplying it by 8 would overflow to minus infinity, which no longer
            // compares equal to NO_VALUE.
            if (u(rng) < 0.02)
                z = NO_VALUE;
            cad.set(i, j, z);
        }
    return cad;
}

// Compares the grid with the oracle by exact equality, so a pruned search may skip work but may
// not change a single bit of a height. Each cutter runs with no skin, a positive and a negative
// one, on four random models, with one thread and with five.
TEST(OperationZGrid, PrunedDropCutterEqualsBruteForce)
{
    std::mt19937 rng(1234);
    for (const ZGridCutterCase& cc : cutterCases()) {
        for (double skin : {0.0, 0.4, -0.3}) {
            Cutter cutter;
            cc.make(cutter);
            CutterGridOptions options;
            options.skin = skin;
            // options holds just the address of machine, so machine is declared in the same scope
            // and outlives the calculate call.
            HolderDimensions machine{12.0, 20.0, 30.0};
            if (cc.holderParts) {
                options.includeShaft = true;
                options.includeCollet = true;
                options.machine = &machine;
            }
            // A laser is treated as flat at skin 0 and not at the other two skins, so both
            // settings of the option are exercised; for other cutters it stays true.
            options.laserAsFlat = cutter.isLaser() ? (skin == 0.0) : true;
            CutterZGrid cutterGrid;
            ASSERT_EQ(cutterGrid.calculate(cutter, cc.size, cc.size, 0.5, 0.5, options), GridResult::Done);
            for (int trial = 0; trial < 4; ++trial) {
                SCOPED_TRACE(std::string(cc.name) + " skin " + std::to_string(skin) + " trial "
                             + std::to_string(trial));
                // Sizes run from 30 to 49 and are drawn separately, so most models are not square
                // and swapped rows and columns would show.
                const int cadRows = 30 + int(rng() % 20);
                const int cadColumns = 30 + int(rng() % 20);
                const DoubleArray2D cad = randomCad(rng, cadRows, cadColumns);
                ZGridSettings settings;
                settings.holderTracking = cc.holderParts;
                // The row offset is -1, 0 or 1 and the column offset 0, 1 or 2. The cast to int
                // comes before the subtraction because the generator returns an unsigned value,
                // where 0 - 1 would wrap round.
                settings.interRowOffset = int(rng() % 3) - 1;
                settings.interColumnOffset = int(rng() % 3);
                const bool wholeWindow = trial % 2 == 1; // cutter reaching past the CAD edges

                // Declared outside the thread loop: the pass with one thread fills both, and the
                // pass with five compares against the same values. The 1 must therefore stay first
                // in the list.
                DoubleArray2D expected;
                std::vector<char> expectedHolder;
                for (int threads : {1, 5}) {
                    settings.threadCount = threads;
                    InterZGrid grid(&settings, false);
                    grid.initialiseWithCutter(InterGridLayout{.cadRows = cadRows,
                                                              .cadColumns = cadColumns,
                                                              .rows = cadRows,
                                                              .columns = cadColumns,
                                                              .stepX = 0.5,
                                                              .stepY = 0.5},
                                              cutterGrid);
                    // The window has to be final before the oracle runs, since the oracle takes
                    // its column range from firstColumn() and lastColumn() of this grid.
                    if (wholeWindow)
                        grid.setColumnWindow(0, cadColumns - 1);
                    if (threads == 1)
                        test::bruteDropCutter(cad, cutterGrid, cadRows, cadColumns, settings.interRowOffset,
                                              settings.interColumnOffset, grid.firstColumn(), grid.lastColumn(),
                                              expected, &expectedHolder);
                    // The extremes start reversed, so any real height lies below lo and above hi.
                    double lo = DBL_MAX, hi = -DBL_MAX;
                    ASSERT_EQ(grid.computeFromCad(nullptr, cad, lo, hi, 0, 100), GridResult::Done);
                    for (int r = 0; r < cadRows; ++r)
                        for (int t = 0; t < cadColumns; ++t) {
                            // The loop covers the full width, not just the column window, so cells
                            // outside the window must also hold what the oracle leaves there.
                            ASSERT_EQ(grid.get(r, t), expected.get(r, t))
                                << "threads " << threads << " cell " << r << "," << t;
                            // The oracle's flags are stored row by row: with 40 columns, cell (2,
                            // 5) is entry 2 * 40 + 5 = 85.
                            if (cc.holderParts) {
                                ASSERT_EQ(grid.isHolderContact(r, t),
                                          expectedHolder[std::size_t(r) * std::size_t(cadColumns) + std::size_t(t)]
                                              != 0)
                                    << "threads " << threads << " cell " << r << "," << t;
                            }
                        }
                }
            }
        }
    }
}

// Wide grids give each thread runs of several column groups, built apart a block of rows at a
// time and stored once: the grid, the holder bits and the height extremes are those of one
// thread, and of the plain loop.
TEST(OperationZGrid, WideGridIsTheSameOnAnyThreadCount)
{
    std::mt19937 rng(4321);
    for (const ZGridCutterCase& cc : cutterCases()) {
        // Keeps just the ball and the case with holder parts, since these grids are large and the
        // oracle is slow. The name is wrapped in std::string so that its text is compared and not
        // its address.
        if (std::string(cc.name) != "ball" && !cc.holderParts)
            continue;
        SCOPED_TRACE(cc.name);
        Cutter cutter;
        cc.make(cutter);
        CutterGridOptions options;
        HolderDimensions machine{12.0, 20.0, 30.0};
        // The machine dimensions are supplied for both cutters, but the shaft and collet join the
        // cutter grid just for the one with holder parts.
        options.includeShaft = options.includeCollet = cc.holderParts;
        options.machine = &machine;
        CutterZGrid cutterGrid;
        ASSERT_EQ(cutterGrid.calculate(cutter, cc.size, cc.size, 0.5, 0.5, options), GridResult::Done);
        const int cadRows = 260, cadColumns = 400; // several blocks of rows, many column groups
        const DoubleArray2D cad = randomCad(rng, cadRows, cadColumns);
        ZGridSettings settings;
        settings.holderTracking = cc.holderParts;
        settings.interColumnOffset = 3;
        DoubleArray2D expected;
        std::vector<char> expectedHolder;
        double lo1 = 0.0, hi1 = 0.0;
        for (int threads : {1, 3, 8}) {
            settings.threadCount = threads;
            InterZGrid grid(&settings, false);
            grid.initialiseWithCutter(InterGridLayout{.cadRows = cadRows,
                                                      .cadColumns = cadColumns,
                                                      .rows = cadRows,
                                                      .columns = cadColumns,
                                                      .stepX = 0.5,
                                                      .stepY = 0.5},
                                      cutterGrid);
            // The row offset is left at its default in settings while the oracle is passed 0, so
            // the comparison relies on that default being 0.
            if (threads == 1)
                test::bruteDropCutter(cad, cutterGrid, cadRows, cadColumns, 0, settings.interColumnOffset,
                                      grid.firstColumn(), grid.lastColumn(), expected, &expectedHolder);
            double lo = DBL_MAX, hi = -DBL_MAX;
            ASSERT_EQ(grid.computeFromCad(nullptr, cad, lo, hi, 0, 100), GridResult::Done);
            // The oracle gives heights and holder flags but no extremes, so lo and hi of the
            // one-thread run become the reference for 3 and 8 threads.
            if (threads == 1) {
                lo1 = lo;
                hi1 = hi;
            }
            EXPECT_EQ(lo, lo1) << threads;
            EXPECT_EQ(hi, hi1) << threads;
            for (int r = 0; r < cadRows; ++r)
                for (int t = 0; t < cadColumns; ++t) {
                    ASSERT_EQ(grid.get(r, t), expected.get(r, t)) << "threads " << threads << " cell " << r << "," << t;
                    // For the ball the left side of && is false, so the oracle's flags are not
                    // read and no cell may report a holder contact.
                    ASSERT_EQ(grid.isHolderContact(r, t),
                              cc.holderParts && expectedHolder[std::size_t(r) * cadColumns + std::size_t(t)] != 0)
                        << "threads " << threads << " cell " << r << "," << t;
                }
        }
    }
}

// With a cutter grid of one cell there are no neighbours to search, so the result must equal the
// model cell for cell, holes included.
TEST(OperationZGrid, SingleCellCutterCopiesCad)
{
    Cutter laser;
    laser.setLaser(0.2, 10, 16, 6, 4);
    CutterZGrid cutterGrid;
    CutterGridOptions options;
    options.skin = 0.7; // ignored by the copy
    ASSERT_EQ(cutterGrid.calculate(laser, 1, 1, 0.5, 0.5, options), GridResult::Done);
    std::mt19937 rng(5);
    const DoubleArray2D cad = randomCad(rng, 10, 12);
    ZGridSettings settings;
    InterZGrid grid(&settings, false);
    grid.initialiseWithCutter(
        InterGridLayout{.cadRows = 10, .cadColumns = 12, .rows = 10, .columns = 12, .stepX = 0.5, .stepY = 0.5},
        cutterGrid);
    // Opens the window to the full 12 columns, because the comparison below reads every one of
    // them.
    grid.setColumnWindow(0, 11);
    double lo = DBL_MAX, hi = -DBL_MAX;
    ASSERT_EQ(grid.computeFromCad(nullptr, cad, lo, hi, 0, 100), GridResult::Done);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(grid.get(r, c), cad.get(r, c));
}

// Accepts a given number of progress reports and refuses the ones after that. The count changes in
// setPercentage alone, so polling isCancelled does not bring the stop nearer.
class CancelAfter : public IProgress {
public:
    explicit CancelAfter(int reports) : m_left(reports) {}
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    // With 2 the count goes to 1 and 0, both accepted, and the third report takes it to -1 and is
    // refused. With 0 the first report is already refused, though isCancelled is still false until
    // then.
    bool setPercentage(int) override { return --m_left >= 0; }
    bool isCancelled() override { return m_left < 0; }
    void setBusy(bool) override {}

private:
    int m_left;
};

// A cancelled drop-cutter leaves no half-filled grid behind.
TEST(OperationZGrid, CancelClearsTheIntermediateGrid)
{
    Cutter ball(CutterType::BallNose, 3.0);
    CutterZGrid cutterGrid;
    ASSERT_EQ(cutterGrid.calculate(ball, 7, 7, 0.5, 0.5, false), GridResult::Done);
    std::mt19937 rng(9);
    // The model must be large enough for a one-thread run to report at least three times;
    // otherwise CancelAfter(2) would refuse nothing and the result would be Done.
    const DoubleArray2D cad = randomCad(rng, 40, 200);
    for (int threads : {1, 4}) {
        ZGridSettings settings;
        settings.threadCount = threads;
        InterZGrid grid(&settings, false);
        grid.initialiseWithCutter(
            InterGridLayout{.cadRows = 40, .cadColumns = 200, .rows = 40, .columns = 200, .stepX = 0.5, .stepY = 0.5},
            cutterGrid);
        // One thread refuses the third report; several threads may finish before the first
        // report, so there the first (possibly final) report is refused.
        CancelAfter progress(threads == 1 ? 2 : 0);
        double lo = DBL_MAX, hi = -DBL_MAX;
        EXPECT_EQ(grid.computeFromCad(&progress, cad, lo, hi, 0, 100), GridResult::Cancelled);
        EXPECT_TRUE(grid.isEmpty());
    }
}

// Serves facets from a vector filled by the test. It ignores the flags it is passed and refuses no
// facet; Source below derives from it to change that.
class FacetList : public IGridFacetSource {
public:
    std::vector<Facet> facets;
    int firstFacet(bool) const override { return 0; }
    int facetCount(bool) const override { return int(facets.size()); }
    bool facet(int index, bool, bool, Facet& out) const override
    {
        // The index is not checked, so callers must keep it from 0 up to facetCount() - 1.
        out = facets[std::size_t(index)];
        return true;
    }
};

TEST(OperationZGrid, FillClampsAndMarksCellsWithoutModel)
{
    ZGridSettings settings;
    settings.stepX = settings.stepY = 1.0;
    FacetList source;
    // The first triangle is bounded by x + y = 2 and so covers node (0, 0) at height 2, inside the
    // limits. The second stands at 20, above the block top of 10, and shows the clamp at (5, 5).
    source.facets.push_back(Facet::fromVertices({-1, -1, 2}, {3, -1, 2}, {-1, 3, 2}));
    source.facets.push_back(Facet::fromVertices({5, 5, 20}, {6, 5, 20}, {5, 6, 20}));
    OperationZGrid grid(&settings, false);
    grid.initialise(OperationGridSetup{
        .rows = 8, .columns = 8, .floorValue = -3.0, .bottomLimit = -2.0, .blockBottomZ = -5.0, .blockTopZ = 10.0});
    ASSERT_EQ(grid.fill(nullptr, 0, 100, true, false, false, source), GridResult::Done);
    EXPECT_FALSE(grid.isDirty());
    EXPECT_EQ(grid.get(0, 0), 2.0);
    EXPECT_FALSE(grid.isNoModelCell(0, 0));
    EXPECT_EQ(grid.get(5, 5), 10.0); // clamped to the block top
    // No triangle reaches this node. It gets floorValue itself, which lies below bottomLimit (-3
    // against -2), so cells without model are not raised to that limit.
    EXPECT_EQ(grid.get(7, 0), -3.0); // floor
    EXPECT_TRUE(grid.isNoModelCell(7, 0));

    // With noFacets nothing is rasterised and every cell is floored and marked.
    OperationZGrid empty(&settings, true);
    empty.initialise(OperationGridSetup{
        .rows = 4, .columns = 4, .floorValue = -3.0, .bottomLimit = -2.0, .blockBottomZ = -5.0, .blockTopZ = 10.0});
    // The source still holds both triangles, so -3.0 instead of 2.0 at (0, 0) shows that none of
    // them reached the grid.
    ASSERT_EQ(empty.fill(nullptr, 0, 100, true, false, true, source), GridResult::Done);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(empty.get(i, j), -3.0);
            EXPECT_TRUE(empty.isNoModelCell(i, j));
        }
}

// A source read from several threads at once: more facets than one fetch batch holds, some
// refused. The grid (values, quarter cells, cells without model) must be the one the same
// facets give when fetched one by one on one thread.
TEST(OperationZGrid, ParallelFacetFetchGivesTheSerialGrid)
{
    // concurrent() tells the grid whether it may call facet() from several threads. That works
    // here because facet() just reads the vector, which is complete before the first fill, and
    // parallel changes between fills alone.
    struct Source : FacetList {
        bool parallel = false;
        bool concurrent() const override { return parallel; }
        bool facet(int index, bool, bool, Facet& out) const override
        {
            // Refuses indices 3, 10, 17 and so on, leaving out untouched, so a caller that used
            // out anyway would add a stale facet.
            if (index % 7 == 3)
                return false; // refused: must leave no trace
            out = facets[std::size_t(index)];
            return true;
        }
    };
    Source source;
    std::mt19937 rng(39);
    // The 81 nodes at step 0.5 span 0 to 40 while the first vertices range from -2 to 42, so some
    // triangles cross the grid's edges or miss it.
    std::uniform_real_distribution<double> xy(-2.0, 42.0), d(-0.8, 0.8), z(0.0, 9.0);
    for (int k = 0; k < 70000 + 11; ++k) {
        const double x = xy(rng), y = xy(rng);
        source.facets.push_back(
            Facet::fromVertices({x, y, z(rng)}, {x + d(rng), y + d(rng), z(rng)}, {x + d(rng), y + d(rng), z(rng)}));
    }
    // The last facets stand highest, beyond the first batch: losing them shows.
    for (int k = 0; k < 11; ++k) {
        const double top = 30.0 + k;
        // Overwrites the last 11 entries, indices 70010 down to 70000, with triangles at heights
        // 30 to 40, below the block top of 50 and so not clamped. Indices 70003 and 70010 are
        // among the refused ones, since both leave 3 when divided by 7; the other nine must show.
        source.facets[source.facets.size() - 1 - std::size_t(k)] =
            Facet::fromVertices({3.0 * k, 2, top}, {3.0 * k + 2, 2, top}, {3.0 * k, 4, top});
    }

    ZGridSettings settings;
    settings.stepX = settings.stepY = 0.5;
    // Builds and fills a new grid for each call from the shared settings and source, so the thread
    // count and the parallel flag are the only differences between the grids compared.
    auto filled = [&](int threads, bool parallel) {
        settings.threadCount = threads;
        source.parallel = parallel;
        auto grid = std::make_unique<OperationZGrid>(&settings, false);
        grid->setKeepsQuarterCells(true);
        grid->initialise(OperationGridSetup{.rows = 81,
                                            .columns = 81,
                                            .floorValue = -1.0,
                                            .bottomLimit = -1.0,
                                            .blockBottomZ = -5.0,
                                            .blockTopZ = 50.0});
        // EXPECT_EQ is used because ASSERT_EQ returns without a value on failure, which does not
        // compile in a lambda that returns the grid.
        EXPECT_EQ(grid->fill(nullptr, 0, 100, true, true, false, source), GridResult::Done);
        return grid;
    };
    const auto serial = filled(1, false);
    for (int threads : {2, 3, 8}) {
        SCOPED_TRACE(threads);
        const auto grid = filled(threads, true);
        for (int i = 0; i < 81; ++i)
            for (int j = 0; j < 81; ++j) {
                ASSERT_EQ(grid->get(i, j), serial->get(i, j)) << i << "," << j;
                ASSERT_EQ(grid->isNoModelCell(i, j), serial->isNoModelCell(i, j)) << i << "," << j;
                // quarterCells may return null for a cell. Both grids must then agree on that, and
                // the loop condition on q keeps a null pointer from being read.
                const float* q = grid->quarterCells(i, j);
                const float* e = serial->quarterCells(i, j);
                ASSERT_EQ(q == nullptr, e == nullptr);
                for (int k = 0; q && k < 4; ++k)
                    ASSERT_EQ(q[k], e[k]) << i << "," << j << " quarter " << k;
            }
    }
}

// The strip grid is filled again for every column of the pipeline, after one initialise. With
// bottom-side machining each fill drops the grid's border; the next fill must still write the
// model where the border layout puts it.
TEST(OperationZGrid, StripRefillsFromBelowGiveTheSameGrid)
{
    ZGridSettings settings;
    settings.stepX = settings.stepY = 1.0;
    FacetList source;
    // A plate over the whole grid and its border, and two raised triangles.
    source.facets.push_back(Facet::fromVertices({-3, -3, 1}, {12, -3, 1}, {12, 12, 1}));
    source.facets.push_back(Facet::fromVertices({-3, -3, 1}, {12, 12, 1}, {-3, 12, 1}));
    // The corners stand at 2, 5 and 3, so the surface slopes in both directions and a model
    // written one cell off would change the heights; the flat plate alone could not show that.
    source.facets.push_back(Facet::fromVertices({0.4, 1.2, 2}, {6.3, 1.7, 5}, {2.2, 6.6, 3}));
    source.facets.push_back(Facet::fromVertices({3, 3, 7}, {4, 3, 7}, {3, 4, 7}));
    auto initialised = [&](OperationZGrid& g) {
        g.initialise(OperationGridSetup{.rows = 9,
                                        .columns = 8,
                                        .floorValue = -3.0,
                                        .bottomLimit = -2.0,
                                        .invertZ = true,
                                        .blockBottomZ = -5.0,
                                        .blockTopZ = 10.0});
    };
    OperationZGrid once(&settings, true);
    initialised(once);
    // Stops the test if initialise gave no border, because the refills below would then not
    // exercise the change of layout.
    ASSERT_TRUE(once.hasBorder());
    ASSERT_EQ(once.fill(nullptr, 0, 100, false, false, false, source), GridResult::Done);

    OperationZGrid strip(&settings, true);
    initialised(strip);
    // The first pass repeats what the reference grid did; the second and third are the refills,
    // which start from a grid whose border has already been dropped.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(strip.fill(nullptr, 0, 100, false, false, false, source), GridResult::Done);
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 8; ++j) {
                ASSERT_EQ(strip.get(i, j), once.get(i, j)) << i << "," << j;
                ASSERT_EQ(strip.isNoModelCell(i, j), once.isNoModelCell(i, j)) << i << "," << j;
            }
    }
}

// A ball nose over a hemisphere: tip heights within one cell of the offset sphere.
TEST(OperationZGrid, BallNoseOverHemisphereFollowsTheOffsetSphere)
{
    const double R = 10.0, r = 3.0, step = 0.25;
    const int n = 121; // 30 mm square, sphere centre at node (60, 60)
    const double cx = 60 * step, cy = 60 * step;
    FacetList source;
    const int lat = 48, lon = 96;
    auto at = [&](int i, int k) {
        const double theta = (PI / 2) * i / lat; // 0 at the pole
        const double phi = 2 * PI * k / lon;
        return Point3D(cx + R * std::sin(theta) * std::cos(phi), cy + R * std::sin(theta) * std::sin(phi),
                       R * std::cos(theta));
    };
    // Each patch of the mesh is split into two triangles. At the pole (i = 0) the points for k and
    // k + 1 coincide, so the second triangle would have no area and is left out.
    for (int i = 0; i < lat; ++i)
        for (int k = 0; k < lon; ++k) {
            source.facets.push_back(Facet::fromVertices(at(i, k), at(i + 1, k), at(i + 1, k + 1)));
            if (i > 0)
                source.facets.push_back(Facet::fromVertices(at(i, k), at(i + 1, k + 1), at(i, k + 1)));
        }
    ZGridSettings settings;
    settings.stepX = settings.stepY = step;
    OperationZGrid cad(&settings, false);
    cad.initialise(OperationGridSetup{
        .rows = n, .columns = n, .floorValue = 0.0, .bottomLimit = 0.0, .blockBottomZ = 0.0, .blockTopZ = 20.0});
    ASSERT_EQ(cad.fill(nullptr, 0, 100, false, false, false, source), GridResult::Done);

    // Outside the hemisphere the height is 0, the same as the grid's floorValue, so one function
    // serves for both model and floor cells.
    auto sphere = [&](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 < R * R ? std::sqrt(R * R - d2) : 0.0;
    };
    // Heights over a node's neighbourhood of one cell.
    auto range = [&](auto f, int i, int j, double& lo, double& hi) {
        lo = DBL_MAX;
        hi = -DBL_MAX;
        for (int a = -8; a <= 8; ++a)
            for (int b = -8; b <= 8; ++b) {
                const double v = f((i + a / 8.0) * step, (j + b / 8.0) * step);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    };
    // The mesh lies inside the sphere, by at most its chord sagitta.
    const double sagitta = R * (1 - std::cos(PI / lat));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double lo, hi;
            range(sphere, i, j, lo, hi);
            // The bounds are lopsided because the facets lie inside the sphere: they can fall
            // short of it but not rise above it, so the upper bound needs just a rounding margin.
            ASSERT_LE(cad.get(i, j), hi + 1e-9) << i << "," << j;
            ASSERT_GE(cad.get(i, j), lo - 4 * sagitta) << i << "," << j;
        }

    // 25 cells are 24 steps of 0.25 and so span the ball's diameter of 6.
    Cutter ball(CutterType::BallNose, 2 * r);
    CutterZGrid cutterGrid;
    ASSERT_EQ(cutterGrid.calculate(ball, 25, 25, step, step, false), GridResult::Done);
    InterZGrid tips(&settings, false);
    tips.initialiseWithCutter(
        InterGridLayout{.cadRows = n, .cadColumns = n, .rows = n, .columns = n, .stepX = step, .stepY = step},
        cutterGrid);
    double lo = DBL_MAX, hi = -DBL_MAX;
    ASSERT_EQ(tips.computeFromCad(nullptr, cad, lo, hi, 0, 100), GridResult::Done);
    // A ball of radius 3 touching the sphere has its centre 13 from the sphere's centre and its
    // tip 3 lower, which gives 13 - 3 = 10 above the pole. Beyond a distance of sqrt(169 - 9),
    // about 12.65, the tip would drop below 0 and rests on the floor instead.
    auto offset = [&](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        const double s = R + r;
        return std::max(d2 < s * s ? std::sqrt(s * s - d2) - r : 0.0, 0.0);
    };
    for (int i = 0; i < n; ++i)
        for (int j = tips.firstColumn(); j <= tips.lastColumn(); ++j) {
            // The cutter reaches 12 cells either side of its axis (25 = 2 * 12 + 1), so 13 rows at
            // each end are left out. The columns need no such test because they follow the grid's
            // own window.
            if (i < 13 || i >= n - 13)
                continue; // the cutter reaches past the grid
            double a, b;
            range(offset, i, j, a, b);
            ASSERT_LE(tips.get(i, j), b + 1e-9) << i << "," << j;
            ASSERT_GE(tips.get(i, j), a - 4 * sagitta) << i << "," << j;
        }
}

TEST(OperationZGrid, FillFromBitmapOperationClampsAndClosesTheSeam)
{
    ZGridSettings settings;
    settings.kind = GridOperationKind::Bitmap;
    // Full grey in all four pixels maps to zAtGrey1, so each cell covered by the image must stand
    // at 4, within the block.
    const double grey[4] = {1.0, 1.0, 1.0, 1.0};
    BitmapFillSettings bitmap;
    bitmap.image = {2, 2, grey};
    bitmap.width = bitmap.height = 2.0;
    bitmap.zAtGrey0 = 0.0;
    bitmap.zAtGrey1 = 4.0;
    for (bool seam : {false, true}) {
        bitmap.closeSeam = seam;
        OperationZGrid grid(&settings, false);
        grid.initialise(OperationGridSetup{
            .rows = 5, .columns = 5, .floorValue = -3.0, .bottomLimit = -2.0, .blockBottomZ = -5.0, .blockTopZ = 10.0});
        ASSERT_EQ(grid.fillFromBitmapOperation(nullptr, 0, 100, bitmap), GridResult::Done);
        EXPECT_FALSE(grid.isDirty());
        EXPECT_EQ(grid.get(0, 0), 4.0);
        EXPECT_FALSE(grid.isNoModelCell(0, 0));
        EXPECT_EQ(grid.get(4, 4), -3.0); // no pixel there: floored and marked
        EXPECT_TRUE(grid.isNoModelCell(4, 4));
        // The last cell of row 0 has no pixel and stays at the floor, unless closing the seam
        // gives it the model height. (4, 4) stays floored in both runs.
        EXPECT_EQ(grid.get(0, 4), seam ? 4.0 : -3.0) << seam;
    }
    test::FakeProgress cancel;
    cancel.cancel = true;
    OperationZGrid grid(&settings, false);
    grid.initialise(OperationGridSetup{
        .rows = 5, .columns = 5, .floorValue = -3.0, .bottomLimit = -2.0, .blockBottomZ = -5.0, .blockTopZ = 10.0});
    EXPECT_EQ(grid.fillFromBitmapOperation(&cancel, 0, 100, bitmap), GridResult::Cancelled);
    // A completed fill clears the dirty flag; a cancelled one must leave it set, so the grid is
    // not taken for finished.
    EXPECT_TRUE(grid.isDirty());
}

// The operation finishes each mask: a tilted part with its tilt window alone, otherwise round
// grids drop the rings outside each angle and then its depth rule runs; the contour mask is
// built from heights at the floor.
TEST(OperationZGrid, SkipMasksAreFinishedByTheOperation)
{
    CadZGrid cad;
    cad.allocate(3, 2, true);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            cad.setFloorCell(r, c, 0.0);
    // Raises one cell after the floor pass. The contour mask must keep this cell and skip floor
    // cells such as (0, 0).
    cad.set(1, 1, 5.0);
    ZGridSettings zs;
    InterZGrid grid(&zs, false);
    grid.initialise(3, 2, 3, 2, 1.0, 1.0, false);
    RoundGridRanges rings;
    // Rows are rings and columns are angles. Angle 1 starts at ring 1, so cell (0, 1) lies outside
    // its range and angle 0 has no such cell.
    rings.firstRing = {0, 1};
    rings.lastRing = {2, 2};
    SkipMaskSettings settings;
    settings.round = &rings;
    SkipMaskSettings contour;
    for (bool tilted : {false, true}) {
        int windows = 0, depths = 0;
        SkipMaskFinish finish;
        finish.tilted = tilted;
        finish.crosswiseKind = 2;
        finish.contour = &contour;
        finish.tiltWindow = [&](GridSkipMask& m) {
            ++windows;
            m.markSkipped(2, 0);
        };
        finish.depthRule = [&](GridSkipMask&) { ++depths; };
        // The same grid is built twice, the tilted run second. (0, 1), skipped in the first run,
        // must be clear in the second, so marks of an earlier build may not survive.
        grid.buildSkipMasks(settings, cad, cad, finish);
        EXPECT_EQ(windows, tilted ? 2 : 0);
        EXPECT_EQ(depths, tilted ? 0 : 2);
        EXPECT_EQ(grid.skipMask(0).isSkipped(0, 1), !tilted) << "ring before angle 1's first";
        // The window marks (2, 0) in whichever mask it is given; finding the mark in mask 1 shows
        // that the crosswise mask is finished too.
        EXPECT_EQ(grid.skipMask(1).isSkipped(2, 0), tilted);
        EXPECT_TRUE(grid.skipMask(2).isSkipped(0, 0));
        EXPECT_FALSE(grid.skipMask(2).isSkipped(1, 1));
    }
}

// The freeform area goes into mask 0 before the ambient cells, the crosswise second pass starts
// from the same area, and a stop during the freeform pass leaves no area behind.
TEST(OperationZGrid, SkipMasksTakeTheFreeformAreaFirstAndStopCleanly)
{
    CadZGrid cad;
    cad.allocate(6, 6, true);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if ((r != 1 || c != 4) && (r != 4 || c != 2))
                cad.setFloorCell(r, c, 0.0);
    // two model cells, inside and outside the area; the rest ambient
    cad.set(1, 4, 5.0);
    cad.set(4, 2, 5.0);
    ZGridSettings zs;
    InterZGrid grid(&zs, false);
    grid.initialise(6, 6, 6, 6, 1.0, 1.0, false);
    SkipMaskSettings settings;
    settings.mode = SkipAmbientMode::Total;
    // the area: test points with x below 2.6, the nodes up to 3 (points are half a cell back)
    settings.areaInside = [](double x, double) { return x < 2.6; };
    SkipMaskFinish finish;
    finish.crosswiseKind = 2;
    test::FakeProgress progress;
    // The last two arguments are the range of percentages this step may report, and the final
    // report must land on its end, 20.
    ASSERT_EQ(grid.buildSkipMasks(settings, cad, cad, finish, &progress, 10, 20), GridResult::Done);
    EXPECT_FALSE(progress.percents.empty());
    EXPECT_EQ(progress.lastPercent(), 20);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // Rows run along x, and a node is tested half a cell back: row 1 at 0.5 is below 2.6 and
        // kept, while row 4 at 3.5 is outside and skipped. Both masks must show the same area.
        const GridSkipMask& m = grid.skipMask(k);
        EXPECT_TRUE(m.isSkipped(4, 2)) << "the model outside the area";
        EXPECT_TRUE(m.isSkipped(0, 0)) << "ambient inside the area";
        EXPECT_FALSE(m.isSkipped(1, 4)) << "the model inside the area";
    }

    test::FakeProgress stop;
    stop.cancel = true;
    EXPECT_EQ(grid.buildSkipMasks(settings, cad, cad, finish, &stop, 10, 20), GridResult::Cancelled);
    // The completed build above left marks in mask 0, so an empty mask here shows that the
    // cancelled build cleared them as well as its own.
    EXPECT_FALSE(grid.skipMask(0).isNonEmpty());
}

// Round grids take the lowest cell inside each angle's rings, angled grids the lowest inside
// their own extents, plain grids the grid's minimum unless start lies higher; never below the
// operation's lowest level.
TEST(OperationZGrid, LowestLevelOfEachGridForm)
{
    RoundGridRanges rings;
    rings.firstRing = {1, 0, 0};
    rings.lastRing = {2, 2, 1};
    struct Case {
        const char* name;
        bool round, angled;
        double start, lowest, expected;
    };
    // start acts differently by form. A plain grid takes the higher of start and its minimum: -10
    // gives 1.0 and 1.5 gives 1.5. Round and angled grids take the lower of start and their
    // minimum: 10 gives 2.0 or 3.0, and 0.5 on a round grid stays 0.5. The lowest level is applied
    // last and lifts 1.0 to 2.5.
    const std::vector<Case> cases = {
        {"plain: the minimum", false, false, -10.0, -DBL_MAX, 1.0},
        {"plain: start above it", false, false, 1.5, -DBL_MAX, 1.5},
        {"round: inside the rings only", true, false, 10.0, -DBL_MAX, 2.0},
        {"round: start below every ring", true, false, 0.5, -DBL_MAX, 0.5},
        {"angled: inside the extents only", false, true, 10.0, -DBL_MAX, 3.0},
        {"raised to the lowest level", false, false, -10.0, 2.5, 2.5},
    };
    for (const Case& c : cases) {
        ZGridSettings zs;
        // -DBL_MAX is below any height in the grid, so it leaves the result unbounded from below.
        zs.lowestLevel = c.lowest;
        zs.roundRanges = c.round ? &rings : nullptr;
        zs.parallelAngle = c.angled;
        InterZGrid grid(&zs, false);
        grid.initialise(3, 3, 3, 3, 1.0, 1.0, false);
        // 1 at ring 0 of angle 0 and at ring 2 of angle 2, both outside the round ranges
        const double values[3][3] = {{1.0, 4.0, 5.0}, {4.0, 2.0, 5.0}, {5.0, 3.0, 1.0}};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                grid.set(r, col, values[r][col]);
        // The extent arrays must be sized before entries are set. They are filled for each case,
        // but the plain and round results show that just the angled form reads them; there (2, 1)
        // is the one cell inside, with height 3.
        grid.sizeAreaExtents();
        // angled extents: column 1 only, rows 2 .. 2
        grid.firstRowPerColumn().set(1, 2);
        grid.lastRowPerColumn().set(1, 2);
        EXPECT_DOUBLE_EQ(grid.lowestLevel(c.start), c.expected) << c.name;
    }
}

} // namespace
} // namespace kelvora
