/*
 * Checks the packed bit row and bit grid against bytes worked out by hand and against a plain
 * std::vector<bool> model. The random test applies every change to both the row and the model,
 * then reads the row back bit by bit and compares. Its state carries over from step to step within
 * a trial, so a mismatch there ends the test.
 */
#include "grid/bit_array.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kelvora {
namespace {

std::vector<bool> toVector(const BitRow& row)
{
    std::vector<bool> v(std::size_t(row.bitCount()));
    for (int i = 0; i < row.bitCount(); ++i)
        v[std::size_t(i)] = row.get(i);
    return v;
}

// Both ends are inclusive and clipped to the vector. An empty range sets neither flag and so
// counts as AllClear: 20..30 on 16 bits becomes 20..15.
BitRangeState classifyReference(const std::vector<bool>& v, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, int(v.size()) - 1);
    bool set = false;
    bool clear = false;
    for (int i = first; i <= last; ++i)
        (v[std::size_t(i)] ? set : clear) = true;
    return set && clear ? BitRangeState::Mixed : (set ? BitRangeState::AllSet : BitRangeState::AllClear);
}

TEST(BitArray, ByteLayoutAndRanges)
{
    BitBooleanArray1D row;
    row.resize(16, false);
    row.setBit(9);
    // Bits are stored lowest first: 9 = 8 + 1, so byte 1 holds 1 << 1.
    EXPECT_EQ(row.bytes()[1], 0x02);

    row.clearAll();
    row.setRange(3, true, 10);
    // The last argument is a count: bits 3..12 put five bits in each byte.
    EXPECT_EQ(row.bytes()[0], 0xF8);
    EXPECT_EQ(row.bytes()[1], 0x1F);

    row.clearAll();
    row.setRangeClipped(-3, true, 5);
    // Clipping keeps the original end: -3 with count 5 covers -3..1, leaving bits 0 and 1.
    EXPECT_EQ(row.bytes()[0], 0x03);
    EXPECT_EQ(row.bytes()[1], 0x00);

    EXPECT_EQ(row.classifyRange(20, 30), BitRangeState::AllClear); // clipped to nothing
}

// Random runs on rows of odd lengths against std::vector<bool>.
TEST(BitArray, RowOperationsAgreeWithVectorBool)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 400; ++trial) {
        const int bits = 1 + int(rng() % 70);
        BitBooleanArray1D row;
        row.resize(bits, false);
        std::vector<bool> ref(std::size_t(bits), false);
        for (int op = 0; op < 6; ++op) {
            // Starts run from -4 to bits + 3 and counts from -2 to bits + 1, so runs may be empty
            // or overhang either end.
            const int start = int(rng() % (bits + 8)) - 4;
            const int count = int(rng() % (bits + 4)) - 2;
            const bool value = rng() % 2;
            if (rng() % 2) {
                row.setRangeClipped(start, value, count);
                for (int i = std::max(start, 0); i < std::min(start + count, bits); ++i)
                    ref[std::size_t(i)] = value;
            } else if (start >= 0 && count > 0 && start + count <= bits) {
                // The unclipped call only gets non-empty runs wholly inside the row; other draws
                // are skipped.
                row.setRange(start, value, count);
                for (int i = start; i < start + count; ++i)
                    ref[std::size_t(i)] = value;
            }
        }
        ASSERT_EQ(toVector(row), ref) << "trial " << trial;

        const int first = int(rng() % (bits + 6)) - 3;
        const int last = int(rng() % (bits + 6)) - 3;
        EXPECT_EQ(row.classifyRange(first, last), classifyReference(ref, first, last));
        EXPECT_EQ(row.anyInRange(first, last), classifyReference(ref, first, last) != BitRangeState::AllClear);

        int firstSet = -1, lastSet = -1, firstClear = -1, lastClear = -1;
        for (int i = 0; i < bits; ++i) {
            if (ref[std::size_t(i)]) {
                lastSet = i;
                if (firstSet < 0)
                    firstSet = i;
            } else {
                lastClear = i;
                if (firstClear < 0)
                    firstClear = i;
            }
        }
        EXPECT_EQ(row.firstIndexOf(true), firstSet);
        EXPECT_EQ(row.lastIndexOf(true), lastSet);
        EXPECT_EQ(row.firstIndexOf(false), firstClear);
        EXPECT_EQ(row.lastIndexOf(false), lastClear);
        // The first clear index equals the number of set bits before it; with no clear bit the
        // whole row counts.
        EXPECT_EQ(row.leadingSetCount(), firstClear < 0 ? bits : firstClear);
        EXPECT_EQ(row.trailingSetCount(), lastClear < 0 ? bits : bits - 1 - lastClear);

        // Bit-exact copy of a random source range to a random position.
        BitBooleanArray1D source;
        source.resize(bits, false);
        std::vector<bool> src(static_cast<std::size_t>(bits));
        for (int i = 0; i < bits; ++i) {
            src[std::size_t(i)] = rng() % 2;
            source.set(i, src[std::size_t(i)]);
        }
        const int a = int(rng() % bits);
        // a is at most bits - 1, so the modulus is never zero and b stays inside the source.
        const int b = a + int(rng() % (bits - a));
        const int position = int(rng() % (2 * bits)) - bits;
        // Position is where source bit 0 would land, not bit a: with position 2 and a = 3, the
        // first copied bit goes to 5. Bits falling outside the row are dropped.
        row.combine(position, source, BitCopy, a, b);
        for (int i = a; i <= b; ++i)
            if (position + i >= 0 && position + i < bits)
                ref[std::size_t(position + i)] = src[std::size_t(i)];
        ASSERT_EQ(toVector(row), ref) << "copy trial " << trial;
    }
}

TEST(BitArray, ByteModesWorkOnWholeBytes)
{
    BitBooleanArray1D row, source;
    row.resize(24, false);
    source.resize(24, true);
    // Position 11 is not a byte boundary: the or lands on whole byte 1 onward.
    row.combine(11, source, BitOr, 0, 7);
    EXPECT_EQ(row.bytes()[0], 0x00);
    // 11 / 8 = 1, so bits 8..15 are set; a bit-exact or would give 0xF8 here and 0x07 in byte 2.
    EXPECT_EQ(row.bytes()[1], 0xFF);
    EXPECT_EQ(row.bytes()[2], 0x00);
    row.combine(8, source, BitAndNot, 0, 7);
    EXPECT_EQ(row.bytes()[1], 0x00);
}

TEST(BitArray, GridQueries)
{
    BitBooleanArray2D grid;
    grid.resize(6, 10, false);
    // Starting at 0 shows that a failed search itself writes -1.
    int r = 0, c = 0;
    EXPECT_FALSE(grid.findNearestSet(2, 2, 0, r, c));
    EXPECT_EQ(r, -1);
    EXPECT_EQ(c, -1);

    grid.setBit(4, 5);
    // The set cell is 2 rows and 3 columns away, so the limit applies to the larger offset; the
    // straight-line distance, about 3.6, would exceed 3.
    EXPECT_TRUE(grid.findNearestSet(2, 2, 3, r, c));
    EXPECT_EQ(r, 4);
    EXPECT_EQ(c, 5);
    EXPECT_FALSE(grid.findNearestSet(2, 2, 2, r, c));

    grid.setBlock(-1, 8, 3, 5); // rows 0..1, columns 8..9 after clipping
    // classifyBlock takes inclusive corners, whereas setBlock takes a start and counts.
    EXPECT_EQ(grid.classifyBlock(0, 8, 1, 9), BitRangeState::AllSet);
    EXPECT_EQ(grid.classifyBlock(0, 7, 1, 9), BitRangeState::Mixed);
    EXPECT_EQ(grid.classifyBlock(2, 0, 3, 9), BitRangeState::AllClear);
    EXPECT_EQ(grid.leadingSetInColumn(8), 2);
    EXPECT_EQ(grid.getCentreRow(), 2); // lower middle of an even count

    BitBooleanArray2D other;
    other.copyFrom(grid);
    other.clearBit(4, 5);
    // The two grids differ only at (4, 5), so the and clears that cell and keeps the rest.
    grid.andWith(other);
    EXPECT_FALSE(grid.get(4, 5));
    EXPECT_TRUE(grid.get(0, 9));
}

} // namespace
} // namespace kelvora
