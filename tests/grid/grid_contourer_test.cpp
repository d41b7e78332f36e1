// Contours of bit grids drawn as text ('#' inside, '.' outside; rows top to bottom, columns left
// to right): the inner and outer cell chains, open at the grid edge or closed through the
// virtual border, holes, list modes and mask splitting.

#include "grid/grid_contourer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include <string>
#include <vector>

namespace kelvora {
namespace {

BitBooleanArray2D gridFrom(const std::vector<std::string>& art)
{
    BitBooleanArray2D grid;
    grid.resize(int(art.size()), int(art[0].size()), false);
    for (int r = 0; r < int(art.size()); ++r)
        for (int c = 0; c < int(art[0].size()); ++c)
            grid.set(r, c, art[std::size_t(r)][std::size_t(c)] == '#');
    return grid;
}

std::vector<GridPoint> pts(const GridCurve& curve)
{
    return curve.points();
}

TEST(GridContourer, EmptyGridGivesNothing)
{
    GridContourer contourer(2, true, 1, 0);
    contourer.contour(gridFrom({"....", "...."}));
    EXPECT_EQ(contourer.curveCount(), 0);
}

TEST(GridContourer, SingleCell)
{
    GridContourer contourer(2, true, 1, 0);
    contourer.contour(gridFrom({".....", ".....", "..#..", ".....", "....."}));
    ASSERT_EQ(contourer.curveCount(), 1);
    EXPECT_EQ(pts(*contourer.innerCurve(0)), (std::vector<GridPoint>{{2, 2}}));
    EXPECT_FALSE(contourer.innerCurve(0)->isClosed());
    EXPECT_EQ(pts(*contourer.outerCurve(0)), (std::vector<GridPoint>{{1, 2}, {2, 3}, {3, 2}, {2, 1}}));
    EXPECT_TRUE(contourer.outerCurve(0)->isClosed());
}

TEST(GridContourer, BlockWithHoleGivesTwoClosedContours)
{
    const auto grid = gridFrom({
        ".......",
        ".#####.",
        ".#...#.",
        ".#...#.",
        ".#####.",
        ".......",
    });
    GridContourer contourer(2, true, 1, 0);
    contourer.contour(grid);
    ASSERT_EQ(contourer.curveCount(), 2);
    // the outside boundary: the ring's 14 border cells, closed
    EXPECT_TRUE(contourer.innerCurve(0)->isClosed());
    EXPECT_EQ(contourer.innerCurve(0)->size(), 14);
    EXPECT_EQ(*contourer.innerCurve(0)->at(0), (GridPoint{1, 1}));
    // the hole: the six cells inside, seen from the ring
    EXPECT_TRUE(contourer.outerCurve(1)->isClosed());
    EXPECT_EQ(contourer.outerCurve(1)->size(), 6);
    for (const GridPoint& p : contourer.outerCurve(1)->points())
        EXPECT_FALSE(grid.get(p.x, p.y));
    for (const GridPoint& p : contourer.innerCurve(1)->points())
        EXPECT_TRUE(grid.get(p.x, p.y));
}

TEST(GridContourer, EdgeRegionOpenWithoutBordersClosedWithThem)
{
    const auto grid = gridFrom({
        "##...",
        "##...",
        ".....",
    });
    GridContourer open(0, true, 1, 0);
    open.contour(grid);
    ASSERT_EQ(open.curveCount(), 1);
    EXPECT_FALSE(open.innerCurve(0)->isClosed());
    // found by the pass along row 0, which walks the border the other way round
    EXPECT_EQ(pts(*open.innerCurve(0)), (std::vector<GridPoint>{{0, 1}, {1, 1}, {1, 0}}));

    GridContourer closed(2, true, 1, 0);
    closed.setAllBorders(true);
    closed.contour(grid);
    ASSERT_EQ(closed.curveCount(), 1);
    EXPECT_TRUE(closed.innerCurve(0)->isClosed());
    EXPECT_EQ(closed.innerCurve(0)->size(), 4);
    EXPECT_TRUE(closed.outerCurve(0)->isClosed());
    EXPECT_EQ(*closed.outerCurve(0)->at(0), (GridPoint{-1, 0}));
}

TEST(GridContourer, OuterListModeAndStraightPoints)
{
    const auto grid = gridFrom({
        "......",
        ".####.",
        ".####.",
        "......",
    });
    GridContourer outer(1, true, 1, 2);
    outer.contour(grid);
    ASSERT_EQ(outer.curveCount(), 1);
    EXPECT_EQ(outer.innerCount(), 0);
    // straight runs reduce to their corners
    for (const GridPoint& p : outer.outerCurve(0)->points())
        EXPECT_TRUE(p.x == 0 || p.x == 3 || p.y == 0 || p.y == 5);
    EXPECT_LT(outer.outerCurve(0)->size(), 12);
}

TEST(GridContourer, MaskCutsTheCurve)
{
    const auto grid = gridFrom({
        ".......",
        ".#####.",
        ".#####.",
        ".......",
    });
    BitBooleanArray2D mask;
    mask.resize(4, 7, false);
    mask.set(1, 3, true);
    GridContourer contourer(0, true, 1, 0);
    contourer.setMask(&mask);
    contourer.contour(grid);
    ASSERT_EQ(contourer.curveCount(), 1);
    const int before = contourer.innerCurve(0)->size();
    contourer.splitAtMask();
    // the ring opens at its start, so the cut leaves the part before the masked cell and the rest
    ASSERT_EQ(contourer.curveCount(), 2);
    EXPECT_EQ(pts(*contourer.innerCurve(0)), (std::vector<GridPoint>{{1, 1}, {1, 2}}));
    const GridCurve& rest = *contourer.innerCurve(1);
    EXPECT_FALSE(rest.isClosed());
    EXPECT_EQ(*rest.at(0), (GridPoint{1, 4}));
    EXPECT_EQ(*rest.at(-1), (GridPoint{1, 1}));
    // the closing point came back and the masked cell went
    EXPECT_EQ(2 + rest.size(), before);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

TEST(GridContourer, SmoothingKeepsADiscClosedAndNearItsCells)
{
    BitBooleanArray2D disc;
    disc.resize(40, 40, false);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c)
            disc.set(r, c, (r - 20) * (r - 20) + (c - 19) * (c - 19) <= 13 * 13);
    GridContourer raw(0, true, 3, 0);
    raw.contour(disc);
    ASSERT_EQ(raw.curveCount(), 1);
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        GridContourer smoothed(0, true, 3, mode);
        smoothed.contour(disc);
        ASSERT_EQ(smoothed.curveCount(), 1);
        const GridCurve& curve = *smoothed.innerCurve(0);
        EXPECT_TRUE(curve.isClosed());
        EXPECT_LT(curve.size(), raw.innerCurve(0)->size());
        EXPECT_GE(curve.size(), 4);
        for (const GridPoint& p : curve.points()) {
            const double d = std::hypot(p.x - 20.0, p.y - 19.0);
            EXPECT_NEAR(d, 13.0, 1.6) << p.x << "," << p.y;
        }
    }
}

TEST(GridContourer, SeededRandomGridsTraceEveryBoundaryCell)
{
    std::uint32_t state = 12345;
    auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 16; };
    // Rounds 0 to 39: small speckled grids. Rounds 40 to 79: wide grids of overlapping solid
    // and hollow rectangles, so that whole bytes of cells lie inside or outside (the trace
    // passes over those), with either bit value inside.
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        const bool blocks = round >= 40;
        const bool insideValue = !blocks || round % 4 < 2;
        BitBooleanArray2D grid;
        const int rows = blocks ? 20 + int(next() % 30) : 3 + int(next() % 12);
        const int columns = blocks ? 17 + int(next() % 60) : 3 + int(next() % 12);
        grid.resize(rows, columns, false);
        if (blocks) {
            for (int k = 0; k < 6; ++k) {
                const int r0 = int(next() % unsigned(rows)), c0 = int(next() % unsigned(columns));
                const int r1 = std::min(rows - 1, r0 + 2 + int(next() % 16));
                const int c1 = std::min(columns - 1, c0 + 2 + int(next() % 30));
                const bool value = k % 3 != 2;
                for (int r = r0; r <= r1; ++r)
                    for (int c = c0; c <= c1; ++c)
                        grid.set(r, c, value);
            }
        } else {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    grid.set(r, c, next() % 3 == 0);
        }
        GridContourer contourer(2, insideValue, 2, int(round % 4));
        contourer.setAllBorders(round % 2 == 0);
        contourer.trace(grid);
        // every inside cell with an outside 4-neighbour lies on some inner curve
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                if (grid.get(r, c) != insideValue)
                    continue;
                bool boundary = false;
                for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int rr = r + dr;
                    const int cc = c + dc;
                    const bool inside = rr >= 0 && cc >= 0 && rr < rows && cc < columns;
                    boundary = boundary || (inside ? grid.get(rr, cc) != insideValue : round % 2 == 0);
                }
                if (!boundary)
                    continue;
                bool found = false;
                for (int k = 0; k < contourer.innerCount() && !found; ++k)
                    for (const GridPoint& p : contourer.innerCurve(k)->points())
                        found = found || p == GridPoint{r, c};
                EXPECT_TRUE(found) << r << "," << c;
            }
        // Inside a border ring of outside cells, the same grid moved by a few columns (padded
        // with outside cells) gives the same curves, moved: where whole bytes of cells fall
        // does not change what is traced.
        if (blocks && round % 2 == 0)
            for (int shift = 1; shift < 8; ++shift) {
                SCOPED_TRACE(shift);
                BitBooleanArray2D moved;
                moved.resize(rows, columns + shift, !insideValue);
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < columns; ++c)
                        moved.set(r, c + shift, grid.get(r, c));
                GridContourer again(2, insideValue, 2, 0);
                again.setAllBorders(true);
                again.trace(moved);
                ASSERT_EQ(again.innerCount(), contourer.innerCount());
                for (int k = 0; k < contourer.innerCount(); ++k) {
                    const auto& a = contourer.innerCurve(k)->points();
                    const auto& b = again.innerCurve(k)->points();
                    ASSERT_EQ(a.size(), b.size()) << "curve " << k;
                    for (std::size_t i = 0; i < a.size(); ++i)
                        ASSERT_TRUE(b[i] == (GridPoint{a[i].x, a[i].y + shift})) << "curve " << k << " point " << i;
                }
            }
        contourer.smooth();
    }
}

} // namespace
} // namespace kelvora
