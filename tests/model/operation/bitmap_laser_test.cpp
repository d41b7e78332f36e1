// The laser grids of the bitmap operation: the power of each cell from the relief, the
// serpentine error diffusion of the dithering methods, and the trimming of straight lines
// and circular rings around unpowered stretches with the overscan kept open.

#include "model/operation/bitmap_laser.h"

#include "model/bitmap_fixture.h"
#include "grid/cad_zgrid.h"
#include "grid/grid_skip_mask.h"
#include "grid/number_arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora::test {
namespace {

// A power grid of ni x nj cells, every cell the given byte.
CompactFractionGrid uniformPower(int ni, int nj, double fraction)
{
    CompactFractionGrid power;
    power.resize(ni, nj);
    for (int i = 0; i < ni; ++i)
        for (int j = 0; j < nj; ++j)
            power.setFraction(i, j, fraction);
    return power;
}

TEST(LaserPower, FollowsTheReliefBetweenTheTwoPowers)
{
    // Laser-only scale: white at 0, black at -1; powers 20 % and 80 %.
    const LaserPowerScale scale{0.0, -1.0, 0.2, 0.8};
    const std::unique_ptr<BitmapData> bitmap = loadTestBitmap("grey25_4x1.png");
    DoubleArray2D heights;
    heights.resizeAndFill(6, 3, 5.0); // 5: outside the relief, keeps the power it had
    for (int x = 0; x < 4; ++x)
        heights.set(x + 1, 1, -1.0 + bitmap->greyValue(x, 0));
    CompactFractionGrid power = uniformPower(5, 2, 0.0);
    power.setFraction(4, 1, 0.5);
    computeLaserPower(power, heights, 1, 0, scale, [](int i, int j) { return i == 4 && j == 0; });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(int(std::lround(power.getFraction(i, 1) * 255)), 166) << i; // 0.2 + 0.75 x 0.6
    EXPECT_EQ(int(std::lround(power.getFraction(4, 1) * 255)), 128);          // outside the range
    EXPECT_TRUE(power.isZero(3, 0));                                          // excluded by the mask
}

TEST(LaserDither, HalfGreyFieldBecomesAlternatingCellsAlongEachRow)
{
    const std::unique_ptr<BitmapData> bitmap = loadTestBitmap("half_6x4.png");
    // Black burns: the power is 1 - grey.
    CompactFractionGrid power;
    power.resize(bitmap->width(), bitmap->height());
    for (int x = 0; x < bitmap->width(); ++x)
        for (int y = 0; y < bitmap->height(); ++y)
            power.setFraction(x, y, 1.0 - bitmap->greyValue(x, y));
    ditherLaserPower(power, true);
    mapDitheredPower(power, 0.0, 1.0);

    // Rows of constant j; even rows run along increasing i, odd rows back.
    const std::vector<std::string> expected = {"010101", "101010", "010101", "101010"};
    for (int j = 0; j < power.getNumColumns(); ++j) {
        std::string row;
        for (int i = 0; i < power.getNumRows(); ++i)
            row += power.isZero(i, j) ? '0' : (power.getFraction(i, j) == 1.0 ? '1' : '?');
        EXPECT_EQ(row, expected[std::size_t(j)]) << "row " << j;
    }
}

TEST(LaserDither, LowPowerMethodKeepsStrongCellsAndMapsToTheMachinePowers)
{
    CompactFractionGrid power = uniformPower(4, 2, 0.2);
    power.setFraction(0, 0, 0.6);
    ditherLaserPower(power, false);
    // A cell of at least a third keeps its power plus what diffused into it.
    EXPECT_GE(power.getFraction(0, 0), 0.6);
    for (int i = 1; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            const double p = power.getFraction(i, j);
            EXPECT_TRUE(p == 0.0 || p >= 1.0 / 3.0) << i << "," << j << " " << p;
        }

    // Black and white with powers 0 % and 1 %: every cell ends at 0 or 0.01.
    CompactFractionGrid bw = uniformPower(5, 3, 0.5);
    ditherLaserPower(bw, true);
    mapDitheredPower(bw, 0.0, 0.01);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) {
            const int byte = int(std::lround(bw.getFraction(i, j) * 255));
            EXPECT_TRUE(byte == 0 || byte == 3) << byte;
        }
}

// One line along the first index: '#' powered, '.' unpowered; the result marks skipped cells 'x'.
std::string trimmedLine(const std::string& line, const LaserTrimSettings& settings)
{
    const int n = int(line.size());
    CompactFractionGrid power = uniformPower(n, 1, 0.0);
    for (int k = 0; k < n; ++k)
        if (line[std::size_t(k)] == '#')
            power.setFraction(k, 0, 1.0);
    DoubleArray2D heights;
    heights.resizeAndFill(n, 1, 0.0);
    CadZGrid cad;
    GridSkipMask mask;
    mask.setup(SkipMaskSettings{}, heights, cad);
    bool reportedWithoutPower = false;
    trimLaserLines(power, mask, true, settings, [&](int) { reportedWithoutPower = true; });
    std::string out;
    for (int k = 0; k < n; ++k)
        out += mask.isSkipped(k, 0) ? 'x' : line[std::size_t(k)];
    if (reportedWithoutPower)
        out += " (no power)";
    return out;
}

TEST(LaserTrim, SkipsAroundPoweredStretchesKeepingTheOverscan)
{
    struct Case {
        const char* name;
        double overscan, cellSize;
        std::string line, expected;
    };
    const std::string gap30(30, '.');
    const Case cases[] = {
        // o = ceil(4 / 0.5) = 8 and m = ceil(5 / 0.5) = 10: a 30-cell gap (> 26) loses its cells 8 to 21
        {"long gap", 4.0, 0.5,
         "....."
         "#####"
             + gap30
             + "##"
               "........",
         "....."
         "#####"
             + std::string(8, '.') + std::string(14, 'x') + std::string(8, '.')
             + "##"
               "........"},
        // 26 cells are not more than 2 o + m: passed with the laser off
        {"short gap", 4.0, 0.5, "#" + std::string(26, '.') + "#", "#" + std::string(26, '.') + "#"},
        {"ends beyond the overscan", 1.0, 0.5, "......#......", "xxxx..#..xxxx"},
        {"line without power", 1.0, 0.5, "......", "xxxxxx (no power)"},
        {"no cell size: nothing trimmed", 1.0, 0.0, "......#......", "......#......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimmedLine(c.line, {c.overscan, c.cellSize}), c.expected);
    }
}

TEST(LaserTrim, CellsTheMaskSkipsLoseTheirPower)
{
    CompactFractionGrid power = uniformPower(6, 2, 1.0);
    DoubleArray2D heights;
    heights.resizeAndFill(6, 2, 0.0);
    CadZGrid cad;
    GridSkipMask mask;
    mask.setup(SkipMaskSettings{}, heights, cad);
    mask.markSkipped(0, 1);
    mask.markSkipped(1, 1);
    // Lines along the second index (j) at fixed i.
    trimLaserLines(power, mask, false, {0.5, 0.5});
    EXPECT_TRUE(power.isZero(0, 1));
    EXPECT_TRUE(power.isZero(1, 1));
    EXPECT_FALSE(power.isZero(0, 0));
    EXPECT_FALSE(power.isZero(2, 1));
}

// One ring along the second index: '#' powered, '.' unpowered, '-' skipped by the area; cells of
// cellLength mm. The result marks skipped cells 'x' and ends with the ring's start and end
// overscan lengths.
std::string trimmedRing(const std::string& ring, double overscan, double cellLength)
{
    const int n = int(ring.size());
    CompactFractionGrid power = uniformPower(1, n, 0.0);
    DoubleArray2D heights;
    heights.resizeAndFill(1, n, 0.0);
    CadZGrid cad;
    GridSkipMask mask;
    mask.setup(SkipMaskSettings{}, heights, cad);
    for (int k = 0; k < n; ++k) {
        if (ring[std::size_t(k)] == '#')
            power.setFraction(0, k, 1.0);
        if (ring[std::size_t(k)] == '-')
            mask.markSkipped(0, k);
    }
    std::vector<RingOverscan> ends;
    trimLaserRings(
        power, mask, overscan, [cellLength](int, int) { return cellLength; }, ends);
    std::string out;
    for (int k = 0; k < n; ++k)
        out += mask.isSkipped(0, k) ? 'x' : ring[std::size_t(k)];
    return out + " " + std::to_string(ends.at(0).start) + " " + std::to_string(ends.at(0).end);
}

TEST(LaserTrim, RingsKeepTheOverscanByLength)
{
    struct Case {
        const char* name;
        double overscan;
        std::string ring, expected;
    };
    const Case cases[] = {
        // 0.5 mm cells, 1 mm overscan: two cells stay open beside every powered run; a 6.5 mm
        // middle (at least 5 mm) is skipped
        {"long gap", 1.0, "......###" + std::string(17, '.') + "###.....",
         "xxxx..###.." + std::string(13, 'x') + "..###..xxx 1.000000 1.000000"},
        // a 1.5 mm middle is passed with the laser off
        {"short gap", 1.0, "###.......###", "###.......### 0.000000 0.000000"},
        // the ring runs out before the overscan is reached
        {"short ends", 1.0, ".###", ".### 0.500000 0.000000"},
        {"ring without power", 1.0, "......", "xxxxxx 2.000000 2.000000"},
        // cells outside the area stay skipped and lose their power; the open run stops there
        {"area edge", 2.0, "--..##.---", "xx..##.xxx 1.000000 0.500000"},
        // a 12 mm overscan makes 6 mm the shortest gap worth skipping: a 5.5 mm middle stays
        {"long overscan", 12.0, "#" + std::string(59, '.') + "#", "#" + std::string(59, '.') + "# 0.000000 0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimmedRing(c.ring, c.overscan, 0.5), c.expected);
    }
}

// Rings of 0.5 mm cells as above, trimmed on a full turn: the result marks skipped cells 'x'.
std::vector<std::string> trimmedFullTurn(const std::vector<std::string>& rings, double overscan, int joint)
{
    const int count = int(rings.size());
    const int n = int(rings.front().size());
    CompactFractionGrid power = uniformPower(count, n, 0.0);
    GridSkipMask mask;
    mask.setupEmpty(count, n);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < n; ++k)
            if (rings[std::size_t(i)][std::size_t(k)] == '#')
                power.setFraction(i, k, 1.0);
    std::vector<RingOverscan> ends;
    trimLaserRings(
        power, mask, overscan, [](int, int) { return 0.5; }, ends, joint);
    std::vector<std::string> out(rings);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < n; ++k)
            if (mask.isSkipped(i, k))
                out[std::size_t(i)][std::size_t(k)] = 'x';
    return out;
}

// A ring's start meets the end of the ring leading into it: the ring itself without a spiral,
// its neighbour on a spiral. A side short of the 1 mm overscan opens the other side's cells
// next to the joint, or that side's whole unpowered run when it is no more than six times
// (max(overscan / 2, 5) / overscan + 1) the cells the joint has.
TEST(LaserTrim, FullTurnJointsLendTheShortSideTheOverscan)
{
    const std::string long20(20, '.');
    struct Case {
        const char* name;
        int joint;
        std::vector<std::string> rings, expected;
    };
    const Case cases[] = {
        {"short start, short run at the end: opened whole",
         0,
         {".###" + std::string(10, '.')},
         {".###" + std::string(10, '.')}},
        {"short start, long run at the end: one cell lent",
         0,
         {".###" + long20},
         {".###.." + std::string(17, 'x') + "."}},
        {"both sides short: nothing to lend", 0, {".###."}, {".###."}},
        // spiral outwards: ring 1's start meets ring 0's end
        {"spiral outwards",
         1,
         {"###" + long20, ".###" + std::string(19, '.')},
         {"###.." + std::string(17, 'x') + ".", ".###.." + std::string(17, 'x')}},
        // spiral inwards: ring 0's start meets ring 1's end
        {"spiral inwards",
         -1,
         {".###" + std::string(19, '.'), "###" + long20},
         {".###.." + std::string(17, 'x'), "###.." + std::string(17, 'x') + "."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimmedFullTurn(c.rings, 1.0, c.joint), c.expected);
    }
    // Without a full turn nothing is balanced.
    EXPECT_EQ(trimmedRing(".###" + long20, 1.0, 0.5), ".###.." + std::string(17, 'x') + "x 0.500000 1.000000");
}

} // namespace
} // namespace kelvora::test
