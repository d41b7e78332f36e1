/*
 * Checks the operations that change a Polyline in place: moving, scaling, fitting, building shapes
 * and cleaning up points. Each test applies an operation to a small curve and compares the
 * resulting points with values worked out by hand. The stored bounds are checked separately in
 * many places, because an operation may adjust them directly instead of measuring the points
 * again.
 */
#include "vector/polyline.h"

#include "foundation/math/angles.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/rect2d.h"

#include "curve_builders.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

using test::makeCurve;

void expectTransformedPoints(const Polyline& c, const std::vector<Point3D>& expected)
{
    // A wrong count leaves only this helper, before the loop can read past the expected list.
    ASSERT_EQ(c.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < c.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.getPoint(i)->x, expected[static_cast<std::size_t>(i)].x, kExactLengthTol);
        EXPECT_NEAR(c.getPoint(i)->y, expected[static_cast<std::size_t>(i)].y, kExactLengthTol);
        EXPECT_NEAR(c.getPoint(i)->z, expected[static_cast<std::size_t>(i)].z, kExactLengthTol);
    }
}

Polyline transformSquare()
{
    return makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
}

TEST(PolylineTransform, ZeroTranslationLeavesStaleBounds)
{
    Polyline c = transformSquare();
    c.getPoint(2)->x = 50; // bounds now stale on purpose
    // A zero move does nothing at all, so the stored maxX stays 10 although a point now lies at
    // 50.
    c.translate(0, 0, 0);
    EXPECT_EQ(c.bounds().maxX, 10.0);
    // A real move shifts the stored box along with the points: 10 + 1 gives 11, where measuring
    // again would give 51.
    c.translate(1, 2, 3);
    EXPECT_EQ(c.bounds().maxX, 11.0);
    EXPECT_EQ(c.bounds().minZ, 3.0);
}

TEST(PolylineTransform, ResizeFitAndMirror)
{
    Polyline line = makeCurve({{0, 5, 0}, {10, 5, 0}}, false);
    // Resizing works about the centre: the width doubles around x = 5. The flat line has no height
    // to scale and keeps y = 5.
    line.resize(20, 10);
    expectTransformedPoints(line, {{-5, 5, 0}, {15, 5, 0}});

    Polyline c = makeCurve({{10, 10, 0}, {20, 30, 0}, {15, 20, 0}}, false);
    // The box 10..20 by 10..30 is stretched onto 100 by 50, and the last argument turns y over:
    // the lowest point (10, 10) lands at (0, 50).
    c.fitToRect(0, 0, 100, 50, true);
    expectTransformedPoints(c, {{0, 50, 0}, {100, 0, 0}, {50, 25, 0}});
    EXPECT_EQ(c.bounds().maxX, 100.0);
    EXPECT_EQ(c.bounds().maxY, 50.0);

    Polyline m = makeCurve({{0, 2, 0}, {1, 8, 0}}, false);
    // Each y becomes 10 - y, so the lower and upper bounds have to change places.
    m.mirrorY(5);
    expectTransformedPoints(m, {{0, 8, 0}, {1, 2, 0}});
    EXPECT_EQ(m.bounds().minY, 2.0);
    EXPECT_EQ(m.bounds().maxY, 8.0);

    Polyline n = makeCurve({{1, 2, 3}, {4, 5, 6}}, false);
    // Negating z turns the range 3..6 into -6..-3; minimum and maximum swap, as they do for x
    // under the negative scale below.
    n.negateAxis(2);
    EXPECT_EQ(n.bounds().minZ, -6.0);
    EXPECT_EQ(n.bounds().maxZ, -3.0);
    n.scaleXY(-1, 2);
    EXPECT_EQ(n.bounds().minX, -4.0);
    EXPECT_EQ(n.bounds().maxY, 10.0);
}

TEST(PolylineTransform, RotateClampAndSnap)
{
    Polyline c = makeCurve({{10, 0, 4}}, false);
    // A positive angle turns counter-clockwise, from the x axis to the y axis, and leaves z alone.
    c.rotateZ(HALF_PI);
    expectTransformedPoints(c, {{0, 10, 4}});

    Polyline d = makeCurve({{-5, 3, 0}, {12, 0.00005, 0}, {9.99995, 20, 0}}, false);
    // Clamping only pulls in coordinates outside the rectangle, so 0.00005 and 9.99995 stay.
    d.clampToRect(Rect2D::fromCorners(0, 0, 10, 10));
    expectTransformedPoints(d, {{0, 3, 0}, {10, 0.00005, 0}, {9.99995, 10, 0}});
    // Snapping then moves coordinates within 1e-4 of a side exactly onto it: 0.00005 becomes 0 and
    // 9.99995 becomes 10.
    d.snapToRect(Rect2D::fromCorners(0, 0, 10, 10), 1e-4);
    expectTransformedPoints(d, {{0, 3, 0}, {10, 0, 0}, {10, 10, 0}});
}

TEST(PolylineTransform, Shapes)
{
    Polyline e;
    e.setLayer("keep?", 5);
    e.addPoint(1, 1, 1);
    // Building a shape discards the old point and the layer name. Four points land on the middles
    // of the box's sides, counter-clockwise from the bottom.
    e.makeShape(1, 0, 0, 20, 10, 4);
    expectTransformedPoints(e, {{10, 0, 0}, {20, 5, 0}, {10, 10, 0}, {0, 5, 0}});
    EXPECT_TRUE(e.isClosed());
    EXPECT_TRUE(e.layerName().empty());
    EXPECT_TRUE(e.isCounterClockwise());

    Polyline r;
    const Point3D* last = r.makeRectangle(Rect2D::fromCorners(1, 2, 3, 4));
    expectTransformedPoints(r, {{1, 2, 0}, {3, 2, 0}, {3, 4, 0}, {1, 4, 0}});
    EXPECT_EQ(last, r.lastPoint());
    EXPECT_TRUE(r.isAxisAlignedRectangle());
}

TEST(PolylineTransform, MoveEdgeThroughKeepsNeighbourDirections)
{
    Polyline sq = transformSquare();
    // The edge moves parallel to itself until its line passes through (5, -2); the two
    // neighbouring sides become longer.
    sq.moveEdgeThrough(sq.getPoint(0), sq.getPoint(1), 5, -2);
    expectTransformedPoints(sq, {{0, -2, 0}, {10, -2, 0}, {10, 10, 0}, {0, 10, 0}});
    EXPECT_EQ(sq.bounds().minY, -2.0);

    // A slanted neighbour: the end slides along it.
    Polyline t = makeCurve({{0, 0, 0}, {10, 0, 0}, {15, 10, 0}, {0, 10, 0}}, true);
    // The right-hand side climbs 10 over a width of 5, so at y = 1 its end has moved to x = 10.5.
    t.moveEdgeThrough(t.getPoint(0), t.getPoint(1), 3, 1);
    expectTransformedPoints(t, {{0, 1, 0}, {10.5, 1, 0}, {15, 10, 0}, {0, 10, 0}});
}

TEST(PolylineTransform, RemoveDuplicatePointsAveragesRuns)
{
    Polyline c = makeCurve({{0, 0, 0}, {5, 0, 0}, {5.00003, 0, 0}, {5.00006, 0, 0}, {9, 0, 0}}, false);
    // The result is the number of points removed: a run of three leaves one point at the average,
    // 5.00003.
    EXPECT_EQ(c.removeDuplicatePoints(1e-4), 2);
    expectTransformedPoints(c, {{0, 0, 0}, {5.00003, 0, 0}, {9, 0, 0}});

    Polyline closed = makeCurve({{0, 0, 0}, {0.00002, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0.00001, 0}}, true);
    // On a closed curve the last point also neighbours the first, so it joins the run at the start
    // and two points go.
    EXPECT_EQ(closed.removeDuplicatePoints(1e-4), 2);
    expectTransformedPoints(closed, {{0.00001, 0, 0}, {10, 0, 0}, {10, 10, 0}});

    // Neighbours are compared as they stand: a chain whose ends lie farther apart than tol is one
    // run; runs at the start and at the end collapse like any other.
    Polyline chains =
        makeCurve({{0, 0, 0}, {0.00006, 0, 0}, {0.00012, 0, 0}, {4, 0, 0}, {8, 0, 0}, {8, 0.00004, 0}}, false);
    EXPECT_EQ(chains.removeDuplicatePoints(1e-4), 3);
    expectTransformedPoints(chains, {{0.00006, 0, 0}, {4, 0, 0}, {8, 0.00002, 0}});
}

TEST(PolylineTransform, RemoveCollinearPointsOnClosedSquare)
{
    Polyline c =
        makeCurve({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {0, 10, 0}, {0, 5, 0}}, true);
    // The four side midpoints go and the corners stay.
    EXPECT_EQ(c.removeCollinearPoints(), 4);
    EXPECT_TRUE(c.isClosed());
    expectTransformedPoints(c, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});

    // A run of several collinear points goes in repeated passes.
    Polyline open = makeCurve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false);
    EXPECT_EQ(open.removeCollinearPoints(), 3);
    expectTransformedPoints(open, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
}

TEST(PolylineTransform, RemoveSpikes)
{
    Polyline c = makeCurve({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {15, 0, 0}, {30, 0, 0}}, false);
    // The path runs to 20, turns back to 15 and goes on, so the tip at 20 is removed. The point at
    // 10 is collinear but lies straight ahead, and stays.
    EXPECT_EQ(c.removeSpikes(1), 1);
    expectTransformedPoints(c, {{0, 0, 0}, {10, 0, 0}, {15, 0, 0}, {30, 0, 0}});

    // Out to a tip and back to the same point: the tip goes and the two feet merge.
    Polyline s = makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 0, 0}, {20, 0, 0}, {20, 20, 0}}, false);
    // The result counts spikes, not points: one is reported although two points disappear.
    EXPECT_EQ(s.removeSpikes(1), 1);
    expectTransformedPoints(s, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 20, 0}});
}

TEST(PolylineTransform, DanglingEnd)
{
    struct Case {
        const char* name;
        Polyline c;
        bool dangling;
    };
    // A dangling end needs an open curve that returns to its start and then continues along its
    // first or last edge. Meeting only part of this is not enough.
    const Case cases[] = {
        {"tail along the first edge", makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {5, 0, 0}}, false),
         true},
        {"tail along the last edge", makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {5, 5, 0}}, false),
         true},
        {"no return to the start", makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {1, 1, 0}, {5, 0, 0}}, false), false},
        {"tail elsewhere", makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {-5, 3, 0}}, false), false},
        {"closed", makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {5, 0, 0}}, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.c.hasDanglingEnd(1e-4), c.dangling);
    }
    Polyline c = makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {5, 0, 0}}, false);
    // Both the tail and the repeated start point go, which leaves a closed triangle.
    c.removeDanglingEnd(1e-4);
    EXPECT_TRUE(c.isClosed());
    expectTransformedPoints(c, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
}

TEST(PolylineTransform, TransformAndTransformedBounds)
{
    Polyline c = transformSquare();
    Matrix4x4 m;
    m.translate(5, 0, 1);
    // This only computes the box the matrix would give; the curve itself has not moved, as the
    // next check shows.
    EXPECT_EQ(c.transformedBounds(m).minX, 5.0);
    EXPECT_EQ(c.bounds().minX, 0.0);
    c.transform(m);
    EXPECT_EQ(c.bounds().maxX, 15.0);
    EXPECT_EQ(c.bounds().minZ, 1.0);
    // All points take the same height, so the largest z is now -2, and raising by 1 gives -1.
    c.setZ(-2);
    EXPECT_EQ(c.bounds().maxZ, -2.0);
    c.translateZ(1);
    EXPECT_EQ(c.getPoint(3)->z, -1.0);
}

} // namespace
} // namespace kelvora
