// The moves of a waterline level between the nodes its smoothed contour keeps, on grids sampled
// from shapes whose true outline is known: a flat cutter held off a box by its radius, so the
// level's free region ends at arcs of the cutter's radius round the box's corners. The moves
// that come out are checked against that outline, densely along their length.

#include "toolpath/strategies/grid/level_shortcuts.h"

#include "grid/bit_array.h"
#include "grid/number_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kLevel = 0.0;
constexpr double kTop = 10.0;            // the box's height above the level
constexpr double kShortcutRadius = 12.5; // the cutter's, in node spacings (3 mm at 0.24 mm)
constexpr int kSize = 80;

// An axis-aligned box in node coordinates (rows along x, columns along y).
struct Box {
    double x0, y0, x1, y1;
    double distance(double x, double y) const
    {
        const double dx = std::max({x0 - x, 0.0, x - x1});
        const double dy = std::max({y0 - y, 0.0, y - y1});
        return std::hypot(dx, dy);
    }
};

// The grid a flat cutter of kShortcutRadius gives at the nodes: the box's top where it reaches the box.
DoubleArray2D gridOf(const Box& box)
{
    DoubleArray2D grid;
    grid.resizeAndFill(kSize, kSize, kLevel);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (box.distance(r, c) < kShortcutRadius)
                grid.set(r, c, kTop);
    return grid;
}

// How far the moves through the points reach into the cutter's keep-out round the box,
// sampled every hundredth of a spacing.
double deepestIntrusion(const Box& box, const std::vector<GridPoint>& points)
{
    double deepest = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const GridPoint a = points[i - 1], b = points[i];
        const int n = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 100)));
        for (int k = 0; k <= n; ++k) {
            const double f = double(k) / n;
            deepest = std::max(deepest, kShortcutRadius - box.distance(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)));
        }
    }
    return deepest;
}

bool free(const Box& box, GridPoint p)
{
    return box.distance(p.x, p.y) >= kShortcutRadius;
}

// A diagonal step between two free neighbours can reach a disc of the radius by this much.
const double kDiagonalReach = kShortcutRadius - std::sqrt(kShortcutRadius * kShortcutRadius - 0.5);

// Every chord between two free nodes round a box's corner that cuts the arc there: the moves
// that replace it keep within a diagonal step's reach of the arc, start and end where it did,
// and only free nodes are added.
TEST(LevelShortcuts, ChordsAcrossACornerArcGoRoundIt)
{
    const Box boxes[] = {{20, 20, 30, 26}, {22.5, 21.25, 33.75, 24.5}, {18.4, 19.7, 24.1, 31.3}};
    for (const Box& box : boxes) {
        const DoubleArray2D grid = gridOf(box);
        // the free nodes next to the keep-out round the high corner
        std::vector<GridPoint> rim;
        for (int r = int(box.x1); r < kSize; ++r)
            for (int c = int(box.y1); c < kSize; ++c) {
                const GridPoint p{r, c};
                if (free(box, p) && (!free(box, {r - 1, c}) || !free(box, {r, c - 1}) || !free(box, {r - 1, c - 1})))
                    rim.push_back(p);
            }
        ASSERT_GT(rim.size(), 20u);
        int cutting = 0;
        for (const GridPoint& a : rim)
            for (const GridPoint& b : rim) {
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                if (length < 2.0 || length > 14.0)
                    continue;
                const std::vector<GridPoint> chord{a, b};
                const double before = deepestIntrusion(box, chord);
                const std::vector<GridPoint> kept = keepMovesOffModel(grid, kLevel, {kShortcutRadius}, nullptr, chord);
                SCOPED_TRACE(testing::Message() << "box " << box.x0 << " " << box.y0 << ", chord " << a.x << " " << a.y
                                                << " to " << b.x << " " << b.y);
                ASSERT_GE(kept.size(), 2u);
                EXPECT_EQ(kept.front(), a);
                EXPECT_EQ(kept.back(), b);
                for (const GridPoint& p : kept)
                    EXPECT_TRUE(free(box, p)) << p.x << " " << p.y;
                // the parabola the bound takes for the arc is exact to the fourth order
                EXPECT_LE(deepestIntrusion(box, kept), 1.1 * kDiagonalReach);
                if (before > 1.1 * kDiagonalReach) {
                    ++cutting;
                    EXPECT_GT(reachAcrossMove(grid, kLevel, {kShortcutRadius}, a, b), kDiagonalReach);
                }
            }
        EXPECT_GT(cutting, 50); // the table holds chords that cut the arc
    }
}

// Moves the model cannot reach between nodes stay as they are: along a straight wall (along
// the grid, diagonal, and along the staircase of a slanted wall's rim), in the open, and
// between neighbours.
TEST(LevelShortcuts, MovesAlongStraightWallsAndInTheOpenStay)
{
    DoubleArray2D grid;
    grid.resizeAndFill(kSize, kSize, kLevel);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (c > 40 || r + c > 110)
                grid.set(r, c, kTop);
    struct Move {
        GridPoint a, b;
    } moves[] = {
        {{2, 40}, {60, 40}},  // along the wall at column 40
        {{70, 40}, {75, 35}}, // along the slanted wall
        {{5, 5}, {35, 25}},   // in the open
        {{10, 39}, {11, 40}}, // a diagonal step onto the wall's rim
        {{10, 40}, {11, 40}}, // neighbours on the rim
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.a.x << " " << m.a.y << " to " << m.b.x << " " << m.b.y);
        const std::vector<GridPoint> points{m.a, m.b};
        EXPECT_EQ(keepMovesOffModel(grid, kLevel, {kShortcutRadius}, nullptr, points), points);
    }
}

// A move over a node above the level, or between two that touch diagonally, goes round them; the detour keeps to the
// open nodes, and a move no open detour joins stays.
TEST(LevelShortcuts, MovesOverHighNodesGoRoundThemThroughOpenNodes)
{
    DoubleArray2D grid;
    grid.resizeAndFill(30, 30, kLevel);
    grid.set(10, 10, kTop);
    grid.set(20, 21, kTop);
    grid.set(21, 20, kTop);
    BitBooleanArray2D closed;
    closed.resize(30, 30, false);
    for (int c = 0; c < 30; ++c)
        closed.set(9, c, c <= 10); // outside the area: the row below the post, up to it
    struct Case {
        GridPoint a, b;
        const BitBooleanArray2D* closed;
    } cases[] = {
        {{10, 5}, {10, 15}, nullptr},  // over the post
        {{15, 15}, {25, 25}, nullptr}, // between two posts that touch diagonally
        {{10, 5}, {10, 15}, &closed},  // round the post's open side
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a.x << " " << k.a.y << " to " << k.b.x << " " << k.b.y);
        const std::vector<GridPoint> kept = keepMovesOffModel(grid, kLevel, {kShortcutRadius}, k.closed, {k.a, k.b});
        ASSERT_GT(kept.size(), 2u);
        EXPECT_EQ(kept.front(), k.a);
        EXPECT_EQ(kept.back(), k.b);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_LE(grid.get(kept[i].x, kept[i].y), kLevel);
            if (k.closed) {
                EXPECT_FALSE(k.closed->get(kept[i].x, kept[i].y)) << kept[i].x << " " << kept[i].y;
            }
            if (i == 0)
                continue;
            // no move passes over a post: each keeps half a spacing from it
            for (const GridPoint& post : {GridPoint{10, 10}, GridPoint{20, 21}, GridPoint{21, 20}}) {
                const GridPoint a = kept[i - 1], b = kept[i];
                const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
                const double t = ((post.x - a.x) * dx + (post.y - a.y) * dy) / (l * l);
                if (t > 0.0 && t < 1.0) {
                    EXPECT_GT(std::fabs((post.x - a.x) * dy - (post.y - a.y) * dx) / l, 0.5);
                }
            }
        }
    }
    // walled in: the closed nodes and the post leave no way round within reach
    BitBooleanArray2D wall;
    wall.resize(30, 30, false);
    for (int c = 0; c < 30; ++c) {
        wall.set(9, c, true);
        wall.set(11, c, true);
    }
    const std::vector<GridPoint> walled{{10, 5}, {10, 15}};
    EXPECT_EQ(keepMovesOffModel(grid, kLevel, {kShortcutRadius}, &wall, walled), walled);
}

// A rounded end's level beside the corner of a floor standing a little above the level (a slot's
// floor running out of the block's side): there the end is held off by less than its radius,
// round the corner on a disc narrower than the end. Chords between the open nodes round it, kept off the
// model, pass no more than 0.005 mm under the end's exact drop; the first and the fifth corner
// stand as those of the slotted plates of seeds 4 and 7 stand to a ball's default grid.
TEST(LevelShortcuts, ARoundedEndsChordsStayAboveALowCorner)
{
    constexpr double kRadius = 3.0; // mm
    struct Corner {
        double x, y;    // node spacings; the floor lies beyond the corner along both
        double h;       // mm above the level
        double spacing; // mm: a 6 mm ball's default grid, or one fitted to a block
        double corner;  // mm, the end's rounded corner: a ball's 3, a bull nose's 2 round its flat
    } corners[] = {{20.689, 20.5, 0.017, 0.857, 3.0}, {20.31, 20.5, 0.017, 0.667, 3.0}, {20.5, 20.31, 0.1, 0.667, 3.0},
                   {20.2, 20.45, 0.5, 0.667, 3.0},    {20.5, 20.5, 1.274, 0.857, 3.0},  {20.4, 20.1, 2.0, 0.667, 3.0},
                   {20.689, 20.5, 0.017, 0.857, 2.0}, {20.5, 20.5, 1.274, 0.857, 2.0}};
    for (const Corner& k : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << k.x << " " << k.y << ", " << k.h << " mm above, end's corner "
                                        << k.corner);
        const LevelCutter end{kRadius / k.spacing, k.corner / k.spacing, k.spacing};
        const double flat = kRadius - k.corner;
        // the end's drop over the level, mm (negative where it misses the floor)
        auto drop = [&](double x, double y) {
            const double d = std::hypot(std::max(k.x - x, 0.0), std::max(k.y - y, 0.0)) * k.spacing;
            const double off = std::max(0.0, d - flat);
            return d < kRadius ? k.h - k.corner + std::sqrt(k.corner * k.corner - off * off) : -10.0;
        };
        DoubleArray2D grid;
        grid.resizeAndFill(40, 40, kLevel);
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c)
                grid.set(r, c, kLevel + drop(r, c));
        // the open nodes next to the model round the corner
        std::vector<GridPoint> rim;
        for (int r = 8; r < 24; ++r)
            for (int c = 8; c < 24; ++c)
                if (grid.get(r, c) <= kLevel
                    && (grid.get(r + 1, c) > kLevel || grid.get(r, c + 1) > kLevel || grid.get(r + 1, c + 1) > kLevel))
                    rim.push_back({r, c});
        ASSERT_GT(rim.size(), 6u);
        double deepest = 0.0;
        for (const GridPoint& a : rim)
            for (const GridPoint& b : rim) {
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                if (length < 1.0 || length > 6.0)
                    continue;
                const std::vector<GridPoint> kept = keepMovesOffModel(grid, kLevel, end, nullptr, {a, b});
                ASSERT_GE(kept.size(), 2u);
                EXPECT_EQ(kept.front(), a);
                EXPECT_EQ(kept.back(), b);
                for (std::size_t i = 1; i < kept.size(); ++i) {
                    EXPECT_LE(grid.get(kept[i].x, kept[i].y), kLevel);
                    const GridPoint p = kept[i - 1], q = kept[i];
                    for (int n = 0; n <= 200; ++n) {
                        const double f = n / 200.0;
                        deepest = std::max(deepest, drop(p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)));
                    }
                }
            }
        EXPECT_LE(deepest, 0.005);
    }
}

} // namespace
} // namespace kelvora::toolpath
