/*
 * Checks Rect2D against rectangles worked out by hand: construction and validity, sizes, in-place
 * changes, containment, overlap and distances. Inputs come from rect() and emptyRect(), and
 * expectRect() compares the four edges with exact equality, so rounding inside a tested method
 * shows up as a failure. Distances that need a square root are compared with EXPECT_DOUBLE_EQ
 * instead where the result is not zero.
 */
#include "foundation/math/rect2d.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace kelvora {
namespace {

Rect2D rect(double minX, double minY, double maxX, double maxY)
{
    return Rect2D{minX, minY, maxX, maxY};
}

void expectRect(const Rect2D& r, double minX, double minY, double maxX, double maxY)
{
    EXPECT_EQ(r.minX, minX);
    EXPECT_EQ(r.minY, minY);
    EXPECT_EQ(r.maxX, maxX);
    EXPECT_EQ(r.maxY, maxY);
}

Rect2D emptyRect()
{
    Rect2D r;
    r.setEmpty();
    return r;
}

TEST(Rect2D, FromCornersOrdersButKeepsEmptyMarkers)
{
    expectRect(Rect2D::fromCorners(5, 7, 1, 2), 1, 2, 5, 7);
    // Sorting these corners would turn the empty marker into a valid rectangle covering
    // everything, so they must come back inverted.
    expectRect(Rect2D::fromCorners(DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX), DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX);
    EXPECT_FALSE(Rect2D::fromCorners(DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX).isValid());
}

TEST(Rect2D, DefaultIsAValidPointAndEmptyYieldsTheOtherOperand)
{
    Rect2D def;
    EXPECT_TRUE(def.isValid());
    // A default rectangle already holds the origin, so (3, 4) stretches it; the empty one below
    // collapses onto the point instead.
    def.extend({3, 4});
    expectRect(def, 0, 0, 3, 4);

    Rect2D empty = emptyRect();
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.width(), 0.0);
    EXPECT_EQ(empty.height(), 0.0);
    EXPECT_FALSE(empty.contains(0, 0, 0));
    EXPECT_FALSE(empty.contains(1e300, -1e300, 0));
    empty.extend({3, 4});
    expectRect(empty, 3, 4, 3, 4);

    Rect2D united = emptyRect();
    united.unite(rect(1, 2, 3, 4));
    expectRect(united, 1, 2, 3, 4);
    Rect2D keeps = rect(1, 2, 3, 4);
    keeps.unite(emptyRect());
    expectRect(keeps, 1, 2, 3, 4);
}

TEST(Rect2D, SizesAndCentres)
{
    // The true middle of -1 and 1.00005 is 0.000025, yet exactly 0 is expected, so the centre must
    // be rounded more coarsely than that.
    const Rect2D r = rect(-1, 2, 1.00005, 4);
    EXPECT_EQ(r.center(), Point2D(0, 3));
    EXPECT_EQ(r.centerX(), 0.0);
    const Rect2D s = rect(0, 0, 4, 2);
    EXPECT_EQ(s.minSize(), 2.0);
    EXPECT_EQ(s.maxSize(), 4.0);
    EXPECT_EQ(s.aspectWH(), 2.0);
    EXPECT_EQ(s.aspectHW(), 0.5);
    EXPECT_DOUBLE_EQ(s.diagonal(), std::sqrt(20.0));
    // Each axis yields the edge farther from zero: -5 over 2, and -3 over 1.
    EXPECT_EQ(rect(-5, 1, 2, -3).farthestExtent(), Point2D(-5, -3));
    const auto c = s.corners();
    EXPECT_EQ(c[0], Point2D(0, 0));
    EXPECT_EQ(c[1], Point2D(4, 0));
    EXPECT_EQ(c[2], Point2D(4, 2));
    EXPECT_EQ(c[3], Point2D(0, 2));
}

TEST(Rect2D, ChangesInPlace)
{
    Rect2D r = rect(0, 0, 10, 4);
    // Factors of zero or below must leave the rectangle alone, not collapse or invert it.
    r.scaleAboutCenter(0);
    r.scaleAboutCenter(-1);
    expectRect(r, 0, 0, 10, 4);
    // The centre (5, 2) stays while the half sizes 5 and 2 become 10 and 4.
    r.scaleAboutCenter(2);
    expectRect(r, -5, -2, 15, 6);

    Rect2D g = rect(0, 0, 1, 1);
    // The negative amount moves no edge here, whereas grow(-0.5) below does shrink every side.
    g.growSides(1, -1, 2, 0);
    expectRect(g, -1, -2, 1, 1);
    g.growIfPositive(-1);
    expectRect(g, -1, -2, 1, 1);
    g.grow(-0.5);
    expectRect(g, -0.5, -1.5, 0.5, 0.5);

    Rect2D m = rect(0, 1, 2, 3);
    // Each y becomes 10 - y, so 1 and 3 turn into 9 and 7 and the edges swap roles to stay
    // ordered.
    m.mirrorYAbout(5);
    expectRect(m, 0, 7, 2, 9);
    // Scaling works from the origin, so the order matters: scaling first would give x from 1 to 5,
    // not 2 to 6.
    m.translate(1, -1);
    m.scale(2, 1);
    expectRect(m, 2, 6, 6, 8);
}

TEST(Rect2D, ContainmentAndBorder)
{
    const Rect2D r = rect(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(10, 0, 0));
    EXPECT_FALSE(r.contains(10.0001, 0, 0));
    EXPECT_TRUE(r.contains(10.0001, 0, 0.001));
    EXPECT_TRUE(r.containsRect(rect(-0.5, 0, 10, 10.5), 0.5));
    EXPECT_FALSE(r.containsRect(rect(-0.6, 0, 10, 10), 0.5));
    EXPECT_TRUE(r.containsRectX(rect(0, -50, 10, 50), 0));

    // The corner case (11, 0) lies on the bottom edge's line but past its end, so neither mode may
    // accept it.
    struct Case {
        const char* name;
        Point2D p;
        bool loose, exact;
    };
    const Case cases[] = {
        {"near the bottom edge", {5, 0.0000005}, true, false},
        {"on the bottom edge", {5, 0}, true, true},
        {"on the right edge", {10, 5}, true, true},
        {"inside", {5, 5}, false, false},
        {"outside beyond a corner", {11, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.isOnBorder(c.p, false), c.loose);
        EXPECT_EQ(r.isOnBorder(c.p, true), c.exact);
    }
}

TEST(Rect2D, OverlapOverhangAndDistances)
{
    const Rect2D r = rect(0, 0, 10, 10);
    EXPECT_TRUE(r.overlaps(rect(10, 10, 20, 20))); // touching counts
    EXPECT_FALSE(r.overlaps(rect(10.1, 0, 20, 10)));
    EXPECT_TRUE(r.overlaps(rect(2, 2, 3, 3)));
    EXPECT_TRUE(r.overlapsX(rect(5, 50, 15, 60)));
    EXPECT_FALSE(r.overlapsX(rect(11, 0, 15, 10)));
    // The sides stick out by 2, 1, 2 and 1 and the largest counts; the reverse gives 0, not a
    // negative number.
    EXPECT_EQ(r.overhang(rect(2, 1, 8, 9)), 2.0);
    EXPECT_EQ(rect(2, 1, 8, 9).overhang(r), 0.0);
    EXPECT_DOUBLE_EQ(r.distanceTo({13, 14}), 5.0);
    EXPECT_EQ(r.distanceTo({3, 3}), 0.0);
    EXPECT_DOUBLE_EQ(r.maxCornerDistance({3, 4}), hypotenuse(7, 6));
}

} // namespace
} // namespace kelvora
