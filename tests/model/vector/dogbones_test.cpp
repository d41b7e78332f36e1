// The dog-bones a profiling vector operation finds in the corners of its curves, and the
// slot and angle limits that decide which corners qualify.

#include "model/vector/dogbones.h"
#include "model/vector/vector_operation.h"

#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kelvora {
namespace {

TEST_F(VectorOperationTest, DogbonesOfASquareReachIntoEachCorner)
{
    const auto curves = addCurves({{square(0, 0, 20), true, "A"}});
    vop->setProfilingStrategy(ProfilingSide::OnCurve);
    vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
    vop->setProfilingDogbonesMethod(1, nullptr);
    std::vector<DogboneRecord> bones;
    vop->effectiveDogbones(bones);
    ASSERT_EQ(bones.size(), 4U);
    const double length = 3.0 / std::cos(std::numbers::pi / 4.0) - 3.0;
    EXPECT_NEAR(length, 1.2426, 1e-4);
    for (const DogboneRecord& b : bones) {
        EXPECT_EQ(b.curve, curves[0]);
        EXPECT_EQ(b.boneType, 1);
        EXPECT_NEAR(std::hypot(b.boneVector.x, b.boneVector.y), length, 1e-9);
        // along the outward bisector: away from the square's centre, starting at the corner
        const Point2D out(b.corner.x - 10.0, b.corner.y - 10.0);
        EXPECT_NEAR(b.boneVector.x * out.y - b.boneVector.y * out.x, 0.0, 1e-9);
        EXPECT_GT(b.boneVector.x * out.x + b.boneVector.y * out.y, 0.0);
        EXPECT_EQ(b.start.x, b.corner.x);
        EXPECT_EQ(b.start.y, b.corner.y);
    }

    // T-bones at a right angle are R long; a 91 degree corner gets none.
    DogboneSettings s;
    s.setBoneType(0);
    std::vector<DogboneRecord> tBones;
    findDogbones({curves[0]}, Matrix4x4(), s, false, *vop, 0.0, tBones);
    ASSERT_EQ(tBones.size(), 4U);
    EXPECT_NEAR(std::hypot(tBones[0].boneVector.x, tBones[0].boneVector.y), 3.0, 1e-9);

    // Switching the profile outside drops the dog-bones.
    vop->setProfilingStrategy(ProfilingSide::OutsideLeft);
    EXPECT_EQ(vop->profilingDogbonesMethod(), 0);
}

TEST_F(VectorOperationTest, DogboneSlotAndAngleLimits)
{
    DogboneSettings s;
    bool a = false;
    bool b = false;
    EXPECT_TRUE(s.qualifies(3.0, (90.0 + 0.4) * std::numbers::pi / 180.0, 0.0, a, b));
    EXPECT_FALSE(s.qualifies(3.0, 91.0 * std::numbers::pi / 180.0, 0.0, a, b));
    s.setSlotSize(2, 10.0, 5);
    EXPECT_TRUE(s.qualifies(10.4, std::numbers::pi / 2.0, 0.0, a, b));
    EXPECT_FALSE(s.qualifies(10.6, std::numbers::pi / 2.0, 0.0, a, b));
    EXPECT_FALSE(s.qualifies(9.4, std::numbers::pi / 2.0, 0.0, a, b));
}

} // namespace
} // namespace kelvora
