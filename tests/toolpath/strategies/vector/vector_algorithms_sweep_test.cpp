// Seeded random inputs through the offsets and the medial axis: the one-sided pieces keep
// their distance from the path (checked against a brute-force distance), rings never come
// closer to the boundary than the first distance, and the medial axis survives curves that
// cross each other or themselves.

#include "toolpath/strategies/vector/medial_axis.h"
#include "toolpath/strategies/vector/path_offsets.h"
#include "toolpath/strategies/vector/pocketing.h"
#include "toolpath/strategies/vector/zig_zag_paths.h"
#include "vector/curve_list.h"
#include "vector/integer_paths.h"
#include "vector/polyline.h"

#include "path_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvora::toolpath {
namespace {

using clip::Path64;
using clip::Paths64;

Path64 randomPath(std::mt19937& rng, int points)
{
    std::uniform_int_distribution<int> coord(0, 200); // 0.1 mm grid over 20 mm
    Path64 p;
    for (int i = 0; i < points; ++i)
        p.push_back({coord(rng) * 1000LL, coord(rng) * 1000LL, 0});
    return p;
}

TEST(VectorAlgorithmsSweep, OneSidedPiecesKeepTheirDistance)
{
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int> count(2, 7);
    std::uniform_real_distribution<double> distance(0.2, 3.0);
    for (int run = 0; run < 150; ++run) {
        const Path64 path = randomPath(rng, count(rng));
        const double d = distance(rng);
        const OffsetSide side = run % 2 ? OffsetSide::Left : OffsetSide::Right;
        SCOPED_TRACE(run);
        Paths64 out;
        offsetPathsOneSide({path}, out, d, side);
        for (const Path64& piece : out)
            for (const clip::Point64& q : piece)
                // The piece and the keep-out zone are each polygons within 0.01 of their arcs.
                EXPECT_GT(test::mmDistanceToPath(q, path, false), d - 0.0201);
    }
}

TEST(VectorAlgorithmsSweep, RingsStayAtLeastTheFirstDistanceInside)
{
    std::mt19937 rng(7);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        // A star-shaped polygon: simple by construction.
        Path64 boundary;
        std::uniform_real_distribution<double> radius(5.0, 15.0);
        const int n = 12;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * 3.14159265358979 * i / n;
            const double r = radius(rng);
            boundary.push_back(
                {std::llround(r * std::cos(a) * kPathScale), std::llround(r * std::sin(a) * kPathScale), 0});
        }
        Paths64 rings;
        std::vector<int> counts;
        offsetRings({boundary}, rings, counts, 1.0, 0.8, 0.7, nullptr, 10);
        int total = 0;
        for (int c : counts)
            total += c;
        EXPECT_EQ(total, static_cast<int>(rings.size()));
        for (const Path64& ring : rings)
            for (const clip::Point64& q : ring)
                EXPECT_GT(test::mmDistanceToPath(q, boundary, true), 1.0 - 0.011);
    }
}

TEST(VectorAlgorithmsSweep, MedialAxisSurvivesCrossingCurves)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> coord(0.0, 20.0);
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        CurveList curves;
        for (int k = 0; k < 2; ++k) {
            Polyline* c = addNewCurve(curves);
            for (int i = 0; i < 6; ++i)
                c->addPoint(coord(rng), coord(rng), 0);
            c->setClosed(true);
            c->setMark(1 + k);
        }
        CurveList out;
        double distance = 0.0;
        double depth = 0.0;
        EXPECT_TRUE(medialAxisCurves(nullptr, curves, out, 1.0, distance, depth));
        EXPECT_LE(distance, 20.0);
    }
}

// Steps of zero, below one integer unit, negative or not a number used to repeat rows or rings
// without end.
TEST(VectorAlgorithmsSweep, StepsThatAreNotPositiveEndTheWork)
{
    for (double step : {0.0, 0.00001, -1.0, std::nan("")}) {
        SCOPED_TRACE(step);
        Paths64 hatch;
        EXPECT_FALSE(zigZagPaths({test::mmRect(0, 0, 10, 10)}, hatch, step, ZigZagMode::ZigZag, false));
        EXPECT_TRUE(hatch.empty());

        Paths64 rings;
        std::vector<int> counts;
        EXPECT_TRUE(offsetRings({test::mmRect(0, 0, 10, 10)}, rings, counts, 1.0, step, 0.5, nullptr, 3));
        EXPECT_EQ(counts, std::vector<int>{1});

        for (bool parallel : {false, true}) {
            CurveList group;
            Polyline* c = addNewCurve(group);
            for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
                c->addPoint(x, y, 0);
            c->setClosed(true);
            PocketSettings settings;
            settings.toolRadius = 1.0;
            settings.stepover = step;
            if (parallel)
                parallelPocket(group, settings);
            else
                EXPECT_TRUE(offsetPocket(nullptr, group, settings));
            ASSERT_EQ(group.size(), 1);
            EXPECT_EQ(group[0]->count(), 4);
        }
    }
}

// The V cutter at depth z reaches |z| / k around its axis at the surface: no point of the
// carving may lie closer to the outline (brute force over every side) than that.
TEST(VectorAlgorithmsSweep, VCarvingNeverCutsBeyondTheOutline)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> radius(4.0, 12.0);
    const double k = 1.7320508075688772; // 30 degrees half angle
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        CurveList curves;
        Polyline* outer = addNewCurve(curves);
        const int n = 9;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * 3.14159265358979 * i / n;
            const double r = radius(rng);
            outer->addPoint(r * std::cos(a), r * std::sin(a), 0);
        }
        outer->setClosed(true);
        outer->setMark(1);
        if (run % 2) {
            // A small square hole at the centre.
            Polyline* hole = addNewCurve(curves);
            for (const auto& [x, y] : {std::pair{-1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}, {1.0, -1.0}})
                hole->addPoint(x, y, 0);
            hole->setClosed(true);
            hole->setMark(2);
        }
        CurveList out;
        double distance = 0.0;
        double depth = 0.0;
        ASSERT_TRUE(medialAxisCurves(nullptr, curves, out, k, distance, depth));
        ASSERT_FALSE(out.empty());
        for (const Polyline* c : out)
            for (int i = 0; i < c->count(); ++i) {
                const Point3D& p = *c->getPoint(i);
                double nearest = 1e300;
                for (const Polyline* b : curves)
                    for (int j = 0; j < b->count(); ++j) {
                        const Point3D& s0 = *b->getPoint(j);
                        const Point3D& s1 = *b->getPoint((j + 1) % b->count());
                        nearest = std::min(nearest,
                                           Point2D::distanceToSegment(p.toPoint2D(), s0.toPoint2D(), s1.toPoint2D()));
                    }
                EXPECT_GE(nearest, -p.z / k - 1e-4) << p.x << ", " << p.y;
                // In the material: inside the outline, outside the hole.
                EXPECT_TRUE(nearest < 1e-3 || outer->containsPoint(p.x, p.y)) << p.x << ", " << p.y;
                EXPECT_FALSE(curves.size() > 1 && curves[1]->containsPointStrictly(p.toPoint2D(), 1e-3));
                EXPECT_LE(-p.z, depth + 1e-9);
            }
    }
}

} // namespace
} // namespace kelvora::toolpath
