// The polar grid's rays: the radial thinning near the centre, the rotation that turns each
// ray onto X for the grid fill, ring look-ups, spiral sense, and the ray-segment crossing.

#include "grid/twister.h"

#include "foundation/math/matrix4x4.h"
#include "geometry/facet.h"
#include "twister_test_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvora {
namespace {

using test::PI;

TwisterSetup radialSetup(bool meander)
{
    TwisterSetup s;
    s.radialStep = 0.5;
    s.tangentialStep = 0.5;
    s.areaBox = Box3D::fromValues(0, 0, 0, 40, 40, 2);
    s.box = s.areaBox;
    s.centre = Point2D(20, 20);
    s.radial = true;
    s.angleOrderForward = true;
    s.meander = meander;
    return s;
}

TEST(TwisterRays, RadialThinningDropsOnlyCrowdedInnerRings)
{
    for (const bool meander : {false, true}) {
        SCOPED_TRACE(meander);
        Twister t;
        ASSERT_TRUE(t.setup(radialSetup(meander)));
        ASSERT_GT(t.count(), 8);
        EXPECT_TRUE(t.isThinned());
        int thinned = 0;
        for (int a = 0; a < t.count(); ++a) {
            const int before = t.firstRingBeforeThinning(a);
            const int absoluteAfter = t.firstRingOf(a); // minRing is 0 with the centre inside
            EXPECT_GE(absoluteAfter, before) << a;
            // never beyond half (a quarter with meander) of the ray
            EXPECT_LE(absoluteAfter, (t.lastRingOf(a) + 1) / (meander ? 4 : 2) + 1) << a;
            if (absoluteAfter > before)
                ++thinned;
        }
        EXPECT_GT(thinned, t.count() / 3);
        // the first and the last ray keep their inner rings
        EXPECT_EQ(t.firstRingOf(0), t.firstRingBeforeThinning(0));
        EXPECT_EQ(t.firstRingOf(t.count() - 1), t.firstRingBeforeThinning(t.count() - 1));
        // a ring close to the centre is kept by fewer than half of the rays
        const int inner = 2;
        int kept = 0;
        for (int a = 0; a < t.count(); ++a)
            if (t.firstRingOf(a) <= inner)
                ++kept;
        EXPECT_LT(kept, t.count() / 2);
    }
    // circular strategies are never thinned
    TwisterSetup circular = radialSetup(false);
    circular.radial = false;
    Twister t;
    ASSERT_TRUE(t.setup(circular));
    EXPECT_FALSE(t.isThinned());
    for (int a = 0; a < t.count(); ++a)
        EXPECT_EQ(t.firstRingOf(a), t.firstRingBeforeThinning(a));
}

TEST(TwisterRays, SelectedRotationTurnsTheRayOntoX)
{
    TwisterSetup s = radialSetup(false);
    s.radial = false;
    Twister t;
    ASSERT_TRUE(t.setup(s));
    for (int a = 0; a < t.count(); a += 3) {
        t.selectAngle(a);
        const Point2D cell = t.cellPosition(4, a);
        Point3D p(cell.x, cell.y, 1.5);
        t.rotateAboutCentre(p);
        EXPECT_NEAR(p.y, 20.0, 1e-9) << a;
        EXPECT_NEAR(p.x, 20.0 + t.cellRadius(4, a), 1e-9) << a;
        EXPECT_DOUBLE_EQ(p.z, 1.5);
        EXPECT_GE(t.storedAngle(a), 0.0);
        EXPECT_LT(t.storedAngle(a), 2 * PI);
    }
    int below = 0, above = 0;
    t.ringsAtRadius(t.ringRadius(3) + 0.2, 0, below, above);
    EXPECT_EQ(below, 3);
    EXPECT_EQ(above, 4);
    EXPECT_NEAR(t.offsetX(), s.areaBox.minX - t.cellBox().minX, 1e-12);
}

TEST(TwisterRays, SpiralSense)
{
    struct Case {
        bool spiral, forward, startInside;
        Point2D centre;
        int expected;
    } const cases[] = {
        {true, true, true, {20, 20}, -1},
        {true, true, false, {20, 20}, 1},
        {false, true, true, {20, 20}, 0},
        {true, true, true, {0, 0}, 0}, // a quarter circle is no full turn
    };
    for (const Case& c : cases) {
        TwisterSetup s = radialSetup(false);
        s.radial = false;
        s.spiral = c.spiral;
        s.angleOrderForward = c.forward;
        s.startInside = c.startInside;
        s.centre = c.centre;
        Twister t;
        ASSERT_TRUE(t.setup(s));
        EXPECT_EQ(t.spiralSense(), c.expected);
    }
}

TEST(TwisterRays, RayCrossings)
{
    Point2D out;
    const AngledRay diagonal{{0, 0}, PI / 4};
    ASSERT_TRUE(diagonal.intersect({2, 0}, {2, 5}, true, out));
    EXPECT_NEAR(out.x, 2.0, 1e-12);
    EXPECT_NEAR(out.y, 2.0, 1e-12);
    EXPECT_FALSE(diagonal.intersect({2, 3}, {2, 5}, true, out)); // beyond the segment
    EXPECT_TRUE(diagonal.intersect({2, 3}, {2, 5}, false, out));
    EXPECT_FALSE(diagonal.intersect({0, 1}, {3, 4}, false, out)); // parallel
    const AngledRay up{{1, 0}, PI / 2};
    EXPECT_FALSE(up.intersect({5, 0}, {5, 3}, false, out));
    ASSERT_TRUE(up.intersectLine({0, 2}, {4, 2}, out));
    EXPECT_NEAR(out.x, 1.0, 1e-12);
    EXPECT_NEAR(out.y, 2.0, 1e-12);
    AngledRay east = AngledRay::fromPoints({0, 0}, {3, 0});
    EXPECT_NEAR(east.direction, 0.0, 1e-12);
    EXPECT_NEAR(east.shiftSideways(1.0), 0.0, 1e-12);
    EXPECT_NEAR(east.origin.y, -1.0, 1e-12);
}

} // namespace
} // namespace kelvora
