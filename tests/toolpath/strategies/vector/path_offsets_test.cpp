// Offsets of integer paths: closed offsets with the zero-distance rule and holes, one-sided
// offsets of open paths (two-point, bent and self-crossing paths, negative distances), the
// nudging of reversals, end tidying and the pocket rings.

#include "toolpath/strategies/vector/path_offsets.h"

#include "foundation/math/rect2d.h"
#include "vector/integer_paths.h"

#include "path_builders.h"

#include <gtest/gtest.h>

namespace kelvora::toolpath {
namespace {

using clip::Path64;
using clip::Paths64;
using clip::Point64;
using test::mm;
using test::mmPath;
using test::mmRect;

constexpr double kAreaTol = 0.01;   // mm^2: arc tolerance of the round joins
constexpr double kUnitTol = 0.0003; // mm: a few integer units

TEST(PathOffsets, ClosedOffsetsReplaceZeroDistanceAndKeepHoles)
{
    struct Case {
        const char* name;
        double distance;
        bool outward;
        double expectedArea;
    };
    // A 10 x 10 square grown by d has area 100 + 40 d + pi d^2.
    const Case cases[] = {
        {"zero becomes 0.01", 0.0, true, 100.0 + 0.4 + 3.14159265 * 1e-4},
        {"5e-5 becomes 0.01", 5e-5, true, 100.0 + 0.4 + 3.14159265 * 1e-4},
        {"outward 1", 1.0, true, 100.0 + 40.0 + 3.14159265},
        {"inward 1", 1.0, false, 64.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths64 out;
        EXPECT_TRUE(offsetPolygons({mmRect(0, 0, 10, 10)}, out, c.distance, c.outward));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(isPathClosed(out[0]));
        Path64 open(out[0].begin(), out[0].end() - 1);
        EXPECT_NEAR(clip::area(open) / (kPathScale * kPathScale), c.expectedArea, 0.05);
    }

    // A 20 x 20 square with a 10 x 10 hole, shrunk by 1: the outline moves in, the hole grows
    // with rounded corners.
    Paths64 out;
    const Path64 closedOuter = [] {
        Path64 p = mmRect(0, 0, 20, 20);
        closePath(p);
        return p;
    }();
    ASSERT_TRUE(offsetPolygons({closedOuter, mmRect(5, 5, 15, 15, true)}, out, 1.0, false));
    ASSERT_EQ(out.size(), 2u);
    double total = 0.0;
    for (const Path64& p : out) {
        EXPECT_TRUE(isPathClosed(p));
        total += clip::area(Path64(p.begin(), p.end() - 1));
    }
    EXPECT_NEAR(total / (kPathScale * kPathScale), 18.0 * 18.0 - (100.0 + 40.0 + 3.14159265), kAreaTol * 10);

    Paths64 none;
    EXPECT_FALSE(offsetPolygons({mmRect(0, 0, 1, 1)}, none, 1.0, false));
    EXPECT_TRUE(none.empty());
}

TEST(PathOffsets, TwoPointPathGivesOneSideAtDistanceLessOneUnit)
{
    struct Case {
        const char* name;
        double distance;
        OffsetSide side;
        Path64 expected;
    };
    const Case cases[] = {
        {"right", 1.0, OffsetSide::Right, {{0, -9999, 0}, {100000, -9999, 0}}},
        {"left", 1.0, OffsetSide::Left, {{0, 9999, 0}, {100000, 9999, 0}}},
        {"negative flips side", -1.0, OffsetSide::Right, {{0, 9999, 0}, {100000, 9999, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths64 out;
        offsetPathsOneSide({mmPath({{0, 0}, {10, 0}})}, out, c.distance, c.side);
        ASSERT_EQ(out.size(), 1u);
        ASSERT_EQ(out[0].size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(clip::samePosition(out[0][i], c.expected[i]))
                << i << ": " << out[0][i].x << ", " << out[0][i].y;
        }
    }
}

// Every piece point lies at the distance from the path (the arcs within their tolerance), on
// the asked side, and the piece runs from near the path's start to near its end.
void expectOneSidedPiece(const Path64& path, const Paths64& pieces, double d, OffsetSide side, bool checkEnds)
{
    ASSERT_FALSE(pieces.empty());
    for (const Path64& piece : pieces)
        for (const Point64& p : piece) {
            const double dist = test::mmDistanceToPath(p, path, false);
            EXPECT_GT(dist, d - 0.0006);
            EXPECT_LT(dist, d + 0.0002);
        }
    if (!checkEnds)
        return;
    const Point64& s = path[0];
    const Point64& s1 = path[1];
    const Point64& first = pieces.front().front();
    // The first piece starts beside the start point on the asked side.
    const double cross = static_cast<double>(s1.x - s.x) * static_cast<double>(first.y - s.y)
                         - static_cast<double>(s1.y - s.y) * static_cast<double>(first.x - s.x);
    EXPECT_EQ(cross > 0, side == OffsetSide::Left);
    EXPECT_NEAR(std::hypot(mm(first.x - s.x), mm(first.y - s.y)), d, 0.001);
    const Point64& e = path.back();
    const Point64& last = pieces.back().back();
    EXPECT_NEAR(std::hypot(mm(last.x - e.x), mm(last.y - e.y)), d, 0.001);
}

TEST(PathOffsets, BentAndSelfCrossingPathsOffsetToOneSide)
{
    struct Case {
        const char* name;
        Path64 path;
        bool simple;
    };
    const Case cases[] = {
        {"left turn", mmPath({{0, 0}, {10, 0}, {10, 10}}), true},
        {"zig-zag", mmPath({{0, 0}, {10, 0}, {12, 8}, {20, 8}, {20, 0}}), true},
        // Crosses itself and encloses an area: the piecewise method; pieces that cross are
        // joined at the crossing, so the ends are not checked.
        {"loop", mmPath({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, -5}}), false},
    };
    for (const Case& c : cases)
        for (OffsetSide side : {OffsetSide::Right, OffsetSide::Left}) {
            SCOPED_TRACE(std::string(c.name) + (side == OffsetSide::Right ? " right" : " left"));
            Paths64 out;
            offsetPathsOneSide({c.path}, out, 1.0, side);
            expectOneSidedPiece(c.path, out, 1.0, side, c.simple);
        }

    // The inside of a left turn: straight pieces meeting at (9, 1).
    Paths64 inside;
    offsetPathsOneSide({mmPath({{0, 0}, {10, 0}, {10, 10}})}, inside, 1.0, OffsetSide::Left);
    ASSERT_EQ(inside.size(), 1u);
    bool corner = false;
    for (const Point64& p : inside[0])
        corner = corner || (std::abs(mm(p.x) - 9.0) < kUnitTol && std::abs(mm(p.y) - 1.0) < kUnitTol);
    EXPECT_TRUE(corner);
}

TEST(PathOffsets, ReversalsAreNudgedToOneSide)
{
    int moved = -1;
    // Runs to a point and straight back, then on: the first point is moved.
    const Path64 back = mmPath({{0, 0}, {10, 0}, {0, 0}, {0, 10}});
    EXPECT_NE(offset_detail::reversalDirection(back, 1, OffsetSide::Right, &moved), 0);
    EXPECT_EQ(moved, 0);
    // Three points there and back: nothing decides the side.
    const Path64 there = mmPath({{0, 0}, {10, 0}, {0, 0}});
    EXPECT_EQ(offset_detail::reversalDirection(there, 1, OffsetSide::Right, &moved), 0);
    EXPECT_EQ(moved, 0);
    // Doubling back along the same ray, the nearer neighbour moves.
    const Path64 shorter = mmPath({{0, 0}, {10, 0}, {5, 0}, {5, 5}});
    offset_detail::reversalDirection(shorter, 1, OffsetSide::Right, &moved);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(offset_detail::reversalDirection(mmPath({{0, 0}, {10, 0}, {10, 5}}), 1, OffsetSide::Right, &moved), 0);
    EXPECT_EQ(moved, -1);

    // A path that doubles back still gets a piece on each side.
    for (OffsetSide side : {OffsetSide::Right, OffsetSide::Left}) {
        Paths64 out;
        offsetPathsOneSide({back}, out, 1.0, side);
        EXPECT_FALSE(out.empty());
    }
}

TEST(PathOffsets, TidyingFoldsNearEndPointsIntoMidpoints)
{
    Path64 p{{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {1002, 2, 0}};
    offset_detail::tidyPathEnds(p);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].x, 1001);
    EXPECT_EQ(p[1].y, 1);
    Path64 q{{0, 0, 0}, {500, 0, 0}, {2, 3, 0}, {900, 0, 0}};
    offset_detail::tidyPathEnds(q);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[1].x, 1);
    EXPECT_EQ(q[1].y, 1);
}

// Half the lost width of a ring inside a 20 x 20 square: its distance from the outline.
std::vector<double> offsetRingDistances(const Paths64& rings)
{
    std::vector<double> out;
    for (const Path64& r : rings)
        out.push_back((20.0 - pathBounds(r).width() / kPathScale) / 2.0);
    return out;
}

TEST(PathOffsets, PocketRingsStepInAndAddHalfStepAtTheCentre)
{
    struct Case {
        const char* name;
        double step;
        std::vector<double> distances;
    };
    const double limit = 3.0 / std::sqrt(2.0);
    const Case cases[] = {
        {"stepover 2", 2.0, {3, 5, 7, 9}},
        {"stepover 2.5 beyond the limit", 2.5, {3, 5.5, 8, 9.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths64 rings;
        std::vector<int> counts;
        ASSERT_TRUE(offsetRings({mmRect(0, 0, 20, 20)}, rings, counts, 3.0, c.step, limit, nullptr, 4));
        EXPECT_EQ(counts, std::vector<int>(c.distances.size(), 1));
        const std::vector<double> got = offsetRingDistances(rings);
        ASSERT_EQ(got.size(), c.distances.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.distances[i], kUnitTol);
        for (const Path64& r : rings)
            EXPECT_TRUE(isPathClosed(r));
    }

    // With an island the first rings come in pairs.
    Paths64 rings;
    std::vector<int> counts;
    ASSERT_TRUE(
        offsetRings({mmRect(0, 0, 40, 40), mmRect(18, 18, 22, 22, true)}, rings, counts, 1.0, 2.0, 5.0, nullptr, 9));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), 2);

    Paths64 none;
    counts.clear();
    EXPECT_FALSE(offsetRings({mmRect(0, 0, 4, 4)}, none, counts, 3.0, 1.0, 2.0, nullptr, 0));
    EXPECT_TRUE(counts.empty());
}

} // namespace
} // namespace kelvora::toolpath
