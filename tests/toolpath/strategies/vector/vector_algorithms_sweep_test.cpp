// Seeded random inputs through the offsets and the medial axis: the one-sided pieces keep
// their distance from the path (checked against a brute-force distance), rings never come
// closer to the boundary than the first distance, and the medial axis survives curves that
// cross each other or themselves.

#include "toolpath/strategies/vector/medial_axis.h"
#include "toolpath/strategies/vector/path_offsets.h"
#include "vector/curve_list.h"
#include "vector/integer_paths.h"
#include "vector/polyline.h"

#include "path_builders.h"

#include <gtest/gtest.h>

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
            boundary.push_back({std::llround(r * std::cos(a) * kPathScale), std::llround(r * std::sin(a) * kPathScale), 0});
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

} // namespace
} // namespace kelvora::toolpath
