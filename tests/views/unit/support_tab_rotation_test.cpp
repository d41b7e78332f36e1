#include "views/edit/support_tab_rotation.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(SupportTabRotation, StepTurnsToTheNextMultipleOfTheStep)
{
    struct Case {
        double angle, step, turn;
    };
    const Case cases[] = {
        {10, 15, 5},                          // up to 15
        {10, -15, -10},                       // down to 0
        {0, 15, 15},                          // on a multiple already: a whole step
        {0, -15, -15},      {14.8, 15, 15.2}, // 0.2 to 15 is too small to see: on to 30
        {15.3, -15, -15.3},                   // 0.3 back to 15 likewise: on to 0
        {14.4, 15, 0.6},                      // just above half a degree is turned as it is
        {-170, -90, -10},                     // down to -180
        {180, 90, 90},                        // on to 270
        {-44, 90, 44},      {30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " by " << c.step);
        EXPECT_NEAR(c.turn, tabRotationTurn(c.angle, c.step), 1e-9);
    }
}

TEST(SupportTabRotation, StepIsCounterClockwiseInTheTopViewOnly)
{
    EXPECT_EQ(15.0, signedTabRotationStep(15.0, 0));
    for (int viewpoint : {1, 2, 3, 4, 5})
        EXPECT_EQ(-15.0, signedTabRotationStep(15.0, viewpoint)) << viewpoint;
}

} // namespace
} // namespace kelvora
