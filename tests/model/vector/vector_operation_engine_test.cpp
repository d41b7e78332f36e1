// What the vector operation hands the engine: distances, offsets, the cutter's width at a
// depth, and the defaults a change of the distance unit moves.

#include "model/vector/vector_operation.h"
#include "model/settings/application_context.h"

#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kelvora {
namespace {

TEST_F(VectorOperationTest, DistancesAndOffsetsForTheEngine)
{
    // without projection the curves are cut at the tip and the movements are part coordinates
    EXPECT_EQ(vop->ballHeight(), 0.0);
    double dx = 1.0;
    double dy = 1.0;
    vop->getAreaOffset(dx, dy, true);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
    EXPECT_FALSE(vop->isInverseMilling());
    EXPECT_DOUBLE_EQ(vop->lowestToolZ(false), part->materialBlock().bottomZ());
    EXPECT_DOUBLE_EQ(vop->freeMovementZ(), part->materialBlock().topZ() + vop->freeMovementHeight());

    // a new operation reports its projection precision; after the stay-low switch a third of
    // the flute
    EXPECT_DOUBLE_EQ(vop->gridDistanceX(), vop->outerDistance(vop->projectionPrecision()));
    vop->setAlwaysStayLow(false);
    EXPECT_DOUBLE_EQ(vop->gridDistanceX(), vop->outerDistance(6.0 / 3.0));
    EXPECT_DOUBLE_EQ(vop->gridDistanceY(), vop->gridDistanceX());
}

TEST_F(VectorOperationTest, HalfToolpathDistanceFollowsStepoverOrCutterWidth)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}, {square(0, 0, 400), true, "B"}});
    struct Case {
        const char* name;
        bool pocket;
        int curve;
        double expected;
        double tolerance;
    };
    // the 6 mm ball is 2 sqrt(9 - 4) wide one millimetre down (as its grid of 255 cells
    // sees it: to a cell's far corner)
    const Case cases[] = {
        {"pocket: half the stepover", true, 0, 1.5, 1e-9},
        {"small profile: a hundredth of the box", false, 0, 26.0 / 100.0, 1e-9},
        {"large profile: half the cutter's width", false, 1, std::sqrt(5.0), std::sqrt(2.0) * 6.0 / 255.0},
    };
    for (const Case& c : cases) {
        vop->setPocketingSelection(c.pocket ? VectorOperation::kSelectCustom : VectorOperation::kSelectNone,
                                   c.pocket ? std::vector<Polyline*>{curves[0]} : std::vector<Polyline*>{}, "");
        vop->setProfilingSelection(VectorOperation::kSelectCustom, {curves[static_cast<std::size_t>(c.curve)]}, "");
        vop->updateBoxes();
        vop->updateHalfToolpathDistance();
        EXPECT_NEAR(vop->halfToolpathDistance(), c.expected, c.tolerance) << c.name;
    }
}

TEST_F(VectorOperationTest, CutterWidthAtDepthFollowsTheCuttersShape)
{
    // The width read from the cutter's grid against the shape's own width at that depth; the
    // grid of 255 cells across the cutter resolves it to a cell's diagonal on each side.
    struct Case {
        const char* name;
        CutterType type;
        double tip, angle, depth, width;
    };
    const double t30 = std::tan(30.0 * std::numbers::pi / 180.0);
    const Case cases[] = {
        {"flat, just below its tip", CutterType::Flat, 0.0, 0.0, 0.01, 6.0},
        {"flat, deep", CutterType::Flat, 0.0, 0.0, 5.0, 6.0},
        {"ball, 1 down", CutterType::BallNose, 0.0, 0.0, 1.0, 2.0 * std::sqrt(5.0)},
        {"ball, 0.2 down", CutterType::BallNose, 0.0, 0.0, 0.2, 2.0 * std::sqrt(9.0 - 2.8 * 2.8)},
        {"ball, below its ball", CutterType::BallNose, 0.0, 0.0, 4.0, 6.0},
        {"V of 90 degrees, 1 down", CutterType::ConicalVBit, 0.0, 45.0, 1.0, 2.0},
        {"V of 90 degrees, 2 down", CutterType::ConicalVBit, 0.0, 45.0, 2.0, 4.0},
        {"V of 90 degrees, above its cone", CutterType::ConicalVBit, 0.0, 45.0, 4.0, 6.0},
        {"conical with a 1 mm tip, 2 down", CutterType::ConicalFlatTip, 1.0, 30.0, 2.0, 1.0 + 4.0 * t30},
        {"conical with a 1 mm tip, 6 down", CutterType::ConicalFlatTip, 1.0, 30.0, 6.0, 6.0},
        // a 2 mm flat tip rounded into the flute by a 2 mm corner radius
        {"bull nose, 1 down", CutterType::BallNoseFlatTip, 2.0, 0.0, 1.0, 2.0 * (1.0 + std::sqrt(3.0))},
        // a ball tangent to the 30 degree cone where it is 2 mm wide: radius 1 / cos 30
        {"conical with a ball tip, 0.3 down", CutterType::ConicalBallTip, 2.0, 30.0, 0.3,
         2.0 * std::sqrt(4.0 / 3.0 - std::pow(std::sqrt(4.0 / 3.0) - 0.3, 2.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter shape(c.type, 6.0);
        shape.setFluteLength(20.0);
        shape.setTypeAndDimensions(c.type, 6.0, c.tip, c.angle);
        vop->setCutter(&shape, false);
        const double cell = vop->skinnedOuterDiameter() / 255.0;
        const double w = vop->cutterWidthAtDepth(c.depth);
        // a cell the cutter reaches into counts to its far corner, a diagonal further out
        EXPECT_LE(w, c.width + 2.0 * std::sqrt(2.0) * cell + 1e-9) << w;
        EXPECT_GE(w, c.width - 2.0 * cell) << w;
        // at or above the tip the whole flute counts
        EXPECT_DOUBLE_EQ(vop->cutterWidthAtDepth(0.0), 6.0);
        vop->setCutter(drivers.ball, false);
    }
}

TEST_F(VectorOperationTest, UnitChangeMovesOnlyTheDefaults)
{
    ApplicationContext context; // the distance unit is read from its preferences
    struct Step {
        bool inch;
        double depthBefore;
        double depthAfter;
        double toleranceAfter;
    };
    const Step steps[] = {
        {true, -1.0, -1.27, 0.127}, // the millimetre defaults become the inch defaults
        {false, -2.0, -2.0, 0.1},   // a depth of the user's own stays
        {true, -1.0000001, -1.0000001, 0.127},
    };
    for (const Step& s : steps) {
        vop->setMachiningDepthZ(s.depthBefore);
        context.preferences().setDistanceUnit(s.inch);
        vop->onDistanceUnitChanged();
        EXPECT_DOUBLE_EQ(vop->machiningDepthZ(), s.depthAfter) << s.depthBefore;
        EXPECT_DOUBLE_EQ(vop->drillholeDiameterTolerance(), s.toleranceAfter) << s.depthBefore;
    }
}

} // namespace
} // namespace kelvora
