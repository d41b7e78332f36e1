/*
 * Checks how a Polyline stores, edits, compares, hashes and reads its points. The curve hands out
 * pointers to its point objects, so several tests compare addresses as well as coordinates to show
 * which objects survive an edit. Bounds, orientation and ids are kept beside the points and are
 * not refreshed by every change, so the order of edits and compute calls matters.
 */
#include "vector/polyline.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include "curve_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace kelvora {
namespace {

using test::makeCurve;

Polyline polylineSquare(bool closed = true)
{
    // Counter-clockwise from the origin. With closed false the same four points form a chain
    // without the side from (0, 10) back to (0, 0).
    return makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, closed);
}

// Copies the points by value, so the result does not depend on the curve's objects.
std::vector<Point3D> pointsOf(const Polyline& c)
{
    std::vector<Point3D> out;
    for (int i = 0; i < c.count(); ++i)
        out.push_back(*c.getPoint(i));
    return out;
}

void expectPolylinePoints(const Polyline& c, const std::vector<Point3D>& expected)
{
    // Stops before the loop could index past the expected list. The assertion only leaves this
    // helper; the calling test carries on.
    ASSERT_EQ(c.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < c.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.getPoint(i)->x, expected[static_cast<std::size_t>(i)].x, 1e-12);
        EXPECT_NEAR(c.getPoint(i)->y, expected[static_cast<std::size_t>(i)].y, 1e-12);
        EXPECT_NEAR(c.getPoint(i)->z, expected[static_cast<std::size_t>(i)].z, 1e-12);
    }
}

TEST(Polyline, NewPolylineIsEmptyAndOpen)
{
    const Polyline c;
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(c.isClosed());
    // An empty curve has invalid bounds rather than a zero-sized box at the origin.
    EXPECT_FALSE(c.bounds().isValid());
    EXPECT_EQ(c.curveId(), 0u);
    EXPECT_EQ(c.firstPoint(), nullptr);
    EXPECT_EQ(c.endPoint(), nullptr);
}

TEST(Polyline, MergeEndPointsTable)
{
    struct Case {
        const char* name;
        std::vector<Point3D> in;
        bool forceClosed;
        std::vector<Point3D> out;
        bool closed;
    };
    // Repeats of the first point at the end are averaged with it: x values 0, 0.00003 and 0.00006
    // give 0.00003. A two-point curve shorter than the tolerance becomes a single point, which
    // stays open even when closing is forced. The tolerance covers z too, so ends 1 apart in
    // height are not merged.
    const Case cases[] = {
        {"one repeat averaged into the first",
         {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0.00004, 0.00002, 0}},
         false,
         {{0.00002, 0.00001, 0}, {5, 0, 0}, {5, 5, 0}},
         true},
        {"two repeats averaged",
         {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0.00003, 0, 0}, {0.00006, 0, 0}},
         false,
         {{0.00003, 0, 0}, {5, 0, 0}, {5, 5, 0}},
         true},
        {"short two-point curve collapses", {{1, 1, 0}, {1.00005, 1, 0}}, false, {{1.000025, 1, 0}}, false},
        {"short curve stays a point even when forced", {{1, 1, 0}, {1.00005, 1, 0}}, true, {{1.000025, 1, 0}}, false},
        {"open ends apart", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, false, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, false},
        {"forced closed", {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, true, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, true},
        {"z differs beyond tolerance",
         {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 0, 1}},
         false,
         {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 0, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline p;
        for (const Point3D& q : c.in)
            p.addPoint(q);
        // The return value is the number of points left, not the number removed.
        EXPECT_EQ(p.mergeEndPoints(c.forceClosed, 1e-4), static_cast<int>(c.out.size()));
        expectPolylinePoints(p, c.out);
        EXPECT_EQ(p.isClosed(), c.closed);
    }
}

TEST(Polyline, ClosedSquareOrientationReversalAndIndexing)
{
    Polyline sq = polylineSquare();
    EXPECT_TRUE(sq.isCounterClockwise());
    // On a closed curve indices wrap at both ends: -1 is the last point and 4 is the first again.
    EXPECT_EQ(*sq.getPoint(-1), Point3D(0, 10, 0));
    EXPECT_EQ(*sq.getPoint(4), Point3D(0, 0, 0));
    EXPECT_EQ(sq.nextIndex(3), 0);
    EXPECT_EQ(sq.previousIndex(0), 3);
    EXPECT_EQ(sq.segmentCount(), 4);

    Point3D* first = sq.firstPoint();
    // Point 0 keeps its place and the others swap around it, so the order 0, 1, 2, 3 becomes 0, 3,
    // 2, 1.
    sq.reverse();
    EXPECT_TRUE(sq.isClosed());
    expectPolylinePoints(sq, {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    EXPECT_FALSE(sq.isCounterClockwise());
    // The first point object survives the reversal.
    EXPECT_EQ(sq.firstPoint(), first);

    const Polyline open = polylineSquare(false);
    // An open curve has no point after its last one, so the plain step gives -1.
    EXPECT_EQ(open.nextIndex(3), -1);
    // These steps treat the last index as a repeat of index 0 without comparing coordinates: after
    // 3 comes 1, and before 0 comes 2, although the two ends differ here.
    EXPECT_EQ(open.nextIndexSkippingDuplicate(3), 1);
    EXPECT_EQ(open.previousIndexSkippingDuplicate(0), 2);
    // Unlike nextIndex, wrapIndex ignores whether the curve is open: with four points, -1 becomes
    // 3 and 9 becomes 1.
    EXPECT_EQ(open.wrapIndex(-1), 3);
    EXPECT_EQ(open.wrapIndex(9), 1);
    EXPECT_EQ(open.segmentCount(), 3);
    EXPECT_EQ(open.endPoint(), open.lastPoint());
}

TEST(Polyline, SetOrientationFlipsCacheAndReverses)
{
    Polyline sq = polylineSquare();
    EXPECT_TRUE(sq.computeOrientation());
    // The result tells whether the curve had to be reversed. It already runs counter-clockwise, so
    // the first request changes nothing.
    EXPECT_FALSE(sq.setOrientation(true));
    EXPECT_TRUE(sq.setOrientation(false));
    // The cached value follows the reversal without another computeOrientation call.
    EXPECT_FALSE(sq.cachedOrientation());
    EXPECT_FALSE(sq.isCounterClockwise());
}

TEST(Polyline, OrientationFallsBackToYExtremes)
{
    // Bow-ties: the turns at the two x extremes disagree, so the lowest vertex decides.
    EXPECT_TRUE(makeCurve({{0, 1, 0}, {0, 9, 0}, {10, 0, 0}, {10, 10, 0}}, true).isCounterClockwise());
    // The same bow-tie walked backwards. Its lowest vertex (10, 0) now turns right instead of
    // left, so the answer flips.
    EXPECT_FALSE(makeCurve({{0, 1, 0}, {10, 10, 0}, {10, 0, 0}, {0, 9, 0}}, true).isCounterClockwise());
    // Both y extremes are x extremes too: no decision, false.
    EXPECT_FALSE(makeCurve({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, true).isCounterClockwise());
}

TEST(Polyline, NeighbourNavigationByPointObject)
{
    const Polyline sq = polylineSquare();
    Point3D* a = sq.getPoint(0);
    Point3D* b = sq.getPoint(1);
    // Gives the neighbour of the second point that is not the first: from 0 over 1 to 2, and from
    // 2 over 1 back to 0.
    EXPECT_EQ(sq.otherNeighbour(a, b), sq.getPoint(2));
    EXPECT_EQ(sq.otherNeighbour(sq.getPoint(2), b), a);
    // Here the step goes on past the first argument, away from the second: beyond 0, coming from
    // 1, lies 3.
    EXPECT_EQ(sq.pointBeyond(a, b), sq.getPoint(3));
    EXPECT_EQ(sq.pointBeyond(b, a), sq.getPoint(2));
    EXPECT_EQ(sq.nextPoint(sq.getPoint(3)), a);
    // A point object that does not belong to the curve has no index.
    Point3D foreign;
    EXPECT_EQ(sq.indexOf(&foreign), -1);
}

TEST(Polyline, IsSameCurveTable)
{
    const Point3D A(0, 0, 0), B(5, 0, 0), C(5, 5, 0);
    struct Case {
        const char* name;
        Polyline a, b;
        bool same;
    };
    // For closed curves neither the starting point nor the direction matters, but both curves must
    // agree on being closed.
    const Case cases[] = {
        {"rotated start", makeCurve({A, B, C}, true), makeCurve({B, C, A}, true), true},
        {"reversed direction", makeCurve({A, B, C}, true), makeCurve({A, C, B}, true), true},
        {"one open", makeCurve({A, B, C}, true), makeCurve({B, C, A}, false), false},
        {"different point", makeCurve({A, B, C}, true), makeCurve({A, B, {5, 6, 0}}, true), false},
        {"single points", makeCurve({A}, false), makeCurve({A}, false), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.isSameCurve(c.b), c.same);
    }
}

TEST(Polyline, ExtremePointTiesAndDirections)
{
    const Polyline c = makeCurve({{0, 5, 1}, {0, 2, 3}, {3, 1, -2}}, false);
    int index = -1;
    // Points 0 and 1 share the smallest x, and the tie goes to index 1.
    EXPECT_EQ(*c.extremePoint(Polyline::MinX, &index), Point3D(0, 2, 3));
    EXPECT_EQ(index, 1);
    c.extremePoint(Polyline::MinY, &index);
    EXPECT_EQ(index, 2);
    c.extremePoint(Polyline::MaxZ, &index);
    EXPECT_EQ(index, 1);
    // An unknown direction falls back to the first point; on an empty curve the result is null
    // with index -1.
    c.extremePoint(99, &index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Polyline().extremePoint(0, &index), nullptr);
    EXPECT_EQ(index, -1);

    bool usedOtherEnd = false;
    // The last point has y = 1 against 5 at the first, so it is the better start for MinY. The two
    // calls differ only in the fifth argument, and without it the first point is kept.
    EXPECT_EQ(c.startPointFor(Polyline::MinY, false, true, &index, true, &usedOtherEnd), c.lastPoint());
    EXPECT_TRUE(usedOtherEnd);
    EXPECT_EQ(c.startPointFor(Polyline::MinY, false, true, &index, false, &usedOtherEnd), c.firstPoint());
    EXPECT_FALSE(usedOtherEnd);
}

TEST(Polyline, SelfIntersection)
{
    // The diagonals from (0, 0) to (10, 10) and from (10, 0) to (0, 10) cross at (5, 5).
    EXPECT_TRUE(makeCurve({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, true).isSelfIntersecting());
    EXPECT_FALSE(polylineSquare().isSelfIntersecting());
    // The simple square must pass in both directions.
    Polyline cw = polylineSquare();
    cw.reverse();
    EXPECT_FALSE(cw.isSelfIntersecting());
    // The same points left open give false.
    EXPECT_FALSE(makeCurve({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, false).isSelfIntersecting());
}

// Writes the count and then x, y and z of each point. The declared count is separate from the
// list, so a test can announce more points than it supplies.
QByteArray streamOf(const std::vector<Point3D>& points, quint64 declared)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << declared;
    for (const Point3D& p : points)
        out << p.x << p.y << p.z;
    return bytes;
}

TEST(Polyline, ReadFromStream)
{
    {
        // The fourth point repeats the first, so reading drops it and closes the curve, leaving
        // three points.
        const QByteArray bytes = streamOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 4);
        QDataStream in(bytes);
        Polyline c;
        Polyline::readFrom(in, c);
        EXPECT_EQ(in.status(), QDataStream::Ok);
        EXPECT_TRUE(c.isClosed());
        expectPolylinePoints(c, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        EXPECT_EQ(c.bounds().maxX, 1.0);
    }
    {
        SCOPED_TRACE("stream ends early");
        // The count promises 1000 points but only two follow. Reading stops when the stream fails
        // and keeps what was read in full.
        const QByteArray bytes = streamOf({{0, 0, 0}, {1, 0, 0}}, 1000);
        QDataStream in(bytes);
        Polyline c;
        Polyline::readFrom(in, c);
        EXPECT_NE(in.status(), QDataStream::Ok);
        EXPECT_EQ(c.count(), 2);
    }
}

TEST(Polyline, RejectsNonFiniteCoordinates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Polyline c;
    // A rejected point is signalled by null and leaves both the point list and the bounds
    // untouched.
    EXPECT_EQ(c.addPoint(nan, 0, 0), nullptr);
    EXPECT_EQ(c.addPoint(0, inf, 0), nullptr);
    EXPECT_EQ(c.insertPoint(0, 0, 0, -inf), nullptr);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(c.bounds().isValid());

    // The bad second point marks the stream as corrupt and ends the reading, so the valid third
    // point is not added either.
    const QByteArray bytes = streamOf({{0, 0, 0}, {nan, 0, 0}, {1, 1, 0}}, 3);
    QDataStream in(bytes);
    Polyline read;
    Polyline::readFrom(in, read);
    EXPECT_EQ(in.status(), QDataStream::ReadCorruptData);
    EXPECT_EQ(read.count(), 1);
}

TEST(Polyline, IdentityHashesGolden)
{
    // Values worked out independently from the hash definition.
    Polyline sq = polylineSquare();
    sq.computeIds();
    // Without a layer or an argument to computeIds the two ids are equal; below, with both set,
    // they differ.
    EXPECT_EQ(sq.shapeId(), 2163567101629470376ULL);
    EXPECT_EQ(sq.curveId(), 2163567101629470376ULL);

    sq.setLayer("A", 2654435834ULL);
    sq.computeIds(1);
    EXPECT_EQ(sq.shapeId(), 8049471264322403687ULL);
    EXPECT_EQ(sq.curveId(), 7421453578417553835ULL);

    // Negative and tiny coordinates truncate toward zero.
    Polyline tri = makeCurve({{0.1, -2.5, 0.3333333}, {5, 0, 0}, {5, 5, -1e-7}}, true);
    tri.computeIds(7);
    EXPECT_EQ(tri.curveId(), 2042421547654864986ULL);
}

TEST(Polyline, IdentityHashSamplesAboutTenPoints)
{
    struct Case {
        int points;
        int changed;
        bool idChanges;
    };
    // 25 points sample 0, 2, ..., 24; 19 points sample every point.
    const Case cases[] = {{25, 1, false}, {25, 2, true}, {25, 24, true}, {19, 1, true}, {19, 18, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, changed " << c.changed);
        Polyline a;
        for (int i = 0; i < c.points; ++i)
            a.addPoint(i, i * 0.5, 0);
        Polyline b(a);
        // This writes straight into the copy's own point, leaving the first curve alone. The ids
        // are computed only after the change.
        b.getPoint(c.changed)->y += 1.0;
        a.computeIds();
        b.computeIds();
        EXPECT_EQ(a.curveId() != b.curveId(), c.idChanges);
    }
}

TEST(Polyline, RemovePointRecomputesBoundsOnlyAtTheBorder)
{
    Polyline c = makeCurve({{0, 0, 0}, {5, 2, 0}, {10, 0, 0}, {5, -2, 0}}, true);
    // Indices outside the range are ignored, and -1 does not wrap here as it does in getPoint.
    c.removePoint(5);
    EXPECT_EQ(c.count(), 4);
    c.removePoint(-1);
    EXPECT_EQ(c.count(), 4);
    // The point (10, 0) alone defined the right border, so the bounds are recomputed and maxX
    // drops to 5.
    c.removePoint(2);
    EXPECT_EQ(c.bounds().maxX, 5.0);
    // An inner point leaves stale bounds as they are.
    Polyline d = makeCurve({{0, 0, 0}, {5, 1, 7}, {10, 2, 0}}, false);
    // The border is judged in x and y: (5, 1) is inside, although this point alone supplies the
    // largest z.
    d.removePoint(1);
    EXPECT_EQ(d.bounds().maxZ, 7.0);
}

TEST(Polyline, CopyKeepsIdsButNotTheStartMark)
{
    Polyline a = polylineSquare();
    a.setLayer("L", 42);
    a.computeIds(3);
    a.setMark(2, 9);
    a.markStart();
    const Polyline b(a);
    EXPECT_EQ(b.curveId(), a.curveId());
    EXPECT_EQ(b.layerName(), "L");
    EXPECT_EQ(b.mark(2), 9);
    EXPECT_TRUE(b.isClosed());
    EXPECT_FALSE(b.isStartMarked());
    // The copy has point objects of its own, so a start mark pointing at one of the source's
    // points could not simply be carried over.
    EXPECT_NE(b.firstPoint(), a.firstPoint());
    EXPECT_TRUE(b == a);
}

TEST(Polyline, MoveAllIntoKeepsPointObjects)
{
    Polyline a = makeCurve({{0, 0, 0}, {1, 0, 0}}, false);
    Polyline b = makeCurve({{5, 5, 5}, {6, 5, 5}}, false);
    Point3D* moved = b.firstPoint();
    // The points are inserted before index 1 and change owner: the receiving curve now holds the
    // same objects, its bounds grow to include them, and the source ends up empty.
    b.moveAllInto(a, 1);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(a.getPoint(1), moved);
    EXPECT_EQ(a.bounds().maxZ, 5.0);
    EXPECT_EQ(pointsOf(a).back(), Point3D(1, 0, 0));
}

TEST(Polyline, RotateStartAndStartNear)
{
    Polyline sq = polylineSquare();
    sq.rotateStart(2);
    expectPolylinePoints(sq, {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}});
    // Four points have indices 0 to 3, so 4 is ignored and the start stays.
    sq.rotateStart(4);
    EXPECT_EQ(*sq.firstPoint(), Point3D(10, 10, 0));
    // The corner nearest to (9, 1) is (10, 0).
    sq.setStartNear({9, 1, 0});
    EXPECT_EQ(*sq.firstPoint(), Point3D(10, 0, 0));
    Polyline open = polylineSquare(false);
    // Rotating an open curve would move its ends, so the call has no effect.
    open.rotateStart(2);
    EXPECT_EQ(*open.firstPoint(), Point3D(0, 0, 0));
}

TEST(Polyline, DeletedStartMarkDoesNotDangle)
{
    Polyline c = makeCurve({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, false);
    c.reverse();
    c.markStart();
    // The first point is the marked one. Removing it must clear the mark, or startMark would
    // return a pointer to a deleted object.
    c.removePoint(0);
    EXPECT_EQ(c.startMark(), nullptr);
}

} // namespace
} // namespace kelvora
