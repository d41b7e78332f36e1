// The bound on how far a straight move between two grid nodes passes under the drop height,
// against the dip measured along drop heights that break once between the nodes.

#include "toolpath/strategies/grid/chord_dip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvora::toolpath {
namespace {

// Nodes p, a, b, c at 0, 1, 2, 3 mm. The height runs at slope s1 up to x, jumps by j there and
// runs on at slope s2; it is 1 at a.
struct Break {
    const char* name;
    double s1, x, j, s2;

    double at(double u) const { return u <= x ? 1.0 + s1 * (u - 1.0) : 1.0 + s1 * (x - 1.0) + j + s2 * (u - x); }
    // f(u) minus the straight line from a to b, at its largest between them
    double measuredDip() const
    {
        double worst = -1e9;
        for (int k = 0; k <= 100000; ++k) {
            const double u = 1.0 + k / 100000.0;
            worst = std::max(worst, at(u) - (at(1.0) + (at(2.0) - at(1.0)) * (u - 1.0)));
        }
        // just past a step the height stands the whole step above what it was
        if (j > 0.0)
            worst = std::max(worst, at(x) + j - (at(1.0) + (at(2.0) - at(1.0)) * (x - 1.0)));
        return worst;
    }
    double riseAtA() const { return 2.0 * at(2.0) - at(3.0) - at(1.0); }
    double riseAtB() const { return 2.0 * at(1.0) - at(0.0) - at(2.0); }
};

TEST(ChordDip, AKinkBetweenTheNodesDipsAsBothRisesSay)
{
    const Break kinks[] = {
        {"rising into a flat, midway", 1.0, 1.5, 0.0, 0.0},
        {"rising into a flat, next to a", 0.5, 1.016, 0.0, 0.0},
        {"rising into a flat, next to b", 0.5, 1.98, 0.0, 0.0},
        {"flat falling off, next to a", 0.0, 1.05, 0.0, -0.577},
        {"a ridge", 0.4, 1.3, 0.0, -0.7},
    };
    for (const Break& k : kinks) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(chordDipBound(k.riseAtA(), k.riseAtB()), k.measuredDip(), 1e-6);
    }
}

TEST(ChordDip, AStepOrAnUnknownSideIsBoundByTheRiseItShows)
{
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    const Break steps[] = {
        {"a step up next to a on a slope", 0.577, 1.02, 0.1, 0.577},
        {"a step up next to b", 0.2, 1.97, 0.05, 0.2},
        {"a step down next to b, flat", 0.0, 1.99, -0.3, 0.0},
    };
    for (const Break& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_GE(chordDipBound(s.riseAtA(), s.riseAtB()), s.measuredDip() - 1e-6);
    }
    // a kink next to b seen only from b's side: the dip nears the whole rise
    const Break nextToB{"", 0.5, 1.98, 0.0, 0.0};
    EXPECT_GE(chordDipBound(unknown, nextToB.riseAtB()), nextToB.measuredDip());
    // straight or bending up: the move stays above
    for (const Break& b : {Break{"plane", 0.3, 1.5, 0.0, 0.3}, Break{"valley", -0.5, 1.4, 0.0, 0.5}}) {
        SCOPED_TRACE(b.name);
        EXPECT_LE(b.measuredDip(), 1e-12);
        EXPECT_NEAR(chordDipBound(b.riseAtA(), b.riseAtB()), 0.0, 1e-12);
    }
    EXPECT_EQ(chordDipBound(unknown, unknown), 0.0);
}

} // namespace
} // namespace kelvora::toolpath
