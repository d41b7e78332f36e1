// The movement record's byte encodings, flags and seam-aware position tests, and the layer
// limits NC output reads.

#include "toolpath/core/tc_movement_base_data.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace kelvora::toolpath {
namespace {

TEST(MovementRecord, FeedAndFractionBytes)
{
    // One input feeds both setters, so the two scales can be compared side by side. The expected
    // bytes fit steps of 1/200 held to 1..200 for the feed and steps of 1/255 held to 0..255 for
    // the fraction. For 0.5 that gives 100 and 127.5, which rounds up to 128; a zero feed still
    // yields byte 1.
    struct Case {
        double value;
        int feedByte;
        int fractionByte;
    };
    const Case cases[] = {
        {0.004, 1, 1},   {0.0, 1, 0},  {1.0 / 200.0, 1, 1}, {1.5, 200, 255},
        {0.5, 100, 128}, {-0.2, 1, 0}, {1.2, 200, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TCMovementBaseData m;
        m.setFeedFactor(c.value);
        m.setFraction(c.value);
        EXPECT_EQ(m.feedFactorByte(), c.feedByte);
        EXPECT_EQ(m.fractionByte(), c.fractionByte);
    }
}

TEST(MovementRecord, FlagSettersKeepTheirCompanions)
{
    TCMovementBaseData m(1, 2, 3);
    m.setFeedFactor(0.5);
    m.setFraction(0.7);
    // A value passed along with false is dropped, so the 7 must not be readable while the flag is
    // off.
    m.setExtraValue(false, 7);
    EXPECT_FALSE(m.hasExtraValue());
    EXPECT_EQ(m.extraValue(), 0);
    m.setExtraValue(true, 7);
    EXPECT_TRUE(m.hasFlags(HasExtraValue));
    EXPECT_EQ(m.extraValue(), 7);

    // Copying with false carries the feed byte over: 0.5 is still 100 after setNoCut, which zeroes
    // only the fraction of the two.
    TCMovementBaseData noCut(m, false);
    noCut.setNoCut();
    EXPECT_TRUE(noCut.isNonCutting());
    EXPECT_EQ(noCut.fractionByte(), 0);
    EXPECT_EQ(noCut.feedFactorByte(), 100);

    // Unlike setNoCut, setRapid also raises the feed byte to its top value, 200.
    m.setRapid();
    EXPECT_TRUE(m.isNonCutting());
    EXPECT_EQ(m.feedFactorByte(), 200);
    EXPECT_EQ(m.fractionByte(), 0);

    // Copying with true drops the flags and the extra value 7 but keeps the coordinates.
    const TCMovementBaseData reset(m, true);
    EXPECT_EQ(reset.flags(), 0);
    EXPECT_EQ(reset.extraValue(), 0);
    EXPECT_EQ(reset.z(), 3.0);
    // the chain-start mark of the grid layers is the wrap-around bit
    EXPECT_EQ(ChainStart, WrapAround);
}

TEST(MovementRecord, SeamWrapOnlyWithFullRotationAndWrap)
{
    TCMovementBaseData a(0, 0, 0);
    // The angle is 5e-7 past a full turn, so the match needs a tolerance as well as the wrap.
    // Turning off either boolean leaves a plain comparison of 0 with 360.
    TCMovementBaseData b(0, 360.0000005, 0);
    EXPECT_TRUE(a.sameY(b, true, true, 360.0));
    EXPECT_FALSE(a.sameY(b, true, false, 360.0));
    EXPECT_FALSE(a.sameY(b, false, true, 360.0));
    EXPECT_TRUE(a.sameXY(b, true, true, 360.0));
    b.setZ(1.0);
    EXPECT_FALSE(a.samePosition(b, true, true, 360.0));
}

TEST(MovementRecord, UndefinedAtEitherEnd)
{
    // Both signs of DBL_MAX count as the marker, in x as well as z, while a merely huge 1e300 is
    // an ordinary coordinate.
    EXPECT_TRUE(TCMovementBaseData(DBL_MAX, 0, 0).isUndefined());
    EXPECT_TRUE(TCMovementBaseData(0, 0, -DBL_MAX).isUndefined());
    EXPECT_FALSE(TCMovementBaseData(1e300, 0, 0).isUndefined());
}

TEST(LayerArray, LayerLimitOfLastLayerIsUnbounded)
{
    TCLayerDataArray layers;
    layers.values() = {10.0, 8.0, 6.0};
    // A layer's limit is the value of the next layer, so index 0 gives 8.0. Without a tilt the
    // second argument, 5.0, does not show in the result.
    EXPECT_EQ(layers.layerLimit(0, 5.0), 8.0);
    EXPECT_EQ(layers.layerLimit(1, 5.0), 6.0);
    EXPECT_EQ(layers.layerLimit(2, 5.0), -DBL_MAX);
    EXPECT_EQ(layers.layerLimit(7, 5.0), -DBL_MAX);

    layers.setTilt(45.0, 1.0, 2.0);
    // With 45 degrees the tangent is 1 and the secant is the root of 2, so the limit is 4 + 2 +
    // 11.314, about 17.314.
    EXPECT_NEAR(layers.layerLimit(0, 5.0), (5.0 - 1.0) * 1.0 + 2.0 + 8.0 * std::sqrt(2.0), 1e-9);
    // tilting "no limit" would turn it into a finite or infinite number
    EXPECT_EQ(layers.layerLimit(2, 5.0), -DBL_MAX);
}

} // namespace
} // namespace kelvora::toolpath
