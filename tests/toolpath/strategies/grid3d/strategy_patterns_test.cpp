// The plans of the grid strategies on small synthetic grids: which lines, rings and rays they
// lay, in which order and direction, and the switches that change them.

#include "grid_inputs_fixture.h"
#include "pattern_checks.h"

#include "toolpath/strategies/grid3d/type_block.h"
#include "toolpath/strategies/grid3d/type_circular.h"
#include "toolpath/strategies/grid3d/type_contour.h"
#include "toolpath/strategies/grid3d/type_crosswise.h"
#include "toolpath/strategies/grid3d/type_offset.h"
#include "toolpath/strategies/grid3d/type_parallel.h"
#include "toolpath/strategies/grid3d/type_radial.h"

#include "toolpath/strategies/grid/grid_layer_kinds.h"

#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"
#include "model/operation/operation.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace kelvora::toolpath {
namespace {

using test::Cells;
using test::toursOf;

// A flat grid of 1 mm cells with the given steps in cells.
struct FlatGrid {
    FlatGrid(int rows, int columns, int strategyType, int mainStrategy, int direction, int lineStep = 1,
             int sampleStep = 1)
    {
        grid.resizeAndFill(rows, columns, 0.0);
        inputs = test::gridInputs(grid, strategyType, mainStrategy, direction, 1.0);
        inputs->grid.toolpathDistance = lineStep;
        inputs->grid.toolpathStepsize = sampleStep;
        inputs->options.linesPerDistance = lineStep;
    }
    DoubleArray2D grid;
    std::shared_ptr<GridStrategyInputs> inputs;
};

template <class S>
void plan(S& s, const std::shared_ptr<GridStrategyInputs>& inputs)
{
    s.setInputs(inputs);
    s.initCalculation(s.readSettings());
    s.prepareStrategy();
}

TEST(ParallelPattern, LinesFallOnStepMultiplesPlusTheLastIndex)
{
    struct Case {
        const char* name;
        int strategyType;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"forward", ParallelX, {0, 4, 8, 10}},
        {"reversed", ParallelXReversed, {10, 8, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatGrid g(5, 11, c.strategyType, Operation::Parallel, 1, 4, 4);
        TypeParallel s;
        plan(s, g.inputs);
        EXPECT_EQ(test::parallelLineColumns(s.pattern()), c.lines);
    }
}

TEST(ParallelPattern, MeanderLinksRunOneSampleStepInsideEachLine)
{
    // a sample step as long as the line step already reaches the next line: no link
    FlatGrid coarse(5, 11, ParallelX, Operation::Parallel, 0, 4, 4);
    TypeParallel a;
    plan(a, coarse.inputs);
    const auto tours = toursOf(a.pattern());
    ASSERT_EQ(tours.size(), 4u);
    EXPECT_EQ(tours[0], (Cells{{0, 0}, {4, 0}}));
    EXPECT_EQ(tours[1], (Cells{{4, 4}, {0, 4}}));

    FlatGrid fine(5, 11, ParallelX, Operation::Parallel, 0, 4, 4);
    fine.inputs->grid.toolpathStepsize = 1.0;
    TypeParallel b;
    plan(b, fine.inputs);
    const auto linked = toursOf(b.pattern());
    ASSERT_EQ(linked.size(), 4u);
    EXPECT_EQ(linked[0], (Cells{{0, 0}, {4, 0}, {4, 1}, {4, 3}}));
    EXPECT_EQ(linked[1], (Cells{{4, 4}, {0, 4}, {0, 5}, {0, 7}}));
    // the last line has nothing to link to
    EXPECT_EQ(linked[3], (Cells{{4, 10}, {0, 10}}));
}

TEST(ParallelPattern, FullTurnWithHotWireDropsTheLineThatRepeatsTheFirst)
{
    for (bool hotWire : {false, true}) {
        SCOPED_TRACE(hotWire);
        FlatGrid g(5, 11, ParallelX, Operation::Parallel, 1, 4, 4);
        g.inputs->options.fullTurnHotWire = hotWire;
        TypeParallel s;
        plan(s, g.inputs);
        EXPECT_EQ(s.pattern().childCount(), hotWire ? 3 : 4);
    }
}

TEST(BlockPattern, RingsShrinkToTheCentreCell)
{
    EXPECT_EQ(TypeBlock::ringCount(5, 5, 1, 1), 3);
    FlatGrid g(5, 5, BlockOutsideIn, Operation::Block, 2);
    TypeBlock s;
    plan(s, g.inputs);
    auto tours = toursOf(s.pattern());
    ASSERT_EQ(tours.size(), 3u);
    // clockwise with Y up: up the left side first
    EXPECT_EQ(tours[0].front(), std::make_pair(0, 0));
    EXPECT_EQ(tours[0][1], std::make_pair(0, 3));
    for (const auto& cell : tours[2])
        EXPECT_EQ(cell, std::make_pair(2, 2));

    FlatGrid inside(5, 5, BlockInsideOut, Operation::Block, 2);
    TypeBlock r;
    plan(r, inside.inputs);
    auto reversed = toursOf(r.pattern());
    ASSERT_EQ(reversed.size(), tours.size());
    std::reverse(tours.begin(), tours.end());
    for (Cells& t : tours)
        std::reverse(t.begin(), t.end());
    EXPECT_EQ(reversed, tours);
}

TEST(OffsetPattern, GapToursAreMachinedLast)
{
    struct Case {
        const char* name;
        int strategyType;
        int lineStep;
        bool gapTour;
    };
    const Case cases[] = {
        {"line step 1 never fills gaps", OffsetOutsideIn, 1, false},
        {"outside in", OffsetOutsideIn, 3, true},
        {"inside out", OffsetInsideOut, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatGrid g(24, 17, c.strategyType, Operation::Offset, 2, c.lineStep);
        g.inputs->options.fillGaps = true;
        TypeOffset s;
        plan(s, g.inputs);
        EXPECT_EQ(s.fillsGaps(), c.gapTour);
        ASSERT_GE(s.pattern().childCount(), 2);
        int gapTours = 0;
        for (const auto* node : s.pattern().children())
            gapTours += static_cast<const ToolpathStrategyPatternTour*>(node)->gapFill() ? 1 : 0;
        EXPECT_EQ(gapTours, c.gapTour ? 1 : 0);
        const auto* last = static_cast<const ToolpathStrategyPatternTour*>(s.pattern().lastChild());
        EXPECT_EQ(last->gapFill(), c.gapTour);
    }
}

TEST(OffsetPattern, OutsideInStartsAtTheGridEdge)
{
    for (int type : {OffsetOutsideIn, OffsetInsideOut}) {
        SCOPED_TRACE(type);
        FlatGrid g(20, 20, type, Operation::Offset, 2, 2);
        TypeOffset s;
        plan(s, g.inputs);
        const auto tours = toursOf(s.pattern());
        ASSERT_GE(tours.size(), 3u);
        auto touchesEdge = [](const Cells& t) {
            return std::any_of(t.begin(), t.end(), [](auto c) { return c.first == 0 || c.second == 0; });
        };
        EXPECT_EQ(touchesEdge(tours.front()), type == OffsetOutsideIn);
        EXPECT_EQ(touchesEdge(tours.back()), type == OffsetInsideOut);
    }
}

TEST(CrosswisePattern, FirstPassFollowsTheFirstXThenYSwitch)
{
    for (bool xFirst : {true, false}) {
        SCOPED_TRACE(xFirst);
        FlatGrid g(6, 6, CrosswiseXY, Operation::Crosswise, 0, 2);
        g.inputs->options.crosswiseFirstXThenY = xFirst;
        TypeCrosswise s;
        EXPECT_TRUE(s.isMulti());
        s.setInputs(g.inputs);
        test::FakeProgress progress;
        ASSERT_EQ(s.calculate(&progress), TypeRoot::kDone);
        EXPECT_EQ(s.firstPass()->isAlongX(), xFirst);
        EXPECT_EQ(s.secondPass()->isAlongX(), !xFirst);
        // the first movement at feed runs along the first pass's direction
        const auto& m = s.movements().movements();
        ASSERT_GE(m.size(), 3u);
        std::size_t i = 0;
        while (i + 1 < m.size() && (m[i].isNonCutting() || m[i + 1].isNonCutting()))
            ++i;
        ASSERT_LT(i + 1, m.size());
        EXPECT_EQ(std::fabs(m[i + 1].y() - m[i].y()) < 1e-9, xFirst);
    }
}

TEST(GridStrategies, CancelLeavesNoToolpath)
{
    FlatGrid g(12, 12, CrosswiseXY, Operation::Crosswise, 0, 2);
    TypeCrosswise crosswise;
    crosswise.setInputs(g.inputs);
    test::FakeProgress progress;
    progress.cancel = true;
    EXPECT_EQ(crosswise.calculate(&progress), TypeRoot::kCancelled);
    EXPECT_EQ(crosswise.movementCount(), 0);

    FlatGrid p(12, 12, ParallelX, Operation::Parallel, 0, 2);
    TypeParallel parallel;
    parallel.setInputs(p.inputs);
    EXPECT_EQ(parallel.calculate(&progress), TypeRoot::kCancelled);
    EXPECT_EQ(parallel.movementCount(), 0);
    EXPECT_EQ(parallel.leafCount(), 0);
}

TEST(SquareGridBase, ReducedInitialPathsOnlyForParallelCrosswiseAndBlock)
{
    struct Case {
        int setting;
        int mainStrategy;
        int expected;
    };
    const Case cases[] = {{0, Operation::Parallel, 1}, {5, Operation::Parallel, 5}, {12, Operation::Parallel, 9},
                          {5, Operation::Block, 5},    {5, Operation::Offset, 1},   {12, Operation::Contour, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting * 10 + c.mainStrategy);
        FlatGrid g(5, 5, ParallelX, c.mainStrategy, 0);
        g.inputs->square.numReducedInitialPaths = c.setting;
        std::unique_ptr<TypeBaseSquareGrid> s;
        if (c.mainStrategy == Operation::Contour)
            s = std::make_unique<TypeContour>();
        else
            s = std::make_unique<TypeParallel>();
        s->setInputs(g.inputs);
        s->initCalculation(s->readSettings());
        EXPECT_EQ(s->numReducedInitialPaths(), c.expected);
    }
}

TEST(SquareGridTiltable, TiltedDepthGivesTheLayerCountAndTheStepShrinks)
{
    ToolTiltTransform tilt;
    tilt.setAngle(30.0);
    for (bool tilted : {false, true}) {
        SCOPED_TRACE(tilted);
        FlatGrid g(20, 20, ParallelX, Operation::Parallel, 0, 2);
        g.inputs->grid.areaTopZ = 6.0;
        g.inputs->pipeline.useRoughingLayers = true;
        g.inputs->pipeline.roughingLayerHeight = 2.0;
        g.inputs->tilted = tilted;
        g.inputs->tiltInputs.tilt = &tilt;
        g.inputs->tiltInputs.areaMaxX = 19.0;
        g.inputs->tiltInputs.areaTopZ = 6.0;
        g.inputs->tiltInputs.blockMaxX = 19.0;
        g.inputs->tiltInputs.blockTopZ = 6.0;
        TypeParallel s;
        s.setInputs(g.inputs);
        s.initCalculation(s.readSettings());
        const double cos30 = std::cos(30.0 * std::acos(-1.0) / 180.0);
        EXPECT_NEAR(s.totalDepth(), tilted ? 6.0 / cos30 : 6.0, 1e-9);
        EXPECT_NEAR(s.layerBuildStep(), tilted ? 2.0 * cos30 : 2.0, 1e-9);
        s.createLayers();
        const auto layers = s.layerNodes();
        // the depth along the tilted tool needs one layer more
        ASSERT_EQ(layers.size(), tilted ? 4u : 3u);
        for (TCLayer* layer : layers)
            EXPECT_EQ(dynamic_cast<TCLayerGridTiltable*>(layer) != nullptr, tilted);
        s.clear();
    }
}

// The band a tilted tool is held in spans the area's X extent in the world: a point on the
// area's minimum X, at any height, turned into the tool's frame, lies on the low limit; one on
// its maximum X plus the far side's allowance, (rise + cot(a) d / 2) sin(a), on the high limit.
// An end that steps at walls (flat, bull-nose) has the high limit a row further in along the
// tool frame's X, so that its step corners reach the far side and no further.
// Movements are measured from the grid's origin, which lies away from the frame's zero.
TEST(SquareGridTiltable, TheBandSpansTheAreasXExtentInTheWorld)
{
    ToolTiltTransform tilt;
    tilt.setAngle(30.0);
    const double a = 30.0 * std::acos(-1.0) / 180.0;
    for (const auto& [originX, cornersAtSteps] :
         {std::pair{0.0, false}, std::pair{3.0, false}, std::pair{-7.5, false}, std::pair{3.0, true}}) {
        SCOPED_TRACE(originX);
        SCOPED_TRACE(cornersAtSteps);
        FlatGrid g(20, 20, ParallelX, Operation::Parallel, 0);
        g.inputs->grid.cornersAtSteps = cornersAtSteps;
        g.inputs->tilted = true;
        g.inputs->tiltInputs = {&tilt, 4.0, 19.0, 0.0, 6.0, 19.0, 6.0, 0.0, 0.0};
        g.inputs->square.gridOrigin = Point2D(originX, 0.0);
        TypeParallel s;
        s.setInputs(g.inputs);
        s.initCalculation(s.readSettings());
        const TiltBand& band = s.tiltBand();
        const double d = g.inputs->grid.gridDistanceX;
        const double farX = 19.0 + d / 2.0 / std::tan(a) * std::sin(a);
        for (double z : {0.0, 3.0, 6.0}) {
            Point3D nearSide(4.0, 0.0, z), farSide(farX, 0.0, z);
            tilt.rotatePoint(nearSide);
            tilt.rotatePoint(farSide);
            if (cornersAtSteps)
                farSide.x -= d;
            EXPECT_NEAR(nearSide.x - band.originX + nearSide.z * band.zFactor, band.low, 1e-9) << z;
            EXPECT_NEAR(farSide.x - band.originX + farSide.z * band.zFactor, band.high, 1e-9) << z;
        }
        s.clear();
    }
}

TEST(SquareGridContour, RegionKernelsFollowThePathStep)
{
    struct Case {
        int pathStep;
        bool fluteDistance;
        GridKernelSpec first;
        bool second;
        GridKernelSpec secondSpec;
    };
    const Case cases[] = {
        {1, true, {1, 0, 0}, false, {}},       {3, false, {5, 0, 0}, false, {}},
        {3, true, {5, 0, 0}, true, {3, 0, 0}}, {4, true, {7, 0, 0}, true, {3, 0, 2}},
        {5, true, {9, 0, 0}, true, {5, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathStep * 10 + c.fluteDistance);
        FlatGrid g(20, 20, ContourOnly, Operation::Contour, 2, c.pathStep);
        g.inputs->options.toolpathDistanceIsFluteDiameter = c.fluteDistance;
        TypeContour s;
        s.setInputs(g.inputs);
        s.initCalculation(s.readSettings());
        EXPECT_EQ(s.regionSettings(), c.first);
        EXPECT_EQ(s.useSecondWorkMask(), c.second);
        EXPECT_EQ(s.secondRegionSettings(), c.secondSpec);
    }
}

// A full circle around the centre of a 20 x 20 area.
struct RoundGrid {
    // radial: the radial pattern's rays, their inner rings thinned near the centre
    explicit RoundGrid(double tangentialStep, double radialStep = 1.0, double size = 20.0, bool radial = false)
    {
        TwisterSetup s;
        s.radial = radial;
        s.radialStep = radialStep;
        s.tangentialStep = tangentialStep;
        s.areaBox = Box3D::fromValues(0, 0, 0, size, size, 1);
        s.box = s.areaBox;
        s.centre = Point2D(size / 2, size / 2);
        twister.setup(s);
        grid.resizeAndFill(twister.ringCount(), twister.count(), 0.0);
        inputs = std::make_shared<GridStrategyInputs>();
        inputs->pipeline.grid = &grid;
        inputs->grid.gridDistanceX = radialStep;
        inputs->grid.gridDistanceY = tangentialStep;
        inputs->grid.areaTopZ = 1.0;
        inputs->grid.toolpathDistance = radialStep;
        inputs->grid.toolpathStepsize = radialStep;
        inputs->round.twister = &twister;
        inputs->round.angleOrderForward = true;
        inputs->round.startInside = true;
    }
    Twister twister;
    DoubleArray2D grid;
    std::shared_ptr<GridStrategyInputs> inputs;
};

TEST(RadialPattern, FullCircleLeavesOutTheClosingAngle)
{
    // a tangential step that gives 37 angle indices, 0 to 36, the last repeating the first
    double step = 1.0;
    for (; step < 6.0; step += 0.01)
        if (RoundGrid(step).twister.count() == 37)
            break;
    RoundGrid g(step);
    ASSERT_EQ(g.twister.count(), 37);
    ASSERT_TRUE(g.twister.isFullCircle());
    g.inputs->grid.cuttingDirection = CuttingDirection::Meander;
    TypeRadial s;
    plan(s, g.inputs);
    ASSERT_EQ(g.twister.count() - 1, 36);
    test::expectOneRayPerAngle(s.pattern(), g.twister);
}

TEST(CircularPattern, RingsCloseAtTheSeam)
{
    RoundGrid g(0.5);
    ASSERT_TRUE(g.twister.isFullCircle());
    g.inputs->grid.cuttingDirection = CuttingDirection::Meander;
    TypeCircular s;
    plan(s, g.inputs);
    test::expectRingsCloseAtTheSeam(s, s.pattern(), g.twister);
}

TEST(CircularPattern, RingOrderAndStepFollowTheDirection)
{
    for (bool insideOut : {true, false}) {
        SCOPED_TRACE(insideOut);
        RoundGrid g(0.5);
        g.inputs->round.startInside = insideOut;
        g.inputs->options.linesPerDistance = 3;
        TypeCircular s;
        plan(s, g.inputs);
        std::vector<int> rings;
        for (const Cells& tour : toursOf(s.pattern()))
            rings.push_back(tour.front().first);
        const int last = g.twister.ringCount() - 1;
        ASSERT_FALSE(rings.empty());
        EXPECT_EQ(rings.front(), insideOut ? 0 : last);
        for (std::size_t i = 1; i < rings.size(); ++i)
            EXPECT_EQ(rings[i] - rings[i - 1], insideOut ? 3 : -3);
    }
}

TEST(RoundGridBase, HighestValueUnderAPolarMove)
{
    RoundGrid g(0.5);
    TypeRadial s;
    plan(s, g.inputs);
    const int last = g.twister.count() - 1;
    // the same column searches only that column, across every ring in between
    g.grid.set(4, 3, 7.0);
    double h1 = 0, h2 = 0;
    bool flat = true;
    EXPECT_DOUBLE_EQ(s.highestZOnSegment(2, 3, 6, 3, h1, h2, &flat), 7.0);
    EXPECT_FALSE(flat);
    EXPECT_DOUBLE_EQ(h1, 7.0);
    EXPECT_DOUBLE_EQ(s.highestZOnSegment(2, 4, 6, 4, h1, h2, nullptr), 0.0);
    // the first and the last column of a full circle are neighbours across the seam
    g.grid.set(5, last, 3.0);
    EXPECT_DOUBLE_EQ(s.highestZOnSegment(5, 0, 6, last, h1, h2, nullptr), 3.0);
    // a move across the centre reaches values on ring 0
    g.grid.set(0, 0, 9.0);
    double best = 0.0;
    for (int c = 0; c < last; ++c)
        best = std::max(best, s.highestZOnSegment(3, c, 3, (c + last / 2) % last, h1, h2, nullptr));
    EXPECT_DOUBLE_EQ(best, 9.0);
    // rings outside a column's range read only the clamped rings
    g.grid.set(g.twister.lastRingOf(7), 7, 2.0);
    EXPECT_DOUBLE_EQ(s.radialMax(7, g.twister.lastRingOf(7) + 5, g.twister.lastRingOf(7) + 9), 2.0);
}

// A straight move between two cells crosses the rays between them: a wall standing on one of
// those rays is met, across the seam of a full turn too, and from the centre along a ray whose
// inner rings the radial pattern thinned.
TEST(RoundGridBase, HighestValueUnderAPolarMoveMeetsEveryRayItCrosses)
{
    RoundGrid g(0.5, 1.0, 20.0, true);
    TypeRadial s;
    plan(s, g.inputs);
    ASSERT_TRUE(g.twister.isFullCircle());
    ASSERT_TRUE(g.twister.isThinned());
    const int last = g.twister.count() - 1;
    const int ring = 8;
    // the column whose ray lies nearest to a turn from the seam's ray (the last column's)
    auto columnAt = [&](double turn) {
        const double seam = g.twister.direction(last);
        int best = 0;
        for (int c = 1; c <= last; ++c)
            if (std::fabs(std::remainder(g.twister.direction(c) - seam - turn, 2 * M_PI))
                < std::fabs(std::remainder(g.twister.direction(best) - seam - turn, 2 * M_PI)))
                best = c;
        return best;
    };
    double h1 = 0, h2 = 0;
    // a sixth of a turn either way from the seam's ray, with a wall on the ray half way
    for (const double turn : {M_PI / 3, -M_PI / 3}) {
        SCOPED_TRACE(turn);
        const int end = columnAt(turn);
        const int wall = columnAt(turn / 2);
        g.grid.fill(0.0);
        for (int r = 0; r <= ring; ++r)
            g.grid.set(r, wall, 5.0);
        EXPECT_DOUBLE_EQ(s.highestZOnSegment(ring, last, ring, end, h1, h2, nullptr), 5.0);
        EXPECT_DOUBLE_EQ(s.highestZOnSegment(ring, end, ring, last, h1, h2, nullptr), 5.0);
    }
    // from the centre out along a ray that starts further out in the pattern
    int thinned = -1;
    for (int c = 0; c <= last && thinned < 0; ++c)
        if (g.twister.firstRingOf(c) > 2)
            thinned = c;
    ASSERT_GE(thinned, 0);
    g.grid.fill(0.0);
    g.grid.set(1, thinned, 4.0);
    EXPECT_DOUBLE_EQ(s.highestZOnSegment(0, thinned, ring, thinned, h1, h2, nullptr), 4.0);
}

TEST(RoundGridBase, SimplificationRadiusFromTheStepsize)
{
    RoundGrid g(0.5);
    g.inputs->grid.toolpathStepsize = 0.1;
    TypeRadial s;
    plan(s, g.inputs);
    EXPECT_NEAR(s.simplificationRadius(), 5.0005, 1e-9);
}

} // namespace
} // namespace kelvora::toolpath
