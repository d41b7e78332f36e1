// The vector strategy end to end: a DXF written by ezdxf (a 40 x 30 rectangle with a circular
// island and three drill points) profiled outside, pocketed by rings and drilled in passes of 3
// down to 10; the depth passes, empty selections, peck drilling and the strategy's chains.

#include "toolpath/strategies/vector/type_polyline.h"

#include "toolpath/strategies/vector/tc_line_src.h"
#include "vector/io/file_dxf2d.h"
#include "vector/io/file_svg.h"
#include "vector/polyline.h"
#include "vector/vector_file_reading.h"

#include "curve_distances.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace kelvora::toolpath {
namespace {

using test::distanceToCurve;
using test::distanceToRectOutline;
using test::insideCurve;

// The hand-made settings below repeat this radius in several fields. A test that wants another
// cutter size has to change those fields together, as GlyphTest does.
constexpr double kPolylineRadius = 3.0;

// A vector strategy whose operation settings and selections are given by hand.
class HandPolyline : public TypePolyline {
public:
    // The defaults describe a block from (-10, -10) to (50, 40), which leaves 10 mm round the 40 x
    // 30 rectangle. An outside profile at radius 3 plus an allowance of 0.5 therefore still fits.
    // In Z the block runs from 0 down to -15 and the work stops at -10.
    HandPolyline()
    {
        pipeline.feedRate = 1000.0;
        pipeline.freeMovementHeight = 5.0;
        pipeline.useRoughingLayers = true;
        pipeline.roughingLayerHeight = 3.0;
        pipeline.cutterFlatWidth = 2 * kPolylineRadius;
        pipeline.cutterMaxDiameter = 2 * kPolylineRadius;
        StrategistSettings& s = vector.strategist;
        s.areaRect = Rect2D::fromCorners(-10, -10, 50, 40);
        s.toolRadius = s.fluteRadius = s.cornerRadius = kPolylineRadius;
        s.profilingStrategy = s.profilingSide = 1;
        s.pocketingStrategy = 1;
        s.pocketingStepover = 2.0;
        // The collecting step has its own copy of the area and the radius. They must agree with
        // the strategist's values, or curves would be gathered for a different block or cutter
        // than the one the paths are made for.
        vector.collect.blockRect = s.areaRect;
        vector.collect.cutterRadius = kPolylineRadius;
        vector.blockTopZ = 0.0;
        vector.blockBottomZ = -15.0;
        // The floor lies at the block bottom, 5 mm below the machining depth. Flat curves at Z 0
        // stay clear of it; a curve that brings its own Z can reach it.
        vector.lowestAllowedZ = -15.0;
        vector.machiningDepthZ = -10.0;
        vector.fluteDiameter = 2 * kPolylineRadius;
        vector.xyStepValue = 0.1;
    }

    // Both settings are returned by value from public members, so a test can change a field
    // between two calls of calculate() without building a new strategy.
    PipelineSettings readSettings() const override { return pipeline; }
    VectorStrategySettings readVectorSettings() const override { return vector; }
    // Stands in for an operation's curve selection. The profiling strategy is read from the
    // settings at the time of the call, so a test that changes it gets its curves grouped
    // accordingly. Drill holes come from plain points and need no curve.
    void collectCurves(CurveGroups& pocketing, CurveGroups& vCarving, CurveGroups& profiling,
                       CurveGroups& drilling) const override
    {
        groupSelectedCurves(pocket, pocketing, CurveKind::Pocketing, 0);
        groupSelectedCurves(vCarve, vCarving, CurveKind::VCarving, 0);
        groupSelectedCurves(profile, profiling, CurveKind::Profiling, vector.strategist.profilingStrategy);
        groupDrillHoles(holes, drilling);
    }

    PipelineSettings pipeline;
    VectorStrategySettings vector;
    // The lists hold pointers to curves owned elsewhere, by the file that was read or by a local
    // variable in the test. The curves must stay alive while calculate() runs, and clearing a list
    // leaves them intact for later use.
    CurveList pocket{CurveList::Ownership::Borrowing};
    CurveList profile{CurveList::Ownership::Borrowing};
    CurveList vCarve{CurveList::Ownership::Borrowing};
    std::vector<Point3D> holes;
};

struct PolylineCut {
    double x, y, z;
};

// The cutting moves; the strategy hands them back in machine coordinates.
std::vector<PolylineCut> polylineCuttingMoves(const HandPolyline& s)
{
    std::vector<PolylineCut> out;
    for (const TCMovementBaseData& m : s.movements().movements())
        if (!m.isNonCutting())
            out.push_back({m.x(), m.y(), m.z()});
    return out;
}

class VectorBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        read = test::readVectorFile<File_DXF2D>(kelvora::test::dataPath("toolpath/strategies/data/vector-block.dxf"));
        // A fatal failure here makes the test framework skip the test body, so no test goes on
        // with curves that were not read.
        ASSERT_EQ(read.result, LoadResult::Loaded);
        test::FakeProgress progress;
        read.shapes->buildCurves(progress, true, false);
        for (Polyline* c : read.data->curves()) {
            c->updateBounds();
            // The point count is checked before the layer name, so a curve of one point becomes a
            // hole whatever its layer. Its Z is set to 0, the block top.
            if (c->count() == 1) {
                strategy.holes.push_back({c->firstPoint()->x, c->firstPoint()->y, 0.0});
            } else if (c->layerName() == "outline") {
                // The outline serves two selections: it is profiled on its outside and bounds the
                // pocket. The circle goes to the pocket alone, where it is the island to leave
                // standing.
                strategy.profile.addReference(c);
                strategy.pocket.addReference(c);
            } else if (c->layerName() == "island") {
                strategy.pocket.addReference(c);
            }
        }
    }

    // Declared before the strategy, and so destroyed after it: the strategy's lists point into the
    // curves this object holds.
    test::VectorRead read;
    HandPolyline strategy;
};

// Checks the fixture itself. If the drawing or its reader changes, this failure shows that the
// cause lies before the toolpath code.
TEST_F(VectorBlockTest, TheIndependentFileHoldsTheExpectedCurves)
{
    EXPECT_EQ(strategy.holes.size(), 3u);
    EXPECT_EQ(strategy.profile.size(), 1);
    EXPECT_EQ(strategy.pocket.size(), 2);
}

TEST_F(VectorBlockTest, ProfilePocketAndDrillInPassesOfThree)
{
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    const std::vector<PolylineCut> cuts = polylineCuttingMoves(strategy);
    ASSERT_FALSE(cuts.empty());

    // A set of depths rounded to 0.001, so that rounding noise does not split one pass into two.
    // Steps of 3 from 0 give -3, -6 and -9, and the last pass takes the remaining 1 mm to -10.
    std::set<double> bottoms;
    // The island has its centre at (20, 15) and radius 5, so the cutter's centre has to stay 5 + 3
    // = 8 mm from that point, less 0.01 of tolerance. This holds for profile, pocket and drill
    // moves alike.
    for (const PolylineCut& c : cuts) {
        bottoms.insert(std::round(c.z * 1000) / 1000);
        // inside the block
        EXPECT_GE(c.x, -10 - 1e-6);
        EXPECT_LE(c.x, 50 + 1e-6);
        EXPECT_GE(c.y, -10 - 1e-6);
        EXPECT_LE(c.y, 40 + 1e-6);
        EXPECT_GE(c.z, -15);
        EXPECT_LE(c.z, 0);
        // never into the island
        EXPECT_GE(std::hypot(c.x - 20, c.y - 15) - 5, kPolylineRadius - 0.01) << c.x << " " << c.y;
    }
    EXPECT_EQ(bottoms, (std::set<double>{-10, -9, -6, -3}));
}

TEST_F(VectorBlockTest, PocketRingsStayInsideTheOutline)
{
    // With the profile and the holes gone, the moves left belong to the pocket, so the distance
    // check and the count below speak for the rings alone.
    strategy.profile.clear();
    strategy.holes.clear();
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    int n = 0;
    for (const PolylineCut& c : polylineCuttingMoves(strategy)) {
        EXPECT_GE(distanceToRectOutline(c.x, c.y, 0, 0, 40, 30), kPolylineRadius - 0.01) << c.x << " " << c.y;
        ++n;
    }
    // Without a minimum count the test would also pass if the loop saw no moves.
    EXPECT_GT(n, 20);
}

TEST_F(VectorBlockTest, OutsideProfileRunsAtTheRadiusPlusAllowanceThenTheFinishingPass)
{
    strategy.pocket.clear();
    strategy.holes.clear();
    // The allowance puts the first pass at 3 + 0.5 = 3.5 mm from the outline, and the finishing
    // pass returns to 3.0. With the layers off, both run at the full depth of -10.
    strategy.vector.strategist.xyAllowance = 0.5;
    strategy.vector.strategist.useFinishingProfile = true;
    strategy.pipeline.useRoughingLayers = false;
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    std::set<double> distances;
    for (const PolylineCut& c : polylineCuttingMoves(strategy)) {
        EXPECT_DOUBLE_EQ(c.z, -10);
        // Rounding to 0.01 lets the points round the corners fall on the same value as those along
        // the sides.
        distances.insert(std::round(distanceToRectOutline(c.x, c.y, 0, 0, 40, 30) * 100) / 100);
    }
    EXPECT_EQ(distances, (std::set<double>{3.0, 3.5}));
}

TEST_F(VectorBlockTest, RampedEntriesNeverPlungeIntoTheMaterial)
{
    strategy.pocket.clear();
    strategy.holes.clear();
    strategy.pipeline.useRoughingLayers = false;
    // The steepest slope allowed, about 0.0875. Going down 10 mm at that slope takes some 114 mm
    // of horizontal travel.
    const double tanA = std::tan(5.0 * M_PI / 180.0);
    // The run without ramping is the control: it has to show a plunge to -10, which proves that
    // the measurement below would notice one in the ramped run.
    for (const bool ramp : {false, true}) {
        SCOPED_TRACE(ramp);
        strategy.vector.useRamping = ramp;
        strategy.vector.rampAngleDeg = 5.0;
        ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
        // Non-cutting moves are examined too, so a plunge into the material counts even if it is
        // flagged as free movement.
        const auto& moves = strategy.movements().movements();
        double deepestPlunge = 0.0;
        double steepest = 0.0;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const auto& a = moves[i - 1];
            const auto& b = moves[i];
            // Skips moves that do not descend and those that end at or above the material top at Z
            // 0, since neither goes into the material.
            if (b.z() >= a.z() || b.z() >= 0.0)
                continue;
            const double d = std::hypot(b.x() - a.x(), b.y() - a.y());
            // A move without horizontal travel is a plunge, and dividing by its length would fail.
            // Slopes are measured just for moves that start at or below the top, as a descent that
            // begins in the air may be steeper.
            if (d < 1e-9)
                deepestPlunge = std::min(deepestPlunge, b.z());
            else if (a.z() <= 1e-9)
                steepest = std::max(steepest, (a.z() - b.z()) / d);
        }
        if (ramp) {
            EXPECT_GE(deepestPlunge, -1e-9); // straight down only onto the material top
            EXPECT_LE(steepest, tanA + 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(deepestPlunge, -10.0);
        }
    }
}

TEST_F(VectorBlockTest, RingsOfAConicalPocketStayLowFurther)
{
    strategy.profile.clear();
    strategy.holes.clear();
    strategy.pipeline.cutterIsConical = true;
    strategy.vector.strategist.coneHalfAngleDeg = 30.0;
    strategy.vector.tipDiameter = 1.0;
    // The width works out as 1 + 3 x 0.5774 = 2.732, below this clearance of 4.5, so the cone's
    // own value stands and the long link limit is 27.32.
    strategy.vector.linkClearance = 4.5;
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    // the cone's width a quarter flute diameter up, within the link clearance
    const double h = 1.0 + 0.25 * 6.0 * 2.0 * std::tan(M_PI / 6.0);
    EXPECT_NEAR(strategy.normalStayLowDistance(), 0.15, 1e-12);
    EXPECT_NEAR(strategy.conicalStayLowDistance(), h, 1e-12);
    EXPECT_NEAR(strategy.conicalLongLinkLimit(), 10.0 * h, 1e-12);
    // Now the clearance is smaller than 2.732 and becomes the limit. The distances are worked out
    // during calculate(), hence the new run before they are read.
    strategy.vector.linkClearance = 2.0;
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    EXPECT_NEAR(strategy.conicalStayLowDistance(), 2.0, 1e-12);
    // Clearing the flag is enough to fall back to the normal distance, although the cone angle and
    // tip diameter stay set.
    strategy.pipeline.cutterIsConical = false;
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    EXPECT_NEAR(strategy.conicalStayLowDistance(), strategy.normalStayLowDistance(), 1e-12);
}

TEST_F(VectorBlockTest, ARecalculationReportsItsProgressFromTheStart)
{
    // the same work reports the same percentages, not 100 all the way
    test::FakeProgress progress;
    ASSERT_EQ(strategy.calculate(&progress), TypeRoot::kDone);
    // A copy, because the same progress object is emptied and used again for the second run.
    const std::vector<int> first = progress.percents;
    ASSERT_GT(first.size(), 3u);
    EXPECT_LT(first.front(), 100);
    progress.percents.clear();
    ASSERT_EQ(strategy.calculate(&progress), TypeRoot::kDone);
    EXPECT_EQ(progress.percents, first);
}

TEST_F(VectorBlockTest, LineSourcesTakeTheShareTheirKindsNeed)
{
    // 90 percent weighed by the kinds found (profiling 0.05, offset pocketing 0.9, parallel 0.1,
    // V-carving 0.8); layered V-carving of a deep, wide area leaves more to the layer's passes:
    // q = 50 x 0.5 / 5 = 5, three layers of 3 in 10, ten stepovers of 0.5 across q: 90 / 3
    struct Case {
        const char* name;
        bool profile, pocket, parallel, vCarve, layers;
        int share;
    };
    // The weights of the kinds found are averaged and the result is cut to a whole number:
    // profiling gives 90 x 0.05 = 4.5, so 4; with offset pocketing it is 90 x (0.05 + 0.9) / 2 =
    // 42.75, so 42. V-carving gives 90 x 0.8 = 72, and a third of that, 24, in layers.
    const Case cases[] = {
        {"profiling", true, false, false, false, false, 4},
        {"offset pocketing", false, true, false, false, false, 81},
        {"parallel pocketing", false, true, true, false, false, 9},
        {"profiling and offset pocketing", true, true, false, false, false, 42},
        {"drilling only", false, false, false, false, false, 0},
        {"V-carving", false, false, false, true, false, 72},
        {"V-carving in layers", false, false, false, true, true, 24},
    };
    // Keeps hold of the outline while the loop empties and refills the strategy's lists.
    CurveList outline(CurveList::Ownership::Borrowing);
    outline.addReference(strategy.profile[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three holes from SetUp stay selected in these cases. Drilling adds no weight, which
        // is why the case without curves expects 0.
        strategy.profile.clear();
        strategy.pocket.clear();
        strategy.vCarve.clear();
        if (c.profile)
            strategy.profile.addReference(outline[0]);
        if (c.pocket)
            strategy.pocket.addReference(outline[0]);
        if (c.vCarve)
            strategy.vCarve.addReference(outline[0]);
        strategy.vector.strategist.pocketingStrategy = c.parallel ? 0 : 1;
        strategy.vector.strategist.coneHalfAngleDeg = 45.0;
        strategy.vector.strategist.vCarvingStepover = 0.5;
        strategy.vector.useVCarveMaxDepth = true;
        strategy.pipeline.useRoughingLayers = c.layers;
        strategy.calculate(nullptr);
        EXPECT_EQ(strategy.lineSourceShare(), c.share);
    }
}

TEST(VectorFloor, ASlopeThroughTheLowestAllowedZKeepsItsShapeDownToIt)
{
    // An open curve on the curve itself, falling 1 mm per mm from z 0 to z -20 along x; one
    // pass at 10 deep puts it at -10 .. -30, and the floor at -15 is crossed at x = 5.
    HandPolyline strategy;
    strategy.pipeline.useRoughingLayers = false;
    strategy.vector.strategist.profilingStrategy = int(ProfileStrategy::OnCurve);
    strategy.vector.collect.usesCurveZ = true;
    Polyline slope;
    slope.addPoint(0, 10, 0);
    slope.addPoint(20, 10, -20);
    slope.updateBounds();
    // The curve lives on the stack, which works because the list borrows it and does not delete
    // it.
    strategy.profile.addReference(&slope);
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);

    const std::vector<PolylineCut> cuts = polylineCuttingMoves(strategy);
    ASSERT_FALSE(cuts.empty());
    // Set by any one move at (5, -15) in X and Z. The depth check in the loop cannot replace it,
    // since a path that skips the crossing also stays above the floor.
    bool atCrossing = false;
    for (const PolylineCut& c : cuts) {
        EXPECT_GE(c.z, -15 - 1e-9);
        atCrossing = atCrossing || (std::fabs(c.x - 5) < 1e-6 && std::fabs(c.z + 15) < 1e-6);
    }
    // without the point where the slope meets the floor, the path would cut straight from
    // (0, -10) to (20, -15) and leave the material above the slope
    EXPECT_TRUE(atCrossing);
}

TEST_F(VectorBlockTest, EmptySelectionMakesNoToolpath)
{
    strategy.pocket.clear();
    strategy.profile.clear();
    strategy.holes.clear();
    // Having nothing to cut is a result of its own, distinct from kDone, and leaves no moves
    // behind.
    EXPECT_EQ(strategy.calculate(nullptr), TypeRoot::kNoToolpath);
    EXPECT_EQ(strategy.movementCount(), 0);
}

TEST_F(VectorBlockTest, DrillHolesGoStraightDownOnceWithPecks)
{
    strategy.pocket.clear();
    strategy.profile.clear();
    struct Case {
        double peckDepth;
        int pecksPerHole; // peck movements (down and up) before each bottom
    };
    // a peck depth of (nearly) nothing must not loop for ever
    for (const Case& k : {Case{0.0, 0}, Case{1e-5, 0}, Case{1e-4, 0}, Case{4.0, 4}, Case{20.0, 0}}) {
        SCOPED_TRACE(k.peckDepth);
        // Roughing layers of 3 are still switched on here. The cases without pecks expect a single
        // move per hole, so drilling must not follow the layers.
        strategy.vector.peck.usePeckDrilling = true;
        // With 4 the pecks reach -4 and -8, each with a move down and one up, before the bottom at
        // -10: four moves per hole. A depth of 20 exceeds the hole's 10, so it goes down in one
        // move.
        strategy.vector.peck.peckDepth = k.peckDepth;
        strategy.vector.peck.retractZ = 1.0;
        ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
        const auto cuts = polylineCuttingMoves(strategy);
        int bottoms = 0;
        int pecks = 0;
        for (const PolylineCut& c : cuts) {
            // Whatever is not at the bottom counts as a peck, so a stray cutting move at another
            // height also makes the test fail.
            if (std::fabs(c.z + 10) < 1e-6)
                ++bottoms;
            else
                ++pecks;
        }
        EXPECT_EQ(bottoms, 3);
        EXPECT_EQ(pecks, 3 * k.pecksPerHole);
    }
}

// --- A real glyph: the letter O of DejaVu Sans drawn by fontTools as an SVG path ----------------

class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        read = test::readVectorFile<File_SVG>(kelvora::test::dataPath("toolpath/strategies/data/glyph-o.svg"));
        ASSERT_EQ(read.result, LoadResult::Loaded);
        test::FakeProgress progress;
        read.shapes->buildCurves(progress, true, true);
        ASSERT_EQ(read.data->curves().size(), 2);
        Box3D bounds = Box3D::emptyBox();
        for (Polyline* c : read.data->curves()) {
            // The bounds have to be up to date before they are united here and compared below to
            // tell the outer curve from the inner one.
            c->updateBounds();
            bounds.unite(c->bounds());
        }
        // the outer curve is the larger one
        outer = read.data->curves()[0];
        inner = read.data->curves()[1];
        // The order of the curves in the file is not relied on; the widths decide.
        if (inner->bounds().sizeX() > outer->bounds().sizeX())
            std::swap(outer, inner);
        strategy.pocket.addReference(outer);
        strategy.pocket.addReference(inner);
        strategy.profile.addReference(outer);
        strategy.profile.addReference(inner);
        const Rect2D block =
            Rect2D::fromCorners(bounds.minX - 10, bounds.minY - 10, bounds.maxX + 10, bounds.maxY + 10);
        strategy.vector.strategist.areaRect = block;
        strategy.vector.collect.blockRect = block;
        // Replaces the 3 mm radius with 1 mm for the glyph, in the strategist's radii, the
        // collecting step and the flute diameter.
        strategy.vector.strategist.toolRadius = strategy.vector.strategist.fluteRadius = radius;
        strategy.vector.strategist.cornerRadius = radius;
        strategy.vector.strategist.pocketingStepover = 0.8;
        strategy.vector.collect.cutterRadius = radius;
        strategy.vector.fluteDiameter = 2 * radius;
        strategy.pipeline.useRoughingLayers = false;
        origin = Point2D{block.minX, block.minY};
    }

    const double radius = 1.0;
    test::VectorRead read;
    HandPolyline strategy;
    Polyline* outer = nullptr;
    Polyline* inner = nullptr;
    Point2D origin;
};

TEST_F(GlyphTest, PocketStaysInsideTheLetterAndOffTheCounter)
{
    strategy.profile.clear();
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    int n = 0;
    for (const PolylineCut& c : polylineCuttingMoves(strategy)) {
        // The cutter's centre has to lie in the stroke of the letter: within the outer curve and
        // outside the inner one. The distance check that follows adds that its edge does not cross
        // either curve.
        EXPECT_TRUE(insideCurve(c.x, c.y, *outer) && !insideCurve(c.x, c.y, *inner)) << c.x << " " << c.y;
        EXPECT_GE(std::min(distanceToCurve(c.x, c.y, *outer), distanceToCurve(c.x, c.y, *inner)), radius - 0.01)
            << c.x << " " << c.y;
        ++n;
    }
    EXPECT_GT(n, 50);
}

TEST_F(GlyphTest, OutsideProfileKeepsTheRadiusFromTheLetter)
{
    strategy.pocket.clear();
    ASSERT_EQ(strategy.calculate(nullptr), TypeRoot::kDone);
    int n = 0;
    for (const PolylineCut& c : polylineCuttingMoves(strategy)) {
        // A move may belong to the path round the outside or to the one within the counter, so the
        // nearer curve is the one to measure from.
        const double d = std::min(distanceToCurve(c.x, c.y, *outer), distanceToCurve(c.x, c.y, *inner));
        EXPECT_NEAR(d, radius, 0.01) << c.x << " " << c.y;
        // The distance alone would also accept a path on the wrong side, one radius inside the
        // stroke. This rules it out.
        EXPECT_FALSE(insideCurve(c.x, c.y, *outer) && !insideCurve(c.x, c.y, *inner));
        ++n;
    }
    EXPECT_GT(n, 20);
}

} // namespace
} // namespace kelvora::toolpath
