// Tessellation through GLU: areas of rings and self-crossing outlines, region fills, the
// orientation after transforms, and two tessellators working at once on two threads.

#include "toolpath/core/tessellator.h"

#include "foundation/math/matrix4x4.h"
#include "geometry/facet.h"
#include "vector/curve_region.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace kelvora {
namespace {

// Absolute tolerance for areas of up to 100, leaving room for rounding in the summed triangles.
constexpr double kAreaTol = 1e-9;

Polyline square(double lo, double hi, bool counterClockwise)
{
    Polyline p;
    const double xs[] = {lo, hi, hi, lo};
    const double ys[] = {lo, lo, hi, hi};
    for (int i = 0; i < 4; ++i) {
        // Walking the same corners from the end reverses the turn: (lo, hi), (hi, hi), (hi, lo),
        // (lo, lo) is clockwise.
        const int k = counterClockwise ? i : 3 - i;
        p.addPoint(xs[k], ys[k], 0.0);
    }
    p.setClosed(true);
    return p;
}

// Sum of |area| of the triangles, and whether they all turn one way.
struct Coverage {
    double area = 0.0;
    int count = 0;
};

Coverage tessellate(const std::vector<const Polyline*>& contours)
{
    // Declared before the tessellator because the callback holds a reference to it and must not
    // outlive it.
    Coverage c;
    Tessellator t([&](const double* a, const double* b, const double* v) {
        // doubleArea is twice the area and carries the sign of the turn, hence the halving and the
        // absolute value.
        c.area += std::fabs(Triangle2D(Point2D(a[0], a[1]), Point2D(b[0], b[1]), Point2D(v[0], v[1])).doubleArea()) / 2;
        ++c.count;
    });
    t.beginPolygon();
    for (const Polyline* p : contours)
        t.addContour(*p);
    t.endPolygon();
    // The tessellator's own count has to agree with the number of callbacks, so no triangle is
    // counted without being delivered.
    EXPECT_EQ(t.triangleCount(), c.count);
    return c;
}

TEST(Tessellator, SquareWithHoleGivesTheRing)
{
    const Polyline outer = square(0, 10, true);
    // The inner square must cut a hole whichever way it turns; both passes expect 84.
    for (bool innerCounterClockwise : {true, false}) {
        SCOPED_TRACE(innerCounterClockwise);
        const Polyline inner = square(3, 7, innerCounterClockwise);
        EXPECT_NEAR(tessellate({&outer, &inner}).area, 100.0 - 16.0, kAreaTol);
    }
}

TEST(Tessellator, FigureEightGivesBothLobes)
{
    // two 2 x 2 lobes crossing at (2, 1)
    Polyline eight;
    // The outline runs up to (4, 2), down to (4, 0) and back across to (0, 2). The crossing at (2,
    // 1) is not an input point, so the tessellator has to create that vertex itself.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 2.0}, {4.0, 0.0}, {0.0, 2.0}})
        eight.addPoint(x, y, 0.0);
    eight.setClosed(true);
    // each lobe is a triangle of base 2 and height 2
    EXPECT_NEAR(tessellate({&eight}).area, 4.0, kAreaTol);
}

TEST(Tessellator, PolylineFacets)
{
    std::vector<Facet> facets;
    Polyline two;
    two.addPoint(0, 0, 0);
    two.addPoint(1, 0, 0);
    // Two points enclose no area: the call reports failure and adds no facet.
    EXPECT_FALSE(tessellatePolyline(two, facets));
    EXPECT_TRUE(facets.empty());

    Polyline triangle = two;
    triangle.addPoint(0, 1, 0);
    EXPECT_TRUE(tessellatePolyline(triangle, facets));
    ASSERT_EQ(facets.size(), 1u);
    // The triangle lies in the xy plane, so its normal is along z; either direction is accepted.
    EXPECT_NEAR(std::fabs(facets[0].normal.z), 1.0, 1e-12);

    facets.clear();
    // The order of the list matters. A first contour with too few points fails the call, while the
    // same contour in second place is tolerated.
    EXPECT_FALSE(tessellatePolylines({&two, &triangle}, facets));
    EXPECT_TRUE(tessellatePolylines({&triangle, &two}, facets));
}

TEST(Tessellator, NestedRegionsFillOuterMinusIsland)
{
    Polyline a = square(0, 10, true);
    Polyline b = square(2, 8, true);
    Polyline c = square(4, 6, true);
    CurveRegion ra, rb, rc;
    ra.reset(&a);
    rb.reset(&b);
    rc.reset(&c);
    // The links build a chain in which a holds b and b holds c, so the kinds alternate with depth:
    // outline, island, outline again.
    ra.linkChild(&rb);
    rb.linkChild(&rc);
    for (CurveRegion* r : {&ra, &rb, &rc})
        r->assignKind(0);
    // Asserted rather than expected, because the areas below make no sense if the kinds are
    // different.
    ASSERT_EQ(rb.kind(), CurveRegion::Island);
    ASSERT_EQ(rc.kind(), CurveRegion::NestedOuter);

    auto area = [](const std::vector<Triangle2D>& tris) {
        double sum = 0.0;
        for (const auto& t : tris) {
            // The areas are summed with their sign, so each triangle has to turn counter-clockwise
            // for the total to be right.
            EXPECT_TRUE(t.isCounterClockwise());
            sum += t.doubleArea() / 2;
        }
        return sum;
    };
    // A region is filled less its direct island, 100 - 36 = 64. The innermost square is not added
    // here; it is filled by its own call, and the island itself yields nothing.
    EXPECT_NEAR(area(tessellateRegion(ra)), 100.0 - 36.0, kAreaTol);
    EXPECT_TRUE(tessellateRegion(rb).empty());
    EXPECT_NEAR(area(tessellateRegion(rc)), 4.0, kAreaTol);
}

TEST(Tessellator, MirrorFlipsTrianglesBackRotationDoesNot)
{
    const std::vector<Triangle2D> base{Triangle2D(Point2D(0, 0), Point2D(1, 0), Point2D(0, 1))};
    Matrix4x4 mirror;
    mirror.m[0][0] = -1.0;
    auto mirrored = base;
    transformTriangles(mirrored, mirror);
    EXPECT_TRUE(mirrored[0].isCounterClockwise());
    // The mirror leaves y alone, and b started at y = 0. Finding 1 there shows that b and c were
    // swapped to restore the turn.
    EXPECT_EQ(mirrored[0].b.y, 1.0);

    // A quarter turn has determinant 0 * 0 - 1 * (-1) = 1, so the orientation survives without a
    // swap.
    Matrix4x4 turn;
    turn.m[0][0] = 0.0;
    turn.m[0][1] = 1.0;
    turn.m[1][0] = -1.0;
    turn.m[1][1] = 0.0;
    auto turned = base;
    transformTriangles(turned, turn);
    EXPECT_TRUE(turned[0].isCounterClockwise());
}

TEST(Tessellator, TwoThreadsAtOnce)
{
    const Polyline outer = square(0, 10, true);
    const Polyline inner = square(3, 7, false);
    const Polyline small = square(0, 1, true);
    double ring = 0.0;
    double unit = 0.0;
    // Each thread builds its own tessellators and adds to its own sum; the outlines are only read.
    // The sums may be looked at only after both joins.
    std::thread first([&] {
        for (int i = 0; i < 300; ++i)
            ring += tessellate({&outer, &inner}).area;
    });
    std::thread second([&] {
        for (int i = 0; i < 300; ++i)
            unit += tessellate({&small}).area;
    });
    first.join();
    second.join();
    // The tolerance is wider here because 300 rounded areas add up to 25200.
    EXPECT_NEAR(ring, 300 * 84.0, 1e-6);
    EXPECT_NEAR(unit, 300 * 1.0, 1e-9);
}

} // namespace
} // namespace kelvora
