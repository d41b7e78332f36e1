// The exact ball drop the polar grids' strategies ask between their nodes, against the tests'
// exact drop-cutter: over a sharp-edged part, from above and beside it, with a skin and without,
// and below the floor it is given.

#include "grid/facet_ball_drop.h"

#include "support/drop_cutter_oracle.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kelvora::test {
namespace {

TEST(FacetBallDrop, MatchesTheExactDropCutterOverASharpEdgedPart)
{
    const std::vector<Facet> facets = readBinaryStl(dataPath("toolpath/strategies/data/sweep/bosses.stl"));
    ASSERT_GT(facets.size(), 100u);
    struct Case {
        const char* name;
        double radius; // mm, the ball's
        double skin;   // mm, grows the ball about its centre
    };
    const Case cases[] = {{"3 mm ball", 3.0, 0.0}, {"1 mm ball", 1.0, 0.0}, {"3 mm ball, 0.4 mm skin", 3.0, 0.4},
                          {"3 mm ball, -0.2 mm skin", 3.0, -0.2}};
    std::mt19937 random(7);
    // the part is 36 x 28 mm: the positions reach beyond its sides, where the ball rolls over them
    std::uniform_real_distribution<double> x(-4.0, 40.0), y(-4.0, 32.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FacetBallDrop drop(facets, c.radius + c.skin, c.radius);
        OracleCutter grown;
        grown.shape = OracleShape::Ball;
        grown.radius = c.radius + c.skin;
        int touching = 0;
        for (int k = 0; k < 3000; ++k) {
            const double px = x(random), py = y(random);
            // the grown ball's tip lies skin below the ball's own
            const double exact = dropCutter(grown, px, py, facets);
            const double expected = exact == kNoContact ? -50.0 : std::max(exact + c.skin, -50.0);
            touching += exact != kNoContact;
            ASSERT_NEAR(drop.tipZ(px, py, -50.0), expected, 1e-9) << px << " " << py;
        }
        EXPECT_GT(touching, 2000);
    }
}

TEST(FacetBallDrop, AnswersTheFloorWhereTheBallTouchesNothingAboveIt)
{
    const std::vector<Facet> facets = readBinaryStl(dataPath("toolpath/strategies/data/sweep/bosses.stl"));
    const FacetBallDrop drop(facets, 3.0, 3.0);
    // over the plate's top (5 mm), far from its bosses and grooves, and far off the part
    EXPECT_DOUBLE_EQ(drop.tipZ(33.0, 13.0, 6.0), 6.0);
    EXPECT_DOUBLE_EQ(drop.tipZ(33.0, 13.0, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(drop.tipZ(80.0, 13.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(FacetBallDrop({}, 3.0, 3.0).tipZ(1.0, 1.0, 2.5), 2.5);
}

} // namespace
} // namespace kelvora::test
