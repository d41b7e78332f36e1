// The exact drop of a flat end, a ball, a bull nose and cones the polar grids' strategies ask between
// their nodes, against the tests' exact drop-cutter: over a sharp-edged part, from above and
// beside it, with a skin and without, and below the floor it is given.

#include "grid/facet_cutter_drop.h"

#include "support/drop_cutter_oracle.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kelvora::test {
namespace {

TEST(FacetCutterDrop, MatchesTheExactDropCutterOverASharpEdgedPart)
{
    const std::vector<Facet> facets = readBinaryStl(dataPath("toolpath/strategies/data/sweep/bosses.stl"));
    ASSERT_GT(facets.size(), 100u);
    struct Case {
        const char* name;
        CutterEnd end; // mm: the flat's radius, the corner's, and where it is cut off
        double skin;   // mm, grows the end in every direction
        // a cone grown by a skin: its offset all round, a ball of the skin's radius rolled over it
        OracleCutter grownCone = {};
    };
    const Case cases[] = {
        {"3 mm ball", {0.0, 3.0}, 0.0},
        {"1 mm ball", {0.0, 1.0}, 0.0},
        {"3 mm ball, 0.4 mm skin", {0.0, 3.0}, 0.4},
        {"3 mm ball, -0.2 mm skin", {0.0, 3.0}, -0.2},
        {"3 mm flat end", {3.0, 0.0}, 0.0},
        {"3 mm flat end, 0.4 mm skin", {3.0, 0.0}, 0.4},
        {"3 mm flat end, -0.2 mm skin", {3.0, 0.0}, -0.2},
        {"bull nose, 1 mm flat, 2 mm corner", {1.0, 2.0}, 0.0},
        {"bull nose, 2.5 mm flat, 0.5 mm corner", {2.5, 0.5}, 0.0},
        {"bull nose, 1 mm flat, 2 mm corner, 0.4 mm skin", {1.0, 2.0}, 0.4},
        // shrunk past its corner: a flat end of 2.2 mm
        {"bull nose, 2.5 mm flat, 0.5 mm corner, -0.8 mm skin", {2.5, 0.5}, -0.8},
        // a tip wider than the flutes: a cap of a 4 mm sphere, cut off at 3 mm, which touches
        // nothing farther off; as a whole sphere it reached 4 mm
        {"bull nose, tip wider than the flutes", {0.0, 4.0, 3.0}, 0.0},
        {"bull nose, tip wider than the flutes, 0.4 mm skin", {0.0, 4.0, 3.0}, 0.4},
        // cones: flanks at 45 and 30 degrees to the axis, the second with a flat tip
        {"90 degree V-bit", {0.0, 0.0, 3.0, 1.0}, 0.0},
        {"60 degree cone, 0.5 mm flat", {0.5, 0.0, 3.0, std::sqrt(3.0)}, 0.0},
        // ball tips meeting the flank at 1 mm and 2 mm from the axis
        {"60 degree cone, ball tip", {1.0, 0.0, 3.0, std::sqrt(3.0), 1.0 / std::cos(M_PI / 6.0)}, 0.0},
        {"90 degree cone, ball tip", {2.0, 0.0, 3.0, 1.0, 2.0 * std::sqrt(2.0)}, 0.0},
        // grown all round: a point becomes a ball tip of the skin's radius, a ball tip a wider one
        {"90 degree V-bit, 0.4 mm skin",
         {0.0, 0.0, 3.0, 1.0},
         0.4,
         {OracleShape::ConeBallTip, 3.4, 0.4 * std::cos(M_PI / 4.0), 45.0}},
        {"60 degree cone, ball tip, 0.4 mm skin",
         {1.0, 0.0, 3.0, std::sqrt(3.0), 1.0 / std::cos(M_PI / 6.0)},
         0.4,
         {OracleShape::ConeBallTip, 3.4, 1.0 + 0.4 * std::cos(M_PI / 6.0), 30.0}},
        {"60 degree cone, ball tip, -0.3 mm skin",
         {1.0, 0.0, 3.0, std::sqrt(3.0), 1.0 / std::cos(M_PI / 6.0)},
         -0.3,
         {OracleShape::ConeBallTip, 2.7, 1.0 - 0.3 * std::cos(M_PI / 6.0), 30.0}},
    };
    std::mt19937 random(7);
    // the part is 36 x 28 mm: the positions reach beyond its sides, where the ball rolls over them
    std::uniform_real_distribution<double> x(-4.0, 40.0), y(-4.0, 32.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double tipBelowCorner = 0.0;
        const CutterEnd grownEnd = c.end.grownBy(c.skin, tipBelowCorner);
        const FacetCutterDrop drop(facets, grownEnd, tipBelowCorner);
        OracleCutter grown;
        grown.shape = grownEnd.cornerRadius <= 0.0 ? OracleShape::Flat
                      : grownEnd.flatRadius <= 0.0 ? OracleShape::Ball
                                                   : OracleShape::BullNose;
        grown.radius = grownEnd.flatRadius + grownEnd.cornerRadius;
        grown.tipRadius = grownEnd.flatRadius;
        if (c.end.coneSlope > 0.0 && c.skin != 0.0) {
            grown = c.grownCone;
        } else if (c.end.coneSlope > 0.0) {
            grown.shape = c.end.tipBallRadius > 0.0 ? OracleShape::ConeBallTip
                          : c.end.flatRadius > 0.0  ? OracleShape::ConeFlatTip
                                                    : OracleShape::Cone;
            grown.radius = c.end.rimRadius;
            grown.tipRadius = c.end.flatRadius;
            grown.halfAngleDeg = std::atan(1.0 / c.end.coneSlope) * 180.0 / M_PI;
        } else if (c.end.rimRadius > 0.0) {
            // the oracle's bull nose with a tip wider than its radius is such a cap
            grown.shape = OracleShape::BullNose;
            grown.radius = grownEnd.rimRadius;
            grown.tipRadius = grownEnd.cornerRadius;
        }
        int touching = 0;
        for (int k = 0; k < 3000; ++k) {
            const double px = x(random), py = y(random);
            // the grown end's tip lies skin below the end's own
            const double exact = dropCutter(grown, px, py, facets);
            const double expected = exact == kNoContact ? -50.0 : std::max(exact + c.skin, -50.0);
            touching += exact != kNoContact;
            ASSERT_NEAR(drop.tipZ(px, py, -50.0), expected, 1e-9) << px << " " << py;
        }
        EXPECT_GT(touching, 2000);
    }
}

TEST(FacetCutterDrop, AnswersTheFloorWhereTheEndTouchesNothingAboveIt)
{
    const std::vector<Facet> facets = readBinaryStl(dataPath("toolpath/strategies/data/sweep/bosses.stl"));
    const FacetCutterDrop drop(facets, {0.0, 3.0}, 3.0);
    // over the plate's top (5 mm), far from its bosses and grooves, and far off the part
    EXPECT_DOUBLE_EQ(drop.tipZ(33.0, 13.0, 6.0), 6.0);
    EXPECT_DOUBLE_EQ(drop.tipZ(33.0, 13.0, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(drop.tipZ(80.0, 13.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(FacetCutterDrop({}, {0.0, 3.0}, 3.0).tipZ(1.0, 1.0, 2.5), 2.5);
}

} // namespace
} // namespace kelvora::test
