// Tessellation through GLU: areas of rings and self-crossing outlines, polygon facets, and two
// tessellators working at once on two threads.

#include "geometry/tessellator.h"

#include "foundation/math/triangle2d.h"
#include "geometry/facet.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace kelvora {
namespace {

using kelvora::test::kExactAreaTol;

using Contour = std::vector<Point3D>;

Contour square(double lo, double hi, bool counterClockwise)
{
    Contour p;
    const double xs[] = {lo, hi, hi, lo};
    const double ys[] = {lo, lo, hi, hi};
    for (int i = 0; i < 4; ++i) {
        const int k = counterClockwise ? i : 3 - i;
        p.push_back({xs[k], ys[k], 0.0});
    }
    return p;
}

// Sum of |area| of the triangles, and how many there were.
struct Coverage {
    double area = 0.0;
    int count = 0;
};

Coverage tessellate(const std::vector<const Contour*>& contours)
{
    Coverage c;
    Tessellator t([&](const double* a, const double* b, const double* v) {
        c.area += std::fabs(Triangle2D(Point2D(a[0], a[1]), Point2D(b[0], b[1]), Point2D(v[0], v[1])).doubleArea()) / 2;
        ++c.count;
    });
    t.beginPolygon();
    for (const Contour* p : contours)
        t.addContour(*p);
    t.endPolygon();
    EXPECT_EQ(t.triangleCount(), c.count);
    return c;
}

TEST(Tessellator, SquareWithHoleGivesTheRing)
{
    const Contour outer = square(0, 10, true);
    for (bool innerCounterClockwise : {true, false}) {
        SCOPED_TRACE(innerCounterClockwise);
        const Contour inner = square(3, 7, innerCounterClockwise);
        EXPECT_NEAR(tessellate({&outer, &inner}).area, 100.0 - 16.0, kExactAreaTol);
    }
}

TEST(Tessellator, FigureEightGivesBothLobes)
{
    // two 2 x 2 lobes crossing at (2, 1)
    const Contour eight{{0, 0, 0}, {4, 2, 0}, {4, 0, 0}, {0, 2, 0}};
    // each lobe is a triangle of base 2 and height 2
    EXPECT_NEAR(tessellate({&eight}).area, 4.0, kExactAreaTol);
}

TEST(Tessellator, PolygonFacets)
{
    std::vector<Facet> facets;
    const Contour two{{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(tessellatePolygon(two, facets));
    EXPECT_TRUE(facets.empty());

    // A triangle standing in the XZ plane, turning about -Y: one facet with that unit normal.
    const Contour upright{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_TRUE(tessellatePolygon(upright, facets));
    ASSERT_EQ(facets.size(), 1u);
    EXPECT_NEAR(facets[0].normal.y, -1.0, 1e-12);
}

TEST(Tessellator, TwoThreadsAtOnce)
{
    const Contour outer = square(0, 10, true);
    const Contour inner = square(3, 7, false);
    const Contour small = square(0, 1, true);
    double ring = 0.0;
    double unit = 0.0;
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
    EXPECT_NEAR(ring, 300 * 84.0, 1e-6);
    EXPECT_NEAR(unit, 300 * 1.0, 1e-9);
}

} // namespace
} // namespace kelvora
