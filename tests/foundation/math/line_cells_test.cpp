/*
 * Checks the routines that turn a line on a grid into a list of cells. bresenhamOffsets and
 * digitalLineCells leave out the start and give offsets from it, while connectedLineCells gives
 * positions from start to end with extra cells at the corners. These three replace what the list
 * held, but gridLineCells appends. Small tables pin the exact cells, and sweeps over the
 * directions from -6 to 6 check the ends and the steps.
 */
#include "foundation/math/line_cells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kelvora {
namespace {

TEST(BresenhamOffsets, ListsTheCellsAfterTheStart)
{
    struct Case {
        const char* name;
        int dx, dy;
        CellList cells;
    };
    const Case cases[] = {
        {"shallow", 3, 1, {{1, 0}, {2, 1}, {3, 1}}},
        {"zero", 0, 0, {}},
        {"steep negative", -1, -3, {{0, -1}, {-1, -2}, {-1, -3}}},
        {"diagonal", 2, 2, {{1, 1}, {2, 2}}},
        // A tie of the error term does not step the minor coordinate.
        {"tie", 2, 1, {{1, 0}, {2, 1}}},
        {"vertical", 0, -2, {{0, -1}, {0, -2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale cell would remain in the result if the routine appended instead of replacing.
        CellList cells{{99, 99}};
        bresenhamOffsets(c.dx, c.dy, cells);
        EXPECT_EQ(cells, c.cells);
        CellList digital{{99, 99}};
        digitalLineCells(c.dx, c.dy, digital);
        EXPECT_EQ(digital, c.cells);
    }
}

TEST(ConnectedLineCells, AddsCornerCellsWhereTheRowChanges)
{
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        CellList cells;
    };
    // A line exactly through a grid corner lists both cells beside it: from (0, 0) to (3, 1) the
    // step from (1, 0) to (2, 1) crosses one, which adds (2, 0) and (1, 1).
    const Case cases[] = {
        {"single cell", 4, 5, 4, 5, {{4, 5}}},
        {"half step", 0, 0, 2, 1, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        {"through a corner", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}}},
        {"horizontal", 2, 1, -1, 1, {{2, 1}, {1, 1}, {0, 1}, {-1, 1}}},
        {"steep", 0, 0, 1, 2, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellList cells{{99, 99}};
        connectedLineCells(c.x0, c.y0, c.x1, c.y1, cells);
        EXPECT_EQ(cells, c.cells);
    }
}

// Every pair of consecutive cells must share an edge, and both ends must be present.
TEST(ConnectedLineCells, IsGapFreeForEveryDirection)
{
    CellList cells;
    for (int x1 = -6; x1 <= 6; ++x1) {
        for (int y1 = -6; y1 <= 6; ++y1) {
            SCOPED_TRACE(std::to_string(x1) + "," + std::to_string(y1));
            connectedLineCells(0, 0, x1, y1, cells);
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.front(), std::make_pair(0, 0));
            EXPECT_EQ(cells.back(), std::make_pair(x1, y1));
            for (std::size_t i = 1; i < cells.size(); ++i) {
                const int step =
                    std::abs(cells[i].first - cells[i - 1].first) + std::abs(cells[i].second - cells[i - 1].second);
                // Cells sharing an edge give 1. The sum may be 2 because the two cells beside a
                // crossed corner follow each other, as (2, 0) and (1, 1) do.
                EXPECT_LE(step, 2) << "at " << i;
            }
        }
    }
}

TEST(BresenhamOffsets, IsEightConnectedForEveryDirection)
{
    CellList cells;
    for (int dx = -6; dx <= 6; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
            bresenhamOffsets(dx, dy, cells);
            // The longer axis advances in each step, so (-6, 2) gives 6 cells and (0, 0) gives
            // none.
            const std::size_t expected = static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)));
            ASSERT_EQ(cells.size(), expected);
            // The start is not in the list, so it is put in here to check the first step too.
            std::pair<int, int> prev{0, 0};
            for (const auto& cell : cells) {
                EXPECT_LE(std::abs(cell.first - prev.first), 1);
                EXPECT_LE(std::abs(cell.second - prev.second), 1);
                prev = cell;
            }
            if (!cells.empty()) {
                EXPECT_EQ(cells.back(), std::make_pair(dx, dy));
            }
        }
    }
}

TEST(GridLineCells, AppendsRowColumnCellsToWhatTheListHolds)
{
    CellList cells{{7, 7}};
    gridLineCells(0, 0, 1, 2, cells);
    const CellList expected{{7, 7}, {0, 0}, {0, 1}, {1, 1}, {1, 2}};
    EXPECT_EQ(cells, expected);
    // A line from a cell to itself still adds that cell.
    gridLineCells(3, 3, 3, 3, cells);
    EXPECT_EQ(cells.back(), std::make_pair(3, 3));
    EXPECT_EQ(cells.size(), expected.size() + 1);
}

} // namespace
} // namespace kelvora
