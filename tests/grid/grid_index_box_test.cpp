// Cell boxes: spans, gaps (0 overlapping or sharing an index, 1 adjacent) and inclusion.

#include "grid/grid_index_box.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Both cells lie in column 0, so two such boxes always share a column and differ only in rows.
GridIndexBox rows(int lo, int hi)
{
    GridIndexBox b;
    b.include(lo, 0);
    b.include(hi, 0);
    return b;
}

TEST(GridIndexBox, SpansGapsAndOverlaps)
{
    GridIndexBox one;
    one.include(4, 7);
    EXPECT_EQ(one.span(), 0);
    EXPECT_TRUE(one.contains(4, 7));
    EXPECT_FALSE(one.contains(4, 8));

    EXPECT_EQ(rows(0, 3).rowGap(rows(4, 9)), 1);
    EXPECT_EQ(rows(4, 9).rowGap(rows(0, 3)), 1);
    EXPECT_EQ(rows(0, 3).rowGap(rows(3, 9)), 0);
    // The gap is the difference of the facing indices, 6 - 3 = 3, although only rows 4 and 5 lie
    // between.
    EXPECT_EQ(rows(0, 3).rowGap(rows(6, 9)), 3);

    GridIndexBox far;
    far.include(100, 0);
    // Column 0 is shared but row 100 is not: one common axis is enough here, while overlaps needs
    // both.
    EXPECT_TRUE(far.overlapsRowsOrColumns(rows(0, 3)));
    EXPECT_FALSE(far.overlaps(rows(0, 3)));
}

TEST(GridIndexBox, IncludeOfAnEmptyBox)
{
    GridIndexBox filled = rows(2, 5);
    const GridIndexBox before = filled;
    // An empty box must leave the existing bounds unmoved.
    filled.include(GridIndexBox());
    EXPECT_EQ(filled.minRow, before.minRow);
    EXPECT_EQ(filled.maxRow, before.maxRow);
    GridIndexBox empty;
    EXPECT_TRUE(empty.isEmpty());
    empty.include(filled);
    EXPECT_EQ(empty.minRow, 2);
    EXPECT_EQ(empty.maxColumn, 0);
    EXPECT_TRUE(filled.containsBox(rows(3, 4)));
}

} // namespace
} // namespace kelvora
