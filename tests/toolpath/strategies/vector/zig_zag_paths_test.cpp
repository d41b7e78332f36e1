// Zig-zag curves of one band piece and their assembly into paths: passes and sides, split
// upper passes, chains over bands in the three modes, a region with an island, and the band
// assignment at full 64-bit width.

#include "toolpath/strategies/vector/zig_zag_paths.h"

#include "toolpath/strategies/vector/ps_zig_zag_curve.h"
#include "vector/integer_paths.h"

#include "path_builders.h"

#include <gtest/gtest.h>

#include <set>

namespace kelvora::toolpath {
namespace {

using clip::Path64;
using clip::Paths64;
using clip::Point64;
using XY = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Drops the third coordinate, so the expectations compare x and y alone.
XY xy(const Path64& p)
{
    XY out;
    for (const Point64& q : p)
        out.emplace_back(q.x, q.y);
    return out;
}

// Takes raw integer coordinates, not millimetres: a 10 here is ten units, while 10 mm in the
// region tests is 100000 units.
Path64 units(const XY& points)
{
    Path64 p;
    for (const auto& [x, y] : points)
        p.push_back({x, y, 0});
    return p;
}

TEST(ZigZagCurve, BuildsPassesAndSideOfAPiece)
{
    struct Case {
        const char* name;
        bool reversed;
        bool zigZag;
        XY lower, side, upper;
    };
    // In the zig-zag cases each pass begins where the one before it ended, so lower, side and
    // upper form one continuous line, and reversing mirrors it to the left side. One way leaves
    // the side empty and runs the upper pass in the same direction as the lower one, so the two
    // don't touch.
    const Case cases[] = {
        {"zig-zag", false, true, {{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {0, 5}}},
        {"zig-zag reversed", true, true, {{10, 0}, {0, 0}}, {{0, 0}, {0, 5}}, {{0, 5}, {10, 5}}},
        {"one way", false, false, {{0, 0}, {10, 0}}, {}, {{0, 5}, {10, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts elsewhere: the build rotates it to the bottom-left point.
        Path64 piece = units({{10, 5}, {0, 5}, {0, 0}, {10, 0}});
        PSZigZagCurve curve;
        curve.build(piece, 0, 5, c.reversed, c.zigZag, false);
        // build changes the piece it is given: four points go in, and five come back because the
        // start point is repeated at the end to close the contour.
        EXPECT_EQ(xy(piece), (XY{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
        EXPECT_EQ(xy(curve.lowerPass()), c.lower);
        EXPECT_EQ(xy(curve.sidePass()), c.side);
        EXPECT_EQ(xy(curve.upperPass()), c.upper);
        EXPECT_TRUE(clip::samePosition(curve.start(), curve.lowerPass().front()));
        EXPECT_TRUE(clip::samePosition(curve.upperStart(), curve.upperPass().front()));
        // The end is where the side pass stops, or the lower pass when there is no side. The upper
        // pass doesn't count towards it.
        EXPECT_TRUE(
            clip::samePosition(curve.end(), c.side.empty() ? curve.lowerPass().back() : curve.sidePass().back()));
    }

    // A single point is neither closed nor split: both passes hold that one point, even with
    // reversal and zig-zag asked for.
    Path64 single = units({{3, 4}});
    PSZigZagCurve point;
    point.build(single, 0, 5, true, true, false);
    EXPECT_EQ(single.size(), 1u);
    EXPECT_EQ(point.lowerPass().size(), 1u);
    EXPECT_EQ(point.upperPass().size(), 1u);
}

TEST(ZigZagCurve, SplitsUpperPassWhereItLeavesTheRow)
{
    // The top dips below the row between x 3 and 6 (a notch from above).
    Path64 piece = units({{0, 0}, {10, 0}, {10, 5}, {6, 5}, {5, 3}, {4, 5}, {0, 5}});
    PSZigZagCurve curve;
    curve.build(piece, 0, 5, false, true, false);
    Paths64 stretches;
    ASSERT_TRUE(curve.splitUpperPassAtRow(stretches));
    ASSERT_EQ(stretches.size(), 1u);
    // The stretch keeps the row points on both sides of the dip, (6, 5) and (4, 5), and follows
    // the leftward travel of the upper pass.
    EXPECT_EQ(xy(stretches[0]), (XY{{6, 5}, {5, 3}, {4, 5}}));

    Path64 flat = units({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    PSZigZagCurve plain;
    plain.build(flat, 0, 5, false, true, false);
    Paths64 none;
    // An upper pass that stays on the row has nothing to split: the call returns false and adds no
    // stretch.
    EXPECT_FALSE(plain.splitUpperPassAtRow(none));
    EXPECT_TRUE(none.empty());

    PSZigZagCurve next;
    Path64 above = units({{4, 5}, {8, 5}, {8, 10}, {4, 10}});
    next.build(above, 5, 10, false, true, false);
    ASSERT_TRUE(next.endsAtStart(units({{6, 5}, {5, 3}, {4, 5}})));
    // The stretch ends at (4, 5), where the next lower pass starts. That shared point appears once
    // in the joined pass, and the curve's start moves back to the stretch's first point, x 6.
    next.prependToLowerPass(units({{6, 5}, {5, 3}, {4, 5}}));
    EXPECT_EQ(xy(next.lowerPass()), (XY{{6, 5}, {5, 3}, {4, 5}, {8, 5}}));
    EXPECT_EQ(next.start().x, 6);
}

TEST(ZigZagPaths, ChainsBandsInEveryMode)
{
    // 10 x 5 mm with a step of 2.5 mm: exactly two bands.
    const Paths64 region{test::mmRect(0, 0, 10, 5)};
    const std::int64_t w = 100000;
    const std::int64_t h = 25000;
    struct Case {
        const char* name;
        ZigZagMode mode;
        bool noSide;
        std::vector<XY> paths;
    };
    // Two bands give three rows, at 0, h and 2h. Zig-zag runs right along row 0, up at x = w, left
    // along row h, up at x = 0 and right again, six points in one path. Without sides the
    // directions still alternate, but each row becomes its own path.
    const Case cases[] = {
        {"zig-zag: one path", ZigZagMode::ZigZag, false, {{{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 2 * h}, {w, 2 * h}}}},
        {"zig-zag without sides",
         ZigZagMode::ZigZag,
         true,
         {{{0, 0}, {w, 0}}, {{w, h}, {0, h}}, {{0, 2 * h}, {w, 2 * h}}}},
        {"one way", ZigZagMode::OneWay, false, {{{0, 0}, {w, 0}}, {{0, h}, {w, h}}, {{0, 2 * h}, {w, 2 * h}}}},
        {"one way reversed",
         ZigZagMode::OneWayReversed,
         false,
         {{{w, 0}, {0, 0}}, {{w, h}, {0, h}}, {{w, 2 * h}, {0, 2 * h}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths64 out;
        ASSERT_TRUE(zigZagPaths(region, out, 2.5, c.mode, c.noSide));
        std::vector<XY> got;
        for (const Path64& p : out)
            got.push_back(xy(p));
        EXPECT_EQ(got, c.paths);
    }

    Paths64 out;
    EXPECT_FALSE(zigZagPaths({}, out, 1.0, ZigZagMode::ZigZag, false));
    EXPECT_TRUE(out.empty());
}

// The tolerance shrinks the rectangle, so points on its border count as outside. That matters
// because passes may touch the island's edge: x = 10 fails x > 10 + tol.
bool insideRect(double x, double y, double x0, double y0, double x1, double y1, double tol)
{
    return x > x0 + tol && x < x1 - tol && y > y0 + tol && y < y1 - tol;
}

TEST(ZigZagPaths, RegionWithIslandIsCoveredAroundTheIsland)
{
    const Paths64 region{test::mmRect(0, 0, 30, 30), test::mmRect(10, 10, 20, 20, true)};
    for (ZigZagMode mode : {ZigZagMode::ZigZag, ZigZagMode::OneWay}) {
        Paths64 out;
        ASSERT_TRUE(zigZagPaths(region, out, 2.0, mode, false));
        std::set<std::int64_t> rows;
        for (const Path64& p : out)
            for (std::size_t i = 0; i < p.size(); ++i) {
                const double x = test::mm(p[i].x);
                const double y = test::mm(p[i].y);
                EXPECT_FALSE(insideRect(x, y, 10, 10, 20, 20, 1e-6)) << x << ", " << y;
                EXPECT_TRUE(x >= 0 && x <= 30 && y >= 0 && y <= 30);
                // End points alone can't show a crossing: a move from (10, 14) to (20, 14) has
                // both ends on the island's border, while its midpoint (15, 14) lies inside.
                if (i + 1 < p.size()) {
                    // No move crosses the island.
                    const double mx = (x + test::mm(p[i + 1].x)) / 2;
                    const double my = (y + test::mm(p[i + 1].y)) / 2;
                    EXPECT_FALSE(insideRect(mx, my, 10, 10, 20, 20, 1e-6)) << mx << ", " << my;
                    // Only horizontal moves mark a row, and the set merges the parts of a row that
                    // the island splits. 30 mm at a step of 2 mm makes 15 bands and so 16 rows.
                    if (p[i].y == p[i + 1].y)
                        rows.insert(p[i].y);
                }
            }
        // Every row from 0 to 30 mm carries a pass.
        EXPECT_EQ(rows.size(), 16u);
    }
}

TEST(ZigZagPaths, BandsCompareFullWidthLevels)
{
    // Levels beyond 32 bits: the low 32 bits of 2^32 + 5 would put the piece into band 0.
    const std::int64_t big = std::int64_t{1} << 32;
    const std::vector<std::int64_t> levels{0, big, big + 10};
    // The high piece comes first, so input order can't produce the right bands by chance. The
    // piece at y -1 lies below the lowest level and belongs to no band, which leaves two of the
    // three pieces assigned.
    Paths64 pieces{units({{0, big + 5}, {1, big + 5}}), units({{0, 5}, {1, 5}}), units({{0, -1}, {1, -1}})};
    const std::vector<Paths64> bands = zigzag_detail::assignPiecesToBands(levels, pieces);
    ASSERT_EQ(bands.size(), 2u);
    ASSERT_EQ(bands[0].size(), 1u);
    EXPECT_EQ(bands[0][0][0].y, 5);
    ASSERT_EQ(bands[1].size(), 1u);
    EXPECT_EQ(bands[1][0][0].y, big + 5);
}

} // namespace
} // namespace kelvora::toolpath
