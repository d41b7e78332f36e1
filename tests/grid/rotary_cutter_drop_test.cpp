// The exact drop of a cutter's end onto a part turned about the rotation axis, which the moves
// between a rotary grid's nodes ask, against the tests' exact drop-cutter on the part turned to
// each angle: a ball, a bull nose, a flat end, a V-bit and a ball-tipped cone, at random X and
// angles over the sweep's shaft, whose shoulders and flats the ends roll over, and a triangle off
// the axis.

#include "grid/rotary_cutter_drop.h"

#include "support/drop_cutter_oracle.h"
#include "support/test_env.h"

#include "cutter_end_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kelvora::test {
namespace {

TEST(RotaryCutterDrop, MatchesTheExactDropCutterOnThePartTurnedToEachAngle)
{
    const std::vector<Facet> shaft = readBinaryStl(dataPath("toolpath/strategies/data/sweep/shaft.stl"));
    ASSERT_GT(shaft.size(), 100u);
    // a triangle off the axis, which a tool from above meets only past the axis
    Facet plate;
    plate.vertex0 = {5.0, -10.0, -18.0};
    plate.vertex1 = {25.0, -10.0, -18.0};
    plate.vertex2 = {5.0, 10.0, -18.0};
    std::mt19937 random(11);
    for (const std::vector<Facet>& facets : {shaft, std::vector<Facet>{plate}}) {
        const Box3D box = boxOfFacets(facets);
        std::uniform_real_distribution<double> x(box.minX - 4.0, box.maxX + 4.0), degrees(-30.0, 400.0);
        for (const CutterEndCase& c : kCutterEndCases) {
            SCOPED_TRACE(c.name);
            const RotaryCutterDrop drop(facets, c.end, c.end.cornerRadius);
            int touching = 0, pastTheAxis = 0;
            for (int k = 0; k < 400; ++k) {
                const double px = x(random), a = degrees(random);
                const double exact = dropCutter(c.exact, px, 0.0, turnedTo(facets, a));
                const double expected = exact == kNoContact ? -50.0 : std::max(exact, -50.0);
                touching += exact != kNoContact;
                pastTheAxis += exact != kNoContact && exact < 0.0;
                ASSERT_NEAR(drop.tipZ(px, a, -50.0), expected, 1e-9) << px << " mm, " << a << " degrees";
            }
            EXPECT_GT(touching, 40);
            EXPECT_GT(facets.size() > 1 ? touching : pastTheAxis, facets.size() > 1 ? 300 : 5);
        }
    }
}

} // namespace
} // namespace kelvora::test
