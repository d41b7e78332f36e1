/*
 * Checks how screen resolution, pixel ratio and the user's extra scale combine into the scale
 * used, and how that scale becomes the text for the environment. An empty text means that nothing
 * is to be set.
 */
#include "app/startup_display.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// Quotients such as 100/96 have no exact binary value, so they are compared within this tolerance.
constexpr double kScaleTol = 1e-12;

TEST(StartupDisplay, ScaleValuesFromTheScreen)
{
    struct Case {
        const char* name;
        double logicalDpi, physicalDpi, pixelRatio, extra;
        // At 144 dpi with extra 0.5 the automatic scale is 144/96 = 1.5. The product 0.75 is
        // raised to 1, which makes the effective extra 1/1.5.
        double autoScale, used, effectiveExtra, usedPixelRatio;
        int logical, physical;
        const char* environment;
    };
    const std::vector<Case> cases = {
        {"96 dpi", 96, 95.7, 1, 1, 1, 1, 1, 1, 96, 95, ""},
        {"120 dpi", 120, 118.4, 1, 1, 1.25, 1.25, 1, 1.25, 120, 118, "1.25"},
        // Below 96 dpi and with a shrinking preference the interface is never scaled down.
        {"72 dpi, extra 0.8", 72, 72, 1, 0.8, 1, 1, 1, 1, 72, 72, ""},
        {"144 dpi, extra 0.5", 144, 144, 1, 0.5, 1.5, 1, 1 / 1.5, 1, 144, 144, ""},
        {"96 dpi, extra 1.5, pixel ratio 2", 96, 96, 2, 1.5, 1, 1.5, 1.5, 3, 96, 96, "1.5"},
        {"odd scale", 100, 100, 1, 1, 100.0 / 96.0, 100.0 / 96.0, 1, 100.0 / 96.0, 100, 100, "1.04167"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayValues v = computeDisplayValues(c.logicalDpi, c.physicalDpi, c.pixelRatio, c.extra);
        EXPECT_NEAR(v.autoScaleValue, c.autoScale, kScaleTol);
        EXPECT_NEAR(v.scaleFactorUsed, c.used, kScaleTol);
        EXPECT_NEAR(v.effectiveExtraScale, c.effectiveExtra, kScaleTol);
        EXPECT_NEAR(v.usedPixelRatio, c.usedPixelRatio, kScaleTol);
        EXPECT_EQ(v.logicalDpi, c.logical);
        // Fractions are cut off, not rounded: 95.7 becomes 95.
        EXPECT_EQ(v.physicalDpi, c.physical);
        EXPECT_EQ(scaleFactorEnvironmentText(v.scaleFactorUsed), QString::fromLatin1(c.environment));
    }
}

TEST(StartupDisplay, ScaleWithinATenThousandthOfOneLeavesTheEnvironmentAlone)
{
    // 1.00009 differs from 1 by less than 0.0001, 1.0002 by more.
    EXPECT_TRUE(scaleFactorEnvironmentText(1.00009).isEmpty());
    EXPECT_EQ(scaleFactorEnvironmentText(1.0002), QStringLiteral("1.0002"));
}

} // namespace
} // namespace kelvora
