// Kernels and their stamping onto bit grids, checked cell by cell against a plain stamp.

#include "toolpath/strategies/grid/grid_kernel.h"
#include "toolpath/strategies/grid/grid_kernel_region.h"
#include "toolpath/strategies/grid/grid_kernel_stamper.h"

#include "grid/bit_array.h"
#include "grid/grid_contourer.h"
#include "grid/number_arrays.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kelvora::toolpath {
namespace {

// Draws '#' where a cell equals the kernel's own set value, so a clearing kernel gives the same
// picture as a setting kernel of that shape.
std::string kernelPicture(const GridKernel& k)
{
    std::string s;
    for (int r = 0; r < k.rows(); ++r) {
        for (int c = 0; c < k.columns(); ++c)
            s += k.get(r, c) == k.setValue() ? '#' : '.';
        s += '\n';
    }
    return s;
}

// The kernel's set cells written one by one, centred on (row, column).
void plainStamp(BitBooleanArray2D& target, const GridKernel& k, int row, int column)
{
    for (int r = 0; r < k.rows(); ++r) {
        for (int c = 0; c < k.columns(); ++c) {
            // Shifts the kernel so that its centre lands on (row, column): with centre row 2 and
            // row 0, kernel row 0 maps to -2 and kernel row 2 to 0.
            const int tr = row - k.centreRow() + r;
            const int tc = column - k.centreColumn() + c;
            // The bounds test drops cells that hang over an edge before set is called with them.
            if (k.get(r, c) == k.setValue() && target.contains(tr, tc))
                target.set(tr, tc, k.setValue());
        }
    }
}

// A failed ASSERT_ leaves this helper only, so the calling test runs on. Sizes are compared first
// because the loops take their limits from a and use them to index b as well.
void expectSameCells(const BitBooleanArray2D& a, const BitBooleanArray2D& b)
{
    ASSERT_EQ(a.getNumRows(), b.getNumRows());
    ASSERT_EQ(a.getNumColumns(), b.getNumColumns());
    for (int r = 0; r < a.getNumRows(); ++r)
        for (int c = 0; c < a.getNumColumns(); ++c)
            ASSERT_EQ(a.get(r, c), b.get(r, c)) << "cell " << r << ", " << c;
}

TEST(GridKernel, ShapesSizesAndCentres)
{
    GridKernel disc;
    disc.makeEllipse(5, 5, true, 0, 0);
    // R = 2.5: the four corners (2.83 away) stay out.
    EXPECT_EQ(kernelPicture(disc), ".###.\n#####\n#####\n#####\n.###.\n");
    EXPECT_EQ(disc.centreRow(), 2);
    EXPECT_EQ(disc.centreColumn(), 2);

    GridKernel cross;
    cross.makeCross();
    EXPECT_EQ(kernelPicture(cross), ".#.\n###\n.#.\n");
    EXPECT_EQ(cross.setCount(), 5);

    // A 6 x 6 kernel has no middle cell, so types 1 and 2 put the centre on either side of the
    // middle, at 3 and at 2.
    struct Case {
        int type;
        int rows;
        int centre;
    } cases[] = {{0, 5, 2}, {1, 6, 3}, {2, 6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GridKernel k;
        k.makeEllipse(5, 5, true, c.type, 0);
        EXPECT_EQ(k.rows(), c.rows);
        EXPECT_EQ(k.columns(), c.rows);
        EXPECT_EQ(k.centreRow(), c.centre);
        EXPECT_EQ(k.centreColumn(), c.centre);
        // every kernel holds its centre row and column
        for (int i = 0; i < k.rows(); ++i)
            EXPECT_TRUE(k.get(i, k.centreColumn()));
    }

    GridKernel ellipse;
    // Rows come first, then columns. With half axes 1.5 and 3.5, offset (1, 3) gives 0.44 + 0.73 =
    // 1.18 and stays out, while (1, 2) gives 0.44 + 0.33 = 0.77 and is in.
    ellipse.makeEllipse(3, 7, true, 0, 0);
    EXPECT_EQ(kernelPicture(ellipse), ".#####.\n#######\n.#####.\n");
    GridKernel one;
    // The set value is false here, so the count of 1 is of cells holding that value, not of one
    // bits.
    one.makeCircle(1, false, 0);
    EXPECT_EQ(one.setCount(), 1);
}

// Stamps of discs, ellipses and crosses at seeded random cells (the borders and the cells just
// outside included) equal the plain cell-by-cell stamp, with OR of set-value-1 kernels and AND
// of set-value-0 kernels.
TEST(GridKernel, StampingMatchesBruteForce)
{
    std::mt19937 random(19);
    struct Shape {
        int a;
        int b;
        int type;
    } shapes[] = {{1, 1, 0}, {5, 5, 0}, {9, 9, 1}, {7, 4, 2}, {13, 13, 0}, {3, 17, 0}, {6, 6, 2}};
    for (const bool setValue : {true, false}) {
        for (const Shape& shape : shapes) {
            GridKernel k;
            k.makeEllipse(shape.a, shape.b, setValue, shape.type, 0);
            BitBooleanArray2D fast;
            BitBooleanArray2D plain;
            // Both grids start at the opposite of the set value; otherwise stamping would change
            // nothing and the comparison would prove nothing.
            fast.resize(37, 53, !setValue);
            plain.resize(37, 53, !setValue);
            GridStamper stamper(&fast, &k);
            // Centres run three cells past each edge of the 37 x 53 grid. The larger shapes still
            // reach in from there: the 13 x 13 disc, centred on column -3, covers columns up to 3.
            std::uniform_int_distribution<int> row(-3, 39);
            std::uniform_int_distribution<int> column(-3, 55);
            for (int i = 0; i < 60; ++i) {
                const int r = row(random);
                const int c = column(random);
                stamper.stampAt(r, c, setValue ? BitOr : BitAnd);
                plainStamp(plain, k, r, c);
            }
            SCOPED_TRACE(testing::Message()
                         << shape.a << "x" << shape.b << " type " << shape.type << " set " << setValue);
            expectSameCells(fast, plain);
        }
    }
    GridKernel cross;
    cross.makeCross();
    BitBooleanArray2D fast;
    BitBooleanArray2D plain;
    fast.resize(9, 17, false);
    plain.resize(9, 17, false);
    GridStamper stamper(&fast, &cross);
    // Two corners, then crosses that straddle columns 7 and 8, and one that spans columns 14 to
    // 16, so stamps cross multiples of eight. The comma keeps both stamps in the one loop
    // statement.
    for (const auto& [r, c] : {std::pair{0, 0}, {8, 16}, {4, 7}, {4, 8}, {0, 15}})
        stamper.stampAt(r, c, BitOr), plainStamp(plain, cross, r, c);
    expectSameCells(fast, plain);
}

TEST(GridKernel, StampAtColumnZeroDropsBitsLeftOfTheGrid)
{
    GridKernel k;
    k.makeRectangle(1, 5, true); // centre column 2: copy 6 at bit column -8
    BitBooleanArray2D target;
    target.resize(1, 10, false);
    // The kernel's first cell falls at column 0 - 2 = -2, which is -8 plus a shift of 6. Its five
    // cells span -2 to 2, so only columns 0 to 2 remain.
    GridStamper(&target, &k).stampAt(0, 0, BitOr);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(target.get(0, c), c <= 2) << c;
}

TEST(GridStamper, BordersContoursAndAllSet)
{
    GridKernel disc;
    disc.makeCircle(3, true, 0);
    BitBooleanArray2D target;
    target.resize(12, 20, false);
    target.setBit(0, 5); // set border cells are not stamped from
    GridStamper stamper(&target, &disc);
    stamper.stampBorders(BitOr, true, true);
    BitBooleanArray2D plain;
    plain.resize(12, 20, false);
    plain.setBit(0, 5);
    // The side columns take in the corners, so the loop for the top and bottom rows runs from 1 to
    // 18.
    for (int r = 0; r < 12; ++r)
        plainStamp(plain, disc, r, 0), plainStamp(plain, disc, r, 19);
    for (int c = 1; c < 19; ++c) {
        if (c != 5)
            plainStamp(plain, disc, 0, c);
        plainStamp(plain, disc, 11, c);
    }
    expectSameCells(target, plain);

    // Growing a single cell by a 3 x 3 cross gives the cross.
    BitBooleanArray2D one;
    one.resize(5, 5, false);
    one.setBit(2, 2);
    GridKernel cross;
    cross.makeCross();
    GridStamper(&one, &cross).stampAllSet();
    int set = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            set += one.get(r, c) ? 1 : 0;
    // The grid is both source and target. A count of 5 shows that newly set cells are not stamped
    // in turn; one full further round would give 13.
    EXPECT_EQ(set, 5);

    // Peeling a block along its traced boundary with a clearing disc of diameter 3 removes a
    // ring two cells wide.
    BitBooleanArray2D block;
    block.resize(20, 20, false);
    // The arguments are first column and count, so the block covers columns 4 to 15, like its
    // rows.
    for (int r = 4; r < 16; ++r)
        block.setBitRange(r, 4, 12);
    GridKernel clear;
    clear.makeCircle(3, false, 0);
    GridContourer contourer(0, true, 1, 0);
    contourer.trace(block);
    // Stops the test if the trace found no inner contour to stamp along.
    ASSERT_GT(contourer.innerCount(), 0);
    GridStamper(&block, &clear).stampContours(contourer, 0, true);
    // Stamps centred on rows and columns 4 and 15 reach one cell each way, clearing 4 to 5 and 14
    // to 15 of the block and leaving 6 to 13.
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            EXPECT_EQ(block.get(r, c), r >= 6 && r < 14 && c >= 6 && c < 14) << r << ", " << c;
}

TEST(GridStamper, LevelMarksKeepCellsBeyondTheZGrid)
{
    DoubleArray2D z;
    z.resizeAndFill(3, 3, 1.0);
    z.set(1, 1, 2.0);
    z.set(0, 2, 1.00005);
    BitBooleanArray2D target;
    target.resize(4, 5, false);
    target.setBit(3, 4);
    // Level marking works from the z values alone, so this stamper is given no kernel.
    GridStamper stamper(&target);
    // The height 1.00005 at (0, 2) is within 1e-4 of the level and gets marked; 2.0 at (1, 1) does
    // not. Row 3 lies beyond the 3 x 3 heights, so its cells keep their earlier values.
    stamper.markLevel(z, 1.0, 1e-4);
    EXPECT_TRUE(target.get(0, 0));
    EXPECT_TRUE(target.get(0, 2));
    EXPECT_FALSE(target.get(1, 1));
    EXPECT_FALSE(target.get(3, 0));
    EXPECT_TRUE(target.get(3, 4));

    // Starts from all set because the next call writes false: heights of 1.0 are cleared, while
    // the 2.0 cell and those without a height stay set.
    target.setAll(true);
    stamper.markAtOrBelow(z, 1.5, false, 1e-4);
    EXPECT_FALSE(target.get(0, 0));
    EXPECT_TRUE(target.get(1, 1));
    EXPECT_TRUE(target.get(3, 3));
}

TEST(GridFillProgress, CountsFromTheBaseline)
{
    BitBooleanArray2D grid;
    grid.resize(10, 10, false);
    GridFillProgress fill(&grid);
    EXPECT_EQ(fill.start(true), 0);
    grid.setAll(true);
    EXPECT_EQ(fill.update(true), 100);
    // everything matched at start already
    EXPECT_EQ(fill.start(true), 100);
    EXPECT_EQ(fill.update(true), 100);
    for (int r = 0; r < 5; ++r)
        grid.getRow(r).setAll(false);
    // 25 of the 40 samples: half of both diagonals and the middle column, all of the middle row
    EXPECT_EQ(fill.start(false), 62);
    GridFillProgress none(nullptr);
    EXPECT_EQ(none.start(true), 0);
}

TEST(PointList2D, BoundsFollowThePoints)
{
    PointList2D list;
    list.add(1.0, 2.0);
    list.add(-3.0, 5.0);
    EXPECT_DOUBLE_EQ(list.bounds().minX, -3.0);
    EXPECT_DOUBLE_EQ(list.bounds().maxY, 5.0);
    // Clearing must reset the bounds along with the points, leaving them invalid instead of
    // keeping the old box.
    list.clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_FALSE(list.bounds().isValid());
}

} // namespace
} // namespace kelvora::toolpath
