// The vector operation's parameters: their limits, what setting one does to the others, and
// the largest step of the selected kinds.

#include "model/vector/vector_operation.h"

#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST_F(VectorOperationTest, LargestStepIsTheWidestStepoverOfTheSelectedKinds)
{
    // The 6 mm cutter: half its width when no stepover counts; a stepover counts once its
    // kind has a selection method, and is clamped to the cutting width, except for the largest
    // step a link may take (1.5 x the unclamped stepover, half the flute without one).
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    struct Case {
        const char* name;
        int pocketMethod, pocketPercent, vCarveMethod, vCarvePercent;
        double step, maximumStep;
    };
    const Case cases[] = {
        {"nothing to pocket or carve", 0, 40, 0, 5, 3.0, 3.0},
        {"pocketing", VectorOperation::kSelectAll, 40, 0, 5, 2.4, 3.6},
        {"pocketing wider than the cutter", VectorOperation::kSelectAll, 150, 0, 5, 6.0, 13.5},
        {"V-carving", 0, 40, VectorOperation::kSelectAll, 5, 0.3, 0.45},
        {"both: the wider one", VectorOperation::kSelectAll, 40, VectorOperation::kSelectAll, 60, 3.6, 5.4},
        {"a method without curves still counts", VectorOperation::kSelectLayer, 40, 0, 5, 2.4, 3.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vop->setPocketingSelection(c.pocketMethod, {}, c.pocketMethod == VectorOperation::kSelectLayer ? "none" : "");
        vop->setVCarveSelection(c.vCarveMethod, {}, "");
        vop->setPocketStepoverPercentage(c.pocketPercent);
        vop->setVCarveStepoverPercentage(c.vCarvePercent);
        EXPECT_DOUBLE_EQ(vop->toolpathDistanceFor(), c.step);
        EXPECT_DOUBLE_EQ(vop->toolpathDistanceFor(99.0), c.step);
        EXPECT_DOUBLE_EQ(vop->maximumStepDistance(), c.maximumStep);
    }
}

TEST_F(VectorOperationTest, ParameterLimitsAndEffects)
{
    EXPECT_FALSE(vop->setLaserPassCount(3));
    EXPECT_EQ(vop->laserPassCount(), 1);
    vop->setProjectionPrecision(0.2);
    vop->setProjectionPrecision(0.2004);
    EXPECT_DOUBLE_EQ(vop->projectionPrecision(), 0.2);
    vop->setProjectionPrecision(0.2006);
    EXPECT_DOUBLE_EQ(vop->projectionPrecision(), 0.2006);
    vop->setDrillholeDiameterTolerance(-1.0);
    EXPECT_EQ(vop->drillholeDiameterTolerance(), 0.0);
    vop->setRoughingRamping(true, 60.0, false);
    EXPECT_TRUE(vop->useRoughingRamping());
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    vop->setProfilingDogbonesMethod(1, nullptr);
    vop->setProfilingStrategy(ProfilingSide::InsideRight);
    EXPECT_EQ(vop->profilingDogbonesMethod(), 0);
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    EXPECT_EQ(vop->profilingDogbonesMethod(), 0);
    EXPECT_DOUBLE_EQ(vop->machiningDepthZ(), -1.0);
}

} // namespace
} // namespace kelvora
