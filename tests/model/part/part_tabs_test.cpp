// The orientation class the part gives a support tab from its placement matrix.

#include "model/part/part.h"

#include "foundation/math/angles.h"
#include "foundation/math/matrix4x4.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(TabOrientationTest, ClassesFromTheTabMatrix)
{
    Matrix4x4 upright;
    upright.rotateX(HALF_PI);
    EXPECT_EQ(Part::tabOrientationClass(upright), 1);
    EXPECT_EQ(Part::tabOrientationClass(Matrix4x4()), 2);
    Matrix4x4 free;
    free.rotateZ(PI / 4.0);
    EXPECT_EQ(Part::tabOrientationClass(free), 3);
}

} // namespace
} // namespace kelvora
